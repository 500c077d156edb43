// The colour well shows its colour, lets the user pick another in the colour dialog and tells its
// parent of a new colour with window message 0x465 (control id, colour); DDX_ColorWell exchanges it.
// The file-name edit's browse button puts the chosen file into the edit.
#include "platform/ui/controls/CFileBrowseEdit.h"
#include "platform/ui/controls/SECWellButton.h"
#include "platform/ui/dialogs/CColorDialog.h"
#include "tests/platform/ui/controls/ControlTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace {

// The colour well tests subclass a plain owner-drawn button and click it while a ModalScript
// answers the colour dialog, then look at the well's colour, the messages its parent kept and the
// painted pixels. The browse edit tests attach to a plain edit window in the same way, first with
// an override that supplies the path, then with the real Qt file dialog. The script or timer has
// to be ready before the click, because the click does not return until the dialog has closed.
constexpr UINT kWellId = 1027;

class CWellParent : public CControlParent {
public:
    std::vector<Message> m_colours;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 0x465)
            m_colours.push_back({ message, wParam, lParam });
        // The message is only noted here; the base class still gets it and records the commands.
        return CControlParent::WindowProc(message, wParam, lParam);
    }
};

class ColorWell : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel());
        // For a child window the menu argument carries the control id, by which SubclassDlgItem
        // finds it. The window must therefore exist first.
        ASSERT_TRUE(::CreateWindowEx(0, "BUTTON", "Fill Color ...", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, 80, 26,
            m_parent, reinterpret_cast<HMENU>(UINT_PTR(kWellId)), nullptr, nullptr));
        ASSERT_TRUE(m_well.SubclassDlgItem(kWellId, &m_parent));
        // Blue is the starting colour the tests count on. Setting it by code sends the parent
        // nothing, as the empty list in the cancel test shows.
        m_well.SetColor(RGB(0, 0, 255));
    }
    // Answers the colour dialog with a colour, or cancels it (nullopt).
    std::unique_ptr<ModalScript> PickColour(std::optional<COLORREF> colour)
    {
        // The colour is captured by value, since the parameter is gone when the dialog opens.
        // Through this the script writes to the fixture, so it must not outlive it.
        return std::make_unique<ModalScript>([this, colour](CWnd& wnd) {
            // A cast to a reference throws if some other window opens, so a wrong dialog cannot
            // pass unnoticed.
            auto& dialog = dynamic_cast<CColorDialog&>(wnd);
            // Read before the answer overwrites it in the same field.
            m_offered = dialog.m_cc.rgbResult;
            // Without a colour the dialog is not ended here, and a dialog left unanswered counts
            // as cancelled.
            if (colour) {
                dialog.m_cc.rgbResult = *colour;
                dialog.EndDialog(IDOK);
            }
        });
    }
    QColor ShownAtCentre() const
    {
        QImage shown = WidgetOf(m_well)->grab().toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }
    CWellParent m_parent;
    SECWellButton m_well;
    COLORREF m_offered = 0;
};

TEST_F(ColorWell, PickedColourIsShownAndSentToTheParent)
{
    EXPECT_EQ(ShownAtCentre(), QColor(0, 0, 255));
    // The script is held in a variable because a discarded result would be destroyed before the
    // click.
    auto script = PickColour(RGB(10, 200, 30));
    m_well.SendMessage(BM_CLICK);
    EXPECT_EQ(m_offered, RGB(0, 0, 255)); // the dialog starts from the well's colour
    EXPECT_EQ(m_well.GetColor(), RGB(10, 200, 30));
    EXPECT_EQ(m_parent.m_colours, (std::vector<Message> { { 0x465, kWellId, LPARAM(RGB(10, 200, 30)) } }));
    EXPECT_EQ(ShownAtCentre(), QColor(10, 200, 30));
}

TEST_F(ColorWell, CancelOrTheSameColourChangesNothing)
{
    struct Row {
        const char* name;
        std::optional<COLORREF> answer;
    };
    // The second row does end with IDOK, so it shows that the well compares colours and does not
    // report every accepted dialog.
    for (const Row& row : { Row { "cancelled", std::nullopt }, Row { "same colour", RGB(0, 0, 255) } }) {
        SCOPED_TRACE(row.name);
        auto script = PickColour(row.answer);
        m_well.SendMessage(BM_CLICK);
        EXPECT_EQ(m_well.GetColor(), RGB(0, 0, 255));
        EXPECT_TRUE(m_parent.m_colours.empty());
    }
}

TEST_F(ColorWell, DataExchangeMovesTheColour)
{
    COLORREF colour = RGB(1, 2, 3);
    // FALSE moves the variable into the control and TRUE, below, the control into the variable.
    // The well gets a new colour in between, so the second exchange has something to bring back.
    CDataExchange load(&m_parent, FALSE);
    DDX_ColorWell(&load, kWellId, colour);
    EXPECT_EQ(m_well.GetColor(), RGB(1, 2, 3));
    m_well.SetColor(RGB(4, 5, 6));
    CDataExchange save(&m_parent, TRUE);
    DDX_ColorWell(&save, kWellId, colour);
    EXPECT_EQ(colour, RGB(4, 5, 6));
}

class CChoosingEdit : public CFileBrowseEdit {
public:
    CString m_answer;

protected:
    BOOL PromptFileName(CString& path) override
    {
        path = m_answer;
        // An empty answer stands for a cancelled dialog.
        return !m_answer.IsEmpty();
    }
};

TEST(FileBrowseEdit, BrowseButtonTakesTheEditsRightEndAndFillsIt)
{
    CControlParent parent;
    ASSERT_TRUE(parent.CreateTopLevel());
    ASSERT_TRUE(::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 200, 22, parent,
        reinterpret_cast<HMENU>(UINT_PTR(1017)), nullptr, nullptr));
    CChoosingEdit edit;
    ASSERT_TRUE(edit.Initialize(1017, &parent));
    CWnd* button = edit.GetBrowseButton();
    ASSERT_NE(button, nullptr);
    CRect e, b;
    edit.GetWindowRect(&e);
    button->GetWindowRect(&b);
    // Window rectangles are in screen coordinates; the parent's client coordinates make them
    // comparable with the position given at creation.
    parent.ScreenToClient(&e);
    parent.ScreenToClient(&b);
    EXPECT_EQ(e.left, 20);
    // The edit was made at x = 20 with a width of 200, so its right end was 220. The button now
    // ends there and the edit stops where the button begins, leaving the total width unchanged.
    EXPECT_EQ(b.right, 220);
    EXPECT_EQ(e.right, b.left);
    EXPECT_EQ(b.top, e.top);
    EXPECT_EQ(b.Height(), e.Height());

    edit.m_answer = "/frames/Shadow.emf";
    button->SendMessage(BM_CLICK);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "/frames/Shadow.emf");
    // A chosen file counts as a change by the user: the parent hears of it once, and attaching the
    // button reports nothing.
    EXPECT_EQ(parent.CodesOf(1017), std::vector<UINT> { EN_CHANGE });

    edit.EnableWindow(FALSE);
    EXPECT_FALSE(button->IsWindowEnabled());
    edit.EnableWindow(TRUE);
    EXPECT_TRUE(button->IsWindowEnabled());
}

TEST(FileBrowseEdit, FileDialogOffersTheFilterAndGivesThePath)
{
    TempFolder folder;
    // A real file is needed, since the dialog is asked to select it and accept it.
    std::string frame = folder.Write("Frame.emf", "x");
    CControlParent parent;
    ASSERT_TRUE(parent.CreateTopLevel());
    ASSERT_TRUE(::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 200, 22, parent,
        reinterpret_cast<HMENU>(UINT_PTR(1017)), nullptr, nullptr));
    CFileBrowseEdit edit;
    ASSERT_TRUE(edit.Initialize(1017, &parent));
    edit.SetFileFilter("Frames (*.emf)|*.emf|Pictures|*.bmp;*.jpg||");
    edit.SetWindowText(frame.c_str());

    edit.GetBrowseButton()->SendMessage(BM_CLICK); // unattended: no dialog, no change
    QStringList filters;
    // No event loop runs until the dialog opens its own, so the timer fires inside it. The
    // references stay valid because the click below waits for the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        dialog->selectFile(QString::fromStdString(frame));
        // accept() is protected in QFileDialog, so it is called by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The edit is emptied so that the path can only come back from the dialog.
    edit.SetWindowText("");
    // The real dialog appears only in attended mode. The setting is shared, so it is switched back
    // right after the click.
    CMessageBoxSink::SetUnattended(false);
    edit.GetBrowseButton()->SendMessage(BM_CLICK);
    CMessageBoxSink::SetUnattended(true);
    // The patterns are added after each name, even when the name already shows them, and the
    // semicolons between them become spaces as Qt expects.
    EXPECT_EQ(filters, (QStringList { "Frames (*.emf) (*.emf)", "Pictures (*.bmp *.jpg)" }));
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, frame.c_str());
}

} // namespace
