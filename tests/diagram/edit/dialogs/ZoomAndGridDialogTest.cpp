// The zoom and grid dialogs as a person uses them from the diagram window's menu: typing, clicking and
// pressing Enter or Escape, and what the view holds afterwards.
#include "diagram/edit/CODRuler.h"
#include "diagram/edit/dialogs/CODGridDlg.h"
#include "diagram/edit/dialogs/CODZoomDlg.h"
#include "platform/ui/dialogs/CColorDialog.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/diagram/edit/dialogs/DialogInput.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"

#include <functional>
#include <vector>

namespace {

// The tests drive the real modal dialogs: a script registered beforehand plays the user's part
// while Command or DoModal blocks, and the expectations follow once the dialog has closed. What
// only exists while the dialog is open, such as a control's text, is carried out of the script in
// captured locals. Tests on the Controller fixture go through the menu command and look at the
// viewport afterwards, while the plain tests build a dialog themselves to check its own default
// limits and what DoModal returns. MessageCapture collects the texts of the messages shown, so a
// refused value is recognised by its exact wording.
constexpr UINT kZoomCustom = 44558;
constexpr UINT kGridProperties = 44535;
constexpr int kMagnification = 1109;

TEST_F(Controller, ZoomCustomSetsTheMagnificationTypedOnlyAfterOk)
{
    // The magnification expected afterwards holds for both axes, and messages lists the texts
    // expected in order; an empty list means that none may appear.
    struct Case {
        const char* name;
        std::function<void(CWnd&)> person;
        int nAfter;
        std::vector<CString> messages;
    };
    const Case cases[] = {
        { "typed, Enter",
            [](CWnd& d) {
                Retype(d, kMagnification, "150");
                PressKey(d, kMagnification, Qt::Key_Return);
            },
            150, {} },
        { "typed, OK clicked",
            [](CWnd& d) {
                Retype(d, kMagnification, "250");
                ClickControl(d, IDOK);
            },
            250, {} },
        { "typed, Escape",
            [](CWnd& d) {
                Retype(d, kMagnification, "150");
                PressKey(d, kMagnification, Qt::Key_Escape);
            },
            100, {} },
        { "typed, Cancel clicked",
            [](CWnd& d) {
                Retype(d, kMagnification, "150");
                ClickControl(d, IDCANCEL);
            },
            100, {} },
        { "below the viewport's least, Enter, then Escape",
            [](CWnd& d) {
                // 4 is just under the least value of 5, so Enter is answered by the message and
                // the dialog stays open. The Escape that follows then closes it, and the view
                // keeps its 100 percent.
                Retype(d, kMagnification, "4");
                PressKey(d, kMagnification, Qt::Key_Return);
                PressKey(d, kMagnification, Qt::Key_Escape);
            },
            100, { "Please enter an integer between 5 and 1500." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The viewport is shared by all rows, and the first two leave it at 150 and 250. Without
        // this reset the text shown at the start and the cancelled rows could not be compared with
        // 100.
        m_pViewport->SetMagnification(100, 100);
        MessageCapture capture;
        CString shown;
        ModalScript script([&](CWnd& dialog) {
            // Read before the user's part runs, because typing replaces the text the dialog
            // started with.
            shown = ControlText(dialog, kMagnification);
            c.person(dialog);
        });
        Command(kZoomCustom);
        EXPECT_EQ(shown, "100") << "the dialog starts from the magnification shown";
        EXPECT_EQ(m_pViewport->GetMagnification(), CSize(c.nAfter, c.nAfter));
        EXPECT_EQ(capture.Texts(), c.messages);
    }
}

TEST(CODZoomDlg, AcceptsTwoToFourHundredPercentByDefault)
{
    struct Case {
        const char* typed;
        INT_PTR result;
    };
    // The values sit on both sides of each limit: 1 and 401 are just outside, 2 and 400 just
    // inside. The refused rows press nothing after Enter, so a dialog still open when its script
    // ends is expected to come back as IDCANCEL.
    for (const Case& c :
        { Case { "1", IDCANCEL }, Case { "2", IDOK }, Case { "400", IDOK }, Case { "401", IDCANCEL } }) {
        SCOPED_TRACE(c.typed);
        MessageCapture capture;
        CODZoomDlg dialog;
        ModalScript script([&](CWnd& d) {
            Retype(d, kMagnification, c.typed);
            PressKey(d, kMagnification, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(capture.Texts().size(), c.result == IDOK ? 0u : 1u);
    }
}

// Control ids of the grid dialog. The two unit texts, 1138 and 1139, are used as plain numbers in
// the tests below.
enum { kAngleSnap = 1003, kColor = 1082, kHorz = 1083, kVert = 1084, kGridVisible = 1085, kSnapToGrid = 1118 };

class GridProperties : public Controller {
protected:
    // Gives every value that Grid compares a known start, together with the ruler's unit, which
    // decides the unit the dialog works in. The base class runs first, so these settings have the
    // last word.
    void SetUp() override
    {
        Controller::SetUp();
        m_pViewport->GetRuler()->SetUnits(OD_INCHES);
        m_pViewport->m_bGridVisible = TRUE;
        m_pViewport->m_bSnapToGrid = FALSE;
        m_pViewport->m_bAngleSnap = FALSE;
        m_pViewport->m_horzGridSpacing = CODMeasure(OD_INCHES, 0.125f);
        m_pViewport->m_vertGridSpacing = CODMeasure(OD_INCHES, 0.125f);
        m_pViewport->m_crGridColor = RGB(0, 0, 0);
    }
    // The grid dialog played by the person; the colour dialog it may open picks red.
    void Run(const std::function<void(CWnd&)>& person)
    {
        // The script is entered once per dialog, also for the colour dialog that opens while the
        // grid dialog's own part is still running. The cast tells the two apart; without it the
        // person's input would be played again into the colour dialog.
        ModalScript script([&](CWnd& dialog) {
            if (auto* pColor = dynamic_cast<CColorDialog*>(&dialog)) {
                // The colour has to be in place before EndDialog, since the grid dialog takes it
                // from there once the colour dialog returns IDOK.
                pColor->m_cc.rgbResult = RGB(255, 0, 0);
                pColor->EndDialog(IDOK);
                return;
            }
            person(dialog);
        });
        Command(kGridProperties);
    }
    struct Grid {
        BOOL bVisible, bSnap, bAngleSnap;
        float fHorz, fVert; // inches
        COLORREF color;
        // The floats are compared exactly, which works here because 0.125, 0.5 and 1.25 all have
        // an exact binary form.
        bool operator==(const Grid&) const = default;
    };
    Grid Now() const
    {
        return { m_pViewport->m_bGridVisible, m_pViewport->m_bSnapToGrid, m_pViewport->m_bAngleSnap,
            m_pViewport->m_horzGridSpacing.GetValueIn(OD_INCHES), m_pViewport->m_vertGridSpacing.GetValueIn(OD_INCHES),
            m_pViewport->m_crGridColor };
    }
};

TEST_F(GridProperties, TheChangesMadeReachTheViewOnlyAfterOk)
{
    const Grid before = Now();
    auto change = [](CWnd& d) {
        // Each click toggles its box, so the start of visible, no snap and no angle snap turns
        // into FALSE, TRUE, TRUE.
        ClickControl(d, kGridVisible);
        ClickControl(d, kSnapToGrid);
        ClickControl(d, kAngleSnap);
        Retype(d, kHorz, "0.5");
        Retype(d, kVert, "1.25");
        ClickControl(d, kColor);
    };
    struct Case {
        const char* name;
        std::function<void(CWnd&)> end;
        Grid after;
    };
    // The order matters: nothing resets the view between rows, so the two that must leave it
    // unchanged come before OK, the one that changes it.
    const Case cases[] = {
        { "Escape", [](CWnd& d) { PressKey(d, kHorz, Qt::Key_Escape); }, before },
        { "Cancel", [](CWnd& d) { ClickControl(d, IDCANCEL); }, before },
        { "OK", [](CWnd& d) { ClickControl(d, IDOK); }, { FALSE, TRUE, TRUE, 0.5f, 1.25f, RGB(255, 0, 0) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run([&](CWnd& d) {
            change(d);
            c.end(d);
        });
        EXPECT_TRUE(Now() == c.after);
    }
}

TEST_F(GridProperties, ASpacingOutsideTheViewsLimitsOrNotANumberKeepsTheDialogOpen)
{
    // Only the ruler's unit changes; the spacings stay 1/8 inch, which is 0.3175 cm and within the
    // limits. The untouched horizontal field therefore adds no message of its own. 0.1 would pass
    // as inches, so its refusal shows that the limit was converted.
    m_pViewport->GetRuler()->SetUnits(OD_CENTIMETERS);
    struct Case {
        const char* typed;
        CString message;
    };
    const Case cases[] = {
        { "abc", "Please enter a number." },
        { "0.1", "Please enter a number between 0.15875 and 15.24." }, // 1/16 inch to 6 inches
        { "16", "Please enter a number between 0.15875 and 15.24." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageCapture capture;
        bool stayedOpen = false;
        CString unitShown;
        Run([&](CWnd& d) {
            unitShown = ControlText(d, 1138);
            Retype(d, kVert, c.typed);
            ClickControl(d, IDOK);
            // Asked right after the OK click, while the script still runs, because the window is
            // gone once Run returns.
            stayedOpen = ::IsWindow(d.m_hWnd);
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(capture.Texts(), std::vector<CString> { c.message });
        EXPECT_EQ(unitShown, "Centimeters");
        EXPECT_FLOAT_EQ(m_pViewport->m_vertGridSpacing.GetValueIn(OD_INCHES), 0.125f);
    }
}

TEST(CODGridDlg, LimitsKeepTheirLengthsInTheUnitChosenAndBothUnitTextsNameIt)
{
    CODGridDlg dialog;
    // The default limits are 0.01 inch and 12 inches. Changing the unit must convert them to
    // 0.0254 and 30.48 cm, not keep the numbers 0.01 and 12.
    dialog.SetUnits(OD_CENTIMETERS);
    EXPECT_NEAR(dialog.GetMinSpacing().GetValue(), 0.0254f, 1e-5);
    EXPECT_NEAR(dialog.GetMaxSpacing().GetValue(), 30.48f, 1e-4);
    // Both spacings start at a valid 1 cm, so the single message can only come from the horizontal
    // value typed below.
    dialog.m_fHorzSpacing = dialog.m_fVertSpacing = 1.0f;
    MessageCapture capture;
    std::vector<CString> units;
    ModalScript script([&](CWnd& d) {
        units = { ControlText(d, 1138), ControlText(d, 1139) };
        // 0.02 lies between 0.01 and 0.0254: it is refused only if the check uses the converted
        // limit.
        Retype(d, kHorz, "0.02");
        ClickControl(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(units, (std::vector<CString> { "Centimeters", "Centimeters" }));
    EXPECT_EQ(capture.Texts(), std::vector<CString> { "Please enter a number between 0.0254 and 30.48." });
}

} // namespace
