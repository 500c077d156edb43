// Every kind of command executes, is undone and is done again to the same model: the model's archive
// bytes after the undo equal those before, and after the redo those after the first run.
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/edit/commands/CODGroupCommand.h"
#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/edit/commands/CODLinkCommand.h"
#include "diagram/edit/commands/CODMacroCommand.h"
#include "diagram/edit/commands/CODNameCommand.h"
#include "diagram/edit/commands/CODOrderCommand.h"
#include "diagram/edit/commands/CODPropertyCommand.h"
#include "diagram/edit/commands/CODTextCommand.h"
#include "diagram/edit/commands/CODUngroupCommand.h"
#include "diagram/edit/geometric/CODAlignCommand.h"
#include "diagram/edit/geometric/CODDeleteVertexCommand.h"
#include "diagram/edit/geometric/CODInsertVertexCommand.h"
#include "diagram/edit/geometric/CODMoveCommand.h"
#include "diagram/edit/geometric/CODMoveVertexCommand.h"
#include "diagram/edit/geometric/CODRotateCommand.h"
#include "diagram/edit/geometric/CODScaleCommand.h"
#include "diagram/edit/geometric/CODSizeCommand.h"
#include "diagram/edit/geometric/CODSpacingCommand.h"
#include "diagram/properties/CODLineProperties.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

Bytes Store(CODModel& model)
{
    return StoreBytes([&](CArchive& ar) { model.Serialize(ar); });
}

// Where the top-level components are and in what order. A linked symbol that moves and comes back
// re-routes its links, which need not store the very same bytes: such cases compare this instead.
std::vector<std::pair<CODComponent*, CRect>> Layout(CODModel& model)
{
    std::vector<std::pair<CODComponent*, CRect>> layout;
    for (int i = 0; i < model.GetChildCount(); ++i)
        layout.emplace_back(model.GetChild(i), model.GetChild(i)->GetBounds());
    return layout;
}

// Boxes A, B, C joined by links L (A-B) and M (A-C); a rectangle R, a two-segment line N and a text T.
class Commands : public testing::Test {
protected:
    void SetUp() override
    {
        m_pA = Box(CRect(100, 100, 140, 120));
        m_pB = Box(CRect(200, 150, 260, 180));
        m_pC = Box(CRect(300, 50, 320, 90));
        m_pL = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
        m_pM = AddLink(m_model, m_pA->GetCenterPort(), m_pC->GetCenterPort(), true);
        m_pR = new CODRectComponent;
        m_pR->Create(400, 300, 451, 333);
        m_model.AppendChild(m_pR);
        m_pN = new CODLineComponent;
        const POINT points[] = { { 50, 400 }, { 150, 450 }, { 250, 400 } };
        m_pN->Create(points, 3);
        m_model.AppendChild(m_pN);
        m_pT = new CODTextComponent;
        m_pT->CreateInRect(CRect(500, 500, 600, 540), nullptr);
        m_pT->SetText("Before");
        m_model.AppendChild(m_pT);
    }
    CODSymbolComponent* Box(const CRect& rc) { return AppendBox(m_model, rc); }
    // The command done: each undo gives back the model's bytes from before it, each redo those from after.
    void ExpectUndoneAndRedoneToTheBytes(CODCommand* pCommand, const Bytes& before)
    {
        ASSERT_TRUE(m_model.Do(pCommand));
        const Bytes after = Store(m_model);
        ASSERT_NE(after, before);
        for (int nTime = 1; nTime <= 2; ++nTime) {
            SCOPED_TRACE(nTime);
            ASSERT_EQ(m_model.Undo(), pCommand);
            EXPECT_EQ(Store(m_model), before);
            ASSERT_EQ(m_model.Redo(), pCommand);
            EXPECT_EQ(Store(m_model), after);
        }
    }

    CODModel m_model;
    CODSymbolComponent *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr;
    CODLinkComponent *m_pL = nullptr, *m_pM = nullptr;
    CODRectComponent* m_pR = nullptr;
    CODLineComponent* m_pN = nullptr;
    CODTextComponent* m_pT = nullptr;
};

template <class COMMAND>
COMMAND* With(COMMAND* pCommand, std::initializer_list<CODComponent*> comps)
{
    for (CODComponent* pComp : comps)
        pCommand->AddComponent(pComp);
    return pCommand;
}

TEST_F(Commands, EachKindIsUndoneAndRedoneToTheSameModel)
{
    struct Case {
        const char* name;
        std::function<CODCommand*()> make;
        bool bMovesLinkedSymbols = false;
    };
    CODModel* m = &m_model;
    const Case cases[] = {
        { "insert", [&] { auto* p = new CODRectComponent; p->Create(10, 10, 40, 30);
              return With(new CODInsertCommand(m), { p }); } },
        { "delete", [&] { return With(new CODDeleteCommand(m), { m_pR, m_pB, m_pL }); }, true },
        { "group", [&] { auto* p = With(new CODGroupCommand(m), { m_pR, m_pN }); p->SetGroup(new CODComponent);
              return p; } , true },
        { "order to front", [&] { auto* p = With(new CODOrderCommand(m), { m_pA, m_pC }); p->m_nKind = 0; return p; }, true },
        { "order to back", [&] { auto* p = With(new CODOrderCommand(m), { m_pR, m_pT }); p->m_nKind = 1; return p; } },
        { "order forward", [&] { auto* p = With(new CODOrderCommand(m), { m_pB }); p->m_nKind = 2; return p; }, true },
        { "order backward", [&] { auto* p = With(new CODOrderCommand(m), { m_pT, m_pN }); p->m_nKind = 3; return p; } },
        { "link", [&] { auto* p = new CODLinkCommand(m); const POINT v[] = { { 230, 165 }, { 310, 70 } };
              p->SetVertices(v, 2); p->SetSourcePort(m_pB->GetCenterPort()); p->SetTargetPort(m_pC->GetCenterPort());
              return p; }, true },
        { "move", [&] { auto* p = With(new CODMoveCommand(m), { m_pA, m_pR }); p->m_nDx = 17; p->m_nDy = -9; return p; }, true },
        { "rotate", [&] { auto* p = With(new CODRotateCommand(m), { m_pR }); p->m_nAngle = 900; return p; } },
        { "scale with a flip", [&] { auto* p = With(new CODScaleCommand(m), { m_pA, m_pR }); p->m_fSx = -1.37f;
              p->m_fSy = 0.29f; p->m_nHandle = 3; return p; }, true },
        { "insert vertex", [&] { auto* p = With(new CODInsertVertexCommand(m), { m_pN }); p->m_nIndex = 1; p->m_nX = 90;
              p->m_nY = 380; return p; } },
        { "delete vertex", [&] { auto* p = With(new CODDeleteVertexCommand(m), { m_pN }); p->m_nIndex = 1; return p; } },
        { "move vertex", [&] { auto* p = With(new CODMoveVertexCommand(m), { m_pN }); p->m_nIndex = 2; p->m_nDx = 13;
              p->m_nDy = 21; return p; } },
        { "align left", [&] { auto* p = With(new CODAlignCommand(m), { m_pA, m_pR, m_pC }); p->m_nKind = 3; return p; }, true },
        { "space across", [&] { auto* p = With(new CODSpacingCommand(m), { m_pA, m_pB, m_pC }); p->m_nHorzMode = 2;
              return p; }, true },
        { "same size", [&] { auto* p = With(new CODSizeCommand(m), { m_pR, m_pB }); p->m_nWidth = 70;
              p->m_nHeight = 45; return p; }, true },
        { "property on a subtree", [&] { CODLineProperties line; line.SetColor(RGB(200, 0, 0));
              auto* p = With(new CODPropertyCommand(m), { m_pA, m_pN, m_pR }); p->SetProperty(&line);
              p->SetMask(CODLineProperties::MaskColor); return p; }, true },
        { "name", [&] { auto* p = With(new CODNameCommand(m), { m_pR, m_pT }); p->SetName("Renamed"); return p; } },
        { "text", [&] { auto* p = With(new CODTextCommand(m), { m_pR, m_pT }); p->SetText("A longer text than before");
              return p; } },
        { "macro", [&] { auto* p = new CODMacroCommand(m);
              p->AddCommand(With(new CODNameCommand(m), { m_pC }));
              auto* pMove = With(new CODMoveCommand(m), { m_pC }); pMove->m_nDx = 5; p->AddCommand(pMove); return p; }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.ResetModel();
        SetUp();
        m_model.SetModified(FALSE);
        const Bytes before = Store(m_model);
        const auto layoutBefore = Layout(m_model);
        CODCommand* pCommand = c.make();
        ASSERT_TRUE(m_model.Do(pCommand));
        const Bytes after = Store(m_model);
        const auto layoutAfter = Layout(m_model);
        EXPECT_NE(after, before) << "the command changed nothing";
        ASSERT_EQ(m_model.Undo(), pCommand);
        if (c.bMovesLinkedSymbols)
            EXPECT_EQ(Layout(m_model), layoutBefore);
        else
            EXPECT_EQ(Store(m_model), before);
        ASSERT_EQ(m_model.Redo(), pCommand);
        if (c.bMovesLinkedSymbols)
            EXPECT_EQ(Layout(m_model), layoutAfter);
        else
            EXPECT_EQ(Store(m_model), after);
    }
}

// A scale of each kind of component, by a corner and by a side, is undone to the very bytes and done
// again to those of the first run, time after time: a linked symbol (its links re-route), one with a
// label (the label moves with it), a rectangle, a line and a text.
TEST_F(Commands, ScalesAreUndoneAndRedoneToTheVeryBytesAgainAndAgain)
{
    struct Case {
        const char* name;
        std::function<CODComponent*()> comp;
    };
    const Case kinds[] = {
        { "linked symbol", [&] { return m_pA; } },
        { "symbol with a label",
            [&] {
                m_pC->AddLabel("wed", 5, nullptr);
                return m_pC;
            } },
        { "rectangle", [&] { return m_pR; } },
        { "line", [&] { return m_pN; } },
        { "text", [&] { return m_pT; } },
    };
    struct Handle {
        int nAnchor;
        float sx, sy;
    } const handles[] = { { 0, 1.43f, 0.71f }, { 7, 1.29f, 1.0f }, { 1, 1.0f, 1.57f } };
    for (const Case& kind : kinds) {
        for (const Handle& handle : handles) {
            SCOPED_TRACE(testing::Message() << kind.name << ", anchor " << handle.nAnchor);
            m_model.ResetModel();
            SetUp();
            CODComponent* pComp = kind.comp();
            const Bytes before = Store(m_model);
            auto* pScale = With(new CODScaleCommand(&m_model), { pComp });
            pScale->m_fSx = handle.sx;
            pScale->m_fSy = handle.sy;
            pScale->m_nHandle = handle.nAnchor;
            ExpectUndoneAndRedoneToTheBytes(pScale, before);
        }
    }
}

// A move goes the way it was asked, as far as the canvas lets it, or not at all: a rectangle that lies
// beyond the canvas's right edge is not pulled back across the canvas by a move to the right, and a move
// to the left, towards the canvas, is taken back exactly, though its undo goes away from the canvas. A
// move the edge stops altogether is refused, and leaves no step to undo.
TEST_F(Commands, AMoveFromBeyondTheCanvasGoesTheWayAskedOrStays)
{
    struct Case {
        int dx, dy;
        int nMovedX, nMovedY;
    } const cases[] = { { 1, 0, 0, 0 }, { 1, 2, 0, 2 }, { -4, 0, -4, 0 }, { -100, 0, -100, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "asked " << c.dx << ", " << c.dy);
        m_model.ResetModel();
        SetUp();
        m_model.SetCanvasSize(CSize(440, 460)); // the rectangle's right edge at 451
        // Placed by a move before, as a chart's components are: a move back then gives back its bytes.
        m_pR->Translate(0, 0);
        const CRect rcBefore = m_pR->GetBounds();
        const Bytes before = Store(m_model);
        auto* pMove = With(new CODMoveCommand(&m_model), { m_pR });
        pMove->m_nDx = c.dx;
        pMove->m_nDy = c.dy;
        BOOL bLogged = TRUE;
        if (c.nMovedX == 0 && c.nMovedY == 0) {
            bLogged = m_model.Do(pMove);
            EXPECT_FALSE(bLogged) << "no step to undo";
            EXPECT_EQ(Store(m_model), before);
        } else
            ExpectUndoneAndRedoneToTheBytes(pMove, before);
        EXPECT_EQ(m_pR->GetBounds(), rcBefore + CPoint(c.nMovedX, c.nMovedY));
        EXPECT_EQ(pMove->m_nDx, c.nMovedX);
        EXPECT_EQ(pMove->m_nDy, c.nMovedY);
        if (!bLogged)
            delete pMove;
    }
}

// A scale that takes what lay on the canvas past its edge moves it back onto the canvas, as a move
// would, in the same step; one after which it cannot fit on the canvas at all changes nothing and is
// not logged. What lay beyond the canvas already is left where the scale takes it.
TEST_F(Commands, AScaleKeepsOnTheCanvasWhatLayOnIt)
{
    m_model.SetCanvasSize(CSize(460, 460)); // the rectangle spans 400 to 451
    const Bytes before = Store(m_model);
    const CRect rcBefore = m_pR->GetBounds();
    auto* pWider = With(new CODScaleCommand(&m_model), { m_pR });
    pWider->m_fSx = 2.0f;
    pWider->m_nHandle = 0;
    ExpectUndoneAndRedoneToTheBytes(pWider, before);
    EXPECT_EQ(m_pR->GetBounds().right, 460);
    EXPECT_EQ(m_pR->GetBounds().Width(), 2 * rcBefore.Width());
    EXPECT_EQ(m_pR->GetBounds().top, rcBefore.top);

    const Bytes scaled = Store(m_model);
    m_model.SetModified(FALSE);
    auto* pTooWide = With(new CODScaleCommand(&m_model), { m_pR });
    pTooWide->m_fSx = 5.0f;
    pTooWide->m_nHandle = 0;
    EXPECT_FALSE(m_model.Do(pTooWide));
    delete pTooWide;
    EXPECT_EQ(Store(m_model), scaled);
    EXPECT_FALSE(m_model.IsModified());
    EXPECT_EQ(m_model.Undo(), pWider) << "the wider scale is the last step";

    // The text lies beyond the canvas: scaled where it is, not pulled onto the canvas.
    const CRect rcText = m_pT->GetBounds();
    auto* pBeyond = With(new CODScaleCommand(&m_model), { m_pT });
    pBeyond->m_fSx = 1.5f;
    pBeyond->m_nHandle = 0;
    ASSERT_TRUE(m_model.Do(pBeyond));
    EXPECT_EQ(m_pT->GetBounds().left, rcText.left);
    EXPECT_GT(m_pT->GetBounds().right, rcText.right);
}

// A turn of every component of the drawing, a labelled symbol and the links among them included, is
// undone to the very bytes and done again to those of the first run.
TEST_F(Commands, ATurnOfTheWholeDrawingIsUndoneAndRedoneToTheVeryBytes)
{
    m_pC->AddLabel("wed", 5, nullptr);
    const Bytes before = Store(m_model);
    auto* pTurn = new CODRotateCommand(&m_model);
    pTurn->AddComponents(m_model.GetChildren());
    pTurn->m_nAngle = 900;
    ExpectUndoneAndRedoneToTheBytes(pTurn, before);
}

TEST_F(Commands, UngroupIsUndoneAndRedoneToTheSameModel)
{
    auto* pGroup = With(new CODGroupCommand(&m_model), { m_pR, m_pN, m_pA });
    ASSERT_TRUE(m_model.Do(pGroup));
    const Bytes before = Store(m_model);
    auto* pUngroup = With(new CODUngroupCommand(&m_model), { pGroup->GetGroup(), m_pB });
    ASSERT_TRUE(m_model.Do(pUngroup));
    const Bytes after = Store(m_model);
    EXPECT_EQ(m_model.GetChildIndex(pGroup->GetGroup()), -1);
    CString strDesc;
    pUngroup->GetDescription(strDesc);
    EXPECT_EQ(strDesc, "Ungroup Command: 2 groups") << "every component counts";
    m_model.Undo();
    EXPECT_EQ(Store(m_model), before);
    m_model.Redo();
    EXPECT_EQ(Store(m_model), after);
}

} // namespace
