// The measurements sheet: the canvas size and the drawing scale as a person enters them, shown and
// read back through the sheet's own conversions, and what the diagram window's command applies.
#include "diagram/edit/dialogs/CODMeasurePropSheet.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/edit/dialogs/CODCanvasSizePage.h"
#include "diagram/edit/dialogs/CODCoordinateMappingPage.h"
#include "diagram/edit/dialogs/CODDrawingScalePage.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/diagram/edit/dialogs/DialogInput.h"
#include "tests/support/ModalScript.h"

#include <functional>
#include <vector>

namespace {

constexpr UINT kMeasurements = 44564;
enum {
    kWidth = 1134,
    kHeight = 1135,
    kUnit = 1137,
    kDrawing = 1140,
    kDrawingUnit = 1141,
    kReal = 1142,
    kRealUnit = 1143
};
enum { kMapMode = 1129, kPhysicalX = 1130, kXUnit = 1150, kYUnit = 1151 };

// The fields are on the page while OK and Cancel are on the sheet, so scripts type into this page
// but click on the window they were given. The cast to a reference throws if that window is not a
// property sheet.
CWnd& FrontPage(CWnd& sheet) { return *dynamic_cast<CPropertySheet&>(sheet).GetActivePage(); }

// Moves a drop-down list's choice by the steps with the arrow keys (down for positive steps).
void StepChoice(CWnd& page, int nId, int nSteps)
{
    for (int i = 0; i < std::abs(nSteps); ++i)
        PressKey(page, nId, nSteps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

TEST(CODMeasurePropSheet, ChangingTheUnitReExpressesTheCanvasSize)
{
    CODMeasurePropSheet sheet("Measurements and Size");
    // Set before the sheet is shown, and read as inches: 8.5 x 2.54 is 21.59 and 11 x 2.54 is
    // 27.94.
    sheet.GetCanvasSizePage()->m_fWidth = 8.5f;
    sheet.GetCanvasSizePage()->m_fHeight = 11.0f;
    std::vector<CString> shown;
    ModalScript script([&](CWnd& d) {
        CWnd& page = FrontPage(d);
        TypeText(ControlWidget(page, kUnit), "Centi"); // chosen at once, not stepped through the others
        // Read before OK is pressed, so the fields have to change as soon as the unit does.
        shown = { ControlText(page, kWidth), ControlText(page, kHeight) };
        ClickControl(d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<CString> { "21.59", "27.94" }));
    EXPECT_EQ(sheet.GetUnits(), OD_CENTIMETERS);
}

TEST(CODMeasurePropSheet, TheScaleEnteredGivesTheFactorAndOnlyTheChosenPagesExist)
{
    CODMeasurePropSheet sheet("Measurements and Size", nullptr, 0, CODMeasurePropSheet::kDrawingScalePage);
    ModalScript script([&](CWnd& d) {
        CWnd& page = FrontPage(d);
        Retype(page, kDrawing, "1");
        Retype(page, kReal, "10");
        TypeText(ControlWidget(page, kRealUnit), "Feet");
        ClickControl(d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    ASSERT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0)->GetTitle(), "Drawing Scale");
    // One inch on the drawing stands for 10 feet, which is 120 inches, so the factor is 120 / 1.
    EXPECT_NEAR(sheet.GetScaleFactor(), 120.0f, 1e-3);
    // The getters still answer for pages that were not created, with MM_TEXT and an empty canvas
    // size, so callers must not take these for values someone entered.
    EXPECT_EQ(sheet.GetMapMode(), MM_TEXT) << "without the mapping page";
    EXPECT_EQ(sheet.GetCanvasSize(), CSize(0, 0));
}

TEST(CODMeasurePropSheet, TheMappingPageShownOffersTheExtentsOnlyForTheScalableModes)
{
    CODMeasurePropSheet sheet("Mapping", nullptr, 0, CODMeasurePropSheet::kCoordinateMappingPage);
    sheet.AddPage(sheet.GetCoordinateMappingPage()); // the measurement sheet never shows it itself
    struct Seen {
        CString xUnit, yUnit;
        bool bExtents;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    ModalScript script([&](CWnd& d) {
        CWnd& page = FrontPage(d);
        auto look = [&] {
            seen.push_back({ ControlText(page, kXUnit), ControlText(page, kYUnit),
                ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, kPhysicalX)) != FALSE });
        };
        look();
        // Steps count from the current choice, so three down and then four up end one above the
        // mode the page opened with. Changing the order of the modes in the list would break these
        // numbers.
        StepChoice(page, kMapMode, 3); // MM_LOMETRIC
        look();
        StepChoice(page, kMapMode, -4); // MM_TEXT
        look();
        ClickControl(d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // 0.010417 is 1/96 inch, and 0.003937 is the 0.1 mm unit of MM_LOMETRIC divided by 25.4. The
    // first and last entries show the same units and differ only in whether the extents can be
    // edited.
    EXPECT_EQ(seen,
        (std::vector<Seen> { { "0.010417 Inches", "0.010417 Inches", true },
            { "0.003937 Inches", "0.003937 Inches", false }, { "0.010417 Inches", "0.010417 Inches", false } }));
    EXPECT_EQ(sheet.GetMapMode(), MM_TEXT);
}

class Measurements : public Controller {
protected:
    struct State {
        WORD nUnit;
        CSize canvas;
        float fScale;
        bool operator==(const State&) const = default;
    };
    State Now() const
    {
        // The unit and scale come from the view's ruler and the canvas from the model, so one
        // State shows whether both sides were updated.
        return { m_pViewport->GetRuler()->GetUnits(), m_window.m_model.GetSize(),
            m_pViewport->GetRuler()->GetScaleFactor() };
    }
};

TEST_F(Measurements, TheSheetsValuesReachTheViewAndTheModelOnlyAfterOk)
{
    // One logical unit is 1/96 inch; the canvas is 1000 x 800 units.
    m_pViewport->GetRuler()->SetUnits(OD_INCHES);
    // Taken once the ruler is in inches, because it is the expected result of the Cancel case and
    // has to match the state each round starts from.
    const State before = Now();
    struct Case {
        const char* name;
        std::function<void(CWnd&)> person;
        State after;
    };
    // Five inches at 96 units each give 480. In the millimetre case 1000 units are about 264.58
    // mm, and turning the shown figure back into whole units can lose one.
    const Case cases[] = {
        { "width typed, OK",
            [](CWnd& d) {
                Retype(FrontPage(d), kWidth, "5");
                ClickControl(d, IDOK);
            },
            { OD_INCHES, { 480, 800 }, 1.0f } },
        { "width typed, Cancel",
            [](CWnd& d) {
                Retype(FrontPage(d), kWidth, "5");
                ClickControl(d, IDCANCEL);
            },
            before },
        { "unit changed, OK",
            [](CWnd& d) {
                TypeText(ControlWidget(FrontPage(d), kUnit), "Millim");
                ClickControl(d, IDOK);
            },
            { OD_MILLIMETERS, { 999, 799 }, 1.0f } }, // read back through truncation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have changed the canvas and the unit, so both are put back before
        // each round.
        m_window.m_model.SetCanvasSize(CSize(1000, 800));
        m_pViewport->GetRuler()->SetUnits(OD_INCHES);
        ModalScript script(c.person);
        Command(kMeasurements);
        const State now = Now();
        EXPECT_EQ(now.nUnit, c.after.nUnit);
        // The tolerance of one unit accepts both 999 and 1000 after the trip through the sheet's
        // text fields.
        EXPECT_NEAR(now.canvas.cx, c.after.canvas.cx, 1);
        EXPECT_NEAR(now.canvas.cy, c.after.canvas.cy, 1);
        EXPECT_FLOAT_EQ(now.fScale, c.after.fScale);
    }
}

TEST_F(Measurements, AUnitTheListsDoNotOfferStaysAsItIs)
{
    m_pViewport->GetRuler()->SetUnits(OD_POINTS);
    CString widthShown;
    ModalScript script([&](CWnd& d) {
        widthShown = ControlText(FrontPage(d), kWidth);
        ClickControl(d, IDOK);
    });
    Command(kMeasurements);
    // 1000 / 96 x 72 is 750, so the width is converted to points although the unit list has no
    // entry for them.
    EXPECT_EQ(widthShown, "750") << "1000 units of 1/96 inch in points";
    // The script picks no unit, so OK has to hand points back. Falling back to a listed unit would
    // also misread the 750: taken as inches it would make the canvas 72000 units wide.
    EXPECT_EQ(m_pViewport->GetRuler()->GetUnits(), OD_POINTS);
    EXPECT_NEAR(m_window.m_model.GetSize().cx, 1000, 1);
}

} // namespace
