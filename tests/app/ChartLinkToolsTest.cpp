// The six link tools on the example ancestor chart, driven as a person drives them with real Qt mouse
// and key events: a link joins the two boxes pressed whether it is clicked anywhere in them, dragged
// from one to the other or pressed out on the ports, and a box pressed away from its ports gives it
// the port that faces the link's other end; one Ctrl+Z takes it away; however a link ends or is given
// up, the window shows what a full repaint shows, with nothing of the rubber line left behind; and a
// press beyond the drawing (a ruler, a scroll bar, the tool bar) gives the link up and does what it does
// there.
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODOrthogonalLinkShape.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/model/CODModel.h"
#include "platform/gdi/GdiIconData.h"
#include "platform/ui/bars/CToolBar.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/sys/ModuleResource.h"
#include "platform/ui/AfxRes.h"
#include "resources/KelResource.h"
#include "tests/app/ChartDriver.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

const UINT kLinkTools[] = { ID_OD_LINK, ID_LINK_DIRECT, ID_LINK_DIRECT_BOTH, ID_LINK_ORTHOGONAL,
    ID_LINK_ORTHOGONAL_HEAD, ID_LINK_ORTHOGONAL_BOTH };

class ExampleLinks : public testing::Test {
protected:
    CODModel& Model() const { return chart.Model(); }
    // The nth box (from 0, in the chart's order) of the person named.
    CIndiBox* Box(const char* name, int nth = 0) const
    {
        for (int i = 0; i < Model().GetChildCount(); ++i) {
            auto* pBox = dynamic_cast<CIndiBox*>(Model().GetChild(i));
            if (pBox && pBox->GetType() == name && nth-- == 0)
                return pBox;
        }
        return nullptr;
    }
    QPoint PortAt(CIndiBox* pBox, int nPort) const
    {
        const CPoint at = pBox->GetPortAt(nPort)->GetLocation();
        return chart.At(at.x, at.y);
    }
    QPoint Middle(CIndiBox* pBox) const
    {
        const CPoint at = pBox->GetBounds().CenterPoint();
        return chart.At(at.x, at.y);
    }
    // The rectangle the box's ports lie on (its frame's outside edge), in logical units.
    static CRect PortRect(CIndiBox* pBox)
    {
        CRect rc(pBox->GetPortAt(0)->GetLocation(), pBox->GetPortAt(0)->GetLocation());
        for (int i = 1; i < pBox->GetPortCount(); ++i) {
            const CPoint at = pBox->GetPortAt(i)->GetLocation();
            rc.SetRect(std::min<int>(rc.left, at.x), std::min<int>(rc.top, at.y), std::max<int>(rc.right, at.x),
                std::max<int>(rc.bottom, at.y));
        }
        return rc;
    }
    // The line as drawn meets the ports it is joined to and runs through neither box it joins: every
    // point of it a unit apart lies outside each box's inside.
    static void ExpectMeetsItsPortsBesideItsBoxes(CODLinkComponent* pLink)
    {
        CODPortComponent* pTail = pLink->GetTailConnectedPort();
        CODPortComponent* pHead = pLink->GetHeadConnectedPort();
        ASSERT_TRUE(pTail && pHead);
        const int nLast = pLink->GetVertexCount() - 1;
        EXPECT_EQ(pLink->GetVertex(0), pTail->GetLocation()) << "the line meets its first port";
        EXPECT_EQ(pLink->GetVertex(nLast), pHead->GetLocation()) << "the line meets its last port";
        for (CODSymbolComponent* pOwner : { pTail->GetOwner(), pHead->GetOwner() }) {
            auto* pBox = dynamic_cast<CIndiBox*>(pOwner);
            ASSERT_NE(pBox, nullptr);
            CRect inside = PortRect(pBox);
            inside.DeflateRect(1, 1);
            for (int i = 0; i < nLast; ++i) {
                const CPoint a = pLink->GetVertex(i), b = pLink->GetVertex(i + 1);
                const int nSteps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
                for (int k = 0; k <= nSteps; ++k) {
                    const CPoint at(
                        a.x + (b.x - a.x) * k / std::max(1, nSteps), a.y + (b.y - a.y) * k / std::max(1, nSteps));
                    if (inside.PtInRect(at)) {
                        ADD_FAILURE() << "the line runs through " << pBox->GetType().GetString() << " at " << at.x
                                      << "," << at.y;
                        return;
                    }
                }
            }
        }
    }
    // A point of the window beyond the page, on the grey.
    QPoint Grey() const { return chart.At(Model().GetBounds().right + 150, Model().GetBounds().bottom + 120); }
    void ExpectShownAsRepainted(const char* step)
    {
        const QImage shown = chart.Shown();
        const QImage repainted = chart.Repainted();
        EXPECT_TRUE(shown == repainted) << step << ": " << ImageDifference(shown, repainted);
    }
    CODLinkComponent* LastLink() const
    {
        return dynamic_cast<CODLinkComponent*>(Model().GetChild(Model().GetChildCount() - 1));
    }
    // The visible tool bar that holds the button of a command, and the button's middle in it; no bar when
    // none holds it.
    std::pair<QToolBar*, QPoint> FindToolButton(UINT nID) const
    {
        for (QToolBar* bar : chart.FrameWidget()->findChildren<QToolBar*>()) {
            auto* pBar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(WindowFromWidget(bar)));
            const int nIndex = pBar && bar->isVisible() ? pBar->CommandToIndex(nID) : -1;
            if (nIndex < 0)
                continue;
            CRect rc;
            pBar->GetItemRect(nIndex, &rc);
            return { bar, QPoint(rc.CenterPoint().x, rc.CenterPoint().y) };
        }
        return { nullptr, QPoint() };
    }
    // Points of the main window: the middle of the tool bar button of a command, and of a menu bar title.
    QPoint ToolButton(UINT nID) const
    {
        const auto [bar, centre] = FindToolButton(nID);
        return bar ? bar->mapTo(chart.FrameWidget(), centre) : QPoint(-1, -1);
    }
    // Whether the tool bar button of a command shows pressed, held down or ticked.
    bool ShownPressed(UINT nID) const
    {
        const auto [bar, centre] = FindToolButton(nID);
        QAction* pAction = bar ? bar->actionAt(centre) : nullptr;
        auto* pButton = qobject_cast<QToolButton*>(pAction ? bar->widgetForAction(pAction) : nullptr);
        return pButton && (pButton->isDown() || pButton->isChecked());
    }
    // A point of the view's window shown as a point of the main window, where a press is handed over.
    QPoint OnFrame(QPoint inView) const { return chart.Widget()->mapTo(chart.FrameWidget(), inView); }
    QMenuBar* MenuBar() const { return static_cast<QMainWindow*>(chart.FrameWidget())->menuBar(); }
    QPoint MenuTitle(QAction* title) const
    {
        return MenuBar()->mapTo(chart.FrameWidget(), MenuBar()->actionGeometry(title).center());
    }

    void SetUp() override { chart.paintsBetweenInputs = true; }

    KelFixture fixture { "KelChartLinkTools" };
    TempFolder folder;
    ChartDriver chart { fixture, folder, "ancestor" };
};

// By clicks in the boxes, by a drag from one box to the other, and by presses on the ports
// themselves: each tool makes one link between the two boxes pressed, and Ctrl+Z takes it away to the
// very chart there was before.
TEST_F(ExampleLinks, EachToolJoinsTheTwoBoxesPressedAndOneUndoTakesTheLinkAway)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pElsie = Box("Elsie Ashcombe");
    CIndiBox* pFlorence = Box("Florence Dalton");
    CIndiBox* pHenry = Box("Henry Dalton");
    CIndiBox* pMary = Box("Mary Ellen Brook", 1);
    for (CIndiBox* pBox : { pElsie, pFlorence, pHenry, pMary })
        ASSERT_NE(pBox, nullptr);
    struct Gesture {
        const char* name;
        CIndiBox *pFrom, *pTo;
        std::function<void(CIndiBox*, CIndiBox*)> make;
    } const gestures[] = {
        { "clicks in the boxes", pElsie, pHenry,
            [&](CIndiBox* pFrom, CIndiBox* pTo) {
                chart.Click(Middle(pFrom));
                chart.MoveTo(Middle(pFrom) + QPoint(60, 40));
                chart.MoveTo(Middle(pTo));
                chart.Click(Middle(pTo));
            } },
        { "a drag from a port to a box", pMary, pFlorence,
            [&](CIndiBox* pFrom, CIndiBox* pTo) {
                chart.Drag({ PortAt(pFrom, 0), PortAt(pFrom, 0) + QPoint(-40, 12), Middle(pTo) });
            } },
        { "a corner pressed on the grey beyond the page", pHenry, pMary,
            [&](CIndiBox* pFrom, CIndiBox* pTo) {
                chart.Click(PortAt(pFrom, 3));
                chart.MoveTo(Grey());
                chart.Click(Grey());
                chart.MoveTo(PortAt(pTo, 1));
                chart.Click(PortAt(pTo, 1));
            } },
        { "presses on the ports", pFlorence, pElsie,
            [&](CIndiBox* pFrom, CIndiBox* pTo) {
                chart.Click(PortAt(pFrom, 8));
                chart.MoveTo(PortAt(pFrom, 8) + QPoint(0, -30));
                chart.MoveTo(PortAt(pTo, 11));
                chart.Click(PortAt(pTo, 11));
            } },
    };
    for (UINT nTool : kLinkTools) {
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(testing::Message() << "tool " << nTool << ", " << gesture.name);
            const Bytes before = StoredModel(Model());
            const int nSteps = chart.UndoCount();
            chart.Command(nTool);
            gesture.make(gesture.pFrom, gesture.pTo);
            ASSERT_EQ(chart.UndoCount(), nSteps + 1);
            CODLinkComponent* pLink = LastLink();
            ASSERT_NE(pLink, nullptr);
            EXPECT_EQ(pLink->GetTailSymbol(), gesture.pFrom);
            EXPECT_EQ(pLink->GetHeadSymbol(), gesture.pTo);
            EXPECT_EQ(chart.Query(nTool).nChecked, 0) << "the tool ends with the link";
            if (dynamic_cast<CODOrthogonalLinkShape*>(pLink->GetLineComponent()) == nullptr) {
                // A straight link keeps the corners pressed, where the rubber line showed them.
                const CRect page = Model().GetBounds();
                for (int i = 0; i < pLink->GetVertexCount(); ++i) {
                    const CPoint at = pLink->GetVertex(i);
                    EXPECT_TRUE(page.left <= at.x && at.x <= page.right && page.top <= at.y && at.y <= page.bottom)
                        << "vertex " << i << " at " << at.x << "," << at.y << " lies off the page";
                }
            }
            ExpectShownAsRepainted("linked");
            chart.Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(chart.UndoCount(), nSteps);
            EXPECT_TRUE(StoredModel(Model()) == before) << "undo gives back the chart as it was";
            ExpectShownAsRepainted("undone");
        }
    }
}

// A click anywhere in a box starts a link from that box, though its ports lie on its edges only, and a
// click anywhere in another box ends it there: across both boxes at every eighth of their width, at 100
// and 200 percent, by each tool in turn. Wherever the boxes are clicked between their ends (where the
// clicks are on the ports there), the link joins the same two ports, on the sides of the boxes that
// face each other, and runs through neither box.
TEST_F(ExampleLinks, AClickAnywhereInABoxStartsOrEndsTheLinkThere)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pFrom = Box("Elsie Ashcombe");
    CIndiBox* pTo = Box("Florence Dalton");
    ASSERT_TRUE(pFrom && pTo);
    // The logical point at the eighth of a box's width, halfway down.
    auto eighth = [](CIndiBox* pBox, int nEighth) {
        const CRect rc = pBox->GetBounds();
        return CPoint(rc.left + (rc.Width() - 1) * nEighth / 8, rc.CenterPoint().y);
    };
    std::pair<CODPortComponent*, CODPortComponent*> joined; // by the first link
    int nTool = 0;
    for (UINT nZoom : { ID_OD_ZOOM_100, ID_OD_ZOOM_200 }) {
        chart.Command(nZoom);
        for (int nEighth = 0; nEighth <= 8; ++nEighth) {
            SCOPED_TRACE(
                testing::Message() << "zoom " << (nZoom == ID_OD_ZOOM_100 ? 100 : 200) << ", eighth " << nEighth);
            const Bytes before = StoredModel(Model());
            const int nSteps = chart.UndoCount();
            // The other box is clicked at the mirrored eighth.
            const CPoint from = eighth(pFrom, nEighth), to = eighth(pTo, 8 - nEighth);
            chart.Command(kLinkTools[nTool++ % std::size(kLinkTools)]);
            chart.Click(chart.At(from.x, from.y));
            EXPECT_EQ(chart.controller->GetState(), CODController::kLinkCollecting) << "the link starts";
            chart.MoveTo(chart.At(to.x, to.y));
            chart.Click(chart.At(to.x, to.y));
            if (chart.UndoCount() != nSteps + 1) {
                ADD_FAILURE() << "no link made";
                chart.Key(Qt::Key_Escape);
                continue;
            }
            CODLinkComponent* pLink = LastLink();
            ASSERT_NE(pLink, nullptr);
            EXPECT_EQ(pLink->GetTailSymbol(), pFrom);
            EXPECT_EQ(pLink->GetHeadSymbol(), pTo);
            if (nEighth == 0 || nEighth == 8) {
                EXPECT_EQ(pLink->GetTailConnectedPort(), pFrom->GetPortAt(nEighth == 0 ? 0 : 1)) << "on the port";
                EXPECT_EQ(pLink->GetHeadConnectedPort(), pTo->GetPortAt(nEighth == 0 ? 1 : 0));
            } else {
                if (!joined.first)
                    joined = { pLink->GetTailConnectedPort(), pLink->GetHeadConnectedPort() };
                EXPECT_EQ(pLink->GetTailConnectedPort(), joined.first) << "the same port wherever the box is clicked";
                EXPECT_EQ(pLink->GetHeadConnectedPort(), joined.second);
                ExpectMeetsItsPortsBesideItsBoxes(pLink);
            }
            ExpectShownAsRepainted("linked");
            chart.Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(StoredModel(Model()) == before);
        }
    }
}

// Whether a press will start a link shows in the cursor before the press: over a box, in its middle
// far from its ports, the press starts the link; on the page beside it the press does nothing. A
// second press in the box the link starts from is a corner, not a link to itself.
TEST_F(ExampleLinks, TheCursorShowsBeforeThePressWhetherALinkWillAttach)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pArthur = Box("Rev. Arthur Ashcombe");
    ASSERT_NE(pArthur, nullptr);
    ASSERT_GE(pArthur->GetBounds().Height(), 30) << "a box of two lines";
    auto shownCursor = [&] { return chart.Widget()->cursor(); };
    auto programCursor = [](UINT nId) { return LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nId))->cursor; };
    const QPoint beside = Middle(pArthur) - QPoint(0, pArthur->GetBounds().Height());
    for (UINT nTool : kLinkTools) {
        SCOPED_TRACE(nTool);
        const int nSteps = chart.UndoCount();
        chart.Command(nTool);
        chart.MoveTo(beside);
        EXPECT_EQ(shownCursor(), programCursor(CODController::kCursorDraw));
        chart.Click(beside);
        EXPECT_EQ(chart.controller->GetState(), CODController::kLinkFirstPort) << "no link starts";
        chart.MoveTo(Middle(pArthur));
        EXPECT_EQ(shownCursor(), programCursor(CODController::kCursorOnPort));
        chart.Click(Middle(pArthur));
        EXPECT_EQ(chart.controller->GetState(), CODController::kLinkCollecting) << "the link starts";
        const QPoint elsewhereInIt = Middle(pArthur) + QPoint(30, 0);
        chart.MoveTo(elsewhereInIt);
        EXPECT_EQ(shownCursor(), programCursor(CODController::kCursorDraw));
        chart.Click(elsewhereInIt);
        EXPECT_EQ(chart.controller->GetState(), CODController::kLinkCollecting) << "a corner";
        chart.Key(Qt::Key_Escape);
        EXPECT_EQ(chart.UndoCount(), nSteps);
    }
}

// A second press in the box a link starts from adds a corner wherever it lands in the box: on each of
// its ports, near either end, on its bottom edge. No link from the box to itself is made, the cursor
// says so before each press, and Esc then leaves the chart as it was.
TEST_F(ExampleLinks, ASecondPressInTheStartBoxAddsACornerEvenOnItsPorts)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pHenry = Box("Henry Dalton");
    ASSERT_NE(pHenry, nullptr);
    const CRect rc = pHenry->GetBounds();
    std::vector<std::pair<std::string, QPoint>> presses = {
        { "20 px in from the left end", chart.At(rc.left, rc.CenterPoint().y) + QPoint(20, 0) },
        { "20 px in from the right end", chart.At(rc.right, rc.CenterPoint().y) - QPoint(20, 0) },
        { "on the bottom edge", chart.At(rc.CenterPoint().x + 30, rc.bottom - 1) },
    };
    for (int i = 0; i < pHenry->GetPortCount(); ++i)
        presses.push_back({ "on port " + std::to_string(i), PortAt(pHenry, i) });
    auto shownCursor = [&] { return chart.Widget()->cursor(); };
    const QCursor draw = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(CODController::kCursorDraw))->cursor;
    for (UINT nTool : kLinkTools) {
        SCOPED_TRACE(testing::Message() << "tool " << nTool);
        const Bytes before = StoredModel(Model());
        const int nSteps = chart.UndoCount();
        chart.Command(nTool);
        chart.Click(Middle(pHenry));
        ASSERT_EQ(chart.controller->GetState(), CODController::kLinkCollecting);
        for (const auto& [name, at] : presses) {
            SCOPED_TRACE(name);
            chart.MoveTo(at);
            EXPECT_EQ(shownCursor(), draw) << "no port to end on";
            chart.Click(at);
            EXPECT_EQ(chart.controller->GetState(), CODController::kLinkCollecting) << "a corner";
            EXPECT_EQ(chart.UndoCount(), nSteps) << "no link";
        }
        chart.Key(Qt::Key_Escape);
        EXPECT_EQ(chart.UndoCount(), nSteps);
        EXPECT_TRUE(StoredModel(Model()) == before);
        ExpectShownAsRepainted("given up");
    }
}

// A box pressed away from its ports gives the link its port on the side that faces the link's other
// end (the next corner of a straight link, else the other box), wherever in the box the press lands and
// whichever port it lands nearest; a press on a port itself takes that port. Henry Dalton has Emma
// Ashcombe right below him, Florence Dalton to his left, and his parents to his right.
TEST_F(ExampleLinks, ThePortALinkLeavesFromFacesItsOtherEnd)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pHenry = Box("Henry Dalton");
    CIndiBox* pEmma = Box("Emma Ashcombe");
    CIndiBox* pFlorence = Box("Florence Dalton");
    CIndiBox* pJoseph = Box("Joseph Dalton");
    for (CIndiBox* pBox : { pHenry, pEmma, pFlorence, pJoseph })
        ASSERT_NE(pBox, nullptr);
    enum Side { kLeft, kRight, kTop, kBottom };
    auto sideOf = [](CIndiBox* pBox, CODPortComponent* pPort) {
        const CRect rc = PortRect(pBox);
        const CPoint at = pPort->GetLocation();
        return at.x == rc.left ? kLeft : at.x == rc.right ? kRight : at.y == rc.top ? kTop : kBottom;
    };
    // Window points in a box: its middle, and near its ends and edges, by the nearest port.
    auto nearPort = [&](CIndiBox* pBox, int nPort) { return (Middle(pBox) * 3 + PortAt(pBox, nPort)) / 4; };
    // Above Henry, down the gap between his column and his parents' (beside the chart's own links),
    // then below Emma.
    const CRect henry = pHenry->GetBounds(), emma = pEmma->GetBounds();
    const int nGap = (henry.right + pJoseph->GetBounds().left) / 2, nAbove = henry.top - 20;
    const int nBelow = emma.bottom + 20, nX = henry.CenterPoint().x;
    const std::vector<QPoint> round = { Middle(pHenry), chart.At(nX, nAbove), chart.At(nGap, nAbove),
        chart.At(nGap, nBelow), chart.At(nX, nBelow), Middle(pEmma) };
    struct Row {
        const char* name;
        CIndiBox *pFrom, *pTo;
        Side from, to;
        std::vector<QPoint> presses; // each clicked, or dragged from the first to the last
        bool bDrag = false;
        bool bCorners = false;
        int nTailPort = -1; // the port pressed on, when it is
    } const rows[] = {
        { "middle to middle, the other box below", pHenry, pEmma, kBottom, kTop, { Middle(pHenry), Middle(pEmma) } },
        { "middle to middle, the other box above", pEmma, pHenry, kTop, kBottom, { Middle(pEmma), Middle(pHenry) } },
        { "pressed nearest the ports that face away", pHenry, pEmma, kBottom, kTop,
            { nearPort(pHenry, 2), nearPort(pEmma, 3) } },
        { "dragged from box to box", pEmma, pHenry, kTop, kBottom,
            { nearPort(pEmma, 0), Middle(pEmma) + QPoint(0, -30), nearPort(pHenry, 1) }, true },
        { "to a box on the left", pHenry, pFlorence, kLeft, kRight, { nearPort(pHenry, 1), nearPort(pFlorence, 0) } },
        { "to a box on the right", pHenry, pJoseph, kRight, kLeft, { nearPort(pHenry, 0), nearPort(pJoseph, 1) } },
        // An orthogonal link's path goes from end to end through none of the corners: its ends face
        // each other there, and no side is asked.
        { "round both through corners", pHenry, pEmma, kTop, kBottom, round, false, true },
        { "from a port pressed on", pHenry, pEmma, kTop, kTop, { PortAt(pHenry, 2), Middle(pEmma) }, false, false, 2 },
    };
    for (UINT nTool : kLinkTools) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "tool " << nTool << ", " << row.name);
            const Bytes before = StoredModel(Model());
            const int nSteps = chart.UndoCount();
            chart.Command(nTool);
            if (row.bDrag) {
                chart.Drag(row.presses);
            } else {
                for (QPoint at : row.presses) {
                    chart.MoveTo(at);
                    chart.Click(at);
                }
            }
            ASSERT_EQ(chart.UndoCount(), nSteps + 1);
            CODLinkComponent* pLink = LastLink();
            ASSERT_NE(pLink, nullptr);
            ASSERT_EQ(pLink->GetTailSymbol(), row.pFrom);
            ASSERT_EQ(pLink->GetHeadSymbol(), row.pTo);
            if (!row.bCorners || !dynamic_cast<CODOrthogonalLinkShape*>(pLink->GetLineComponent())) {
                EXPECT_EQ(sideOf(row.pFrom, pLink->GetTailConnectedPort()), row.from);
                EXPECT_EQ(sideOf(row.pTo, pLink->GetHeadConnectedPort()), row.to);
            }
            if (row.nTailPort >= 0) {
                EXPECT_EQ(pLink->GetTailConnectedPort(), row.pFrom->GetPortAt(row.nTailPort));
            } else {
                ExpectMeetsItsPortsBesideItsBoxes(pLink);
            }
            ExpectShownAsRepainted("linked");
            chart.Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(StoredModel(Model()) == before);
        }
    }
}

// A press in a box and a drag: let go in another box or on a port, the link is made there; let go
// anywhere else, the link is given up and nothing of it is left on the window. A press that slips a
// pixel or two is a click, and the link goes on.
TEST_F(ExampleLinks, ADragFromTheFirstPressEndsTheLinkWhereItIsLetGo)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pFrom = Box("Florence Dalton");
    CIndiBox* pTo = Box("Henry Dalton");
    ASSERT_TRUE(pFrom && pTo);
    const QPoint from = Middle(pFrom), away = from + QPoint(70, -20);
    struct Row {
        const char* name;
        std::vector<QPoint> path; // pressed at the first point, let go at the last
        bool bLinks;
        int nStateAfter;
    } const rows[] = {
        { "in another box", { from, away, Middle(pTo) }, true, CODController::kSelectReady },
        { "on another box's port", { from, away, PortAt(pTo, 3) }, true, CODController::kSelectReady },
        { "on the page beside the boxes", { from, away, Middle(pTo) + QPoint(0, -30) }, false,
            CODController::kSelectReady },
        { "on the grey beyond the page", { from, away, Grey() }, false, CODController::kSelectReady },
        { "back in the box it started from", { from, away, from + QPoint(40, 0) }, false, CODController::kSelectReady },
        { "two pixels from the press", { from, from + QPoint(2, -1) }, false, CODController::kLinkCollecting },
    };
    int nTool = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes before = StoredModel(Model());
        const int nSteps = chart.UndoCount();
        chart.Command(kLinkTools[nTool++ % std::size(kLinkTools)]);
        chart.Drag(row.path);
        EXPECT_EQ(chart.controller->GetState(), row.nStateAfter);
        EXPECT_EQ(chart.UndoCount(), nSteps + (row.bLinks ? 1 : 0));
        if (row.bLinks) {
            CODLinkComponent* pLink = LastLink();
            ASSERT_NE(pLink, nullptr);
            EXPECT_EQ(pLink->GetTailSymbol(), pFrom);
            EXPECT_EQ(pLink->GetHeadSymbol(), pTo);
            ExpectShownAsRepainted("linked");
            chart.Key(Qt::Key_Z, Qt::ControlModifier);
        } else if (row.nStateAfter == CODController::kLinkCollecting) {
            chart.Key(Qt::Key_Escape);
        }
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(StoredModel(Model()) == before);
        ExpectShownAsRepainted(row.name);
        chart.Command(ID_OD_SELECT);
    }
}

// A link given up in any way leaves no link, no step to undo and nothing drawn on the window; the
// tool is over. The click on the first box and the moves to the second have drawn the rubber line.
TEST_F(ExampleLinks, ALinkGivenUpLeavesNothingOnTheWindow)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pFrom = Box("Elsie Ashcombe");
    CIndiBox* pTo = Box("Florence Dalton");
    ASSERT_TRUE(pFrom && pTo);
    struct Way {
        const char* name;
        std::function<void()> giveUp;
        int nStateAfter;
        UINT nZoom = ID_OD_ZOOM_100; // the view's zoom while the link is drawn
    } const ways[] = {
        { "Esc", [&] { chart.Key(Qt::Key_Escape); }, CODController::kSelectReady },
        { "a right click",
            [&] {
                SendMouse(chart.Widget(), QEvent::MouseButtonPress, Grey(), Qt::RightButton, Qt::RightButton);
                SendMouse(chart.Widget(), QEvent::MouseButtonRelease, Grey(), Qt::RightButton, Qt::NoButton);
            },
            CODController::kSelectReady },
        { "the select tool", [&] { chart.Command(ID_OD_SELECT); }, CODController::kSelectReady },
        { "another link tool", [&] { chart.Command(ID_LINK_ORTHOGONAL_BOTH); }, CODController::kLinkFirstPort },
        { "a dialog that takes the mouse",
            [&] {
                ModalScript person([](CWnd& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });
                chart.Command(ID_APP_ABOUT);
            },
            CODController::kSelectReady },
        { "the keyboard given to another window", [&] { fixture.frame->SetFocus(); }, CODController::kSelectReady },
        { "zoomed in while drawing, then Esc",
            [&] {
                chart.Command(ID_OD_ZOOM_200);
                chart.MoveTo(QPoint(300, 300));
                chart.MoveTo(QPoint(320, 310));
                chart.Key(Qt::Key_Escape);
            },
            CODController::kSelectReady },
        { "the view scrolled by the wheel while drawing, then Esc",
            [&] {
                const CRect before = chart.Viewport()->GetLogBounds();
                SendWheel(chart.Widget(), QPoint(300, 300), QPoint(0, -120));
                chart.MoveTo(QPoint(300, 300));
                EXPECT_NE(chart.Viewport()->GetLogBounds(), before) << "the view scrolled";
                chart.MoveTo(QPoint(320, 330));
                chart.Key(Qt::Key_Escape);
            },
            CODController::kSelectReady, ID_OD_ZOOM_200 },
        { "the view scrolled under the pointer at its right edge, then Esc",
            [&] {
                chart.MoveTo(QPoint(chart.Widget()->width() - 10, 300));
                const CRect before = chart.Viewport()->GetLogBounds();
                QElapsedTimer waited;
                waited.start();
                while (chart.Viewport()->GetLogBounds() == before && waited.elapsed() < 30000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                EXPECT_NE(chart.Viewport()->GetLogBounds(), before) << "the view scrolled";
                chart.MoveTo(QPoint(500, 300));
                chart.Key(Qt::Key_Escape);
            },
            CODController::kSelectReady, ID_OD_ZOOM_200 },
        { "out of the page and the window, clicks on the grey, then Esc",
            [&] {
                chart.MoveTo(Grey());
                chart.MoveTo(QPoint(chart.Widget()->width() + 40, chart.Widget()->height() + 30));
                chart.Click(Grey());
                chart.MoveTo(Grey() + QPoint(-80, 20));
                chart.Click(Grey() + QPoint(-80, 20));
                chart.MoveTo(QPoint(-30, -20));
                chart.Key(Qt::Key_Escape);
            },
            CODController::kSelectReady },
    };
    int nTool = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const Bytes before = StoredModel(Model());
        const int nSteps = chart.UndoCount();
        chart.Command(way.nZoom);
        chart.Command(kLinkTools[nTool++ % std::size(kLinkTools)]);
        chart.view->SetFocus();
        chart.Click(PortAt(pFrom, 1));
        for (QPoint at : { PortAt(pFrom, 1) + QPoint(50, 30), Middle(pTo) + QPoint(-20, 0), Middle(pTo) })
            chart.MoveTo(at);
        ASSERT_EQ(chart.controller->GetState(), CODController::kLinkCollecting);
        way.giveUp();
        EXPECT_EQ(chart.controller->GetState(), way.nStateAfter);
        EXPECT_EQ(chart.UndoCount(), nSteps);
        EXPECT_TRUE(StoredModel(Model()) == before);
        ExpectShownAsRepainted(way.name);
        chart.Command(ID_OD_SELECT);
        chart.Command(ID_OD_ZOOM_100);
    }
}

// A press beyond the chart's window while a link is drawn gives the link up, as Esc does, and reaches
// what it was aimed at: the tool bar button's command is done, the menu bar opens its menu. No link,
// corner or step to undo is left, the next click on a box makes no link, and the tool bar shows pressed
// the one tool then armed, in this chart and in one opened afterwards. The presses come in where the
// window system hands them over, so the link's hold on the mouse takes them first.
TEST_F(ExampleLinks, APressBeyondTheChartGivesTheLinkUpAndReachesWhatItWasAimedAt)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pFrom = Box("Elsie Ashcombe");
    CIndiBox* pTo = Box("Henry Dalton");
    ASSERT_TRUE(pFrom && pTo);
    QAction* pFile = MenuBar()->actions().value(0);
    ASSERT_TRUE(pFile && pFile->menu());
    struct Aim {
        const char* name;
        QPoint at;
        int nStateAfter;
        QMenu* pOpened;
        UINT nToolAfter; // the tool bar button shown pressed afterwards
    } const aims[] = {
        { "the tool bar's Select arrow", ToolButton(ID_OD_SELECT), CODController::kSelectReady, nullptr, ID_OD_SELECT },
        { "the tool bar's rectangle tool", ToolButton(ID_OD_DRAW_RECT), CODController::kRectReady, nullptr,
            ID_OD_DRAW_RECT },
        { "another link tool on the tool bar", ToolButton(ID_LINK_ORTHOGONAL), CODController::kLinkFirstPort, nullptr,
            ID_LINK_ORTHOGONAL },
        { "the File menu's title", MenuTitle(pFile), CODController::kSelectReady, pFile->menu(), ID_OD_SELECT },
    };
    const UINT tools[] = { ID_OD_SELECT, ID_OD_DRAW_RECT, ID_OD_LINK, ID_LINK_DIRECT, ID_LINK_DIRECT_BOTH,
        ID_LINK_ORTHOGONAL, ID_LINK_ORTHOGONAL_HEAD, ID_LINK_ORTHOGONAL_BOTH };
    auto expectShownPressed = [&](UINT nPressed) {
        for (UINT nTool : tools)
            EXPECT_EQ(ShownPressed(nTool), nTool == nPressed) << "tool " << nTool;
    };
    int nTool = 0;
    for (const Aim& aim : aims) {
        SCOPED_TRACE(aim.name);
        ASSERT_TRUE(chart.FrameWidget()->rect().contains(aim.at)) << "shown on the main window";
        const Bytes before = StoredModel(Model());
        const int nSteps = chart.UndoCount();
        chart.Command(kLinkTools[nTool++ % std::size(kLinkTools)]);
        chart.view->SetFocus();
        chart.Click(Middle(pFrom));
        chart.MoveTo(Middle(pFrom) + QPoint(60, 40));
        ASSERT_EQ(chart.controller->GetState(), CODController::kLinkCollecting);
        ASSERT_EQ(QWidget::mouseGrabber(), chart.Widget()) << "the link holds the mouse";
        chart.ClickOnFrame(aim.at);
        EXPECT_EQ(chart.controller->GetState(), aim.nStateAfter);
        EXPECT_EQ(GetCapture(), nullptr);
        if (aim.pOpened) {
            EXPECT_EQ(QApplication::activePopupWidget(), aim.pOpened) << "the menu opened";
            if (QWidget* pPopup = QApplication::activePopupWidget())
                SendKey(pPopup, QEvent::KeyPress, Qt::Key_Escape);
        }
        expectShownPressed(aim.nToolAfter);
        EXPECT_EQ(chart.UndoCount(), nSteps);
        EXPECT_TRUE(StoredModel(Model()) == before);
        ExpectShownAsRepainted(aim.name);
        // After another link tool's button the click starts a link of its own, which Esc gives up.
        chart.Click(Middle(pTo));
        chart.Key(Qt::Key_Escape);
        EXPECT_EQ(chart.UndoCount(), nSteps) << "the next click on a box makes no link";
        EXPECT_TRUE(StoredModel(Model()) == before);
        chart.Command(ID_OD_SELECT);
    }
    SCOPED_TRACE("a chart opened afterwards");
    ASSERT_NE(fixture.NewChart(), nullptr);
    QCoreApplication::processEvents();
    expectShownPressed(ID_OD_SELECT);
}

// The rulers and the scroll bars lie in the chart's window but beyond its drawing. A press on one while
// a link is drawn gives the link up, as a press on the tool bar does, and does what a press there does:
// on a ruler nothing more, on the scroll bar's track the view scrolls one page. No corner is put on the
// page's edge below the press, and the next click on a box makes no link through it.
TEST_F(ExampleLinks, APressOnARulerOrAScrollBarGivesTheLinkUp)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pFrom = Box("Elsie Ashcombe");
    CIndiBox* pTo = Box("Florence Dalton");
    ASSERT_TRUE(pFrom && pTo);
    // Within the headless screen (800 x 600), where the window system finds the scroll bar under a press.
    fixture.frame->MoveWindow(0, 0, 620, 590);
    chart.Command(ID_OD_ZOOM_200);
    chart.Key(Qt::Key_R, Qt::ControlModifier);
    const CRect drawing = chart.Viewport()->GetBounds();
    ASSERT_GT(drawing.left, 0) << "the rulers show";
    ASSERT_GT(drawing.top, 0);
    QScrollBar* pBar = nullptr;
    for (QScrollBar* pShown : chart.Widget()->findChildren<QScrollBar*>()) {
        if (pShown->isVisible() && pShown->orientation() == Qt::Horizontal)
            pBar = pShown;
    }
    ASSERT_NE(pBar, nullptr);
    ASSERT_GT(pBar->maximum() - pBar->minimum(), pBar->pageStep()) << "more than a page to scroll";
    struct Aim {
        const char* name;
        QPoint at; // in the chart's window
        bool bScrolls;
    } const aims[] = {
        { "the top ruler", QPoint(drawing.CenterPoint().x, drawing.top / 2), false },
        { "the left ruler", QPoint(drawing.left / 2, drawing.CenterPoint().y), false },
        // The right end of its track, which the bar's slider does not reach in one page.
        { "the horizontal scroll bar's track",
            QPoint(pBar->geometry().right() - pBar->height() - 4, pBar->geometry().center().y()), true },
    };
    int nTool = 0;
    for (const Aim& aim : aims) {
        SCOPED_TRACE(aim.name);
        const Bytes before = StoredModel(Model());
        const int nSteps = chart.UndoCount();
        const CRect shown = chart.Viewport()->GetLogBounds();
        chart.Command(kLinkTools[nTool++ % std::size(kLinkTools)]);
        chart.view->SetFocus();
        chart.Click(PortAt(pFrom, 1));
        chart.MoveTo(aim.at);
        ASSERT_EQ(chart.controller->GetState(), CODController::kLinkCollecting);
        chart.ClickOnFrame(OnFrame(aim.at));
        EXPECT_EQ(chart.controller->GetState(), CODController::kSelectReady);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(chart.UndoCount(), nSteps);
        EXPECT_TRUE(StoredModel(Model()) == before) << "no link, no corner";
        // The track scrolls one page on the press and stops at the release: past the bar's repeat delay, a
        // track still held would go on scrolling.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 800)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const CRect scrolled = chart.Viewport()->GetLogBounds();
        EXPECT_EQ(scrolled.left - shown.left, aim.bScrolls ? pBar->pageStep() : 0);
        EXPECT_EQ(pBar->value(), scrolled.left) << "the bar shows where the view is";
        EXPECT_EQ(scrolled.top, shown.top);
        ExpectShownAsRepainted(aim.name);
        chart.Click(Middle(pTo));
        EXPECT_EQ(chart.UndoCount(), nSteps) << "the next click on a box makes no link";
    }
}

} // namespace
