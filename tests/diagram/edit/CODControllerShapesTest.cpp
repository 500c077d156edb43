// The controller's tools that collect points, place a picture chosen in the file dialog, or place a
// component the caller made, driven by real mouse input: what they make, that one undo takes it back,
// and that their rubber feedback leaves nothing on the screen.
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/edit/CODRuler.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestFolders.h"

#include <typeinfo>

namespace {

// Sends tool commands and mouse events to a live view window, then reads back the model, the
// selection, the controller's state and the mouse capture. Tables of cases run in a loop over one
// window, so a round undoes or abandons what it began before the next starts; this keeps child
// counts and indices predictable. Feedback is judged by comparing window images. The picture tests
// answer the modal file dialog from a script and then click, while the component tests hand over
// an object they hold themselves and follow that same object into the model and out again.
constexpr UINT kImage = 44517;

// Copies the handle points into a std::vector, so that they outlive the local array and EXPECT_EQ
// can compare them with a list of expected points. With no handles both ends of the range coincide
// and the result is empty.
std::vector<CPoint> VerticesOf(CODComponent* pComp)
{
    CODPointArray points;
    pComp->GetHandles(points, TRUE);
    return std::vector<CPoint>(points.GetData(), points.GetData() + points.GetSize());
}

TEST_F(Controller, PointToolsMakeTheirShapeFromTheCollectedPointsAndGiveUpWithTooFew)
{
    struct Case {
        const char* name;
        UINT nId;
        int nReady;
        // The fewest collected points that still make a shape. The second part of the loop stops
        // one short of it: with 3, it collects points 0 and 1 and double-clicks over point 2,
        // which has not been clicked.
        int nMinPoints;
        // A reference is enough, because type_info objects live as long as the program. Comparing
        // typeid of the made object matches its exact class, where a dynamic_cast would also
        // accept a derived one.
        const std::type_info& kind;
    };
    const Case cases[] = {
        { "polyline", 44522, CODController::kPolylineReady, 2, typeid(CODLineComponent) },
        { "polygon", 44521, CODController::kPolygonReady, 3, typeid(CODPolygonComponent) },
        { "polycurve", 44520, CODController::kPolycurveReady, 2, typeid(CODCurveComponent) },
        { "closed curve", 44514, CODController::kClosedCurveReady, 2, typeid(CODClosedCurveComponent) },
    };
    const std::vector<CPoint> points { { 40, 220 }, { 120, 280 }, { 200, 210 }, { 300, 270 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh in each round. Since new components are appended, this count is also the
        // index at which the made one is found.
        const int nChildren = m_window.m_model.GetChildCount();
        Command(c.nId);
        Click(At(points[0].x, points[0].y));
        DoubleClick(At(points[0].x, points[0].y));
        // The collecting state is expected to be the value right after the ready state, for each
        // of the four tools. Putting another state between such a pair breaks this check.
        EXPECT_EQ(m_pController->GetState(), c.nReady + 1) << "a double click before any move is ignored";
        for (size_t i = 1; i < points.size(); ++i) {
            MoveTo(At(points[i].x, points[i].y));
            Click(At(points[i].x, points[i].y));
        }
        // The first image is taken with the pending drawing done, the second after a repaint that
        // leaves the rubber shape out. If the two were equal, no feedback had been on the screen.
        m_window.Paint();
        const QImage shown = m_window.Image();
        Repaint();
        EXPECT_FALSE(shown == m_window.Image()) << "the rubber shape shows while collecting";
        // The last point was already clicked, so the double click only ends the shape: four points
        // clicked give four vertices, not five.
        DoubleClick(At(points.back().x, points.back().y));
        ASSERT_EQ(m_window.m_model.GetChildCount(), nChildren + 1);
        CODComponent* pMade = m_window.m_model.GetChild(nChildren);
        EXPECT_TRUE(typeid(*pMade) == c.kind);
        EXPECT_EQ(VerticesOf(pMade), points);
        EXPECT_EQ(Selection(), (std::vector<CODComponent*> { pMade }));
        EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
        EXPECT_EQ(GetCapturedController(), nullptr);
        ExpectNoTrace();
        Command(kUndo);
        EXPECT_EQ(m_window.m_model.GetChildCount(), nChildren);

        // One point short: given up, the tool stays armed and the feedback goes.
        Command(c.nId);
        Press(At(points[0].x, points[0].y));
        for (int i = 1; i < c.nMinPoints; ++i) {
            MoveTo(At(points[i].x, points[i].y));
            if (i + 1 < c.nMinPoints)
                Click(At(points[i].x, points[i].y));
        }
        DoubleClick(At(points[c.nMinPoints - 1].x, points[c.nMinPoints - 1].y));
        EXPECT_EQ(m_window.m_model.GetChildCount(), nChildren);
        EXPECT_EQ(m_pController->GetState(), c.nReady);
        ExpectNoTrace();

        // A right click gives up, as does another tool chosen in the middle.
        Click(At(points[0].x, points[0].y));
        // Two points are enough for three of the tools, so giving up here is due to the right
        // click and not to a lack of points. The tool stays armed, unlike after the select command
        // further down.
        MoveTo(At(points[1].x, points[1].y));
        Click(At(points[1].x, points[1].y));
        MoveTo(At(points[2].x, points[2].y));
        RightClick(At(points[2].x, points[2].y));
        EXPECT_EQ(m_pController->GetState(), c.nReady);
        ExpectNoTrace();
        Click(At(points[0].x, points[0].y));
        MoveTo(At(points[1].x, points[1].y));
        Command(kSelect);
        EXPECT_EQ(GetCapturedController(), nullptr);
        ExpectNoTrace();
        // The points collected before the select command must be forgotten; a double click now may
        // not complete a shape from them.
        DoubleClick(At(points[1].x, points[1].y));
        EXPECT_EQ(m_window.m_model.GetChildCount(), nChildren);
    }
}

TEST_F(Controller, ShiftKeepsASegmentOfAPolylineOrthogonal)
{
    Command(44522);
    Click(At(40, 220));
    // From (40, 220) the pointer is 80 across but only 10 down, so the segment is made horizontal
    // and its end becomes (120, 220). Shift is held for the move, the click and the double click
    // alike, as each reports the raw position (120, 230).
    MoveTo(At(120, 230), Qt::ShiftModifier);
    Click(At(120, 230), Qt::ShiftModifier);
    DoubleClick(At(120, 230), Qt::ShiftModifier);
    ASSERT_EQ(m_window.m_model.GetChildCount(), 4);
    // Index 3 is the fourth child, after the three the model starts with.
    EXPECT_EQ(VerticesOf(m_window.m_model.GetChild(3)), (std::vector<CPoint> { { 40, 220 }, { 120, 220 } }));
}

TEST_F(Controller, RubberShapesOfEveryToolEraseThemselvesExactly)
{
    struct Case {
        const char* name;
        UINT nId;
        std::vector<QPoint> presses; // each pressed, then moved on from
    };
    const Case cases[] = {
        { "rectangle", 44524, { At(40, 220) } },
        { "ellipse", 44516, { At(40, 220) } },
        { "line", 44518, { At(40, 220) } },
        // Five points: the Bezier through the first four shows under the polyline.
        { "polycurve", 44520, { At(40, 220), At(120, 280), At(200, 210), At(300, 270), At(360, 230) } },
        { "polygon", 44521, { At(40, 220), At(120, 280) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Command(c.nId);
        // The reference is taken with the tool already armed, so that a difference later can come
        // only from the rubber shape.
        Repaint();
        const QImage before = m_window.Image();
        // The button goes down without coming up, which keeps the rectangle, ellipse and line in
        // their drag while the pointer moves on. For these the loop below does nothing, as they
        // have a single press.
        Press(c.presses.front());
        for (size_t i = 1; i < c.presses.size(); ++i) {
            MoveTo(c.presses[i]);
            Click(c.presses[i]);
        }
        // The pointer swings back and forth over long distances, so the shape grows, shrinks and
        // turns over, and each position has to be erased before the next is drawn.
        for (const QPoint at : { QPoint(250, 150), QPoint(20, 20), QPoint(390, 290) })
            MoveTo(at);
        m_window.Paint();
        // Without this check the equality below would also hold for a tool that draws nothing at
        // all.
        EXPECT_FALSE(before == m_window.Image());
        Command(kSelect);
        // Paint and not Repaint: a repaint draws the window without feedback and would wipe away
        // the very trace looked for here.
        m_window.Paint();
        EXPECT_TRUE(before == m_window.Image()) << "the rubber shape left a trace";
        // Ends the press that began the gesture, so that the next case starts with the button up.
        Release(QPoint(390, 290));
    }
}

TEST_F(Controller, ACurveShowsItsBezierOnlyThroughCompleteCubicSegments)
{
    const std::vector<QPoint> points { At(40, 220), At(120, 280), At(200, 210), At(300, 270) };
    // The screen while a tool has collected the first n points and the pointer is further on.
    auto feedback = [&](UINT nTool, int n) {
        Command(nTool);
        Repaint();
        Press(points[0]);
        for (int i = 1; i < n; ++i) {
            MoveTo(points[i]);
            Click(points[i]);
        }
        // All calls end at the same pointer position, which makes the images of two tools
        // comparable: the segment that follows the pointer is the same in both.
        MoveTo(QPoint(380, 150));
        m_window.Paint();
        const QImage image = m_window.Image();
        // Gives the gesture up once the image is taken, so that the next call starts from a clean
        // screen and no component is made.
        Command(kSelect);
        Release(QPoint(380, 150));
        return image;
    };
    // A cubic segment needs four points, two ends and two controls. With three the curve tool must
    // look just like the polyline tool; with four the added Bezier makes the images differ.
    EXPECT_TRUE(feedback(44520, 3) == feedback(44522, 3)) << "three points: no Bezier yet";
    EXPECT_FALSE(feedback(44520, 4) == feedback(44522, 4)) << "four points: one cubic segment";
}

class ImagePlacement : public Controller {
protected:
    // Runs the image command with the file chosen in the dialog (none: the dialog is cancelled).
    void ChooseImage(const std::string& path)
    {
        // The script has to exist before the command is sent, because the command does not return
        // until the modal dialog has ended.
        ModalScript person([&](CWnd& target) {
            // Casting to a reference throws if some other window turns up, so a wrong dialog
            // cannot pass unnoticed.
            auto& dialog = dynamic_cast<CFileDialog&>(target);
            // The filters and the default extension are copied out while the dialog still exists.
            // This comes before the test for an empty path, so they are recorded for a cancelled
            // dialog too.
            m_filters = dialog.GetFilters();
            m_strDefExt = dialog.m_ofn.lpstrDefExt ? dialog.m_ofn.lpstrDefExt : "";
            if (path.empty())
                return;
            dialog.SetResult(path.c_str());
            dialog.EndDialog(IDOK);
        });
        Command(kImage);
    }
    std::vector<std::pair<CString, CString>> m_filters;
    CString m_strDefExt;
};

TEST_F(ImagePlacement, APictureOrMetafileChosenInTheDialogIsPlacedCentredWhereTheButtonComesUp)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    struct Case {
        const char* file;
        const std::type_info& kind;
    };
    const Case cases[] = {
        { "corpora/bmp/bmpsuite-2.8/g/pal8.bmp", typeid(CODImageComponent) },
        { "corpora/ico/pillow/hopper.ico", typeid(CODImageComponent) },
        { "corpora/emf/LibreOffice/LibreOffice_TestDrawLine.emf", typeid(CODMetafileComponent) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const int nChildren = m_window.m_model.GetChildCount();
        ChooseImage(SharedDataFile(c.file));
        // An assertion, since the click below means something else unless the picture is loaded
        // and waiting to be placed.
        ASSERT_EQ(m_pController->GetState(), CODController::kPlaceImage);
        EXPECT_EQ(m_pController->GetCurrentCursor(), ProgramCursor(CODController::kCursorImage));
        EXPECT_EQ(Query(kImage).m_nChecked, 1);
        Click(At(200, 240));
        ASSERT_EQ(m_window.m_model.GetChildCount(), nChildren + 1);
        CODComponent* pMade = m_window.m_model.GetChild(nChildren);
        EXPECT_TRUE(typeid(*pMade) == c.kind);
        const CRect rc = pMade->GetBounds();
        // An empty rectangle could also have its centre at the click, so the size is checked
        // first. The tolerance of 1 allows for halving an odd width or height.
        EXPECT_GT(rc.Width(), 1);
        EXPECT_NEAR(rc.CenterPoint().x, 200, 1);
        EXPECT_NEAR(rc.CenterPoint().y, 240, 1);
        EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
        Command(kUndo);
        EXPECT_EQ(m_window.m_model.GetChildCount(), nChildren);
    }
    // The members still hold what the last of the three dialogs offered.
    EXPECT_EQ(m_strDefExt, "bmp");
    ASSERT_EQ(m_filters.size(), 4u);
    EXPECT_EQ(m_filters[2].second, "*.emf");

    // A metafile keeps the size of its frame.
    CODMetafileComponent metafile;
    ASSERT_TRUE(metafile.LoadMetafile(SharedDataFile(cases[2].file).c_str()));
    CRect rcFrame;
    ASSERT_TRUE(metafile.GetFrameRect(m_pViewport->GetRuler(), rcFrame));
    ChooseImage(SharedDataFile(cases[2].file));
    Click(At(200, 240));
    EXPECT_EQ(m_window.m_model.GetChild(3)->GetBounds().Size(), rcFrame.Size());
}

TEST_F(ImagePlacement, ACancelledDialogOrAFileThatDoesNotLoadArmsNothingAndARightClickGivesUp)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    // The empty path cancels the dialog. The last path ends in .emf, which shows that a fitting
    // extension alone does not arm the tool.
    for (const std::string& path : { std::string(), SharedDataFile("corpora/SOURCES.md"),
             SharedDataFile("corpora/emf/SOURCES.md") + ".emf" }) {
        SCOPED_TRACE(path);
        ChooseImage(path);
        EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
    }
    ChooseImage(SharedDataFile("corpora/bmp/bmpsuite-2.8/g/pal8.bmp"));
    ASSERT_EQ(m_pController->GetState(), CODController::kPlaceImage);
    RightClick(At(200, 240));
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
    // After the right click the loaded picture must be gone: this click finds the select tool and
    // leaves the three original children alone.
    Click(At(200, 240));
    EXPECT_EQ(m_window.m_model.GetChildCount(), 3);
}

TEST_F(Controller, AGivenComponentIsPlacedByAClickOrFittedToARectangleAndThePastePointFollowsIt)
{
    float gx = 0, gy = 0;
    m_pViewport->GetGridStep(gx, gy);
    // Rounds the grid step to the nearest whole unit, as 7.6 + 0.5 is cut to 8. The assertion
    // below rules out a step of 0, with which the paste point would not have to move across at
    // all.
    const CPoint step(int(gx + 0.5f), int(gy + 0.5f));
    ASSERT_GT(step.x, 0);
    struct Case {
        const char* name;
        bool bDrag;
        std::vector<QPoint> path;
        CRect rcExpected;
    };
    // A click centres the 40 by 20 ellipse on the pointer: 300 - 20 and 240 - 10 give the top left
    // (280, 230). A drag instead stretches it from the press to the release. Coming back to the
    // start leaves an empty rectangle, which counts as a click.
    const Case cases[] = {
        { "click", false, { At(300, 240) }, CRect(280, 230, 320, 250) },
        { "rectangle", true, { At(200, 220), At(230, 240), At(260, 290) }, CRect(200, 220, 260, 290) },
        // A click where a rectangle was expected places it as a click does.
        { "click for a rectangle", true, { At(300, 240) }, CRect(280, 230, 320, 250) },
        { "rectangle dragged back", true, { At(300, 240), At(330, 270), At(300, 240) }, CRect(280, 230, 320, 250) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This reference keeps the ellipse alive after the undo has taken it out of the model, so
        // that its parent can still be asked for.
        SmartPtr<CODComponent> pEllipse(new CODEllipseComponent);
        static_cast<CODEllipseComponent*>(pEllipse.operator->())->Create(0, 0, 40, 20);
        ASSERT_TRUE(c.bDrag ? m_pController->BeginDragPlaceComponent(pEllipse)
                            : m_pController->BeginPlaceComponent(pEllipse));
        EXPECT_EQ(m_pController->GetState(), c.bDrag ? CODController::kPlaceRectReady : CODController::kPlaceByClick);
        EXPECT_EQ(m_pController->GetCurrentCursor(), ProgramCursor(CODController::kCursorPlace));
        Drag(c.path);
        ASSERT_EQ(pEllipse->GetParent(), &m_window.m_model);
        EXPECT_EQ(pEllipse->GetBounds(), c.rcExpected);
        EXPECT_EQ(m_pViewport->m_ptRemembered, c.rcExpected.TopLeft() + step);
        EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
        ExpectNoTrace();
        Command(kUndo);
        EXPECT_EQ(pEllipse->GetParent(), nullptr);
    }
}

TEST_F(Controller, PlacingAGivenComponentIsGivenUpByARightClickAndRefusedOutsideDesignMode)
{
    SmartPtr<CODComponent> pEllipse(new CODEllipseComponent);
    static_cast<CODEllipseComponent*>(pEllipse.operator->())->Create(0, 0, 40, 20);
    // One ellipse serves all three rounds, since it never joins the model. The dragging state
    // cannot be asked for directly; it is reached by a press and a move after the rectangle has
    // been requested.
    for (int nState : { CODController::kPlaceByClick, CODController::kPlaceRectReady, CODController::kPlaceRectDragging }) {
        SCOPED_TRACE(nState);
        const BOOL bClick = nState == CODController::kPlaceByClick;
        ASSERT_TRUE(bClick ? m_pController->BeginPlaceComponent(pEllipse)
                           : m_pController->BeginDragPlaceComponent(pEllipse));
        if (nState == CODController::kPlaceRectDragging) {
            Press(At(200, 220));
            MoveTo(At(260, 260));
        }
        RightClick(At(260, 260));
        EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
        // In the dragging round the left button is still down when the right click gives up. Its
        // release must not place the ellipse after all.
        Release(At(260, 260));
        EXPECT_EQ(pEllipse->GetParent(), nullptr);
        EXPECT_EQ(m_window.m_model.GetChildCount(), 3);
        ExpectNoTrace();
    }
    // Comes last because it changes the model for the rest of the test.
    m_window.m_model.SetDesignMode(FALSE);
    EXPECT_FALSE(m_pController->BeginPlaceComponent(pEllipse));
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
}

} // namespace
