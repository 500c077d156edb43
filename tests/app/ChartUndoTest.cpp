// The example ancestor chart edited in its window as a person edits it, with real Qt mouse and key
// events: resizes by side and corner handles, quarter turns, fills and fonts changed in Properties (one
// so large that the box grows and its links move), a name typed in place, the distance of two link
// labels, Size to Components Exact, Resize Drawing left as it is, three boxes deleted and then the whole
// chart. Each edit is undone with Ctrl+Z, giving back the very bytes of the chart before it, and done
// again with Ctrl+Y, giving back those after it; after each step the window shows what a full repaint of
// the chart shows.
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/components/CCurveText.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/page/CODPageSettings.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartDriver.h"
#include "tests/diagram/components/page/PageSettingsTestSupport.h"
#include "tests/diagram/edit/sheets/SheetTestSupport.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Control ids of the property pages the person uses.
enum { kDistance = 1167, kFillColor = 1043, kFontFace = 1052, kFontSize = 1054, kFontStyle = 1058 };

// The item of a list of the page in front that shows the text, clicked.
void ClickItemText(SheetUser& user, int nId, const std::string& text)
{
    for (int i = 0; !user.ItemText(nId, i).empty(); ++i) {
        if (user.ItemText(nId, i) == text) {
            user.ClickItem(nId, i);
            return;
        }
    }
    ADD_FAILURE() << "no item " << text;
}

class ChartUndo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(fixture.frame, nullptr);
        CWinApp::SetHiddenRun(FALSE);
        fixture.frame->MoveWindow(0, 0, 1100, 900);
        fixture.frame->ShowWindow(SW_SHOW);
        // The example as it stands, shown in its window, and writing no files.
        std::string text = TempFolder::Read(std::string(KEL_EXAMPLES_DIR) + "/ancestor.ini");
        text.replace(text.find("HideWindows=TRUE"), 16, "HideWindows=FALSE");
        text.erase(text.find("OUTPUT="), text.find('\n', text.find("OUTPUT=")) + 1 - text.find("OUTPUT="));
        text.replace(text.find("file=family.ged"), 15, "file=" + std::string(KEL_EXAMPLES_DIR) + "/family.ged");
        fixture.app.m_strCommandFile = folder.Write("ancestor.ini", text).c_str();
        fixture.app.NewChartFromCommandFile();
        view = fixture.app.GetChartView();
        ASSERT_NE(view, nullptr);
        view->GetViewport()->m_bSnapToGrid = FALSE;
        QCoreApplication::processEvents();
    }
    void TearDown() override { CWinApp::SetHiddenRun(TRUE); }

    CODModel& Model() const { return KelFixture::Doc(view)->GetModel(); }
    QWidget* Widget() const { return view->m_hWnd->widget.data(); }
    QPoint At(CPoint pt) const
    {
        view->GetViewport()->LPtoDPPoints(&pt, 1);
        return QPoint(pt.x, pt.y);
    }
    void Key(int key, int modifiers = 0)
    {
        SendKey(Widget(), QEvent::KeyPress, key, modifiers);
        SendKey(Widget(), QEvent::KeyRelease, key, modifiers);
    }
    void Drag(std::vector<QPoint> path, int modifiers = 0)
    {
        SendMouse(Widget(), QEvent::MouseButtonPress, path.front(), Qt::LeftButton, Qt::LeftButton, modifiers);
        for (size_t i = 1; i < path.size(); ++i)
            SendMouse(Widget(), QEvent::MouseMove, path[i], Qt::NoButton, Qt::LeftButton, modifiers);
        SendMouse(Widget(), QEvent::MouseButtonRelease, path.back(), Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void Click(CPoint at, int modifiers = 0) { Drag({ At(at) }, modifiers); }
    void DoubleClick(CPoint at)
    {
        Click(at);
        SendMouse(Widget(), QEvent::MouseButtonDblClick, At(at), Qt::LeftButton, Qt::LeftButton);
        SendMouse(Widget(), QEvent::MouseButtonRelease, At(at), Qt::LeftButton, Qt::NoButton);
    }
    // A handle of a box dragged by the offset (device pixels), through two steps.
    void DragHandle(CODComponent* pBox, int nHandle, QPoint offset)
    {
        Click(pBox->GetBounds().CenterPoint());
        const QPoint handle = At(GetHandlePoint(pBox->GetBounds(), nHandle));
        Drag({ handle, handle + offset / 3, handle + offset });
    }
    void Command(UINT nId) { fixture.frame->SendMessage(WM_COMMAND, nId); }
    CRect SelectionBox() const
    {
        const CODComponentSet& selection = KelFixture::Controller(view)->GetSelection();
        CRect rc;
        for (int i = 0; i < selection.GetCount(); ++i)
            rc = UnionBounds(rc, selection.GetAt(i)->GetBounds());
        return rc;
    }
    int UndoCount() const { return Model().GetTransactionModel()->GetUndoStack().GetElementCount(); }
    int RedoCount() const { return Model().GetTransactionModel()->GetRedoStack().GetElementCount(); }
    CIndiBox* BoxOf(const char* name) const
    {
        for (int i = 0; i < Model().GetChildCount(); ++i) {
            auto* pBox = dynamic_cast<CIndiBox*>(Model().GetChild(i));
            for (int j = 0; pBox && j < pBox->GetChildCount(); ++j) {
                auto* pText = dynamic_cast<CODTextComponent*>(pBox->GetChild(j));
                if (pText && pText->GetText().Find(name) >= 0)
                    return pBox;
            }
        }
        return nullptr;
    }
    std::vector<CODLinkComponent*> Links() const
    {
        std::vector<CODLinkComponent*> links;
        for (int i = 0; i < Model().GetChildCount(); ++i) {
            if (auto* pLink = dynamic_cast<CODLinkComponent*>(Model().GetChild(i)))
                links.push_back(pLink);
        }
        return links;
    }
    // The window as it shows after the step, and as a full repaint of the chart shows it.
    QImage Shown()
    {
        QCoreApplication::processEvents();
        view->UpdateWindow();
        return view->m_hWnd->image.copy();
    }
    QImage Repainted()
    {
        view->GetViewport()->InvalidateAll();
        view->UpdateWindow();
        return view->m_hWnd->image.copy();
    }
    static std::string FirstDifference(const Bytes& a, const Bytes& b)
    {
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        return "the bytes differ from offset " + std::to_string(i) + " of " + std::to_string(a.size()) + " and "
            + std::to_string(b.size());
    }
    void ExpectShownAsRepainted(const char* step)
    {
        const QImage shown = Shown();
        const QImage repainted = Repainted();
        EXPECT_TRUE(shown == repainted) << step << ": " << ImageDifference(shown, repainted);
    }

    KelFixture fixture { "KelChartUndo" };
    TempFolder folder;
    CKelView* view = nullptr;
};

TEST_F(ChartUndo, EveryEditIsUndoneToTheVeryChartAndDoneAgainAndTheWindowShowsIt)
{
    CIndiBox* pMargaret = BoxOf("Margaret");
    CIndiBox* pHenry = BoxOf("Henry");
    CIndiBox* pArthur = BoxOf("Arthur"); // with his picture
    CIndiBox* pThomas = BoxOf("Thomas");
    CIndiBox* pJane = BoxOf("Jane");
    for (CIndiBox* pBox : { pMargaret, pHenry, pArthur, pThomas, pJane })
        ASSERT_NE(pBox, nullptr);
    const std::vector<CODLinkComponent*> links = Links();
    ASSERT_GE(links.size(), 2u);
    const Bytes start = StoredModel(Model());

    struct Edit {
        const char* name;
        std::function<void()> make;
        int nSteps; // the steps it adds to the history
    };
    std::vector<CODLabelComponent*> labels;
    const Edit edits[] = {
        // A font that takes the name to two lines: the box grows, its ports and the links with them.
        { "a large font and a yellow fill",
            [&] {
                Click(pMargaret->GetBounds().CenterPoint());
                SheetScript person(
                    [&](SheetUser& user) {
                        ASSERT_NE(user.Show("Font"), nullptr);
                        ClickItemText(user, kFontFace, "DejaVu Serif");
                        ClickItemText(user, kFontStyle, "Bold");
                        ClickItemText(user, kFontSize, "22");
                        ASSERT_NE(user.Show("Fill"), nullptr);
                        user.Click(kFillColor);
                        user.Press(IDOK);
                    },
                    RGB(255, 255, 0));
                Command(ID_PROPERTIES);
            },
            1 },
        { "right handle", [&] { DragHandle(pMargaret, 3, QPoint(60, 0)); }, 1 },
        { "bottom-left corner", [&] { DragHandle(pHenry, 6, QPoint(-40, 25)); }, 1 },
        { "four quarter turns",
            [&] {
                Click(pArthur->GetBounds().CenterPoint());
                for (int i = 0; i < 4; ++i)
                    Command(ID_OD_ROTATE_RIGHT);
            },
            4 },
        { "fill and font",
            [&] {
                Click(pThomas->GetBounds().CenterPoint());
                SheetScript person(
                    [&](SheetUser& user) {
                        ASSERT_NE(user.Show("Fill"), nullptr);
                        user.Click(kFillColor);
                        ASSERT_NE(user.Show("Font"), nullptr);
                        user.ClickItem(kFontSize, 14);
                        user.Press(IDOK);
                    },
                    RGB(200, 230, 120));
                Command(ID_PROPERTIES);
            },
            1 },
        { "a longer name typed in place",
            [&] {
                const CPoint centre = pJane->GetBounds().CenterPoint();
                CODTextComponent* pLine = pJane->GetLineAtPoint(centre.x, centre.y);
                ASSERT_NE(pLine, nullptr);
                DoubleClick(pLine->GetBounds().CenterPoint());
                ASSERT_NE(pLine->GetEditControl(), nullptr);
                QWidget* pEdit = pLine->GetEditControl()->m_hWnd->widget.data();
                SendKey(pEdit, QEvent::KeyPress, Qt::Key_End);
                TypeText(pEdit, " of Little Hadham in Hertfordshire");
                Click(CPoint(5, Model().GetBounds().bottom - 5));
            },
            1 },
        // A link has no text: the double click gives it a label to type in, and Enter makes the label
        // with the text typed, one step each.
        { "labels typed on two links",
            [&] {
                for (CODLinkComponent* pLink : { links[0], links[1] }) {
                    const CPoint a = pLink->GetVertex(0), b = pLink->GetVertex(1);
                    DoubleClick(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
                    CODTextComponent* pText = KelFixture::Controller(view)->GetEditedText();
                    ASSERT_NE(pText, nullptr);
                    ASSERT_NE(pText->GetEditControl(), nullptr);
                    QWidget* pEdit = pText->GetEditControl()->m_hWnd->widget.data();
                    TypeText(pEdit, "married 1871");
                    SendKey(pEdit, QEvent::KeyPress, Qt::Key_Return);
                    ASSERT_EQ(pLink->GetLabelCount(), 1);
                    EXPECT_EQ(pLink->GetLabelAt(0)->GetText(), "married 1871");
                    labels.push_back(pLink->GetLabelAt(0));
                }
            },
            2 },
        { "the labels' distance",
            [&] {
                Click(labels[0]->GetBounds().CenterPoint());
                Click(labels[1]->GetBounds().CenterPoint(), Qt::ShiftModifier);
                SheetScript person([&](SheetUser& user) {
                    ASSERT_NE(user.Show("Labels"), nullptr);
                    user.Type(kDistance, "12");
                    user.Press(IDOK);
                });
                Command(ID_PROPERTIES);
            },
            1 },
        // The boxes change in place: their links follow them once, to where they end.
        { "the chart scaled down and up by the keys",
            [&] {
                Key(Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier);
                Key(Qt::Key_PageUp, Qt::ControlModifier | Qt::AltModifier);
            },
            2 },
        // The chart was built fitted with a margin of 20: Exact takes it to 2.
        { "Size to Components Exact", [&] { Command(ID_SIZE_TO_COMPONENTS_EXACT); }, 1 },
        { "Resize Drawing left as it is",
            [&] {
                ModalScript person([](CWnd& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });
                Command(ID_RESIZE_DRAWING);
            },
            0 },
        // A group is taken apart by the scale, which then works on a copy of the chart.
        { "two boxes grouped, then the chart scaled down",
            [&] {
                std::vector<CODComponent*> shown; // boxes that nothing covers at their centre
                for (CIndiBox* pBox : { pHenry, pThomas, pJane, pMargaret }) {
                    const CPoint centre = pBox->GetBounds().CenterPoint();
                    if (view->GetViewport()->HitTestComponent(centre.x, centre.y) == pBox)
                        shown.push_back(pBox);
                }
                ASSERT_GE(shown.size(), 2u);
                Click(shown[0]->GetBounds().CenterPoint());
                Click(shown[1]->GetBounds().CenterPoint(), Qt::ShiftModifier);
                Command(ID_OD_GROUP);
                Key(Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier);
            },
            2 },
        // Picked from the last drawn to the first: each comes back at its own place among the rest, and
        // the links that met them with it.
        { "three boxes picked against their drawing order, deleted",
            [&] {
                // From every other child, the last drawn first, each where nothing covers it.
                std::vector<CODComponent*> picked;
                for (int i = Model().GetChildCount() - 1; i >= 0 && picked.size() < 3; i -= 2) {
                    CODComponent* pBox = dynamic_cast<CIndiBox*>(Model().GetChild(i));
                    const CPoint centre = pBox ? pBox->GetBounds().CenterPoint() : CPoint();
                    if (pBox && view->GetViewport()->HitTestComponent(centre.x, centre.y) == pBox)
                        picked.push_back(pBox);
                }
                ASSERT_EQ(picked.size(), 3u);
                Click(picked[0]->GetBounds().CenterPoint());
                for (size_t i = 1; i < picked.size(); ++i)
                    Click(picked[i]->GetBounds().CenterPoint(), Qt::ShiftModifier);
                ASSERT_EQ(KelFixture::Controller(view)->GetSelection().GetCount(), 3);
                Key(Qt::Key_Delete);
            },
            1 },
        { "the whole chart deleted",
            [&] {
                Key(Qt::Key_A, Qt::ControlModifier);
                Key(Qt::Key_Delete);
                ASSERT_EQ(Model().GetChildCount(), 0);
            },
            1 },
    };
    std::vector<Bytes> made { start };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const int nBefore = UndoCount();
        edit.make();
        ASSERT_EQ(UndoCount(), nBefore + edit.nSteps);
        if (edit.nSteps > 0) {
            EXPECT_NE(StoredModel(Model()), made.back());
        }
        made.push_back(StoredModel(Model()));
        ExpectShownAsRepainted(edit.name);
    }
    const Bytes edited = made.back();
    for (CODLabelComponent* pLabel : labels) {
        auto* pAlong = dynamic_cast<CODLineOrientation*>(pLabel->FindProperty(OD_PROP_LINE_ORIENTATION));
        ASSERT_NE(pAlong, nullptr);
        EXPECT_EQ(pAlong->GetDistance(), 12);
    }

    // Each edit undone gives back the chart as it was before it, and done again, as it was after it.
    const size_t nEdits = std::size(edits);
    for (size_t i = nEdits; i-- > 0;) {
        SCOPED_TRACE(std::string("undo of ") + edits[i].name);
        for (int nStep = 0; nStep < edits[i].nSteps; ++nStep) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            ExpectShownAsRepainted("undo");
        }
        EXPECT_TRUE(StoredModel(Model()) == made[i]) << FirstDifference(StoredModel(Model()), made[i]);
    }
    EXPECT_EQ(UndoCount(), 0);
    for (size_t i = 0; i < nEdits; ++i) {
        SCOPED_TRACE(std::string("redo of ") + edits[i].name);
        for (int nStep = 0; nStep < edits[i].nSteps; ++nStep) {
            Key(Qt::Key_Y, Qt::ControlModifier);
            ExpectShownAsRepainted("redo");
        }
        EXPECT_TRUE(StoredModel(Model()) == made[i + 1]) << FirstDifference(StoredModel(Model()), made[i + 1]);
    }
    EXPECT_EQ(RedoCount(), 0);
    EXPECT_TRUE(StoredModel(Model()) == edited) << "redo gives back the edited chart";
}

// Boxes widened together by a drag of the bottom-right corner of a box of the first column: the last
// column stops at the canvas's right edge, as a dragged box does, instead of going past it, where the
// page cut it off and the right arrow then either did nothing (the whole chart too wide to move) or
// pulled everything back to the left by the part beyond the edge, in a step that Ctrl+Z did not take
// back. The right arrow moves the boxes one unit right, the way asked. Each step undone gives back the
// window and the chart's bytes from before it, and done again those from after it.
TEST_F(ChartUndo, AWideningStaysOnTheCanvasAndTheNudgeAfterItGoesTheWayAsked)
{
    // The boxes of the first and last columns, all of one width.
    CIndiBox *pFirst = nullptr, *pLast = nullptr;
    for (int i = 0; i < Model().GetChildCount(); ++i) {
        auto* pBox = dynamic_cast<CIndiBox*>(Model().GetChild(i));
        if (pBox && (!pFirst || pBox->GetBounds().right < pFirst->GetBounds().right))
            pFirst = pBox;
        if (pBox && (!pLast || pBox->GetBounds().right > pLast->GetBounds().right))
            pLast = pBox;
    }
    ASSERT_NE(pFirst, nullptr);
    ASSERT_EQ(pFirst->GetBounds().Width(), pLast->GetBounds().Width());
    const CRect canvas = Model().GetBounds();
    struct Selection {
        const char* name;
        std::function<void()> select;
    } const selections[] = {
        { "a box of the first column and one of the last",
            [&] {
                Click(pFirst->GetBounds().CenterPoint());
                Click(pLast->GetBounds().CenterPoint(), Qt::ShiftModifier);
            } },
        { "the whole chart", [&] { Key(Qt::Key_A, Qt::ControlModifier); } },
    };
    const Bytes start = StoredModel(Model());
    for (const Selection& selection : selections) {
        SCOPED_TRACE(selection.name);
        Click(CPoint(5, canvas.bottom - 5));
        selection.select();
        ASSERT_TRUE(RectInRect(SelectionBox(), canvas));
        struct Step {
            const char* name;
            QImage shown;
            Bytes stored;
        };
        std::vector<Step> steps { { "before", Shown(), StoredModel(Model()) } };

        // Dragged as far again as the last column has room: it stops at the edge.
        const int nWidth = pFirst->GetBounds().Width();
        const QPoint corner = At(GetHandlePoint(pFirst->GetBounds(), 4));
        Drag({ corner, corner + QPoint(12, 3), corner + QPoint(26, 6), corner + QPoint(40, 10) });
        ASSERT_EQ(UndoCount(), 1);
        EXPECT_GT(pFirst->GetBounds().Width(), nWidth) << "the boxes widened";
        const CRect rcScaled = SelectionBox();
        EXPECT_TRUE(RectInRect(rcScaled, canvas))
            << "the last column ends at " << rcScaled.right << ", the canvas at " << canvas.right;
        ExpectShownAsRepainted("widened");
        steps.push_back({ "widened", Shown(), StoredModel(Model()) });

        Key(Qt::Key_Right);
        ASSERT_EQ(UndoCount(), 2);
        const CRect rcNudged = SelectionBox();
        EXPECT_EQ(rcNudged, rcScaled + CPoint(1, 0)) << "the boxes move one unit right, from " << rcScaled.left
                                                     << " to " << rcNudged.left;
        ExpectShownAsRepainted("nudged");
        steps.push_back({ "nudged", Shown(), StoredModel(Model()) });

        auto expectAt = [this](const Step& step) {
            const QImage shown = Shown();
            EXPECT_TRUE(shown == step.shown) << ImageDifference(shown, step.shown);
            EXPECT_TRUE(StoredModel(Model()) == step.stored) << FirstDifference(StoredModel(Model()), step.stored);
        };
        for (size_t i = steps.size() - 1; i-- > 0;) {
            SCOPED_TRACE(std::string("undone back to ") + steps[i].name);
            Key(Qt::Key_Z, Qt::ControlModifier);
            expectAt(steps[i]);
        }
        for (size_t i = 1; i < steps.size(); ++i) {
            SCOPED_TRACE(std::string("done again to ") + steps[i].name);
            Key(Qt::Key_Y, Qt::ControlModifier);
            expectAt(steps[i]);
        }
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(StoredModel(Model()) == start);
    }
}

// The whole chart nudged right with the arrow key, one press at a time: each press moves it a unit
// until it meets the canvas's right edge, and the presses after that change nothing and are no steps,
// so one Ctrl+Z takes back the last press that moved it, in the window and in the chart's bytes.
TEST_F(ChartUndo, NudgesTheEdgeStopsAreNoStepsAndOneUndoTakesBackTheLastMove)
{
    struct State {
        QImage shown;
        Bytes stored;
    };
    auto now = [this] { return State { Shown(), StoredModel(Model()) }; };
    Key(Qt::Key_A, Qt::ControlModifier);
    State beforeLast = now(), atEdge = beforeLast;
    int nMoves = 0;
    for (int nPress = 0; nPress < 100; ++nPress) {
        const CRect rc = SelectionBox();
        Key(Qt::Key_Right);
        if (SelectionBox() == rc)
            break;
        ASSERT_EQ(SelectionBox(), rc + CPoint(1, 0));
        ++nMoves;
        beforeLast = atEdge;
        atEdge = now();
    }
    ASSERT_GT(nMoves, 0);
    EXPECT_EQ(SelectionBox().right, Model().GetBounds().right) << "the canvas's edge stopped it";
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right);
    EXPECT_EQ(UndoCount(), nMoves) << "the presses the edge stopped are no steps";
    EXPECT_TRUE(StoredModel(Model()) == atEdge.stored);

    Key(Qt::Key_Z, Qt::ControlModifier);
    const QImage shown = Shown();
    EXPECT_TRUE(shown == beforeLast.shown) << ImageDifference(shown, beforeLast.shown);
    EXPECT_TRUE(StoredModel(Model()) == beforeLast.stored) << FirstDifference(StoredModel(Model()), beforeLast.stored);
}

// Gestures that come to nothing leave the chart as it was and no step to undo: the chart dragged on
// against the canvas's edge, a box's handle dragged out past it, a turn smaller than the angle snap's
// step, and a box's handle, a box or a link's bend dragged away and back. The handle dragged back to the
// pixel pressed left the box a pixel narrower.
TEST_F(ChartUndo, GesturesThatComeToNothingAreNoSteps)
{
    const CRect canvas = Model().GetBounds();
    // The chart dragged as far right as the canvas lets it.
    Key(Qt::Key_A, Qt::ControlModifier);
    const QPoint grip = At(BoxOf("Elsie")->GetBounds().CenterPoint());
    Drag({ grip, grip + QPoint(20, 0), grip + QPoint(canvas.Width(), 0) });
    ASSERT_EQ(SelectionBox().right, canvas.right);
    CIndiBox* pLast = BoxOf("Jane");
    ASSERT_EQ(pLast->GetBounds().right, canvas.right);
    CODLinkComponent* pLink = Links().front();
    ASSERT_GE(pLink->GetVertexCount(), 3);

    struct Gesture {
        const char* name;
        std::function<void()> make;
    } const gestures[] = {
        { "the chart dragged on against the edge",
            [&] {
                Key(Qt::Key_A, Qt::ControlModifier);
                const QPoint at = At(pLast->GetBounds().CenterPoint());
                Drag({ at, at + QPoint(15, 0), at + QPoint(40, 0) });
            } },
        { "a box's right handle dragged out past the edge", [&] { DragHandle(pLast, 3, QPoint(40, 0)); } },
        { "a turn smaller than the angle snap's step",
            [&] {
                Click(pLast->GetBounds().CenterPoint());
                Command(ID_OD_ANGLE_SNAP);
                Command(ID_OD_ROTATE);
                const QPoint at = At(pLast->GetBounds().CenterPoint()) + QPoint(60, 0);
                Drag({ at, at + QPoint(0, 4), at + QPoint(0, 8) });
                Command(ID_OD_SELECT);
                Command(ID_OD_ANGLE_SNAP);
            } },
        // Pressed a pixel beside the handle's very point, where a person's press lands as often as on it.
        { "a box's handle dragged away and back to the pixel pressed",
            [&] {
                CIndiBox* pBox = BoxOf("Henry");
                Click(pBox->GetBounds().CenterPoint());
                const QPoint at = At(GetHandlePoint(pBox->GetBounds(), 3)) + QPoint(-1, 1);
                Drag({ at, at + QPoint(-30, 5), at + QPoint(-10, 2), at });
            } },
        { "a box dragged away and back",
            [&] {
                Click(pLast->GetBounds().CenterPoint());
                const QPoint at = At(pLast->GetBounds().CenterPoint());
                Drag({ at, at + QPoint(-30, 20), at });
            } },
        { "a link's bend dragged away and back",
            [&] {
                const CPoint a = pLink->GetVertex(0), b = pLink->GetVertex(1);
                Click(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
                ASSERT_EQ(KelFixture::Controller(view)->GetLastSelected(), pLink);
                Command(ID_OD_EDIT_VERTICES);
                const QPoint at = At(pLink->GetVertex(1));
                Drag({ at, at + QPoint(-25, 15), at });
                Command(ID_OD_EDIT_VERTICES);
            } },
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        const int nSteps = UndoCount();
        const Bytes before = StoredModel(Model());
        gesture.make();
        EXPECT_EQ(UndoCount(), nSteps);
        EXPECT_TRUE(StoredModel(Model()) == before) << FirstDifference(StoredModel(Model()), before);
        ExpectShownAsRepainted(gesture.name);
    }
}

// Esc while a text is typed in place gives the typing up: the chart stays as it was before the double
// click, the window shows it so, and there is no step to undo. A text put on the chart with the text
// tool, a name in a person's box and a curved text drawn on the chart; and symbols without a text, which
// the double click gives a new label to type in: a connection line and a group of two boxes. Before, the
// new label stayed, as a step of its own.
TEST_F(ChartUndo, EscGivesUpTheTypingInPlace)
{
    Command(ID_OD_DRAW_TEXT);
    Click(CPoint(270, 240));
    auto* pPut = dynamic_cast<CODTextComponent*>(Model().GetChild(Model().GetChildCount() - 1));
    ASSERT_NE(pPut, nullptr);
    Command(ID_DRAW_CURVED_TEXT);
    Drag({ At(CPoint(30, 170)), At(CPoint(70, 210)), At(CPoint(110, 250)) });
    auto* pCurved = dynamic_cast<CCurveText*>(Model().GetChild(Model().GetChildCount() - 1));
    ASSERT_NE(pCurved, nullptr);
    const CPoint name = BoxOf("Jane")->GetBounds().CenterPoint();
    CODLinkComponent* pLink = Links().front();
    ASSERT_EQ(pLink->GetLabelCount(), 0);
    const CPoint a = pLink->GetVertex(0), b = pLink->GetVertex(1);
    const CPoint onLink((a.x + b.x) / 2, (a.y + b.y) / 2);

    struct Typed {
        const char* name;
        std::function<CPoint()> at; // after the steps before it
    } const texts[] = {
        { "a text put on the chart", [&] { return pPut->GetBounds().CenterPoint(); } },
        { "a name in a person's box", [&] { return name; } },
        { "a curved text", [&] { return pCurved->GetBounds().CenterPoint(); } },
        { "a connection line", [&] { return onLink; } },
        { "a group of two boxes",
            [&] {
                const CPoint henry = BoxOf("Henry")->GetBounds().CenterPoint();
                Click(henry);
                Click(BoxOf("Elsie")->GetBounds().CenterPoint(), Qt::ShiftModifier);
                Command(ID_OD_GROUP);
                return henry;
            } },
    };
    for (const Typed& typed : texts) {
        SCOPED_TRACE(typed.name);
        const CPoint at = typed.at();
        Click(at);
        const QImage selected = Shown();
        const int nSteps = UndoCount();
        const int nChildren = Model().GetChildCount();
        const Bytes before = StoredModel(Model());
        DoubleClick(at);
        // Held: a new label goes with the typing.
        const SmartPtr<CODTextComponent> pText(KelFixture::Controller(view)->GetEditedText());
        ASSERT_NE(pText, nullptr);
        ASSERT_NE(pText->GetEditControl(), nullptr);
        const CString strText = pText->GetText();
        QWidget* pEdit = pText->GetEditControl()->m_hWnd->widget.data();
        SendKey(pEdit, QEvent::KeyPress, Qt::Key_End);
        TypeText(pEdit, " of Little Hadham in the county of Hertfordshire");
        SendKey(pEdit, QEvent::KeyPress, Qt::Key_Escape);
        EXPECT_EQ(pText->GetEditControl(), nullptr) << "the editing ended";
        EXPECT_EQ(pText->GetText(), strText);
        EXPECT_EQ(Model().GetChildCount(), nChildren) << "no label left";
        EXPECT_EQ(UndoCount(), nSteps);
        EXPECT_TRUE(StoredModel(Model()) == before) << FirstDifference(StoredModel(Model()), before);
        const QImage shown = Shown();
        EXPECT_TRUE(shown == selected) << ImageDifference(shown, selected);
    }
}

// Align with a member that the canvas's edge keeps where it is: Rev. Arthur Ashcombe's box, widened by
// 300 pixels and nudged to the left edge, cannot go left to be centred on Elsie Ashcombe's, the last
// selected; Henry Dalton is centred on hers all the same, in one step that Ctrl+Z takes back to the very
// chart and Ctrl+Y does again. Before, the whole Align was refused, and nothing was said. Align Center
// again has nothing left to do, and is no step.
TEST_F(ChartUndo, AlignDoesTheRestWhenTheCanvasEdgeKeepsAMemberInPlace)
{
    CIndiBox* pHenry = BoxOf("Henry Dalton");
    CIndiBox* pArthur = BoxOf("Arthur Ashcombe");
    CIndiBox* pElsie = BoxOf("Elsie Ashcombe");
    for (CIndiBox* pBox : { pHenry, pArthur, pElsie })
        ASSERT_NE(pBox, nullptr);
    const int nWidth = pArthur->GetBounds().Width();
    DragHandle(pArthur, 3, QPoint(300, 0));
    ASSERT_GT(pArthur->GetBounds().Width(), nWidth);
    // Dragged left past the edge, then nudged: the edge stops both.
    const int nLeftEdge = Model().GetBounds().left;
    const QPoint grip = At(pArthur->GetBounds().CenterPoint());
    Drag({ grip, grip + QPoint(-20, 0), grip - QPoint(pArthur->GetBounds().left - nLeftEdge + 40, 0) });
    Key(Qt::Key_Left);
    ASSERT_EQ(pArthur->GetBounds().left, nLeftEdge);
    // Each pressed where no other box covers it.
    auto uncovered = [this](CIndiBox* pBox) {
        const CRect rc = pBox->GetBounds();
        for (int y = rc.top + 2; y < rc.bottom; y += 4) {
            for (int x = rc.left + 2; x < rc.right; x += 4) {
                if (view->GetViewport()->HitTestComponent(x, y) == pBox)
                    return CPoint(x, y);
            }
        }
        ADD_FAILURE() << "no point of the box shows";
        return rc.CenterPoint();
    };
    Click(uncovered(pHenry));
    Click(uncovered(pArthur), Qt::ShiftModifier);
    Click(uncovered(pElsie), Qt::ShiftModifier);
    ASSERT_EQ(KelFixture::Controller(view)->GetSelection().GetCount(), 3);
    ASSERT_EQ(KelFixture::Controller(view)->GetLastSelected(), pElsie);
    auto centre = [](const CRect& rc) { return (rc.left + rc.right) / 2; };
    const CRect henry = pHenry->GetBounds(), arthur = pArthur->GetBounds(), elsie = pElsie->GetBounds();
    ASSERT_LT(centre(elsie), centre(arthur)) << "Arthur would have to go left";
    ASSERT_NE(centre(henry), centre(elsie));
    const Bytes before = StoredModel(Model());
    const int nSteps = UndoCount();

    Command(ID_OD_ALIGN_CENTER);
    ASSERT_EQ(UndoCount(), nSteps + 1);
    EXPECT_EQ(pHenry->GetBounds(), henry + CPoint(centre(elsie) - centre(henry), 0));
    EXPECT_EQ(pArthur->GetBounds(), arthur) << "the edge keeps it";
    EXPECT_EQ(pElsie->GetBounds(), elsie);
    ExpectShownAsRepainted("aligned");
    const Bytes aligned = StoredModel(Model());

    Command(ID_OD_ALIGN_CENTER);
    EXPECT_EQ(UndoCount(), nSteps + 1) << "nothing left to align is no step";
    EXPECT_TRUE(StoredModel(Model()) == aligned) << FirstDifference(StoredModel(Model()), aligned);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(StoredModel(Model()) == before) << FirstDifference(StoredModel(Model()), before);
    ExpectShownAsRepainted("undone");
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(StoredModel(Model()) == aligned) << FirstDifference(StoredModel(Model()), aligned);
    ExpectShownAsRepainted("done again");
}

// A fan chart is one symbol, without a text of its own: a double click on a name or an arrow in it
// gives it a new label over its centre to type in. Esc takes that label away: the chart is as it was,
// the window shows it so, and there is no step to undo.
TEST(FanChartTyping, EscTakesAwayTheLabelTheDoubleClickMade)
{
    KelFixture fixture { "KelFanChartTyping" };
    TempFolder folder;
    ChartDriver chart { fixture, folder, "fanchart" };
    ASSERT_NE(chart.view, nullptr);
    CODSymbolComponent* pFan = nullptr;
    for (int i = 0; !pFan && i < chart.Model().GetChildCount(); ++i) {
        if (chart.Model().GetChild(i)->GetType() == "Fan Chart")
            pFan = dynamic_cast<CODSymbolComponent*>(chart.Model().GetChild(i));
    }
    ASSERT_NE(pFan, nullptr);
    ASSERT_EQ(pFan->GetLabelCount(), 0);
    // A point of the first part of the chart of the kind asked where a press reaches the chart.
    auto pointOn = [&](bool bName) {
        for (int i = 0; i < pFan->GetChildCount(); ++i) {
            CODComponent* pPart = pFan->GetChild(i);
            if ((dynamic_cast<CCurveText*>(pPart) != nullptr) != bName || (!bName && pPart->GetName() != "Arrow"))
                continue;
            const CRect rc = pPart->GetBounds();
            for (int y = rc.top; y < rc.bottom; ++y) {
                for (int x = rc.left; x < rc.right; ++x) {
                    if (chart.Viewport()->HitTestComponent(x, y) == pFan)
                        return CPoint(x, y);
                }
            }
        }
        ADD_FAILURE() << "no such part shows";
        return CPoint();
    };
    struct Row {
        const char* name;
        CPoint at;
    } const rows[] = { { "a name", pointOn(true) }, { "an arrow", pointOn(false) } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        chart.Click(chart.At(row.at.x, row.at.y));
        const QImage selected = chart.Shown();
        const Bytes before = StoredModel(chart.Model());
        chart.DoubleClick(chart.At(row.at.x, row.at.y));
        const SmartPtr<CODTextComponent> pText(chart.controller->GetEditedText()); // the label goes with Esc
        ASSERT_NE(pText, nullptr);
        ASSERT_NE(pText->GetEditControl(), nullptr);
        EXPECT_EQ(pFan->GetLabelCount(), 1);
        QWidget* pEdit = pText->GetEditControl()->m_hWnd->widget.data();
        TypeText(pEdit, "The Ashcombes");
        SendKey(pEdit, QEvent::KeyPress, Qt::Key_Escape);
        EXPECT_EQ(pFan->GetLabelCount(), 0);
        EXPECT_EQ(chart.UndoCount(), 0);
        EXPECT_TRUE(StoredModel(chart.Model()) == before);
        const QImage shown = chart.Shown();
        EXPECT_TRUE(shown == selected) << ImageDifference(shown, selected);
    }
}

// With the pages of a printer shown, a box nudged across a page break and put back by Ctrl+Z leaves the
// dashes of the break as a full repaint draws them.
TEST_F(ChartUndo, PageBreaksStayWhereARepaintDrawsThem)
{
    CFakePrinterCatalog printer;
    CODPageSettings& settings = Model().GetPageSettings();
    settings.ResetToDefaults();
    // Wide margins: pages narrower than the chart.
    const LONG margin = settings.GetUnits() == PSD_INTHOUSANDTHSOFINCHES ? 2000 : 5000;
    settings.SetMargins(RECT { margin, margin, margin, margin });
    CKelViewport* pViewport = view->GetViewport();
    pViewport->ComputePageSize();
    ASSERT_GT(pViewport->GetPageWidth(), 0);
    pViewport->InvalidateAll();
    // A box dragged across the first page break.
    CIndiBox* pCrossed = BoxOf("Thomas");
    ASSERT_NE(pCrossed, nullptr);
    const CRect rc = pCrossed->GetBounds();
    const CPoint grip(rc.left + 5, rc.CenterPoint().y);
    const CPoint across(pViewport->GetPageWidth() - rc.Width() / 2 + 5, rc.CenterPoint().y + 40);
    Click(rc.CenterPoint());
    Drag({ At(grip), At(grip + CPoint(3, 3)), At(across) });
    ASSERT_LT(pCrossed->GetBounds().left, pViewport->GetPageWidth());
    ASSERT_GT(pCrossed->GetBounds().right, pViewport->GetPageWidth());
    ExpectShownAsRepainted("the pages shown");
    Click(pCrossed->GetBounds().CenterPoint());
    for (int i = 0; i < 3; ++i)
        Command(ID_OD_NUDGE_DOWN);
    ExpectShownAsRepainted("nudged");
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier);
    ExpectShownAsRepainted("put back");
}

// The chart was built where there was no printer; the preview gives its pages with the printer at hand
// now, and leaves the chart as it was, to the byte.
TEST_F(ChartUndo, APrintPreviewChangesNothingThatIsSaved)
{
    CKelController* pController = KelFixture::Controller(view);
    const std::string path = folder.File("chart.kl2");
    ASSERT_TRUE(pController->SaveChartFile(path.c_str()));
    const std::string saved = TempFolder::Read(path);
    const Bytes stored = StoredModel(Model());
    CFakePrinterCatalog printerAtHand;
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_FALSE(KelFixture::Doc(view)->IsModified());
    EXPECT_TRUE(StoredModel(Model()) == stored) << FirstDifference(StoredModel(Model()), stored);
    ASSERT_TRUE(pController->SaveChartFile(path.c_str()));
    EXPECT_TRUE(TempFolder::Read(path) == saved);
}

} // namespace
