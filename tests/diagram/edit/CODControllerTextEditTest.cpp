// Editing a text in place through the controller, driven by real Qt input: a double click opens the
// edit control, typing lets the text grow, Enter or a press elsewhere records the new text as one
// undoable step, and the edit commands go to the control meanwhile.
#include "diagram/base/SmartPtr.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/ole/Clipboard.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <QEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// These ids go two ways: Command() sends them through the view as a real command, and Enabled()
// asks the controller directly whether it offers them.
constexpr UINT kUndo = 57643;
constexpr UINT kRedo = 57644;
constexpr UINT kCut = 57635;
constexpr UINT kCopy = 57634;
constexpr UINT kPaste = 57637;
constexpr UINT kDelete = 57632;
constexpr UINT kZoomTool = 44553;
constexpr UINT kSelectTool = 44525;

// Stands in for a menu item. The flag starts FALSE, so a command that no handler answers reads as
// disabled, just like one that is switched off.
struct CCommandState : CCmdUI {
    BOOL m_bEnabled = FALSE;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
};

// A text that takes double clicks for itself.
class CDoubleClickedText : public CODTextComponent {
public:
    // The nonzero result claims the double click, and the controller is then expected to open no
    // edit control.
    int OnDoubleClick() override { return 1; }
};

// Each test gets its own window, chart and controller, so undo steps and selection don't carry
// over from one test to the next.
class ControllerTextEdit : public testing::Test {
protected:
    void SetUp() override
    {
        m_pWindow = std::make_unique<ViewportWindow>();
        Model().SetDesignMode(TRUE);
        // The viewport is moved into the window here, so the pointer to it has to be fetched back
        // afterwards. A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(m_pWindow->Open(std::make_unique<CODViewport>()));
        m_pViewport = m_pWindow->Viewport();
        // Without snapping, the rectangles and distances that the tests give are not pulled to a
        // grid.
        m_pViewport->m_bSnapToGrid = FALSE;
        m_pViewport->m_bGridVisible = FALSE;
        m_pController = m_pViewport->GetODController();
        ASSERT_NE(m_pController, nullptr);
    }
    CODModel& Model() { return m_pWindow->m_model; }
    // Adds the text straight to the model, not through the controller, so it leaves no undo step
    // of its own. TEXT lets a test put in a subclass with its own double click behaviour.
    template <class TEXT = CODTextComponent> TEXT* AddText(const CRect& rc, LPCTSTR lpszText)
    {
        auto* pText = new TEXT;
        MvcViewport::DC dc(m_pViewport, TRUE);
        pText->CreateInRect(rc, &dc);
        pText->SetText(lpszText);
        Model().AppendChild(pText);
        return pText;
    }
    // Turns chart coordinates into the pixels that mouse events use. The result holds for the zoom
    // at the time of the call, so a point must be worked out anew after zooming.
    QPoint At(int x, int y) const
    {
        CPoint pt(x, y);
        m_pViewport->LPtoDPPoints(&pt, 1);
        return QPoint(pt.x, pt.y);
    }
    QPoint At(const CRect& rc) const { return At(rc.CenterPoint().x, rc.CenterPoint().y); }
    // The changed button is the left one throughout; buttons tells which are down after the event,
    // so a press passes LeftButton and a release passes NoButton.
    void Mouse(int type, QPoint at, int buttons) { SendMouse(m_pWindow->Widget(), type, at, Qt::LeftButton, buttons); }
    void Click(QPoint at)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // As the system sends it: press, release, double click, release.
    void DoubleClick(QPoint at)
    {
        // The first click is handled as an ordinary one, so it can select a component or end a
        // running edit before the double click arrives.
        Click(at);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // Needs an open edit control, since nothing is checked for null on the way. That is why tests
    // assert GetEditControl() before they type.
    QWidget* EditWidget(CODTextComponent* pText) { return pText->GetEditControl()->m_hWnd->widget.data(); }
    // Right after a double click the typing is expected to replace the old text, not to add to it;
    // the tests compare with the typed words alone.
    void Type(CODTextComponent* pText, const QString& text) { TypeText(EditWidget(pText), text); }
    // Sends the press alone: Enter closes the control, so there would be no widget left to look up
    // for a release.
    void PressEnter(CODTextComponent* pText) { SendKey(EditWidget(pText), QEvent::KeyPress, Qt::Key_Return); }
    void Command(UINT nId) { m_pWindow->View()->OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr); }
    BOOL Enabled(UINT nId)
    {
        CCommandState state;
        state.m_nID = nId;
        m_pController->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_bEnabled;
    }
    // The control's rectangle in the view's client coordinates, so that measurements don't depend
    // on where the window stands on the screen.
    CRect ControlRect(CODTextComponent* pText)
    {
        CRect rc;
        pText->GetEditControl()->GetWindowRect(&rc);
        m_pWindow->View()->ScreenToClient(&rc);
        return rc;
    }

    std::unique_ptr<ViewportWindow> m_pWindow;
    // Both pointers are borrowed from m_pWindow and are valid only as long as it lives.
    CODViewport* m_pViewport = nullptr;
    CODController* m_pController = nullptr;
};

TEST_F(ControllerTextEdit, TypingGrowsTheTextAndEnterRecordsItAsOneUndoableStep)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 150, 125), "Text");
    const CRect before = pText->GetBounds();
    DoubleClick(At(before));
    ASSERT_EQ(m_pController->GetEditedText(), pText);
    ASSERT_NE(pText->GetEditControl(), nullptr);
    m_pWindow->Paint();
    EXPECT_TRUE(pText->GetEditControl()->IsWindowVisible());

    Type(pText, "A much longer text");
    EXPECT_GT(pText->GetBounds().Width(), before.Width()) << "the box grows with the typing";
    // While the control is open, GetText() still gives the recorded text; the typed one is in
    // GetEditText().
    EXPECT_EQ(pText->GetText(), CString("Text")) << "nothing is recorded before the end";
    PressEnter(pText);
    EXPECT_EQ(pText->GetEditControl(), nullptr);
    EXPECT_EQ(m_pController->GetEditedText(), nullptr);
    EXPECT_EQ(pText->GetText(), CString("A much longer text"));
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);

    // Clears the mark that the edit left, so that the check below sees the undo itself set it
    // again.
    Model().SetModified(FALSE);
    Command(kUndo);
    EXPECT_EQ(pText->GetText(), CString("Text"));
    EXPECT_TRUE(Model().IsModified()) << "taking a text back changes the chart";
    Command(kRedo);
    EXPECT_EQ(pText->GetText(), CString("A much longer text"));
}

TEST_F(ControllerTextEdit, APressElsewhereEndsTheEditingAndKeepsTheText)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 200, 125), "Text");
    CODTextComponent* pOther = AddText(CRect(100, 200, 200, 225), "Other");
    struct Case {
        const char* name;
        // Also the expected outcome: the press that ends the edit must select pOther in the second
        // case and leave it unselected in the first.
        CODTextComponent* pPressed; // null: nothing
        QPoint at;
    } cases[] = {
        { "a press on nothing", nullptr, At(300, 50) },
        { "a press on another component", pOther, At(pOther->GetBounds()) },
    };
    // The cases build on each other: the second edit starts from the text that the first one
    // recorded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bounds are read again in each round because typing may have made the text wider.
        DoubleClick(At(pText->GetBounds()));
        ASSERT_EQ(m_pController->GetEditedText(), pText);
        Type(pText, c.name);
        Click(c.at);
        EXPECT_EQ(m_pController->GetEditedText(), nullptr);
        EXPECT_EQ(pText->GetEditControl(), nullptr);
        EXPECT_EQ(pText->GetText(), CString(c.name));
        EXPECT_EQ(m_pController->IsSelected(pOther), c.pPressed == pOther);
    }
    // One undo takes back the second edit only, so the text returns to "a press on nothing" and
    // not to "Text".
    Command(kUndo);
    EXPECT_EQ(pText->GetText(), CString(cases[0].name));
}

TEST_F(ControllerTextEdit, LeavingATextAsItWasRecordsNothing)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 200, 125), "Same");
    Model().SetModified(FALSE);
    DoubleClick(At(pText->GetBounds()));
    ASSERT_NE(pText->GetEditControl(), nullptr);
    // Keys are really typed here, so what counts is that the final text equals the old one, not
    // that the control was left untouched.
    Type(pText, "Same");
    PressEnter(pText);
    EXPECT_FALSE(Model().CanUndo());
    EXPECT_FALSE(Model().IsModified());
}

// A symbol without labels gets a label "Text" to type in. Esc takes it away again: the chart is as it
// was, unmodified, with no step to undo. Enter makes the label with the text typed, as one step that
// undo takes away whole.
TEST_F(ControllerTextEdit, ASymbolWithoutLabelsGetsATextLabelThatEscOrOneUndoTakesAway)
{
    CODSymbolComponent* pSymbol = MakeBox(CRect(100, 100, 220, 180));
    Model().AppendChild(pSymbol);
    Model().SetModified(FALSE);
    const int nChildren = Model().GetChildCount();
    DoubleClick(At(pSymbol->GetBounds()));
    ASSERT_EQ(pSymbol->GetLabelCount(), 1);
    // Holds a reference of its own, because Esc takes the label out of the chart and the checks
    // after it still ask the label.
    SmartPtr<CODLabelComponent> pGivenUp(pSymbol->GetLabelAt(0));
    EXPECT_EQ(m_pController->GetEditedText(), pGivenUp);
    EXPECT_EQ(pGivenUp->GetText(), CString("Text"));
    EXPECT_EQ(Model().GetChildCount(), nChildren + 1) << "the label is in the chart";
    ASSERT_NE(pGivenUp->GetEditControl(), nullptr);
    Type(pGivenUp, "Given up");
    SendKey(EditWidget(pGivenUp), QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(pGivenUp->GetEditControl(), nullptr);
    EXPECT_EQ(pSymbol->GetLabelCount(), 0);
    EXPECT_EQ(Model().GetChildCount(), nChildren);
    EXPECT_FALSE(Model().CanUndo());
    EXPECT_FALSE(Model().IsModified());

    DoubleClick(At(pSymbol->GetBounds()));
    ASSERT_EQ(pSymbol->GetLabelCount(), 1);
    CODLabelComponent* pLabel = pSymbol->GetLabelAt(0);
    Type(pLabel, "Named");
    PressEnter(pLabel);
    EXPECT_EQ(pLabel->GetText(), CString("Named"));
    EXPECT_EQ(Model().GetChildCount(), nChildren + 1);

    // A second double click edits the label the symbol has now.
    DoubleClick(At(pSymbol->GetBounds().left + 5, pSymbol->GetBounds().top + 5));
    EXPECT_EQ(m_pController->GetEditedText(), pLabel);
    EXPECT_EQ(pSymbol->GetLabelCount(), 1);
    // Ends the second edit with the text unchanged, which adds no step; otherwise the single undo
    // below would take back that edit and leave the label.
    PressEnter(pLabel);

    Command(kUndo);
    EXPECT_EQ(pSymbol->GetLabelCount(), 0);
    EXPECT_EQ(Model().GetChildCount(), nChildren);
    // Nothing is left to undo, which shows that making the label and naming it were one step.
    EXPECT_FALSE(Model().CanUndo());
    Command(kRedo);
    ASSERT_EQ(pSymbol->GetLabelCount(), 1);
    // The label is fetched from the symbol again, so the check doesn't rely on redo bringing back
    // the same object.
    EXPECT_EQ(pSymbol->GetLabelAt(0)->GetText(), CString("Named"));
}

TEST_F(ControllerTextEdit, NothingOpensWhereEditingIsNotAllowed)
{
    CODEditProperties readOnly(OD_PROP_EDIT);
    readOnly.SetEditReadOnly(TRUE);
    struct Case {
        const char* name;
        // A function and not a finished component, because each component must be made after the
        // loop has reset the chart.
        std::function<CODComponent*()> make;
    } cases[] = {
        { "a read-only text",
            [&] {
                CODTextComponent* p = AddText(CRect(100, 100, 200, 125), "Text");
                p->SetProperty(&readOnly);
                return p;
            } },
        { "a text in a read-only chart",
            [&] {
                Model().SetProperty(&readOnly);
                return AddText(CRect(100, 100, 200, 125), "Text");
            } },
        { "a symbol in a read-only chart",
            [&] {
                Model().SetProperty(&readOnly);
                CODSymbolComponent* p = MakeBox(CRect(100, 100, 200, 125));
                Model().AppendChild(p);
                return p;
            } },
        { "a text that takes the double click itself",
            [&] { return AddText<CDoubleClickedText>(CRect(100, 100, 200, 125), "Text"); } },
        { "a text outside design mode",
            [&] {
                Model().SetDesignMode(FALSE);
                return AddText(CRect(100, 100, 200, 125), "Text");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().ResetModel();
        // Cases change the chart itself, such as its design mode, so this is set again before each
        // one and their order doesn't matter.
        Model().SetDesignMode(TRUE);
        CODComponent* pComp = c.make();
        // Counted after make(), so a label wrongly added to the symbol would show up as one child
        // more.
        const int nChildren = Model().GetChildCount();
        DoubleClick(At(pComp->GetBounds()));
        EXPECT_EQ(m_pController->GetEditedText(), nullptr);
        EXPECT_FALSE(Model().CanUndo());
        EXPECT_EQ(Model().GetChildCount(), nChildren);
        // The symbol has no edit control to ask; for it the child count above is the check.
        if (auto* pText = dynamic_cast<CODTextComponent*>(pComp)) {
            EXPECT_EQ(pText->GetEditControl(), nullptr);
        }
    }
}

TEST_F(ControllerTextEdit, TheEditCommandsGoToTheControlWhileATextIsEdited)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 200, 125), "Text");
    CODTextComponent* pMoved = AddText(CRect(100, 200, 200, 225), "Moved");
    CODComponentSet moved;
    moved.Add(pMoved);
    // Puts a step on the chart's own undo list, so that an undo going to the wrong place would
    // visibly move pMoved back by 10.
    ASSERT_NE(m_pController->DoMove(&moved, 10, 0), nullptr);
    const CRect rcMoved = pMoved->GetBounds();
    EXPECT_FALSE(Enabled(kCopy)) << "no clipboard commands of the diagram here";

    DoubleClick(At(pText->GetBounds()));
    ASSERT_NE(pText->GetEditControl(), nullptr);
    Type(pText, "Typed");
    ASSERT_TRUE(Enabled(kUndo));
    Command(kUndo);
    // Only asks that the typing changed, since how much one undo takes back is up to the control.
    EXPECT_NE(pText->GetEditText(), CString("Typed")) << "the typing was taken back";
    EXPECT_EQ(pMoved->GetBounds(), rcMoved) << "not the move";
    ASSERT_EQ(m_pController->GetEditedText(), pText);

    pText->GetEditControl()->SetWindowText("Hello");
    // Selects the whole text; cut, copy and delete need a selection to work on.
    pText->GetEditControl()->SetSel(0, -1);
    for (UINT nId : { kCut, kCopy, kDelete })
        EXPECT_TRUE(Enabled(nId)) << nId;
    Command(kCopy);
    EXPECT_TRUE(Enabled(kPaste)) << "text on the clipboard";
    // Deleting must leave the clipboard alone, so the paste that follows can bring "Hello" back.
    Command(kDelete);
    EXPECT_EQ(pText->GetEditText(), CString(""));
    Command(kPaste);
    EXPECT_EQ(pText->GetEditText(), CString("Hello"));
    // The paste leaves no selection, so the text is selected again for the cut.
    pText->GetEditControl()->SetSel(0, -1);
    Command(kCut);
    EXPECT_EQ(pText->GetEditText(), CString(""));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE hText = GetClipboardData(CF_TEXT);
    // A missing handle compares as an empty string, so the test fails instead of reading through
    // null. The memory still belongs to the clipboard and is not freed here.
    EXPECT_STREQ(hText ? static_cast<const char*>(GlobalLock(hText)) : "", "Hello");
    CloseClipboard();
}

TEST_F(ControllerTextEdit, NudgingWhileATextIsEditedMovesTheCaretNotTheText)
{
    constexpr UINT kNudgeLeft = 44541;
    CODTextComponent* pText = AddText(CRect(100, 100, 200, 125), "Text");
    DoubleClick(At(pText->GetBounds()));
    ASSERT_NE(pText->GetEditControl(), nullptr);
    pText->GetEditControl()->SetWindowText("Hello");
    // The caret starts behind the "o" at 5. Two nudges take it to 3, so the "X" lands between
    // "Hel" and "lo".
    pText->GetEditControl()->SetSel(5, 5);
    const CRect rc = pText->GetBounds();
    EXPECT_TRUE(Enabled(kNudgeLeft));
    Command(kNudgeLeft);
    Command(kNudgeLeft);
    Type(pText, "X");
    EXPECT_EQ(pText->GetEditText(), CString("HelXlo"));
    EXPECT_EQ(pText->GetBounds(), rc);
}

TEST_F(ControllerTextEdit, TheControlFollowsAZoom)
{
    CODTextComponent* pText = AddText(CRect(60, 60, 160, 85), "Zoomed");
    DoubleClick(At(pText->GetBounds()));
    ASSERT_NE(pText->GetEditControl(), nullptr);
    m_pWindow->Paint();
    const CRect before = ControlRect(pText);
    const int fontBefore = EditWidget(pText)->font().pixelSize();
    // Qt gives -1 when a font was sized in points, and the ratio below would then mean nothing.
    ASSERT_GT(fontBefore, 0);

    Command(kZoomTool);
    // With the zoom tool active, a click enlarges the view; unlike a press with the select tool,
    // it must not end the edit.
    Click(At(60, 60));
    ASSERT_GT(m_pViewport->GetMagnification().cx, 100);
    // Magnification is in percent: at 200 the ratio is 2.0, and the control should be twice as
    // wide, give or take 3 pixels for rounding.
    const double ratio = m_pViewport->GetMagnification().cx / 100.0;
    ASSERT_EQ(m_pController->GetEditedText(), pText) << "zooming keeps the editing";
    m_pWindow->Paint();
    const CRect after = ControlRect(pText);
    EXPECT_NEAR(after.Width(), before.Width() * ratio, 3);
    EXPECT_NEAR(EditWidget(pText)->font().pixelSize(), fontBefore * ratio, fontBefore * 0.15);
    Command(kSelectTool);
}

TEST_F(ControllerTextEdit, TheControlShowsTheTextsFill)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 200, 125), "Filled");
    CODFillProperties fill;
    fill.SetColor(RGB(200, 220, 40));
    pText->SetProperty(&fill);
    DoubleClick(At(pText->GetBounds()));
    ASSERT_NE(pText->GetEditControl(), nullptr);
    m_pWindow->Paint();
    // Makes the widget draw itself at once, so the palette is read after a drawing pass.
    EditWidget(pText)->grab();
    EXPECT_EQ(EditWidget(pText)->palette().color(QPalette::Base), QColor(200, 220, 40));
}

// Does without the fixture, because the window has to be destroyed in the middle of the test.
TEST(ControllerTextEditLifetime, ClosingTheWindowWhileEditingLeavesTheTextWhole)
{
    // Declared outside the block so that the text outlives the window and its model and can still
    // be examined.
    SmartPtr<CODTextComponent> pText;
    {
        ViewportWindow window;
        window.m_model.SetDesignMode(TRUE);
        ASSERT_TRUE(window.Open(std::make_unique<CODViewport>()));
        pText = new CODTextComponent;
        pText->CreateInRect(CRect(100, 100, 200, 125), nullptr);
        pText->SetText("Kept");
        window.m_model.AppendChild(pText);
        // Opens the edit without mouse input; the point lies in the middle of the text's box.
        ASSERT_TRUE(window.Viewport()->GetODController()->BeginTextEdit(0, CPoint(150, 112)));
        ASSERT_NE(pText->GetEditControl(), nullptr);
    }
    // The control must go with the window, and the text must neither keep a pointer to it nor lose
    // its content.
    EXPECT_EQ(pText->GetEditControl(), nullptr);
    EXPECT_EQ(pText->GetText(), CString("Kept"));
}

} // namespace
