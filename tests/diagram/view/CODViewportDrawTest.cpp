// The diagram viewport paints the model in its window: background, grid, page bounds, components and
// selection handles of what needs repainting; a printer gets only the model. It repaints what a
// command changed and renders off screen.
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/edit/commands/CODFontCommand.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CMemFile.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/image/SECDib.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/CRecordingDC.h"

#include <QRegion>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The box is handed to the model, and the returned pointer is only for looking at it. Red as the
// default fill stands out from the white background, the grey surround and the black outline.
CTestBox* AddBox(CODModel& model, const CRect& rc, COLORREF fill = kRed)
{
    auto* pBox = new CTestBox(rc);
    CODFillProperties fillProp;
    fillProp.SetColor(fill);
    pBox->SetProperty(&fillProp);
    model.AppendChild(pBox);
    return pBox;
}

class ViewportDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.Open(std::make_unique<CODViewport>()));
        m_pViewport = m_window.Viewport();
        // Switched off so that no dot falls on a pixel a test checks; tests about the grid turn it
        // on themselves.
        m_pViewport->m_bGridVisible = FALSE;
    }
    // Marks the whole window first, so the pixels show the present state even after a member such
    // as m_bGridVisible was set directly, which invalidates nothing.
    void Repaint()
    {
        m_pViewport->InvalidateAll();
        m_window.Paint();
    }
    const CODComponentSet& Selection() { return m_pViewport->GetODController()->GetSelection(); }
    void Select(CODComponent* pComp) { m_pViewport->GetODController()->AddToSelection(pComp); }

    ViewportWindow m_window;
    // Borrowed: the window received the viewport as a unique_ptr in SetUp.
    CODViewport* m_pViewport = nullptr;
};

TEST_F(ViewportDrawing, PaintsTheSurroundTheModelItsGridAndItsComponents)
{
    // Smaller than the 400 x 300 window, so that surround shows on the right and below.
    m_window.m_model.SetCanvasSize(CSize(300, 200));
    m_pViewport->m_bGridVisible = TRUE;
    AddBox(m_window.m_model, CRect(100, 100, 150, 150));
    Repaint();
    // The dots stand 12 pixels apart, 1/8 inch at 96 to the inch: (24, 36) is two steps across and
    // three down, and (6, 6) lies midway between dots.
    struct Case {
        const char* name;
        int x, y;
        COLORREF expected;
    } cases[] = {
        { "the surround right of the model", 350, 100, kGrey },
        { "the surround below the model", 100, 250, kGrey },
        { "the model's background between the grid dots", 6, 6, kWhite },
        { "a grid dot, 1/8 inch from the origin", 12, 12, kBlack },
        { "the next grid dot", 24, 36, kBlack },
        { "inside the component", 120, 130, kRed },
        { "the component's outline", 100, 120, kBlack },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_window.PixelAt(c.x, c.y), c.expected);
    }
}

TEST_F(ViewportDrawing, PageBoundsAreDashedLinesAcrossTheModelWhenShown)
{
    m_window.m_model.SetCanvasSize(CSize(3000, 2000));
    // Zoomed out so that the first page boundary falls inside the window; the assertions below
    // check that it did, with room for the probe three pixels further right.
    m_pViewport->SetMagnification(25, 25);
    int pw = m_pViewport->GetPageWidth();
    ASSERT_GT(pw, 0);
    // The first vertical page line, down to the first horizontal one.
    CPoint line(pw, m_pViewport->GetPageHeight());
    m_pViewport->LPtoDPPoints(&line, 1);
    ASSERT_LT(line.x, 390);
    ASSERT_GT(line.y, 100);
    // Counts black pixels in one column of the window. It stops short of line.y, so the horizontal
    // page line crossing there is not counted.
    auto blackIn = [&](int x) {
        int n = 0;
        for (int y = 0; y < line.y - 1; ++y)
            n += m_window.PixelAt(x, y) == kBlack;
        return n;
    };
    Repaint();
    EXPECT_EQ(blackIn(line.x), 0) << "hidden by default";
    m_pViewport->m_bPagesVisible = TRUE;
    Repaint();
    // More than a quarter of the column is black but not all of it, which tells a dashed line from
    // both an empty and a solid one.
    EXPECT_GT(blackIn(line.x), line.y / 4);
    EXPECT_LT(blackIn(line.x), line.y - 1) << "dashed";
    // Three pixels to the side there is nothing, so the black belongs to a thin line.
    EXPECT_EQ(blackIn(line.x + 3), 0);
}

TEST_F(ViewportDrawing, TheGridIsDrawnOnlyWhereItsDotsAreNeitherTooDenseNorTooSparse)
{
    m_pViewport->m_bGridVisible = TRUE;
    // 0.125 inch is 12 pixels at 100 percent, 6 at 50 and 5.4 at 45, which is too dense. 2 inches
    // are 384 pixels at 200 percent, still within the 6 inches or 576 pixels allowed.
    struct Case {
        int nPercent;
        float fSpacing; // inches
        bool bDrawn;
    } cases[] = {
        { 100, 0.125f, true },
        { 50, 0.125f, true }, // 6 pixels apart: the least
        { 45, 0.125f, false },
        { 200, 2.0f, true },
        { 400, 2.0f, false }, // 768 pixels apart: more than 6 inches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPercent);
        m_pViewport->m_horzGridSpacing = CODMeasure(OD_INCHES, c.fSpacing);
        m_pViewport->m_vertGridSpacing = CODMeasure(OD_INCHES, c.fSpacing);
        m_pViewport->SetMagnification(c.nPercent, c.nPercent);
        CRecordingDC dc;
        // Has to come before DrawGrid, since the spacing in pixels depends on the zoom that the DC
        // is set up with.
        m_pViewport->SetupDC(&dc, TRUE);
        m_pViewport->DrawGrid(&dc, CRect(0, 0, 400, 400));
        EXPECT_EQ(!dc.Calls().empty(), c.bDrawn);
    }
}

// A damaged chart may put the area shown near the ends of the int range, where a float no longer
// moves by a grid step: the grid still costs what is shown, each dot at its place.
TEST_F(ViewportDrawing, TheGridFarFromZeroDrawsTheDotsOfTheAreaShownOnly)
{
    m_pViewport->m_bGridVisible = TRUE;
    m_pViewport->m_horzGridSpacing = CODMeasure(OD_INCHES, 0.125f); // 12 pixels
    m_pViewport->m_vertGridSpacing = CODMeasure(OD_INCHES, 0.125f);
    // The grid is anchored here and not at 0, so the checks below measure each dot's distance from
    // this point.
    const CPoint origin = m_pViewport->GetVirtualOrigin();
    // Near 2147480000 neighbouring floats are 128 apart, so adding 12 may change nothing; near
    // 30000000 they are 2 apart, so positions get rounded. The first value leaves 3647 units to
    // the greatest int, enough for the 120 of the area.
    for (int far : { 2147480000, -2147480000, 30000000 }) {
        SCOPED_TRACE(far);
        CRecordingDC dc;
        m_pViewport->SetupDC(&dc, TRUE);
        dc.SetWindowOrg(far, far); // the area shown
        const CRect area(far, far, far + 120, far + 60);
        m_pViewport->DrawGrid(&dc, area);
        std::set<std::pair<int, int>> dots;
        for (const RecordedCall& call : dc.Calls()) {
            ASSERT_EQ(call.op, "SetPixel");
            ASSERT_EQ(call.points.size(), 1u);
            CPoint pt(call.points[0].x(), call.points[0].y());
            // The DC records device points, and the area and the grid are logical, so each point
            // is converted back first.
            dc.DPtoLP(&pt);
            // PtInRect leaves out the right and bottom edges, so a dot at far + 120 would fail.
            EXPECT_TRUE(area.PtInRect(pt)) << pt.x << "," << pt.y;
            // Widened before the subtraction, as the difference between a far point and the origin
            // may not fit into an int.
            EXPECT_EQ((LONGLONG(pt.x) - origin.x) % 12, 0) << pt.x;
            EXPECT_EQ((LONGLONG(pt.y) - origin.y) % 12, 0) << pt.y;
            dots.insert({ pt.x, pt.y });
        }
        // The set drops duplicates, so equal sizes mean that no dot was drawn twice.
        EXPECT_EQ(dots.size(), dc.Calls().size()) << "each dot once";
        // A half-open stretch of 120 units holds exactly 10 multiples of 12 wherever it starts,
        // and one of 60 holds 5, so the count does not depend on how the area lies to the grid.
        EXPECT_EQ(dots.size(), 10u * 5u) << "120 x 60 units hold 10 x 5 crossings";
    }
}

TEST_F(ViewportDrawing, SelectedComponentsShowHandlesAndThePrimaryOneIsLightGrey)
{
    CTestBox* pFirst = AddBox(m_window.m_model, CRect(20, 20, 60, 60));
    CTestBox* pPrimary = AddBox(m_window.m_model, CRect(100, 100, 150, 150));
    Repaint();
    // Without a selection the corner shows the box's own outline, which makes the white found
    // there later the handle's.
    EXPECT_EQ(m_window.PixelAt(20, 20), kBlack);
    Select(pFirst);
    // The component added last is the primary one: its handles are light grey, and those of the
    // first turn white.
    Select(pPrimary);
    Repaint();
    EXPECT_EQ(m_window.PixelAt(20, 20), kWhite);
    EXPECT_EQ(m_window.PixelAt(100, 100), kLightGrey);
    // The middle of the bottom edge; handles sit on the sides as well as on the corners.
    EXPECT_EQ(m_window.PixelAt(125, 150), kLightGrey);
    // A 7 x 7 square with a black border, the same at any zoom.
    for (int nPercent : { 100, 400 }) {
        SCOPED_TRACE(nPercent);
        m_pViewport->SetMagnification(nPercent, nPercent);
        // At 400 percent the corner at (150, 150) would lie outside the window without this.
        m_pViewport->CenterOn(150, 150);
        Repaint();
        CPoint pt(150, 150);
        m_pViewport->LPtoDPPoints(&pt, 1);
        // A 7 x 7 square reaches 3 pixels from its centre: offset 3 is the border, offset 2 the
        // fill and offset 5 is outside.
        EXPECT_EQ(m_window.PixelAt(pt.x - 3, pt.y - 3), kBlack);
        EXPECT_EQ(m_window.PixelAt(pt.x + 3, pt.y + 3), kBlack);
        EXPECT_EQ(m_window.PixelAt(pt.x + 2, pt.y - 2), kLightGrey);
        EXPECT_NE(m_window.PixelAt(pt.x + 5, pt.y + 5), kBlack);
    }
}

// A recording DC that says it prints.
class CPrintingRecordingDC : public CRecordingDC {
public:
    // The only difference between the two recordings compared below, so whatever differs in them
    // follows from this flag.
    CPrintingRecordingDC() { m_bPrinting = TRUE; }
};

int CountOps(const CRecordingDC& dc, const std::string& op)
{
    int n = 0;
    for (const RecordedCall& call : dc.Calls())
        n += call.op == op;
    return n;
}

TEST_F(ViewportDrawing, APrinterGetsTheModelWithoutSurroundGridPageBoundsOrHandles)
{
    // Grid, page bounds and a selection are all switched on, so their absence from the printer's
    // recording is due to printing and not to being hidden.
    m_pViewport->m_bGridVisible = TRUE;
    m_pViewport->m_bPagesVisible = TRUE;
    Select(AddBox(m_window.m_model, CRect(100, 100, 150, 150)));
    CRect area(0, 0, 1000, 800);
    CRecordingDC screen;
    m_pViewport->DrawRect(&screen, area);
    CPrintingRecordingDC printer;
    m_pViewport->DrawRect(&printer, area);

    EXPECT_GT(CountOps(screen, "SetPixel"), 0);
    // One polygon for each of the selected box's eight handles.
    EXPECT_EQ(CountOps(screen, "Polygon"), 8);
    EXPECT_GT(CountOps(screen, "Polyline"), 0);
    // The surround and the model's background. The printer gets the background alone, hence 1
    // below.
    EXPECT_EQ(CountOps(screen, "FillRegion"), 2);
    EXPECT_EQ(CountOps(printer, "SetPixel"), 0);
    EXPECT_EQ(CountOps(printer, "Polygon"), 0);
    EXPECT_EQ(CountOps(printer, "Polyline"), 0);
    EXPECT_EQ(CountOps(printer, "FillRegion"), 1);
    // The box itself, which has to reach the printer.
    EXPECT_EQ(CountOps(printer, "Rectangle"), 1);
}

// A command of any type carrying components and a repaint code, as the editing commands do.
class CTestCommand : public CODCommand {
public:
    CTestCommand(CODModel* pModel, UINT nType, int nCode) : CODCommand(pModel), m_nType(nType) { SetCode(nCode); }
    UINT GetTypeID() const override { return m_nType; }
    void GetDescription(CString& strDesc) const override { strDesc = "Test"; }

private:
    UINT m_nType;
};

TEST_F(ViewportDrawing, CommandsRepaintWhatTheyChanged)
{
    CODModel& model = m_window.m_model;
    CTestBox* pBox = AddBox(model, CRect(100, 100, 150, 150));
    // The box spans 100 to 150. With the handle margin the area runs from 95 to 156, where the
    // right and bottom edges are exclusive, so pixel 155 is the last one included.
    struct Case {
        const char* name;
        UINT nType;
        int nCode;
        CRect expected; // the window's update area afterwards; empty for none
    } cases[] = {
        { "the components' bounds with the handle margin", 30, CODCommand::kRepaintComponents, { 95, 95, 156, 156 } },
        { "everything", 30, CODCommand::kRepaintAll, { 0, 0, 400, 300 } },
        { "a command of another kit is ignored", 1024, CODCommand::kRepaintAll, {} },
        { "an untyped command is ignored", 0, CODCommand::kRepaintAll, {} },
        { "an insert repaints everything", 14, CODCommand::kRepaintComponents, { 0, 0, 400, 300 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the update area, so that each case sees only what its own command invalidates.
        m_window.Paint();
        CTestCommand command(&model, c.nType, c.nCode);
        command.AddComponent(pBox);
        // The command is announced to the observers without being carried out. The box stays where
        // it is, and only the reaction to type and code is tested.
        model.UpdateAllObservers(nullptr, &command);
        CRect rc;
        m_window.View()->GetUpdateRect(&rc);
        EXPECT_EQ(rc, c.expected);
    }
}

// After a command, its undo and its redo, the window's update area covers the bounds each changed
// component had before and has after, with the labels and links drawn attached to it: nothing that
// moved, grew or shrank stays on the screen where it was, and nothing is cut off where it went.
TEST_F(ViewportDrawing, ACommandItsUndoAndItsRedoRepaintOldAndNewBoundsWithLabelsAndLinks)
{
    CODModel& model = m_window.m_model;
    CODSymbolComponent* pA = MakeBox(CRect(40, 40, 100, 80));
    CODSymbolComponent* pB = MakeBox(CRect(240, 40, 300, 80));
    model.AppendChild(pA);
    model.AppendChild(pB);
    CODLinkComponent* pLink = AddLink(model, AddPortAt(pA, CPoint(100, 60)), AddPortAt(pB, CPoint(240, 60)), true);
    CODLabelComponent* pLabel = pA->AddLabel("Anna", 5, nullptr);
    ASSERT_NE(pLabel, nullptr);
    pLabel->OffsetSpacing(0, 30); // below the box, outside its bounds
    auto* pText = new CODTextComponent;
    pText->CreateInRect(CRect(160, 200, 220, 220), nullptr);
    pText->SetText("Anna Maria");
    model.AppendChild(pText);
    CODController* pController = m_pViewport->GetODController();
    // Makes a new command at each call, since the model takes the one it is given into its undo
    // history. Only the text component is changed by it.
    auto larger = [&] {
        auto* pCommand = new CODFontCommand(&model);
        CODFontProperties font;
        font.SetPointSize(28);
        pCommand->SetProperty(&font);
        pCommand->AddComponent(pText);
        ASSERT_TRUE(model.Do(pCommand));
    };
    // What changes when box A alone is edited: the box, its label and the link that ends at its
    // port. Box B stays still and is not listed.
    const std::vector<CODComponent*> boxA { pA, pLabel, pLink };
    // The case lambdas hold these sets by reference, so they must live until the loop is done.
    const CSetOf a { pA }, ab { pA, pB };
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<CODComponent*> changed;
    } cases[] = {
        { "a box moved", [&] { pController->DoMove(&a, 30, 60); }, boxA },
        { "two boxes moved, not the link between them", [&] { pController->DoMove(&ab, 0, 90); },
            { pA, pB, pLabel, pLink } },
        { "a box turned", [&] { pController->DoRotate(&a, 900); }, boxA },
        { "a box scaled", [&] { pController->DoScale(&a, 2.0f, 1.5f, 0); }, boxA },
        { "a text's font enlarged", larger, { pText } },
    };
    // The cases build on each other: each ends with its redo, so the next one starts from the
    // changed positions.
    for (const Case& c : cases) {
        const struct Step {
            const char* name;
            std::function<void()> run;
        } steps[] = {
            { "done", c.run },
            { "undone", [&] { m_window.View()->SendMessage(WM_COMMAND, ID_EDIT_UNDO); } },
            { "redone", [&] { m_window.View()->SendMessage(WM_COMMAND, ID_EDIT_REDO); } },
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(c.name) + ", " + step.name);
            // The old bounds must be read before the step runs, because afterwards the components
            // know only their new ones.
            std::vector<CRect> before;
            for (CODComponent* pComp : c.changed)
                before.push_back(pComp->GetBounds());
            // Clears what the previous step invalidated; otherwise leftovers could cover for a
            // repaint that is missing.
            m_window.Paint();
            step.run();
            const QRegion invalid = m_window.View()->m_hWnd->updateRegion;
            for (size_t i = 0; i < c.changed.size(); ++i) {
                for (CRect rc : { before[i], c.changed[i]->GetBounds() }) {
                    m_pViewport->LPtoDPRect(rc);
                    // A rectangle outside the window would be clipped to nothing below and pass
                    // without testing anything.
                    ASSERT_TRUE(CRect(0, 0, 400, 300).PtInRect(rc.TopLeft())) << "the fixture stays in the window";
                    // A window's update area ends at its edge.
                    rc &= CRect(0, 0, 400, 300);
                    // Subtracting the update region leaves the part that would not be repainted.
                    // The region itself is used and not its bounding box, which would also cover
                    // gaps between its pieces.
                    EXPECT_TRUE((QRegion(rc.left, rc.top, rc.Width(), rc.Height()) - invalid).isEmpty())
                        << "component " << i << " at " << rc.left << "," << rc.top << " " << rc.Width() << "x"
                        << rc.Height();
                }
            }
        }
    }
}

TEST_F(ViewportDrawing, ADeletedComponentLeavesTheSelectionBeforeTheRepaint)
{
    CODModel& model = m_window.m_model;
    CTestBox* pBox = AddBox(model, CRect(100, 100, 150, 150));
    CTestBox* pOther = AddBox(model, CRect(200, 100, 250, 150));
    Select(pBox);
    Select(pOther);
    // Type 15 is handled as a delete. The box is still in the model here, so it is the command
    // that takes it out of the selection, while pOther stays.
    CTestCommand command(&model, 15, CODCommand::kRepaintComponents);
    command.AddComponent(pBox);
    model.UpdateAllObservers(nullptr, &command);
    ASSERT_EQ(Selection().GetCount(), 1);
    EXPECT_EQ(Selection().GetAt(0), pOther);

    // Resetting drops the components, so the selection must not keep a pointer to any of them.
    model.ResetModel();
    EXPECT_EQ(Selection().GetCount(), 0);
}

TEST_F(ViewportDrawing, ACanvasChangeBecomesTheScrollableArea)
{
    m_window.m_model.SetCanvasSize(CSize(3000, 2500));
    EXPECT_EQ(m_pViewport->GetVirtualSize(), CSize(3000, 2500));
    m_pViewport->ScrollTo(5000, 5000);
    // The position is held at the last full window: 3000 - 400 = 2600 across and 2500 - 300 = 2200
    // down.
    EXPECT_EQ(m_pViewport->GetLogOrigin(), CPoint(2600, 2200));
    EXPECT_GT(m_pViewport->GetPageWidth(), 0);
}

TEST_F(ViewportDrawing, HitTestsFindSelectableTopLevelComponentsInDesignMode)
{
    CODModel& model = m_window.m_model;
    CTestBox* pLower = AddBox(model, CRect(100, 100, 200, 200));
    CTestBox* pUpper = AddBox(model, CRect(150, 150, 250, 250));
    // Both boxes cover this point; the one appended later lies on top and is found first.
    EXPECT_EQ(m_pViewport->HitTestComponent(175, 175), pUpper);
    EXPECT_EQ(m_pViewport->HitTestComponent(120, 120), pLower);
    EXPECT_EQ(m_pViewport->HitTestComponent(400, 400), nullptr);

    CODEditProperties edit(OD_PROP_EDIT);
    edit.SetCanSelect(FALSE);
    pUpper->SetProperty(&edit);
    // A component that cannot be selected does not block the point: the search goes on to the box
    // beneath.
    EXPECT_EQ(m_pViewport->HitTestComponent(175, 175), pLower);
    model.SetDesignMode(FALSE);
    // pLower is still selectable, so it is leaving design mode that ends the hits.
    EXPECT_EQ(m_pViewport->HitTestComponent(120, 120), nullptr);
}

// A box whose handle list has entries to skip (x = -1) before its corners.
class CGappedHandlesBox : public CTestBox {
public:
    using CTestBox::CTestBox;
    // Gives the list skip, top left, skip, bottom right, so the two real handles have the indices
    // 1 and 3. Both skipped entries have x = -1, with y once -1 and once 0.
    void GetHandles(CODPointArray& points, BOOL) override
    {
        CRect rc = GetBounds();
        points.RemoveAll();
        points.Add(CPoint(-1, -1));
        points.Add(rc.TopLeft());
        points.Add(CPoint(-1, 0));
        points.Add(rc.BottomRight());
    }
};

TEST_F(ViewportDrawing, AHandleFoundCountsTheEntriesSkippedBeforeIt)
{
    auto* pBox = new CGappedHandlesBox(CRect(100, 100, 200, 200));
    m_window.m_model.AppendChild(pBox);
    Select(pBox);
    // A handle is hit up to 3 pixels from its centre, so (203, 202) still belongs to the corner at
    // (200, 200), while (110, 110) is too far from the one at (100, 100). The box's middle is no
    // handle at all.
    struct Case {
        CPoint pt;
        CODComponent* pExpected;
        int nIndex;
    } cases[] = {
        { { 101, 99 }, pBox, 1 },
        { { 203, 202 }, pBox, 3 },
        { { 150, 150 }, nullptr, 0 },
        { { 110, 110 }, nullptr, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        // No valid index, so a hit that forgets to set it shows up.
        int nIndex = -5;
        EXPECT_EQ(m_pViewport->HitTestVertex(c.pt.x, c.pt.y, nIndex), c.pExpected);
        // On a miss only the null result counts; the index is not checked.
        if (c.pExpected) {
            EXPECT_EQ(nIndex, c.nIndex);
        }
    }
}

TEST_F(ViewportDrawing, OpenLinesOfferTheirVerticesAsHandlesAndClosedShapesTheirBounds)
{
    // Four points, so that a curve is one Bezier segment; vertex 3 is the lower right corner.
    const POINT points[4] = { { 100, 100 }, { 150, 160 }, { 250, 160 }, { 300, 200 } };
    struct Case {
        const char* name;
        CODPointComponent* pComp;
        // Vertex list and bounds list both have a handle at (300, 200), but at different places: 3
        // as the last of four vertices, 4 among the handles of the bounds. The index therefore
        // tells which list was offered.
        int nIndex; // of the handle at (300, 200)
    } cases[] = {
        { "line", new CODLineComponent, 3 },
        { "open curve", new CODCurveComponent, 3 },
        { "closed curve", new CODClosedCurveComponent, 4 },
        { "polygon", new CODPolygonComponent, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.pComp->AllocateVertices(4);
        c.pComp->SetVertices(points, 4);
        c.pComp->FinishCreate(0);
        m_window.m_model.AppendChild(c.pComp);
        // The shapes of the earlier rows stay in the model with a handle at the same point, so
        // they must not remain selected.
        m_pViewport->GetODController()->ClearSelection();
        Select(c.pComp);
        int nIndex = -1;
        EXPECT_EQ(m_pViewport->HitTestVertex(300, 200, nIndex), c.pComp);
        EXPECT_EQ(nIndex, c.nIndex);
    }
}

// A box that counts its drawings.
class CCountingBox : public CTestBox {
public:
    using CTestBox::CTestBox;
    // Counts calls of DrawContents, which makes a component drawn twice visible even though the
    // picture would look the same.
    int m_nDrawn = 0;
    void DrawContents(CDC* pDC) override
    {
        ++m_nDrawn;
        CTestBox::DrawContents(pDC);
    }
};

TEST_F(ViewportDrawing, AComponentsMetafileDrawsEachComponentOnceWithItsDependents)
{
    CODModel& model = m_window.m_model;
    auto* pFrame = new CCountingBox(CRect(100, 100, 300, 300));
    auto* pInside = new CCountingBox(CRect(150, 150, 200, 200));
    CODEditProperties edit(OD_PROP_EDIT);
    // The frame may now contain the inner box, which lies within its bounds. The inner box can
    // thus be reached twice, as the frame's dependent and as a member of the set.
    edit.SetCanContain(TRUE);
    pFrame->SetProperty(&edit);
    model.AppendChild(pFrame);
    model.AppendChild(pInside);

    // Without a set there is nothing to draw, and the result is null.
    EXPECT_EQ(m_pViewport->CreateComponentsMetafile(nullptr), nullptr);
    CODComponentSet both;
    both.Add(pFrame);
    both.Add(pInside);
    std::unique_ptr<CMetaFileDC> pMetafile(m_pViewport->CreateComponentsMetafile(&both));
    ASSERT_NE(pMetafile, nullptr);
    // Closing hands the metafile's handle to the caller, who has to delete it.
    HENHMETAFILE hMetafile = pMetafile->CloseEnhanced();
    EXPECT_NE(hMetafile, nullptr);
    DeleteEnhMetaFile(hMetafile);
    EXPECT_EQ(pFrame->m_nDrawn, 1);
    EXPECT_EQ(pInside->m_nDrawn, 1);
}

TEST_F(ViewportDrawing, TheModelAsAMetafileLeavesTheViewWhereItWas)
{
    AddBox(m_window.m_model, CRect(100, 100, 150, 150));
    // Zoom and scroll position are moved off their defaults first, so that a view which was merely
    // reset afterwards would fail the comparison below.
    m_pViewport->SetMagnification(200, 200);
    m_pViewport->ScrollTo(300, 200);
    CPoint origin = m_pViewport->GetLogOrigin();
    CRect bounds = m_pViewport->GetBounds();
    CMemFile file;
    ASSERT_TRUE(m_pViewport->DrawToMetafile(&file, nullptr));
    EXPECT_GT(file.GetLength(), 88u);
    EXPECT_EQ(m_pViewport->GetLogOrigin(), origin);
    EXPECT_EQ(m_pViewport->GetBounds(), bounds);
}

TEST(ViewportPicture, TheWholeModelLandsInThePictureAtFullSizeWhateverTheViewShows)
{
    struct Case {
        const char* name;
        bool bStack; // the chart window's stack, whose rulers take the top and left margins
        int nDirection;
        // The box spans 100 to 150 across and 20 to 60 down, so its centre is (125, 40). With the
        // y axis up the same point is measured from the bottom of the 200 units, 200 - 40 = 160.
        CPoint ptBox; // where the box's centre lands in the picture
    } cases[] = {
        { "a bare viewport", false, 1, { 125, 40 } },
        { "behind rulers and scroll bars", true, 1, { 125, 40 } },
        { "with the y axis up", false, -1, { 125, 160 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewportWindow window;
        window.m_model.SetCanvasSize(CSize(300, 200));
        AddBox(window.m_model, CRect(100, 20, 150, 60));
        ASSERT_TRUE(window.Open(c.bStack ? std::make_unique<CTestViewportStack>() : std::make_unique<CODViewport>()));
        CODViewport* pViewport = window.Viewport();
        if (c.nDirection < 0) {
            pViewport->SetYAxisDirection(-1);
            pViewport->SetExtents(1, -200, 200);
        }
        // A zoom of 300 percent and a scrolled view must not matter: the picture stays 300 x 200,
        // one pixel to a unit.
        pViewport->SetMagnification(300, 300);
        pViewport->ScrollTo(100, 50);
        CPoint origin = pViewport->GetLogOrigin();

        SECDib dib;
        ASSERT_TRUE(pViewport->DrawToDib(&dib, nullptr));
        EXPECT_EQ(dib.GetWidth(), 300u);
        EXPECT_EQ(dib.GetHeight(), 200u);
        EXPECT_EQ(dib.GetPixel(c.ptBox.x, c.ptBox.y), kRed);
        EXPECT_EQ(dib.GetPixel(5, 5), kWhite) << "the model's background, no grid";
        // Close to the far corner, which shows that the picture covers the whole canvas and not
        // only the part in view.
        EXPECT_EQ(dib.GetPixel(295, 195), kWhite);
        EXPECT_EQ(pViewport->GetLogOrigin(), origin);
    }
}

TEST(ViewportPicture, AModelTooLargeForABitmapGivesNoPicture)
{
    ViewportWindow window;
    // 60000 x 60000 is 3.6 billion pixels, more than a signed 32-bit size can express even at one
    // byte each.
    window.m_model.SetCanvasSize(CSize(60000, 60000));
    ASSERT_TRUE(window.Open(std::make_unique<CODViewport>()));
    CPoint origin = window.Viewport()->GetLogOrigin();
    SECDib dib;
    EXPECT_FALSE(window.Viewport()->DrawToDib(&dib, nullptr));
    EXPECT_TRUE(dib.IsEmpty());
    // The view has to be put back on the failing path too.
    EXPECT_EQ(window.Viewport()->GetLogOrigin(), origin);
}

TEST_F(ViewportDrawing, ASymbolShowsItsPortsAndItsHandles)
{
    CODSymbolComponent* pBox = MakeBox(CRect(100, 100, 200, 150));
    AddPortAt(pBox, CPoint(150, 125))->SetRadius(4);
    m_window.m_model.AppendChild(pBox);
    m_pViewport->GetODController()->AddToSelection(pBox);
    Repaint();
    // The port at (150, 125) has radius 4. The point (152, 123) is about 2.8 away from its centre,
    // so it lies inside the circle but beside both arms of the cross. The handles are light grey
    // because the symbol is the only, and so the primary, selection.
    struct Case {
        const char* name;
        int x, y;
        COLORREF expected;
    } cases[] = {
        { "the port's cross", 150, 125, kBlack },
        { "the cross arm, as long as the radius", 147, 125, kBlack },
        { "inside the circle, off the cross", 152, 123, kWhite },
        { "the corner handle", 100, 100, kLightGrey },
        { "the bottom handle", 150, 150, kLightGrey },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_window.PixelAt(c.x, c.y), c.expected);
    }
}

TEST_F(ViewportDrawing, APortIsFoundWithinTheToleranceOnTheTopmostSymbolThatOffersOne)
{
    CODModel& model = m_window.m_model;
    CODSymbolComponent* pLower = MakeBox(CRect(100, 100, 200, 200));
    CODPortComponent* pLowerPort = AddPortAt(pLower, CPoint(150, 150));
    CODSymbolComponent* pUpper = MakeBox(CRect(140, 140, 240, 240));
    CODPortComponent* pUpperPort = AddPortAt(pUpper, CPoint(152, 150));
    model.AppendChild(pLower);
    model.AppendChild(pUpper);

    // The point is one unit from either port, at 150 and at 152, so the upper symbol decides and
    // not the distance.
    EXPECT_EQ(m_pViewport->FindPortAt(151, 150, 4), pUpperPort);
    // The lower port is 8 units away and the upper one 10, both beyond 4 pixels at full size.
    EXPECT_EQ(m_pViewport->FindPortAt(142, 150, 4), nullptr);
    // The tolerance is in pixels: at 50 percent 4 pixels reach 8 units.
    m_pViewport->SetMagnification(50, 50);
    // The same logical point as before: now the lower port, 8 units away, is just within reach and
    // the upper one, at 10, is not.
    EXPECT_EQ(m_pViewport->FindPortAt(142, 150, 4), pLowerPort);
    m_pViewport->SetMagnification(100, 100);

    // Outside design mode only a selectable symbol offers its ports.
    CODEditProperties edit(OD_PROP_EDIT);
    edit.SetCanSelect(FALSE);
    pUpper->SetProperty(&edit);
    // In design mode the symbol still offers its port although it cannot be selected.
    EXPECT_EQ(m_pViewport->FindPortAt(151, 150, 4), pUpperPort);
    model.SetDesignMode(FALSE);
    EXPECT_EQ(m_pViewport->FindPortAt(151, 150, 4), pLowerPort);
}

TEST_F(ViewportDrawing, AFreeLabelIsPickedOnlyWhenTheModelLetsLabelsBePicked)
{
    auto* pLabel = new CODLabelComponent;
    {
        // Create needs a DC of the viewport; the block lets go of it before the label is used
        // further.
        MvcViewport::DC dc(m_pViewport, TRUE);
        ASSERT_TRUE(pLabel->Create(&dc));
    }
    pLabel->SetText("Free");
    pLabel->MoveTo(100, 100);
    m_window.m_model.AppendChild(pLabel);
    // Taken after the text is set and the label moved, since both determine its bounds.
    CPoint inside = pLabel->GetBounds().CenterPoint();
    m_window.m_model.SetCanSelectLabels(FALSE);
    EXPECT_EQ(m_pViewport->HitTestComponent(inside.x, inside.y), nullptr);
    // The setting is looked up at each hit test, so the label already in the model becomes
    // pickable without being added again.
    m_window.m_model.SetCanSelectLabels(TRUE);
    EXPECT_EQ(m_pViewport->HitTestComponent(inside.x, inside.y), pLabel);
}

} // namespace
