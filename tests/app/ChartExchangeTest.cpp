// Components between the program's chart windows as a person moves them: an ancestor chart of the
// example family in one window and an empty chart beside it, boxes chosen with a rubber band, then the
// keys Ctrl+C, Ctrl+V, Ctrl+X and Del, and drags within a window and from one window to the other.
// Each edit is one undoable step that gives back the very model.
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/ole/Clipboard.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/app/AppTestSupport.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Holds two charts side by side: an ancestor chart as the source and an empty one as the target.
// Its helpers take the view to act on, and models are compared as stored bytes, so a single
// changed value shows up after an undo.
class ChartExchange : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs and puts the
        // hidden-run setting back.
        ASSERT_NE(fixture.frame, nullptr);
        CWinApp::SetHiddenRun(FALSE);
        // The clipboard starts empty, whatever an earlier test left on it.
        ::OpenClipboard(nullptr);
        ::EmptyClipboard();
        ::CloseClipboard();
        fixture.frame->ShowWindow(SW_SHOW);
        fixture.frame->MoveWindow(0, 0, 800, 600); // the headless screen's size
        fixture.app.m_strCommandFile
            = folder
                  .Write("chart.ini",
                      "[CHART]\nTYPE=ANCESTOR\nHideWindows=FALSE\n[database]\nfile=" + std::string(KEL_EXAMPLES_DIR)
                          + "/family.ged\nstartperson=59\n" + "[Ancestor]\nGenerations=3\n")
                  .c_str();
        fixture.app.NewChartFromCommandFile();
        m_pChart = fixture.app.GetChartView();
        m_pEmpty = fixture.NewChart();
        ASSERT_NE(m_pChart, nullptr);
        ASSERT_NE(m_pEmpty, nullptr);
        // Tiling gives both windows room on the screen, which the drag from one to the other
        // needs.
        fixture.frame->MDITile();
        QCoreApplication::processEvents();
        // With snapping on, a drag by (30, 40) or a paste at (40, 30) could land on a grid point
        // instead of the exact place the tests check.
        for (CKelView* pView : { m_pChart, m_pEmpty })
            pView->GetViewport()->m_bSnapToGrid = FALSE;
        // Three full generations make 1 + 2 + 4 = 7 boxes. The tests rely on them when they take
        // three away and still look for others.
        ASSERT_GE(Boxes(m_pChart).size(), 7u);
    }
    void TearDown() override { CWinApp::SetHiddenRun(TRUE); }

    static CODModel& Model(CKelView* pView) { return KelFixture::Doc(pView)->GetModel(); }
    // Calls Serialize on the model directly, so the bytes hold its content only.
    static Bytes ModelBytes(CKelView* pView)
    {
        return StoreBytes([pView](CArchive& ar) { Model(pView).Serialize(ar); });
    }
    // Looks only at the model's direct children and keeps their order; the drag test takes the
    // first one as the start person.
    static std::vector<CIndiBox*> Boxes(CKelView* pView)
    {
        std::vector<CIndiBox*> boxes;
        for (int i = 0; i < Model(pView).GetChildCount(); ++i) {
            if (auto* pBox = dynamic_cast<CIndiBox*>(Model(pView).GetChild(i)))
                boxes.push_back(pBox);
        }
        return boxes;
    }
    static std::vector<CODComponent*> Selection(CKelView* pView)
    {
        const CODComponentSet& sel = KelFixture::Controller(pView)->GetSelection();
        return std::vector<CODComponent*>(sel.GetData(), sel.GetData() + sel.GetCount());
    }
    static QWidget* Widget(CKelView* pView) { return pView->m_hWnd->widget; }
    // The point is taken by value because the conversion overwrites it.
    static QPoint At(CKelView* pView, CPoint pt)
    {
        pView->GetViewport()->LPtoDPPoints(&pt, 1);
        return QPoint(pt.x, pt.y);
    }
    // The Edit menu's command (there is no key for Redo), and whether it is enabled there.
    void Menu(CKelView* pView, UINT nId)
    {
        // The main frame passes commands on to the active chart, so the wanted one has to be in
        // front first. Enabled and Key do the same for that reason.
        fixture.frame->MDIActivate(pView->GetParentFrame());
        fixture.frame->SendMessage(WM_COMMAND, nId);
    }
    bool Enabled(CKelView* pView, UINT nId)
    {
        fixture.frame->MDIActivate(pView->GetParentFrame());
        CCommandState state;
        state.m_nID = nId;
        fixture.frame->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_bEnabled;
    }
    void Key(CKelView* pView, int key, int modifiers = 0)
    {
        fixture.frame->MDIActivate(pView->GetParentFrame());
        SendKey(Widget(pView), QEvent::KeyPress, key, modifiers);
        SendKey(Widget(pView), QEvent::KeyRelease, key, modifiers);
    }
    // A path of one point is a press and release in place. The tests use that to click a paste
    // position or to select a box.
    static void Drag(CKelView* pView, std::vector<CPoint> path, int modifiers = 0)
    {
        QWidget* w = Widget(pView);
        SendMouse(w, QEvent::MouseButtonPress, At(pView, path.front()), Qt::LeftButton, Qt::LeftButton, modifiers);
        for (size_t i = 1; i < path.size(); ++i)
            SendMouse(w, QEvent::MouseMove, At(pView, path[i]), Qt::NoButton, Qt::LeftButton, modifiers);
        SendMouse(w, QEvent::MouseButtonRelease, At(pView, path.back()), Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // A rubber band around the start person and the parents, with everything between them.
    void SelectFirstTwoGenerations()
    {
        // The sign is dropped, so generations are compared by their distance only.
        auto generation = [](CIndiBox* pBox) {
            int nGeneration = 0;
            pBox->GetIntValue(INDI_PROP_GENERATION, nGeneration);
            return std::abs(nGeneration);
        };
        std::set<int> generations;
        for (CIndiBox* pBox : Boxes(m_pChart))
            generations.insert(generation(pBox));
        ASSERT_GE(generations.size(), 3u);
        // The set is sorted and free of duplicates, so its second value is the parents'
        // generation: with 1, 2 and 3 present it is 2, and the boxes of 3 stay outside the band.
        // That is why three different values are required above.
        const int nParents = *std::next(generations.begin());
        CRect rc;
        for (CIndiBox* pBox : Boxes(m_pChart)) {
            // The first box replaces the null rectangle. Joining with it instead would stretch the
            // area to the origin.
            if (generation(pBox) <= nParents)
                rc = rc.IsRectNull() ? pBox->GetBounds() : UnionRect(rc, pBox->GetBounds());
        }
        // A margin of 3 puts the band clearly around the outer boxes, not on their edges.
        rc.InflateRect(3, 3);
        // From the bottom left corner, kept in the view (the chart begins at its left edge), where
        // nothing lies under the press.
        const CPoint press(std::max(0L, long(rc.left)), rc.bottom);
        // A press on a component would take hold of that component instead of starting a rubber
        // band.
        ASSERT_EQ(m_pChart->GetViewport()->HitTestComponent(press.x, press.y), nullptr);
        Drag(m_pChart, { press, rc.CenterPoint(), CPoint(rc.right, rc.top) });
        ASSERT_GE(Selection(m_pChart).size(), 5u) << "three boxes and what joins them";
    }
    static CRect UnionRect(const CRect& a, const CRect& b)
    {
        return CRect(
            std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    }

    KelFixture fixture { "KelChartExchange" };
    TempFolder folder;
    CKelView* m_pChart = nullptr;
    CKelView* m_pEmpty = nullptr;
};

// Every connection of the model's symbols leads to a symbol of the same model; answers the links
// joined at both ends.
int LinksJoinedWithin(CODModel& model)
{
    int nJoined = 0;
    for (int i = 0; i < model.GetChildCount(); ++i) {
        // Children that are not symbols have no connections to follow and are passed over.
        auto* pSymbol = dynamic_cast<CODSymbolComponent*>(model.GetChild(i));
        if (!pSymbol)
            continue;
        CODConnectionArray connections;
        pSymbol->GetAllConnections(connections);
        for (int j = 0; j < connections.GetCount(); ++j) {
            CODPortComponent* pFar = pSymbol->GetOtherPort(connections.GetAt(j));
            CODComponent* pOwner = pFar ? pFar->GetOwner() : nullptr;
            // A port may belong to a part deep inside a box, so this climbs until the owner is a
            // direct child of the model. If the climb ends at null or at a component without a
            // parent, the far end lies outside this model and the check below fails.
            while (pOwner && pOwner->GetParent() && pOwner->GetParent() != &model)
                pOwner = pOwner->GetParent();
            EXPECT_TRUE(pOwner && pOwner->GetParent() == &model) << "a connection to a component left behind";
        }
        // Adds 1 for a link with exactly two connections. Some callers ignore the sum and call
        // this only for the checks made in the loop.
        nJoined += dynamic_cast<CODLinkComponent*>(pSymbol) && connections.GetCount() == 2;
    }
    return nJoined;
}

// Runs as one long story in which each step needs the state left by the one before, so steps
// cannot be moved or taken out alone.
TEST_F(ChartExchange, CopyPasteCutAndDeleteByKeysBetweenTwoChartWindows)
{
    EXPECT_FALSE(Enabled(m_pChart, ID_EDIT_COPY)) << "nothing selected";
    SelectFirstTwoGenerations();
    for (UINT nId : { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_CLEAR })
        EXPECT_TRUE(Enabled(m_pChart, nId)) << nId;
    EXPECT_FALSE(Enabled(m_pEmpty, ID_EDIT_PASTE)) << "nothing to paste yet";
    // Counts the links caught by the band as well as the three boxes, which is why the pasted
    // total is compared with this and the boxes are counted apart.
    const size_t nChosen = Selection(m_pChart).size();
    const Bytes chart = ModelBytes(m_pChart);
    Key(m_pChart, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pChart), chart) << "copying changes nothing";

    const Bytes empty = ModelBytes(m_pEmpty);
    Drag(m_pEmpty, { CPoint(40, 30) }); // a click where the paste goes
    Key(m_pEmpty, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(size_t(Model(m_pEmpty).GetChildCount()), nChosen);
    EXPECT_EQ(Boxes(m_pEmpty).size(), 3u);
    EXPECT_GE(LinksJoinedWithin(Model(m_pEmpty)), 1) << "the links among the pasted boxes stay joined";
    CRect first;
    // A paste leaves the pasted components selected, so the box around the selection shows where
    // they landed.
    CODModel::GetComponentsBox(&KelFixture::Controller(m_pEmpty)->GetSelection(), first);
    EXPECT_EQ(first.TopLeft(), CPoint(40, 30));
    const Bytes pasted = ModelBytes(m_pEmpty);

    EXPECT_TRUE(Enabled(m_pEmpty, ID_EDIT_PASTE));
    Menu(m_pEmpty, ID_EDIT_PASTE);
    CRect second;
    CODModel::GetComponentsBox(&KelFixture::Controller(m_pEmpty)->GetSelection(), second);
    float gx = 0, gy = 0;
    m_pEmpty->GetViewport()->GetGridStep(gx, gy);
    // The step is a float and is rounded to the nearest whole number, so 9.6 counts as 10. With a
    // step of 10 both ways, the second paste would start at (50, 40).
    EXPECT_EQ(second.TopLeft(), first.TopLeft() + CPoint(int(gx + 0.5f), int(gy + 0.5f))) << "a grid step further";
    LinksJoinedWithin(Model(m_pEmpty));

    // Two pastes take two undos: the first gives back the state after one paste, the second the
    // empty chart. Redo then restores one paste, and those three boxes are counted on below.
    Key(m_pEmpty, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pEmpty), pasted);
    Key(m_pEmpty, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pEmpty), empty);
    Menu(m_pEmpty, ID_EDIT_REDO);
    EXPECT_EQ(ModelBytes(m_pEmpty), pasted);

    // Cut here, paste there: the boxes move.
    const size_t nBoxes = Boxes(m_pChart).size();
    Key(m_pChart, Qt::Key_X, Qt::ControlModifier);
    // The band held exactly three boxes. The check after this makes sure that no remaining symbol
    // is still connected to a removed one.
    EXPECT_EQ(Boxes(m_pChart).size(), nBoxes - 3);
    LinksJoinedWithin(Model(m_pChart));
    const Bytes cut = ModelBytes(m_pChart);
    Key(m_pEmpty, Qt::Key_V, Qt::ControlModifier);
    // Three boxes from the redone paste and three from the cut.
    EXPECT_EQ(Boxes(m_pEmpty).size(), 6u);
    Key(m_pChart, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pChart), chart);
    // Goes back to the cut state on purpose, since the deletion below is compared with it.
    Menu(m_pChart, ID_EDIT_REDO);
    EXPECT_EQ(ModelBytes(m_pChart), cut);

    // Del removes what is selected: a box clicked where it is in sight.
    const CRect visible = m_pChart->GetViewport()->GetLogBounds();
    CIndiBox* pBox = nullptr;
    CRect shown;
    for (CIndiBox* p : Boxes(m_pChart)) {
        // Once a box is found, the test of pBox ends the condition early and shown is not written
        // again, so it keeps the visible part of that box. More than 4 units each way leave room
        // for a click at its centre.
        if (!pBox && shown.IntersectRect(visible, p->GetBounds()) && shown.Width() > 4 && shown.Height() > 4)
            pBox = p;
    }
    ASSERT_NE(pBox, nullptr);
    Drag(m_pChart, { shown.CenterPoint() });
    Key(m_pChart, Qt::Key_Delete);
    // Only the address is looked up; the deleted box itself is not used.
    EXPECT_EQ(Model(m_pChart).GetChildIndex(pBox), -1);
    Key(m_pChart, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pChart), cut);
}

// The Edit menu's other keys: Ctrl+Ins copies, Shift+Ins pastes, Shift+Del cuts.
TEST_F(ChartExchange, InsertAndDeleteKeysCopyPasteAndCut)
{
    // This selection also serves the cut further down, because copying leaves it as it is.
    SelectFirstTwoGenerations();
    const size_t nChosen = Selection(m_pChart).size();
    const size_t nBoxes = Boxes(m_pChart).size();
    const Bytes chart = ModelBytes(m_pChart);
    Key(m_pChart, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pChart), chart);
    Key(m_pEmpty, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(size_t(Model(m_pEmpty).GetChildCount()), nChosen);
    Key(m_pChart, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Boxes(m_pChart).size(), nBoxes - 3);
    Key(m_pEmpty, Qt::Key_Insert, Qt::ShiftModifier);
    // Two pastes of the same choice, one after the copy and one after the cut.
    EXPECT_EQ(size_t(Model(m_pEmpty).GetChildCount()), 2 * nChosen);
    // One undo is enough for the source chart: copying made no step, so the cut is the last one.
    Key(m_pChart, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pChart), chart);
}

// Each of the three drags starts from the same chart, since the one before has been undone and the
// bytes compared.
TEST_F(ChartExchange, DragsMoveWithinAWindowCopyWithCtrlAndMoveBetweenWindows)
{
    CIndiBox* pBox = Boxes(m_pChart).front(); // the start person
    // A copy of the starting bounds, which the later checks still need after the box has moved.
    const CRect rc = pBox->GetBounds();
    const CPoint grip = rc.CenterPoint();
    const Bytes chart = ModelBytes(m_pChart);
    // The small first move starts the drag before the real one. The result is measured from the
    // press, so the box moves by (30, 40) and not by the sum of both moves.
    Drag(m_pChart, { grip, grip + CPoint(5, 5), grip + CPoint(30, 40) });
    EXPECT_EQ(pBox->GetBounds(), rc + CPoint(30, 40));
    Key(m_pChart, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pChart), chart);

    const size_t nBoxes = Boxes(m_pChart).size();
    Drag(m_pChart, { grip, grip + CPoint(5, 5), grip + CPoint(30, 40) }, Qt::ControlModifier);
    EXPECT_EQ(pBox->GetBounds(), rc) << "with Ctrl the box stays";
    // The added box is the copy. Undo has to remove it again without touching the first.
    EXPECT_EQ(Boxes(m_pChart).size(), nBoxes + 1);
    Key(m_pChart, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pChart), chart);

    // Out of the window and onto the other one.
    QWidget* from = Widget(m_pChart);
    QWidget* to = Widget(m_pEmpty);
    SendMouse(from, QEvent::MouseButtonPress, At(m_pChart, grip), Qt::LeftButton, Qt::LeftButton);
    SendMouse(from, QEvent::MouseMove, At(m_pChart, grip + CPoint(5, 5)), Qt::NoButton, Qt::LeftButton);
    const QPoint target(to->width() / 2, to->height() / 2);
    // These must be queued before the pointer leaves the first window. The move past the edge
    // comes back only when the whole drag is over, so the target's moves and its release have to
    // be waiting by then.
    SendMouseLater({ { to, QEvent::MouseMove, target - QPoint(10, 10), Qt::NoButton, Qt::LeftButton },
        { to, QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton },
        { to, QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton } });
    // 40 pixels beyond the right edge of the source view, at half its height.
    const QPoint outside(from->width() + 40, from->height() / 2);
    SendMouse(from, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Model(m_pChart).GetChildIndex(pBox), -1) << "moved out of this chart";
    ASSERT_EQ(Boxes(m_pEmpty).size(), 1u);
    LinksJoinedWithin(Model(m_pEmpty));
    // The undo is sent to the source chart, whose own step is the removal of the box.
    Key(m_pChart, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelBytes(m_pChart), chart) << "the move's delete here is one undoable step";
}

} // namespace
