// What undo must put back exactly (stacking order, names, connections), what a command that cannot run
// leaves behind (nothing, and no history entry), and the arithmetic of aligning.
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/edit/commands/CODLinkCommand.h"
#include "diagram/edit/commands/CODMacroCommand.h"
#include "diagram/edit/commands/CODNameCommand.h"
#include "diagram/edit/commands/CODOrderCommand.h"
#include "diagram/edit/geometric/CODAlignCommand.h"
#include "diagram/edit/geometric/CODMoveCommand.h"
#include "diagram/edit/geometric/CODMovePortCommand.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Holds the components' addresses, so comparing two orders also shows that the very same objects
// came back, not copies of them.
std::vector<CODComponent*> Order(CODModel& model)
{
    std::vector<CODComponent*> order;
    for (int i = 0; i < model.GetChildCount(); ++i)
        order.push_back(model.GetChild(i));
    return order;
}

CODRectComponent* AddRect(CODModel& model, const CRect& rc)
{
    auto* pRect = new CODRectComponent;
    pRect->Create(rc.left, rc.top, rc.right, rc.bottom);
    model.AppendChild(pRect);
    return pRect;
}

// At the start m_rects[i] is the model's child i. The vector keeps this first numbering while
// commands reorder or remove the children, so an index into it still names the same rectangle.
class Ten : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 10; ++i)
            m_rects.push_back(AddRect(m_model, CRect(10 * i, 0, 10 * i + 8, 8)));
    }
    CODModel m_model;
    std::vector<CODRectComponent*> m_rects;
};

TEST_F(Ten, UndoingADeletePutsEveryComponentBackAtItsIndexWhateverTheOrderOfDeletion)
{
    const std::vector<CODComponent*> original = Order(m_model);
    // The first list spells out its type so that the rest are read as vectors too. The order
    // matters on undo: with 2 and 5 deleted, putting 5 back at index 5 before 2 is back at 2 would
    // leave it behind 6.
    for (auto indexes : { std::vector<int> { 5, 2 }, { 2, 5 }, { 9, 0, 4 }, { 0, 1, 2 } }) {
        SCOPED_TRACE(testing::PrintToString(indexes));
        auto* pDelete = new CODDeleteCommand(&m_model);
        for (int i : indexes)
            pDelete->AddComponent(m_rects[size_t(i)]);
        ASSERT_TRUE(m_model.Do(pDelete));
        EXPECT_EQ(m_model.GetChildCount(), 10 - int(indexes.size()));
        m_model.Undo();
        EXPECT_EQ(Order(m_model), original);
        // A second round shows that the first undo left the command able to delete and restore the
        // same components again.
        m_model.Redo();
        m_model.Undo();
        EXPECT_EQ(Order(m_model), original);
    }
}

TEST_F(Ten, UndoingADeleteKeepsTheNamesTheUserGave)
{
    // An insert command gives out names such as Rectangle1; putting a deleted component back must
    // not name it afresh in that way.
    m_rects[3]->SetName("Front door");
    auto* pDelete = new CODDeleteCommand(&m_model);
    pDelete->AddComponent(m_rects[3]);
    ASSERT_TRUE(m_model.Do(pDelete));
    m_model.Undo();
    EXPECT_EQ(m_rects[3]->GetName(), "Front door");
}

TEST_F(Ten, UndoingAnOrderPutsEachBackAtItsIndex)
{
    const std::vector<CODComponent*> original = Order(m_model);
    for (int nKind = 0; nKind < 4; ++nKind) {
        SCOPED_TRACE(nKind);
        auto* pOrder = new CODOrderCommand(&m_model);
        // 0 brings to the front, 1 sends to the back, 2 goes one step forward and 3 one step
        // backward. The members are added as 2, 7, 5, out of stacking order, so undo cannot rely
        // on the order of adding.
        pOrder->m_nKind = nKind;
        pOrder->AddComponent(m_rects[2]);
        pOrder->AddComponent(m_rects[7]);
        pOrder->AddComponent(m_rects[5]);
        ASSERT_TRUE(m_model.Do(pOrder));
        // Without this, a command that moved nothing would pass the undo check below.
        EXPECT_NE(Order(m_model), original);
        m_model.Undo();
        EXPECT_EQ(Order(m_model), original);
        // The index a child reports is checked apart from its place in the list, as the two have
        // to agree after the undo.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(m_model.GetChild(i)->GetIndexInParent(), i) << "renumbered";
    }
}

TEST_F(Ten, InsertNamesNewComponentsAndNeverAddsAMemberTwice)
{
    auto* pNew = new CODRectComponent;
    pNew->Create(0, 100, 10, 110);
    auto* pInsert = new CODInsertCommand(&m_model);
    // One member is in the model already and one is new, so only one child is added: 10 become 11,
    // and the new one is last, at index 10.
    pInsert->SetAddAll(FALSE);
    pInsert->AddComponent(m_rects[0]);
    pInsert->AddComponent(pNew);
    ASSERT_TRUE(m_model.Do(pInsert));
    EXPECT_EQ(m_model.GetChildCount(), 11);
    EXPECT_EQ(m_model.GetChildIndex(m_rects[0]), 0) << "a member already in the model stays where it is";
    EXPECT_EQ(m_model.GetChildIndex(pNew), 10);
    EXPECT_EQ(m_rects[0]->GetName(), "Rectangle1") << "every member is named, in order";
    EXPECT_EQ(pNew->GetName(), "Rectangle2");
    m_model.Undo();
    m_model.Redo();
    // Numbering afresh on redo could give another number, and the component would no longer match
    // its state after the first run.
    EXPECT_EQ(pNew->GetName(), "Rectangle2") << "a redo gives the same name back";

    // The same check with the SetAddAll setting left at its default: a component already in the
    // model still adds no child.
    auto* pAddAll = new CODInsertCommand(&m_model);
    pAddAll->AddComponent(m_rects[4]);
    ASSERT_TRUE(m_model.Do(pAddAll));
    EXPECT_EQ(m_model.GetChildCount(), 11);
}

TEST_F(Ten, AMoveThatCannotFitTheCanvasIsNotRunNorLogged)
{
    CODRectComponent* pHuge = AddRect(m_model, CRect(0, 0, 990, 990));
    // The canvas shrinks only after the rectangle is in place. At 990 wide on a canvas of 500, no
    // offset could make it fit, so the move cannot be shortened and has to be refused.
    m_model.SetCanvasSize(CSize(500, 500));
    // Adding the rectangle and resizing the canvas may have marked the model as modified; clearing
    // the flag makes the last check speak for the move alone.
    m_model.SetModified(FALSE);
    auto* pMove = new CODMoveCommand(&m_model);
    pMove->AddComponent(pHuge);
    pMove->m_nDx = 10;
    EXPECT_FALSE(m_model.Do(pMove));
    // A command that Do refuses stays with the caller, who must delete it. One that Do accepts is
    // kept in the history for undo and redo, and must not be deleted here.
    delete pMove;
    EXPECT_FALSE(m_model.CanUndo());
    EXPECT_EQ(pHuge->GetBounds().left, 0);
    EXPECT_FALSE(m_model.IsModified());
}

TEST_F(Ten, AMoveIsCorrectedToStayOnTheCanvasAndSaysSo)
{
    // The free space between the last rectangle and the canvas's right edge, which is as far as
    // the move of 5000 can go. It is read before the move, since afterwards it is 0.
    const int nRoom = m_model.GetBounds().right - m_rects[9]->GetBounds().right;
    auto* pMove = new CODMoveCommand(&m_model);
    pMove->AddComponent(m_rects[9]);
    pMove->m_nDx = 5000;
    ASSERT_TRUE(m_model.Do(pMove));
    CString strDesc;
    // The description gives the corrected offset, not the 5000 asked for, so undo has the distance
    // really travelled to take back.
    pMove->GetDescription(strDesc);
    CString strExpected;
    strExpected.Format("Move Command: x = %d  y = 0", nRoom);
    EXPECT_EQ(strDesc, strExpected);
    EXPECT_EQ(m_rects[9]->GetBounds().right, m_model.GetBounds().right);
}

// A macro's command that comes to nothing (a move of a rectangle that cannot fit on the canvas at all)
// is passed over: the others still run, as one step, and undo takes back only those, so the rectangle
// is not moved back by an offset it never went. A macro whose commands all come to nothing is no step.
TEST_F(Ten, AMacroPassesOverACommandThatComesToNothingAndIsNoStepWhenAllDo)
{
    CODRectComponent* pHuge = AddRect(m_model, CRect(0, 0, 990, 990));
    m_model.SetCanvasSize(CSize(500, 500));
    // Makes a new command at each call, because the macros below need three of these moves and
    // each has to be an object of its own.
    auto moveHuge = [&] {
        auto* pMove = new CODMoveCommand(&m_model);
        pMove->AddComponent(pHuge);
        pMove->m_nDx = 10;
        return pMove;
    };
    auto* pMacro = new CODMacroCommand(&m_model);
    auto* pName = new CODNameCommand(&m_model);
    pName->SetName("Renamed");
    pName->AddComponent(m_rects[1]);
    pMacro->AddCommand(pName);
    // The move that comes to nothing stands between two that work: a macro that stopped at the
    // first failure would leave m_rects[2] where it was.
    pMacro->AddCommand(moveHuge());
    auto* pMove = new CODMoveCommand(&m_model);
    pMove->AddComponent(m_rects[2]);
    pMove->m_nDy = 7;
    pMacro->AddCommand(pMove);
    const CString strName = m_rects[1]->GetName();
    const CRect rcHuge = pHuge->GetBounds(), rcMoved = m_rects[2]->GetBounds();
    ASSERT_TRUE(m_model.Do(pMacro));
    EXPECT_EQ(m_rects[1]->GetName(), "Renamed");
    EXPECT_EQ(m_rects[2]->GetBounds(), rcMoved + CPoint(0, 7));
    EXPECT_EQ(pHuge->GetBounds(), rcHuge);
    CString strDesc;
    pMacro->GetDescription(strDesc);
    // The description still lists the command that was passed over, with the offset it was asked
    // for, and counts its component.
    EXPECT_EQ(strDesc, "Macro Command: 3 commands on 3 components\n  Name Command: name = Renamed\n"
                       "  Move Command: x = 10  y = 0\n  Move Command: x = 0  y = 7\n");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "undone" : "undone after a redo");
        m_model.Undo();
        EXPECT_EQ(m_rects[1]->GetName(), strName);
        EXPECT_EQ(m_rects[2]->GetBounds(), rcMoved);
        EXPECT_EQ(pHuge->GetBounds(), rcHuge);
        // The rectangles were added straight to the model, not by commands, so the macro is the
        // only step and one undo empties the history.
        EXPECT_FALSE(m_model.CanUndo());
        // Each round ends with the macro done again, which the undo after the refused macro below
        // relies on.
        m_model.Redo();
        EXPECT_EQ(m_rects[2]->GetBounds(), rcMoved + CPoint(0, 7));
    }

    auto* pNothing = new CODMacroCommand(&m_model);
    pNothing->AddCommand(moveHuge());
    pNothing->AddCommand(moveHuge());
    EXPECT_FALSE(m_model.Do(pNothing));
    EXPECT_EQ(pHuge->GetBounds(), rcHuge);
    m_model.Undo();
    EXPECT_EQ(m_rects[2]->GetBounds(), rcMoved) << "the step before is the one undone";
    delete pNothing;
}

TEST(AlignCommand, MovesAllButTheLastToTheLastOnesEdgeOrMiddle)
{
    struct Case {
        // 0 aligns tops, 1 middles by height, 2 bottoms, 3 left edges, 4 middles by width and 5
        // right edges. Middles are cut to whole units: for kind 4 the first is 20 wide against 41,
        // and half of the 21 left over is 10, so it goes to 200 + 10 = 210.
        int nKind;
        CPoint first, second; // top-left corners after aligning
    };
    // First (0,0)-(20,11), second (100,50)-(130,57), reference (200,100)-(241,133).
    const Case cases[] = { { 0, { 0, 100 }, { 100, 100 } }, { 1, { 0, 111 }, { 100, 113 } },
        { 2, { 0, 122 }, { 100, 126 } }, { 3, { 200, 0 }, { 200, 50 } }, { 4, { 210, 0 }, { 205, 50 } },
        { 5, { 221, 0 }, { 211, 50 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        // A model for each kind, so that every case starts from the same places and an empty
        // history.
        CODModel model;
        CODRectComponent* pFirst = AddRect(model, CRect(0, 0, 20, 11));
        CODRectComponent* pSecond = AddRect(model, CRect(100, 50, 130, 57));
        CODRectComponent* pReference = AddRect(model, CRect(200, 100, 241, 133));
        auto* pAlign = new CODAlignCommand(&model);
        pAlign->m_nKind = c.nKind;
        // The order of adding decides which one is the reference: it has to come last, and it
        // stays where it is.
        for (CODComponent* pComp : { (CODComponent*)pFirst, (CODComponent*)pSecond, (CODComponent*)pReference })
            pAlign->AddComponent(pComp);
        ASSERT_TRUE(model.Do(pAlign));
        EXPECT_EQ(pFirst->GetBounds().TopLeft(), c.first);
        EXPECT_EQ(pSecond->GetBounds().TopLeft(), c.second);
        EXPECT_EQ(pReference->GetBounds().TopLeft(), CPoint(200, 100));
        model.Undo();
        EXPECT_EQ(pFirst->GetBounds().TopLeft(), CPoint(0, 0));
        EXPECT_EQ(pSecond->GetBounds().TopLeft(), CPoint(100, 50));
    }
}

// A, B, C with a free link from A whose head is dragged onto C.
class Ports : public testing::Test {
protected:
    // Each pair holds the address of a fixture field and the box's rectangle, so the loop can fill
    // the three pointers. The link starts out connected to the center ports of A and B.
    void SetUp() override
    {
        for (auto [ppBox, rc] : { std::pair { &m_pA, CRect(100, 100, 140, 120) }, { &m_pB, CRect(200, 150, 260, 180) },
                 { &m_pC, CRect(300, 50, 320, 90) } }) {
            *ppBox = MakeBox(rc);
            m_model.AppendChild(*ppBox);
        }
        m_pL = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    }
    CODModel m_model;
    CODSymbolComponent *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr;
    CODLinkComponent* m_pL = nullptr;
};

TEST_F(Ports, UndoingAPortMoveTakesAwayTheConnectionItMadeAndRestoresTheFormerOne)
{
    CODPortComponent* pHead = m_pL->GetHeadPort();
    // Disconnected directly and not by a command, so this is no step in the history, and the state
    // that undo has to return to is a head without a connection.
    m_pL->DisconnectHead();
    const CPoint to = m_pC->GetCenterPort()->GetLocation();
    const CPoint from = pHead->GetLocation();
    auto* pMove = new CODMovePortCommand(&m_model);
    pMove->AddComponent(pHead);
    // Both points are read from the ports, so the offset puts the head exactly on the port it is
    // to be connected to.
    pMove->m_nDx = to.x - from.x;
    pMove->m_nDy = to.y - from.y;
    pMove->SetTargetPort(m_pC->GetCenterPort());
    ASSERT_TRUE(m_model.Do(pMove));
    EXPECT_EQ(m_pL->GetHeadConnectedPort(), m_pC->GetCenterPort());
    m_model.Undo();
    EXPECT_EQ(m_pL->GetHeadConnectedPort(), nullptr) << "the connection to C is gone";
    // Checked from the box's side as well: undo has to clear the connection at both ends, not just
    // in the link.
    EXPECT_EQ(ConnectionCount(m_pC), 0);
    m_model.Redo();
    EXPECT_EQ(m_pL->GetHeadConnectedPort(), m_pC->GetCenterPort());
}

TEST_F(Ports, APortMoveThatCannotRunChangesNothing)
{
    m_model.SetModified(FALSE);
    auto* pMove = new CODMovePortCommand(&m_model);
    // The command accepts any component when it is filled; the wrong kind only shows when Do runs
    // it and returns FALSE.
    pMove->AddComponent(m_pA); // not a port
    pMove->m_nDx = 5;
    EXPECT_FALSE(m_model.Do(pMove));
    delete pMove;
    EXPECT_FALSE(m_model.IsModified());
    EXPECT_FALSE(m_model.CanUndo());
}

TEST_F(Ports, ALinkCommandMakesItsLinkOnceAndRedoBringsTheSameOneBack)
{
    auto* pLink = new CODLinkCommand(&m_model);
    // The centers of B and C: (200 + 260) / 2 = 230 and (150 + 180) / 2 = 165, then (300 + 320) /
    // 2 = 310 and (50 + 90) / 2 = 70.
    const POINT v[] = { { 230, 165 }, { 310, 70 } };
    pLink->SetVertices(v, 2);
    pLink->SetSourcePort(m_pB->GetCenterPort());
    pLink->SetTargetPort(m_pC->GetCenterPort());
    ASSERT_TRUE(m_model.Do(pLink));
    // No component was added by the caller: the command makes the link when it runs and keeps it
    // as its own single member.
    ASSERT_EQ(pLink->GetComponentArray().GetCount(), 1);
    CODComponent* pMade = pLink->GetComponentArray().GetAt(0);
    EXPECT_EQ(m_model.GetChildIndex(pMade), m_model.GetChildCount() - 1);
    m_model.Undo();
    // An index of -1 means the link is out of the model, yet the command still holds it for the
    // redo.
    EXPECT_EQ(m_model.GetChildIndex(pMade), -1);
    m_model.Redo();
    // The same address after the redo means that whatever refers to the link, such as a later step
    // in the history, still finds it.
    EXPECT_EQ(pLink->GetComponentArray().GetAt(0), pMade);
    EXPECT_EQ(static_cast<CODLinkComponent*>(pMade)->GetHeadConnectedPort(), m_pC->GetCenterPort());
}

} // namespace
