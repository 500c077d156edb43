// The editing controller driven by real mouse input in a view window: clicking and Shift-clicking to
// select, the rubber band, moving and resizing through outlines that erase themselves, and undo and
// redo through the command factories with the selection following.
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/image/SECDib.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <QEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr UINT kUndo = 57643;
constexpr UINT kRedo = 57644;

class Controller : public testing::Test {
protected:
    void SetUp() override
    {
        m_window.m_model.SetDesignMode(TRUE);
        ASSERT_TRUE(m_window.Open(std::make_unique<CODViewport>()));
        m_pViewport = m_window.Viewport();
        m_pViewport->m_bSnapToGrid = FALSE;
        m_pViewport->m_bGridVisible = FALSE;
        m_pController = m_pViewport->GetODController();
        ASSERT_NE(m_pController, nullptr);
        m_pA = AddRect(CRect(50, 50, 100, 90));
        m_pB = AddRect(CRect(150, 50, 200, 90));
        m_pC = AddRect(CRect(250, 150, 300, 190));
        Repaint();
    }
    CODRectComponent* AddRect(const CRect& rc)
    {
        auto* pRect = new CODRectComponent;
        pRect->Create(rc.left, rc.top, rc.right, rc.bottom);
        m_window.m_model.AppendChild(pRect);
        return pRect;
    }
    // Window points of logical points.
    QPoint At(int x, int y) const
    {
        CPoint pt(x, y);
        m_pViewport->LPtoDPPoints(&pt, 1);
        return QPoint(pt.x, pt.y);
    }
    void Press(QPoint at, int modifiers = 0)
    {
        SendMouse(m_window.Widget(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void MoveTo(QPoint at, int modifiers = 0)
    {
        SendMouse(m_window.Widget(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void Release(QPoint at, int modifiers = 0)
    {
        SendMouse(m_window.Widget(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void Click(QPoint at, int modifiers = 0)
    {
        Press(at, modifiers);
        Release(at, modifiers);
    }
    // Pressed at the first point, dragged through the others, released at the last.
    void Drag(std::vector<QPoint> path, int modifiers = 0)
    {
        Press(path.front(), modifiers);
        for (size_t i = 1; i < path.size(); ++i)
            MoveTo(path[i], modifiers);
        Release(path.back(), modifiers);
    }
    void Repaint()
    {
        m_pViewport->InvalidateAll();
        m_window.Paint();
    }
    // What is on the screen now equals a full repaint: no outline or rubber band was left behind.
    void ExpectNoTrace()
    {
        m_window.Paint();
        const QImage now = m_window.Image();
        Repaint();
        EXPECT_TRUE(now == m_window.Image()) << "an outline was left on the screen";
    }
    std::vector<CODComponent*> Selection() const
    {
        const CODComponentSet& sel = m_pController->GetSelection();
        return std::vector<CODComponent*>(sel.GetData(), sel.GetData() + sel.GetCount());
    }
    void Command(UINT nId) { m_window.View()->OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr); }

    ViewportWindow m_window;
    CODViewport* m_pViewport = nullptr;
    CODController* m_pController = nullptr;
    CODRectComponent *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr;
};

TEST_F(Controller, AClickSelectsAndAShiftClickAddsOrTakesAway)
{
    Click(At(75, 70));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
    Click(At(175, 70), Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pB }));
    EXPECT_EQ(m_pController->GetLastSelected(), m_pB);
    Click(At(175, 70), Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
    Click(At(275, 170));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC }));
    Click(At(350, 250));
    EXPECT_TRUE(Selection().empty()) << "a click on nothing empties the selection";
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
}

TEST_F(Controller, APlainClickOnOneOfSeveralSelectedKeepsThemTillTheButtonComesUp)
{
    Click(At(75, 70));
    Click(At(175, 70), Qt::ShiftModifier);
    Press(At(75, 70));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pB }));
    Release(At(75, 70));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
}

TEST_F(Controller, ARubberBandSelectsWhatLiesInsideOnceAndErasesItself)
{
    Click(At(75, 70));
    Repaint();
    // With Shift the selection is extended; A lies inside the band too but stays selected once.
    Drag({ At(20, 20), At(120, 60), At(220, 120) }, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pB }));
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
    ExpectNoTrace();

    Drag({ At(230, 130), At(320, 200) });
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC })) << "a band without Shift starts afresh";
    m_pViewport->m_nRubberBandMode = 1;
    Drag({ At(40, 40), At(60, 60) }, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC, m_pA })) << "mode 1 takes what the band touches";
}

TEST_F(Controller, MovingShowsOutlinesUntilTheButtonComesUpThenMovesOnce)
{
    Click(At(75, 70));
    Click(At(175, 70), Qt::ShiftModifier);
    Repaint();
    const QImage before = m_window.Image();
    const CRect a = m_pA->GetBounds(), b = m_pB->GetBounds(), c = m_pC->GetBounds();
    Press(At(75, 70));
    MoveTo(At(85, 75));
    MoveTo(At(95, 80));
    MoveTo(At(115, 90));
    EXPECT_EQ(m_pController->GetState(), CODController::kMoving);
    EXPECT_EQ(m_pA->GetBounds(), a) << "nothing moves before the button comes up";
    m_window.Paint();
    EXPECT_FALSE(before == m_window.Image()) << "the outlines show";
    Release(At(115, 90));
    EXPECT_EQ(m_pA->GetBounds(), a + CPoint(40, 20));
    EXPECT_EQ(m_pB->GetBounds(), b + CPoint(40, 20));
    EXPECT_EQ(m_pC->GetBounds(), c);
    ExpectNoTrace();

    Command(kUndo);
    EXPECT_EQ(m_pA->GetBounds(), a);
    Command(kRedo);
    EXPECT_EQ(m_pB->GetBounds(), b + CPoint(40, 20));
}

TEST_F(Controller, ChangingTheStateInTheMiddleOfADragLeavesNothingBehind)
{
    Click(At(75, 70));
    const CRect a = m_pA->GetBounds();
    Press(At(75, 70));
    MoveTo(At(95, 80));
    ASSERT_EQ(m_pController->GetState(), CODController::kMoving);
    EXPECT_EQ(GetCapturedController(), m_pController);
    m_pController->SetState(CODController::kSelectReady);
    EXPECT_EQ(GetCapturedController(), nullptr);
    ExpectNoTrace();
    Release(At(95, 80));
    EXPECT_EQ(m_pA->GetBounds(), a) << "the abandoned drag moves nothing";

    Press(At(20, 20));
    MoveTo(At(120, 120));
    ASSERT_EQ(m_pController->GetState(), CODController::kRubberBand);
    m_pController->SetState(CODController::kSelectReady);
    ExpectNoTrace();
    Release(At(120, 120));
    EXPECT_TRUE(Selection().empty());
}

TEST_F(Controller, DraggingACornerHandleResizesThroughOutlines)
{
    Click(At(75, 70));
    Repaint();
    const QImage before = m_window.Image();
    const CRect rc = m_pA->GetBounds();
    Press(At(rc.right, rc.bottom));
    EXPECT_EQ(m_pController->GetState(), CODController::kResizePending);
    MoveTo(At(rc.right + 20, rc.bottom + 10));
    MoveTo(At(rc.right + rc.Width(), rc.bottom));
    EXPECT_EQ(m_pA->GetBounds(), rc);
    m_window.Paint();
    EXPECT_FALSE(before == m_window.Image());
    Release(At(rc.right + rc.Width(), rc.bottom));
    EXPECT_NEAR(m_pA->GetBounds().Width(), 2 * rc.Width(), 2);
    EXPECT_EQ(m_pA->GetBounds().Height(), rc.Height());
    EXPECT_EQ(m_pA->GetBounds().TopLeft(), rc.TopLeft()) << "anchored at the opposite corner";
    ExpectNoTrace();
}

TEST_F(Controller, UndoAndRedoMakeTheSelectionFollowTheCommand)
{
    CODComponentSet ab;
    ab.Add(m_pA);
    ab.Add(m_pB);
    CODCommand* pGroup = m_pController->DoGroup(&ab);
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(Selection().size(), 1u);
    CODComponent* pContainer = Selection()[0];
    EXPECT_EQ(pContainer->GetChildCount(), 2);
    Command(kUndo);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pB })) << "the former members";
    Command(kRedo);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { pContainer }));
    Command(kUndo);

    auto* pNew = new CODRectComponent;
    pNew->Create(400, 50, 450, 90);
    ASSERT_NE(m_pController->DoInsertComponent(pNew, TRUE), nullptr);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { pNew }));
    Command(kUndo);
    EXPECT_TRUE(Selection().empty()) << "an undone insert is no longer selected";

    CODComponentSet c;
    c.Add(m_pC);
    Click(At(275, 170));
    ASSERT_NE(m_pController->DoDelete(&c), nullptr);
    EXPECT_TRUE(Selection().empty());
    Command(kUndo);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC }));
    EXPECT_EQ(m_pController->DoDelete(nullptr), nullptr);
}

TEST_F(Controller, PurgingAnImageDropsTheCommandsThatConcernedOnlyItAndKeepsTheOthers)
{
    auto* pImage = new CODImageComponent;
    SECDib picture;
    picture.Create(2, 2, 24);
    ASSERT_TRUE(pImage->LoadFromImage(&picture, FALSE, 0));
    m_window.m_model.AppendChild(pImage);
    CODComponentSet image, both;
    image.Add(pImage);
    both.Add(pImage);
    both.Add(m_pA);
    const CRect a = m_pA->GetBounds();
    ASSERT_NE(m_pController->DoMove(&image, 5, 0), nullptr);
    ASSERT_NE(m_pController->DoMove(&both, 0, 7), nullptr);
    ASSERT_NE(m_pController->DoMove(&image, 3, 0), nullptr);
    m_window.m_model.Undo();

    CODComponentSet doomed;
    doomed.Add(pImage);
    doomed.Add(m_pC);
    m_pController->PurgeFromHistory(&doomed);
    EXPECT_EQ(doomed.GetCount(), 1) << "the image left the collection";
    EXPECT_EQ(doomed.GetAt(0), m_pC);
    EXPECT_EQ(m_window.m_model.GetChildCount(), 3) << "the image left the model";
    EXPECT_FALSE(m_window.m_model.CanRedo()) << "the command of the image alone is gone";
    EXPECT_NE(m_window.m_model.Undo(), nullptr);
    EXPECT_EQ(m_pA->GetBounds(), a) << "the command it shared with A stays";
    EXPECT_EQ(m_window.m_model.Undo(), nullptr);
}

TEST_F(Controller, TabStopsSelectTheNextAndPreviousInTabOrder)
{
    int nTab = 3;
    for (CODComponent* pComp : { (CODComponent*)m_pA, (CODComponent*)m_pB, (CODComponent*)m_pC }) {
        CODBoolProperty stop(OD_PROP_TABSTOP, TRUE);
        CODIntProperty index(OD_PROP_TABINDEX, nTab--);
        pComp->SetProperty(&stop);
        pComp->SetProperty(&index);
    }
    Click(At(175, 70)); // B, tab index 2
    Command(44593);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
    Command(44593);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC })) << "round to the lowest";
    Command(44594);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
}

TEST_F(Controller, ALinkDrawnThroughTheFactoryLeavesTheSelectionAlone)
{
    Click(At(75, 70));
    CArray<CPoint, CPoint> points;
    points.Add(CPoint(300, 300));
    points.Add(CPoint(400, 350));
    ASSERT_NE(m_pController->DoCreateLink(points, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
    EXPECT_EQ(m_window.m_model.GetChildCount(), 4);
}

} // namespace
