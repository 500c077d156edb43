// Property sheets: a page is built when first shown; leaving a page validates it; OK and Apply Now
// apply every built page, Cancel resets them; Apply Now follows the pages' modified state; a derived
// sheet sees its buttons before the sheet's own handling.
#include "platform/ui/dialogs/CPropertySheet.h"
#include "tests/platform/ui/WindowTestSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"

#include <QTabBar>
#include <gtest/gtest.h>

namespace {

// Drives property sheets made of one-number pages and compares what the sheet shows with what its
// pages recorded. The Sheet fixture puts two fresh pages into one sheet, at index 0 and 1. Modal
// runs are steered by a script set up before DoModal, while sheets made with Create are steered
// directly from the test. A typed number travels from the edit control through DoDataExchange into
// m_value when OnKillActive validates the page. The pages log their notifications in m_calls, so
// order is checked as well as effect.
constexpr UINT kFirstPage = 61010;
constexpr UINT kSecondPage = 61011;

const DialogItemTemplate kFirstItems[] = {
    { 1100, "STATIC", "Width:", SS_LEFT | WS_VISIBLE, 7, 9, 40, 8 },
    { 1101, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 50, 7, 60, 14 },
};
const DialogItemTemplate kSecondItems[] = {
    { 1102, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 7, 60, 14 },
};

void RegisterPages()
{
    // The first page is wider (200 against 150) and the second is taller (140 against 100), so
    // neither size alone has room for both.
    CDialogTemplates::Register(kFirstPage, "First", WS_CHILD | WS_CAPTION, 0, 0, 200, 100, "MS Shell Dlg", 8, kFirstItems);
    CDialogTemplates::Register(kSecondPage, "Second", WS_CHILD | WS_CAPTION, 0, 0, 150, 140, "MS Shell Dlg", 8, kSecondItems);
}

class CTestPage : public CPropertyPage {
    DECLARE_MESSAGE_MAP()

public:
    // The comma expression registers the templates before the base class receives the id, so a
    // page needs no earlier setup. Each construction registers both again with the same contents.
    CTestPage(UINT id, int edit)
        : CPropertyPage((RegisterPages(), id))
        , m_edit(edit)
    {
    }
    // Starts inside the accepted range of 0 to 100, so a page nobody typed in still validates.
    int m_value = 10;
    // Id of the edit control this page exchanges; it has to be the one in the page's own template,
    // 1101 or 1102.
    int m_edit;
    std::vector<std::string> m_calls;

    BOOL OnSetActive() override
    {
        m_calls.push_back("SetActive");
        return CPropertyPage::OnSetActive();
    }
    // Logged before the base class validates, so a refused attempt leaves an entry too.
    BOOL OnKillActive() override
    {
        m_calls.push_back("KillActive");
        return CPropertyPage::OnKillActive();
    }
    // Logging is enough here: by the time OnOK runs, the validation in OnKillActive has already
    // stored the typed number in m_value.
    void OnOK() override { m_calls.push_back("OK"); }
    void OnCancel() override { m_calls.push_back("Cancel"); }

protected:
    // Text that is no number, such as "x", fails in DDX_Text, while 500 is read and then refused
    // by the range check. The check follows its exchange directly because it judges the value just
    // read.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, m_edit, m_value);
        DDV_MinMaxInt(pDX, m_value, 0, 100);
    }
    void OnChange(UINT) { SetModified(); }
};

// The range covers the edit controls of both templates, so one handler marks either page as
// modified.
BEGIN_MESSAGE_MAP(CTestPage, CPropertyPage)
    ON_CONTROL_RANGE(EN_CHANGE, 1101, 1102, OnChange)
END_MESSAGE_MAP()

struct Sheet : testing::Test {
    // The pages are declared before the sheet, so they are destroyed after it and the pointers it
    // holds stay valid as long as it lives.
    CTestPage m_first { kFirstPage, 1101 };
    CTestPage m_second { kSecondPage, 1102 };
    CPropertySheet m_sheet { "Settings" };
    void SetUp() override
    {
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
    }
    bool ApplyEnabled() const { return ::IsWindowEnabled(::GetDlgItem(m_sheet, ID_APPLY_NOW)); }
};

TEST_F(Sheet, PagesApplyOnApplyNowAndOk)
{
    // Each flag starts as the opposite of what is expected, so the test fails if the script never
    // runs.
    bool secondBuiltAtFirst = true;
    bool applyEnabledAtFirst = true;
    bool applyEnabledAfterTyping = false;
    bool applyEnabledAfterApply = true;
    ModalScript script([&](CWnd&) {
        secondBuiltAtFirst = m_second.m_hWnd != nullptr;
        applyEnabledAtFirst = ApplyEnabled();
        m_first.SetDlgItemText(1101, "42");
        applyEnabledAfterTyping = ApplyEnabled();
        m_sheet.PressButton(PSBTN_APPLYNOW);
        applyEnabledAfterApply = ApplyEnabled();
        EXPECT_EQ(m_first.m_value, 42);
        ASSERT_TRUE(m_sheet.SetActivePage(1));
        EXPECT_FALSE(m_first.IsWindowVisible());
        m_second.SetDlgItemText(1102, "7");
        m_sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_FALSE(secondBuiltAtFirst);
    EXPECT_FALSE(applyEnabledAtFirst);
    EXPECT_TRUE(applyEnabledAfterTyping);
    EXPECT_FALSE(applyEnabledAfterApply);
    // Apply Now gives the first KillActive and OK, the switch to page 1 gives the second
    // KillActive, and the final OK adds just "OK", because the second page is then the active one
    // and is validated instead.
    EXPECT_EQ(m_first.m_calls, (std::vector<std::string> { "SetActive", "KillActive", "OK", "KillActive", "OK" }));
    EXPECT_EQ(m_second.m_calls, (std::vector<std::string> { "SetActive", "KillActive", "OK" }));
    EXPECT_EQ(m_second.m_value, 7);
    EXPECT_EQ(m_first.m_hWnd, nullptr); // the pages' windows go with the sheet's
}

TEST_F(Sheet, InvalidPageStaysInFrontAndCancelResetsTheBuiltPages)
{
    MessageCapture capture;
    int activeAfterRefusal = -1;
    bool okRefused = false;
    ModalScript script([&](CWnd&) {
        m_first.SetDlgItemText(1101, "500");
        EXPECT_FALSE(m_sheet.SetActivePage(1));
        activeAfterRefusal = m_sheet.GetActiveIndex();
        m_sheet.PressButton(PSBTN_OK);
        // OK ends a modal sheet whose pages agree, so a window that still exists shows that the
        // refusal stopped it.
        okRefused = ::IsWindow(m_sheet.m_hWnd);
        m_sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(activeAfterRefusal, 0);
    EXPECT_TRUE(okRefused);
    EXPECT_EQ(capture.Texts(), std::vector<CString>(2, "Please enter an integer between 0 and 100."));
    // One KillActive comes from the refused page switch and one from the refused OK. Cancel adds
    // no third, since it does not validate.
    EXPECT_EQ(m_first.m_calls, (std::vector<std::string> { "SetActive", "KillActive", "KillActive", "Cancel" }));
    EXPECT_TRUE(m_second.m_calls.empty()); // never shown, never asked
}

TEST_F(Sheet, TabsFollowThePagesAndARefusedLeaveKeepsTheTab)
{
    ASSERT_TRUE(m_sheet.Create());
    auto* tabs = WidgetOf(m_sheet)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "First");
    EXPECT_EQ(tabs->tabText(1), "Second");
    tabs->setCurrentIndex(1); // as a click on the tab does
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    ASSERT_NE(m_second.m_hWnd, nullptr);
    CRect first, second;
    m_first.GetWindowRect(&first);
    m_second.GetWindowRect(&second);
    EXPECT_EQ(first, second); // every page gets the room of the largest
    MessageCapture capture;
    // The tab bar has already moved to 0 when the page refuses, so the sheet must move it back to
    // 1. The single message expected below means that moving it back does not validate the page
    // again.
    m_second.SetDlgItemText(1102, "x");
    tabs->setCurrentIndex(0);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(capture.Texts(), std::vector<CString> { "Please enter an integer." });
    m_sheet.PressButton(PSBTN_CANCEL);
    EXPECT_EQ(m_sheet.m_hWnd, nullptr); // a modeless sheet goes when it ends
}

TEST_F(Sheet, ButtonsFollowTheHeaderFlags)
{
    // The flags are set before Create, because the sheet decides on its buttons when it is built.
    m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    ASSERT_TRUE(m_sheet.Create());
    EXPECT_NE(::GetDlgItem(m_sheet, IDOK), nullptr);
    EXPECT_NE(::GetDlgItem(m_sheet, IDCANCEL), nullptr);
    EXPECT_EQ(::GetDlgItem(m_sheet, ID_APPLY_NOW), nullptr);
    EXPECT_EQ(::GetDlgItem(m_sheet, IDHELP), nullptr);
    m_sheet.DestroyWindow();

    CPropertySheet helped("Help");
    CTestPage page(kFirstPage, 1101);
    // With this flag the tab takes pszTitle instead of the template's caption, "First".
    page.m_psp.dwFlags |= PSP_USETITLE;
    page.m_psp.pszTitle = "Own Title";
    helped.AddPage(&page);
    helped.m_psh.dwFlags |= PSH_HASHELP;
    ASSERT_TRUE(helped.Create());
    EXPECT_NE(::GetDlgItem(helped, ID_APPLY_NOW), nullptr);
    EXPECT_NE(::GetDlgItem(helped, IDHELP), nullptr);
    EXPECT_EQ(WidgetOf(helped)->findChild<QTabBar*>()->tabText(0), "Own Title");
}

TEST_F(Sheet, ASheetOfManyPagesIsWideEnoughForAllItsTabs)
{
    std::vector<std::unique_ptr<CTestPage>> more;
    for (const char* title : { "Position and Size", "Measurements", "Another Long Title", "Yet Another One" }) {
        more.push_back(std::make_unique<CTestPage>(kSecondPage, 1102));
        more.back()->m_psp.dwFlags |= PSP_USETITLE;
        more.back()->m_psp.pszTitle = title;
        m_sheet.AddPage(more.back().get());
    }
    ASSERT_TRUE(m_sheet.Create());
    auto* tabs = WidgetOf(m_sheet)->findChild<QTabBar*>();
    EXPECT_GE(tabs->width(), tabs->sizeHint().width()) << "no tab is scrolled out of sight";
    CRect page;
    m_first.GetClientRect(&page);
    EXPECT_GE(page.Width(), tabs->width()) << "the pages take the room";
    // The added pages belong to the local vector and die before the fixture's sheet does, so the
    // window that uses them is destroyed here.
    m_sheet.DestroyWindow();
}

TEST_F(Sheet, UnattendedSheetAnswersCancelWithoutBuildingPages)
{
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_first.m_calls.empty());
    // A sheet without pages fails with -1, which callers can tell from a cancelled one.
    EXPECT_EQ(CPropertySheet("empty").DoModal(), -1);
}

// As a sheet that turns its pages into commands does: it sees OK before the pages apply.
class CCommandSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    // Not owned. OnCommand reads the first entry, so the list must be filled before OK can be
    // pressed.
    std::vector<CTestPage*> m_pagesSeen;
    std::vector<std::string> m_seen;

protected:
    // The entry is made before the base class is called, because the base class validates and
    // applies the pages. That is why it records 10, although 3 has already been typed.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == IDOK)
            m_seen.push_back("sheet OK, first page holds " + std::to_string(m_pagesSeen[0]->m_value));
        return CPropertySheet::OnCommand(wParam, lParam);
    }
};

TEST_F(Sheet, DerivedSheetSeesTheButtonsFirst)
{
    CCommandSheet sheet("Commands");
    sheet.AddPage(&m_first);
    sheet.m_pagesSeen = { &m_first };
    ModalScript script([&](CWnd& wnd) {
        m_first.SetDlgItemText(1101, "3");
        SendKey(WidgetOf(*m_first.GetDlgItem(1101)), QEvent::KeyPress, Qt::Key_Return);
        EXPECT_EQ(&wnd, &sheet);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK); // Enter pressed the sheet's default button
    EXPECT_EQ(sheet.m_seen, std::vector<std::string> { "sheet OK, first page holds 10" });
    EXPECT_EQ(m_first.m_value, 3);
}

} // namespace
