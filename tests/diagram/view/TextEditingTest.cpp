// Editing a text in place: the controller begins, the user types into the edit control over the text,
// Enter ends it with the new text. Wrapped text comes back as typed, a turned text is edited upright
// and stored with its true rotation, and only the window's drawing places the control.
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODLineBreakSet.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/CRecordingDC.h"

#include <QEvent>
#include <QWidget>
#include <cstddef>
#include <gtest/gtest.h>

namespace {

// The least of the editing controller: it begins editing a text and, when the control says Enter,
// takes the text and ends the editing.
class CEditingController : public CODController {
    DECLARE_MESSAGE_MAP()

public:
    // Null while nothing is being edited. Set only when BeginEdit succeeds.
    CODTextComponent* m_pEdited = nullptr;
    int m_nChanges = 0;

    // Needs a CODViewport as the controller's visual. When the text refuses to be edited, it
    // answers FALSE and the controller stays as it was.
    BOOL Begin(CODTextComponent* pText)
    {
        auto* pViewport = dynamic_cast<CODViewport*>(GetVisual());
        if (!pText->BeginEdit(pViewport))
            return FALSE;
        m_pEdited = pText;
        CODComponentSet comps;
        comps.Add(pText);
        // BeginEdit leaves the control hidden, and it is the drawing that places and shows it, so
        // the text has to be drawn again.
        pViewport->InvalidateComponents(&comps);
        return TRUE;
    }

protected:
    // The order matters: the typed text lives in the edit control, which the component no longer
    // has after EndEdit, so it is read first and stored last.
    void OnEndEdit(NMHDR*, LRESULT*)
    {
        CString strText = m_pEdited->GetEditText();
        m_pEdited->EndEdit();
        m_pEdited->SetText(strText);
        m_pEdited = nullptr;
    }
    void OnEditChange() { ++m_nChanges; }
};

// Both entries are keyed by the id of the edit control, so messages from other controls do not
// reach these handlers.
BEGIN_MESSAGE_MAP(CEditingController, CODController)
    ON_NOTIFY(CODTextCompEdit::kNotifyEndEdit, CODTextCompEdit::kControlId, OnEndEdit)
    ON_EN_CHANGE(CODTextCompEdit::kControlId, OnEditChange)
END_MESSAGE_MAP()

class CEditingViewport : public CODViewport {
    BOOL CreateController() override
    {
        // TRUE hands the controller over to the viewport, which deletes it. SetUp relies on this
        // type when it casts the controller.
        SetController(new CEditingController, TRUE);
        return TRUE;
    }
};

class TextEditing : public testing::Test {
protected:
    // The viewport and its controller are only borrowed here. They are fetched after Open, because
    // the window then has its viewport and the viewport its controller.
    void SetUp() override
    {
        ASSERT_TRUE(m_window.Open(std::make_unique<CEditingViewport>()));
        m_pViewport = m_window.Viewport();
        m_pController = static_cast<CEditingController*>(m_pViewport->GetController());
    }
    // Measures with a DC of the viewport, so the window must be open already. A wrapped text gets
    // both properties: multiline lets it hold line breaks, word break folds it at the width of its
    // rectangle.
    CODTextComponent* AddText(const CRect& rc, LPCTSTR lpszText, bool bWrapped = false)
    {
        auto* pText = new CODTextComponent;
        MvcViewport::DC dc(m_pViewport, TRUE);
        pText->CreateInRect(rc, &dc);
        pText->SetText(lpszText);
        if (bWrapped) {
            CODBoolProperty multiline(OD_PROP_MULTILINE, TRUE), wordbreak(OD_PROP_WORDBREAK, TRUE);
            pText->SetProperty(&multiline);
            pText->SetProperty(&wordbreak);
        }
        m_window.m_model.AppendChild(pText);
        return pText;
    }
    // Only for a text being edited, since there is no edit control before BeginEdit or after
    // EndEdit.
    QWidget* EditWidget(CODTextComponent* pText) { return pText->GetEditControl()->m_hWnd->widget.data(); }

    ViewportWindow m_window;
    CODViewport* m_pViewport = nullptr;
    CEditingController* m_pController = nullptr;
};

TEST_F(TextEditing, TypingReplacesTheTextAndEnterEndsTheEditingWithIt)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 220, 130), "Text");
    ASSERT_TRUE(m_pController->Begin(pText));
    CODTextCompEdit* pEdit = pText->GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_FALSE(pEdit->IsWindowVisible()) << "made hidden";
    m_window.Paint();
    EXPECT_TRUE(pEdit->IsWindowVisible()) << "shown by the drawing";
    CRect rc;
    pEdit->GetWindowRect(&rc);
    // The window rectangle is in screen coordinates. In client coordinates it can be compared with
    // the text's 100 to 220, as the view is neither scrolled nor zoomed.
    m_window.View()->ScreenToClient(&rc);
    EXPECT_GE(rc.left, 100);
    EXPECT_LE(rc.right, 220);
    EXPECT_EQ(CWnd::GetFocus(), pEdit);

    // The old text is not deleted first: typing gives "Hello" and not "TextHello", because the
    // first key replaces what was there.
    TypeText(EditWidget(pText), "Hello");
    EXPECT_EQ(pText->GetEditText(), CString("Hello"));
    EXPECT_GT(m_pController->m_nChanges, 0);
    // Enter travels as the control's notification to OnEndEdit, which ends the editing. From here
    // on the text is asked for its control again instead of using pEdit.
    SendKey(EditWidget(pText), QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(pText->GetEditControl(), nullptr);
    EXPECT_EQ(pText->GetText(), CString("Hello"));
    EXPECT_EQ(m_pController->m_pEdited, nullptr);
}

TEST_F(TextEditing, EnterBreaksTheLineOfAMultilineText)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 300, 200), "One", true);
    ASSERT_TRUE(m_pController->Begin(pText));
    m_window.Paint();
    QWidget* pWidget = EditWidget(pText);
    TypeText(pWidget, "One");
    // In a multiline text Enter is a character and sends no end of editing. It comes back as a
    // carriage return and a line feed. The first "One" was typed over the old one and so appears
    // once.
    SendKey(pWidget, QEvent::KeyPress, Qt::Key_Return);
    TypeText(pWidget, "Two");
    ASSERT_NE(pText->GetEditControl(), nullptr) << "still editing";
    EXPECT_EQ(pText->GetEditText(), CString("One\r\nTwo"));
}

// The box is only 60 units wide, so the control folds the sentence into several lines. Those folds
// are display only and must not come back as line breaks in the text.
TEST_F(TextEditing, AWrappedTextComesBackAsTypedWithoutEmptyLines)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 160, 260), "", true);
    ASSERT_TRUE(m_pController->Begin(pText));
    m_window.Paint();
    QString typed = "the quick brown fox jumps over the lazy dog";
    TypeText(EditWidget(pText), typed);
    EXPECT_EQ(pText->GetEditText(), CString(typed.toUtf8().constData()));
    // Stores the typed text in the component while the control still exists; EndEdit then only
    // takes the control away.
    pText->UpdateFromEdit();
    pText->EndEdit();

    MvcViewport::DC dc(m_pViewport, TRUE);
    CODLineBreakSet lines;
    int nLines = pText->BreakLines(&dc, lines);
    EXPECT_GT(nLines, 2) << "the text wraps";
    // A line break stored by mistake beside a fold could leave a line without characters, which
    // this would find.
    for (int i = 0; i < nLines; ++i)
        EXPECT_GT(lines.GetLength(i), 0) << "line " << i;
}

TEST_F(TextEditing, ATurnedTextIsEditedUprightAndTurnedBackAfterwards)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 220, 130), "Turned");
    float cx, cy;
    pText->GetBoundsHandleF(8, &cx, &cy);
    // Angles are in tenths of a degree, so 450 is 45 degrees. The angle reads 0 while the text is
    // edited, and EndEdit brings back 450.
    pText->Rotate(450, cx, cy, 1, 1);
    ASSERT_EQ(pText->GetAngle(), 450);
    ASSERT_TRUE(m_pController->Begin(pText));
    EXPECT_EQ(pText->GetAngle(), 0);
    pText->EndEdit();
    EXPECT_EQ(pText->GetAngle(), 450);
}

// Stores the model and reads it into a new one; answers the angle of the first text found in it.
int AngleAfterRoundTrip(CODModel& model)
{
    CMemFile file;
    {
        // The archive buffers what it writes and flushes it when destroyed, so the block must end
        // before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        model.Serialize(ar);
    }
    file.SeekToBegin();
    CODModel loaded;
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    // Looks at the component itself before its children, in depth, so a text inside a box is found
    // too. It is a std::function because the lambda calls itself.
    std::function<CODTextComponent*(CODComponent*)> find = [&](CODComponent* pComp) -> CODTextComponent* {
        if (auto* pText = dynamic_cast<CODTextComponent*>(pComp))
            return pText;
        for (int i = 0; i < pComp->GetChildCount(); ++i)
            if (CODTextComponent* pText = find(pComp->GetChild(i)))
                return pText;
        return nullptr;
    };
    CODTextComponent* pText = find(&loaded);
    // -1 stands for no text found and cannot be taken for the angle of 450 the callers expect.
    return pText ? pText->GetAngle() : -1;
}

// While a text is edited its live angle is 0, yet the file must hold 450, and storing must leave
// the upright state on the screen alone. When the text sits in a turned box, the box is what was
// turned, so its bounds are checked as well.
TEST_F(TextEditing, SavingWhileEditingKeepsTheTrueRotation)
{
    struct Case {
        const char* name;
        bool bInParent;
    } cases[] = { { "a text on its own", false }, { "a text in a turned box", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the model, so that the search after loading meets the text of this case and not
        // the one before.
        m_window.m_model.ResetModel();
        CODTextComponent* pText = nullptr;
        CODComponent* pTurned = nullptr;
        if (c.bInParent) {
            auto* pBox = new CODRectComponent;
            pBox->Create(100, 100, 300, 200);
            pText = new CODTextComponent;
            pText->CreateInRect(CRect(120, 120, 280, 180), nullptr);
            pText->SetText("Boxed");
            pBox->AppendChild(pText);
            m_window.m_model.AppendChild(pBox);
            pTurned = pBox;
        } else {
            pText = AddText(CRect(100, 100, 220, 130), "Free");
            pTurned = pText;
        }
        float cx, cy;
        pTurned->GetBoundsHandleF(8, &cx, &cy);
        pTurned->Rotate(450, cx, cy, 1, 1);
        ASSERT_EQ(pText->GetAngle(), 450);
        ASSERT_TRUE(m_pController->Begin(pText));
        // Taken after the editing has begun, since these are the bounds that storing has to put
        // back.
        CRect rcEditing = pTurned->GetBounds();

        EXPECT_EQ(AngleAfterRoundTrip(m_window.m_model), 450);
        EXPECT_EQ(pText->GetAngle(), 0) << "still upright for editing";
        EXPECT_EQ(pTurned->GetBounds(), rcEditing);
        pText->EndEdit();
        // Stored once more after EndEdit, to show that the angle is neither lost nor applied
        // twice.
        EXPECT_EQ(AngleAfterRoundTrip(m_window.m_model), 450);
    }
}

// A recording DC that says it prints.
class CPrintingRecordingDC : public CRecordingDC {
public:
    CPrintingRecordingDC() { m_bPrinting = TRUE; }
};

// The typed word has not been stored by Enter yet, but the printout must show it. Drawing to the
// window places the control, while drawing to a printer must not move or hide it, so its rectangle
// is compared before and after.
TEST_F(TextEditing, PrintingWhileEditingPrintsTheEditedTextAndLeavesTheControlWhereItIs)
{
    CODTextComponent* pText = AddText(CRect(100, 100, 220, 130), "Text");
    ASSERT_TRUE(m_pController->Begin(pText));
    m_window.Paint();
    TypeText(EditWidget(pText), "Printed");
    CRect before;
    pText->GetEditControl()->GetWindowRect(&before);

    CPrintingRecordingDC printer;
    m_pViewport->SetupDC(&printer, FALSE);
    m_pViewport->DrawRect(&printer, CRect(0, 0, 1000, 800));
    CRect after;
    pText->GetEditControl()->GetWindowRect(&after);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(pText->GetEditControl()->IsWindowVisible());
    // The text of all calls is joined, so the word may be drawn in pieces but must appear exactly
    // once, and the old "Text" not at all.
    QString printed;
    for (const RecordedCall& call : printer.Calls())
        printed += call.text;
    EXPECT_EQ(printed, "Printed");
}

TEST_F(TextEditing, TheControlTakesTheTextsMarginsAndNeverANegativeOne)
{
    // A single centred line has no margins; a narrow left-aligned one would need less than none.
    CODTextComponent* pCentred = AddText(CRect(100, 100, 300, 130), "Centred");
    ASSERT_TRUE(m_pController->Begin(pCentred));
    m_window.Paint();
    EXPECT_EQ(pCentred->GetEditControl()->GetMargins(), 0u);
    pCentred->EndEdit();

    CODTextComponent* pNarrow = AddText(CRect(100, 200, 130, 230), "Far too long for its box", true);
    CODIntProperty left(OD_PROP_HORZ_ALIGN, 0);
    pNarrow->SetProperty(&left);
    ASSERT_TRUE(m_pController->Begin(pNarrow));
    m_window.Paint();
    // The two margins are packed as 16-bit words, left in the low one and right in the high one. A
    // negative margin would wrap there, -5 to 65531, so a bound of 100 is enough to catch it.
    DWORD margins = pNarrow->GetEditControl()->GetMargins();
    EXPECT_LT(LOWORD(margins), 100);
    EXPECT_LT(HIWORD(margins), 100);
}

// The box made 200 by 100 at (100, 100) with a text inside, put in the model and turned by 30 degrees;
// the text is returned.
CODTextComponent* AddTurnedBoxWithText(CODModel& model, CODRectComponent* pBox)
{
    pBox->Create(100, 100, 300, 200);
    auto* pText = new CODTextComponent;
    pText->CreateInRect(CRect(120, 120, 280, 180), nullptr);
    // The text goes into the box before the turn, so that the turn carries it along. The caller
    // makes the box, which lets a test pass in a class of its own.
    pBox->AppendChild(pText);
    model.AppendChild(pBox);
    float cx, cy;
    pBox->GetBoundsHandleF(8, &cx, &cy);
    pBox->Rotate(300, cx, cy, 1, 1);
    return pText;
}

TEST(TextEditingLifetime, AnEditedTextGoingWithItsTurnedParentTakesItsControlAlong)
{
    HWND hEdit = nullptr;
    {
        ViewportWindow window;
        ASSERT_TRUE(window.Open(std::make_unique<CEditingViewport>()));
        auto* pBox = new CODRectComponent;
        CODTextComponent* pText = AddTurnedBoxWithText(window.m_model, pBox);
        ASSERT_TRUE(pText->BeginEdit(window.Viewport()));
        hEdit = pText->GetEditControl()->m_hWnd;
        // Destroys the box and the text in it without any EndEdit, so neither pointer may be used
        // afterwards. The window handle was copied before for that reason.
        window.m_model.RemoveChildComponent(pBox);
        // Checked while the window is still open, because closing it would destroy its child
        // windows anyway and prove nothing.
        EXPECT_FALSE(::IsWindow(hEdit));
    }
}

} // namespace

// A box made at one and the same address whenever that place is free, as an allocator may hand out
// the place of a destroyed component to the next one.
class CReusedBox : public CODRectComponent {
    // Makes the class storable by name, so that loading the model can create a box of this class
    // again.
    DECLARE_SERIAL(CReusedBox)

public:
    // Only one box at a time gets the fixed place. A second one, such as the one made while
    // loading with the first still alive, or a class too large for the place, comes from the heap.
    static void* operator new(size_t nSize)
    {
        if (s_bTaken || nSize > sizeof(s_place))
            return ::operator new(nSize);
        s_bTaken = true;
        return s_place;
    }
    // Decides by address, as boxes come from both sources: the fixed place is only marked free,
    // and anything else goes back to the heap.
    static void operator delete(void* p)
    {
        if (p == s_place)
            s_bTaken = false;
        else
            ::operator delete(p);
    }

private:
    // Raw bytes alone promise no alignment, so the strictest one is asked for to let a component
    // be built in them.
    alignas(std::max_align_t) static inline unsigned char s_place[4096];
    static inline bool s_bTaken = false;
};
IMPLEMENT_SERIAL(CReusedBox, CODRectComponent, 1)

// The turn kept for a box whose text is edited ends with the box: a box made later where it lay is
// stored as it stands, not turned back by the other's angle.
TEST(TextEditingLifetime, ABoxMadeWhereAnEditedTurnedOneLayIsStoredAsItStands)
{
    // Loading looks the class up by its stored name, so it has to be registered first.
    AfxRegisterClass(RUNTIME_CLASS(CReusedBox));
    ViewportWindow window;
    ASSERT_TRUE(window.Open(std::make_unique<CEditingViewport>()));
    auto* pGone = new CReusedBox;
    CODTextComponent* pText = AddTurnedBoxWithText(window.m_model, pGone);
    ASSERT_TRUE(pText->BeginEdit(window.Viewport()));
    // Kept apart as a plain address, because the box itself is gone when it is compared.
    const void* pPlace = pGone;
    // The editing is still on at this point, so the angle of 300 kept for this box has to end with
    // the box's destruction, as no EndEdit comes.
    window.m_model.RemoveChildComponent(pGone);

    auto* pBox = new CReusedBox;
    // Without the same address the rest would pass without testing anything, so the test stops
    // here.
    ASSERT_EQ(static_cast<const void*>(pBox), pPlace);
    // Never turned, so it must be loaded with the same bounds. An angle left from the earlier box
    // would turn it while it is stored and change them.
    pBox->Create(400, 100, 600, 150);
    window.m_model.AppendChild(pBox);
    const CRect rcBox = pBox->GetBounds();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        window.m_model.Serialize(ar);
    }
    file.SeekToBegin();
    CODModel loaded;
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    ASSERT_EQ(loaded.GetChildCount(), 1);
    EXPECT_EQ(loaded.GetChild(0)->GetBounds(), rcBox);
}
