// The component property sheet opened by the controller's Properties command over the selection, and
// used as a person would: it shows the pages that apply with the values the components share, turns
// what the user changed into one undoable step, and changes nothing on Cancel or on OK without a change.
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/commands/CODPropertyCommand.h"
#include "diagram/edit/sheets/CODCompPropSheet.h"
#include "diagram/edit/sheets/IODCustomPP.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/image/SECDib.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/edit/sheets/SheetTestSupport.h"
#include "tests/support/MessageCapture.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

// Each test selects components, opens the property sheet and plays the user in a lambda that
// receives a SheetUser; the sheet is modal, so the lambda runs while it is open and the code after
// it sees the finished result. States of controls are checked or copied into locals inside the
// lambda, component values mostly afterwards through Prop. The number of undo steps is taken
// before the sheet opens and compared later, which tells a change, a cancelled change and no
// change apart. The last test builds a derived sheet itself to add a page of its own.
constexpr UINT kProperties = 44546;

// Control ids of the pages.
enum {
    kName = 1062,
    kType = 1067,
    kBitmapGroup = 1061,
    kTransparentImage = 1064,
    kReadOnly = 1035,
    kAllowMove = 1033,
    kAllowSelection = 1038,
    kAllowScaling = 1037,
    kAllowStretch = 1039,
    kText = 1153,
    kMultiline = 1152,
    kWordbreak = 1156,
    kLeft = 1157,
    kCenterH = 1158,
    kRightH = 1159,
    kTop = 1160,
    kCenterV = 1161,
    kBottom = 1162,
    kEnableOrientation = 1164,
    kTopLeft = 1097,
    kPercent = 1163,
    kDistance = 1167,
    kX = 1099,
    kLineColor = 1069,
    kLineTransparent = 1128,
    kLineStyle = 1071,
    kLineWidth = 1073,
    kFillColor = 1043,
    kTransparentFill = 1049,
    kBackground = 1041,
    kTransparentBackground = 1048,
    kHatch = 1045,
    kFace = 1052,
    kFontStyle = 1058,
    kSize = 1054,
    kUnderline = 1060,
    kLeftValue = 1144,
    kLeftUnit = 1138,
    kWidthValue = 1146,
};

// Returns the component's own property object, not a copy. Tests that edit the values, or need
// them after a later change, copy the result into a local first. The expectation reports a missing
// property but does not stop, so the component must hold one of this id and class.
template <class PROPERTY> const PROPERTY& Prop(CODComponent* pComp, int nId)
{
    auto* pProp = dynamic_cast<const PROPERTY*>(pComp->FindProperty(nId));
    EXPECT_NE(pProp, nullptr) << "property " << nId;
    return *pProp;
}

// Reads through the common base CODIntValueProperty, so it serves integer properties such as the
// alignments as well as boolean ones, which come back as 0 or 1.
int IntOf(CODComponent* pComp, int nId) { return Prop<CODIntValueProperty>(pComp, nId).GetInt(); }

// Changes a copy of the current edit properties and sets it back, so the flags that the lambda
// leaves alone keep their values.
void SetEdit(CODComponent* pComp, std::function<void(CODEditProperties&)> change)
{
    CODEditProperties edit = Prop<CODEditProperties>(pComp, OD_PROP_EDIT);
    change(edit);
    pComp->SetProperty(&edit);
}

class ComponentSheet : public SheetTest {
protected:
    // The Properties command, with the user's part played by play.
    void OpenSheet(std::function<void(SheetUser&)> play, std::optional<COLORREF> colour = std::nullopt)
    {
        // The colour is what the colour dialog answers if the user's part opens one; tests that
        // click no colour well leave it empty.
        Open(kProperties, std::move(play), colour);
    }
    CODTextComponent* AddText(const CRect& rc, LPCTSTR lpszText)
    {
        auto* pText = new CODTextComponent;
        pText->CreateInRect(rc, nullptr);
        pText->SetText(lpszText);
        m_window.m_model.AppendChild(pText);
        return pText;
    }
};

TEST_F(ComponentSheet, ThePagesAreThoseTheComponentsHoldValuesFor)
{
    CODTextComponent* pText = AddText(CRect(50, 200, 150, 230), "Anna");
    // The two labels count as components of their own beside the symbol. They bring in the Text,
    // Labels and Font pages, and because the selection is then more than one component, Position
    // and Size is missing just as for two rectangles.
    CODSymbolComponent* pBox = MakeBox(CRect(300, 50, 360, 90));
    pBox->AddLabel("one", 1, nullptr);
    pBox->AddLabel("two", 5, nullptr);
    m_window.m_model.AppendChild(pBox);
    struct Row {
        const char* name;
        std::vector<CODComponent*> selection;
        std::vector<std::string> tabs;
    };
    const Row rows[] = {
        { "one rectangle", { m_pA }, { "General", "Edit", "Line", "Fill", "Position and Size" } },
        { "two rectangles", { m_pA, m_pB }, { "General", "Edit", "Line", "Fill" } },
        { "a text", { pText }, { "General", "Edit", "Text", "Line", "Fill", "Font", "Position and Size" } },
        { "a symbol with two labels: three components", { pBox },
            { "General", "Edit", "Text", "Labels", "Line", "Fill", "Font" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.selection);
        std::vector<std::string> tabs;
        OpenSheet([&](SheetUser& user) { tabs = user.Tabs(); });
        EXPECT_EQ(tabs, row.tabs);
    }
}

TEST_F(ComponentSheet, SharedValuesShowAndDifferingOnesShowAsMixed)
{
    // A copy serves for both rectangles: they get the same dashed style but, after the second
    // SetColor, different colours. The style must therefore show as shared.
    CODLineProperties dashed = Prop<CODLineProperties>(m_pA, OD_PROP_LINE);
    dashed.SetStyle(PS_DASH);
    dashed.SetColor(RGB(255, 0, 0));
    m_pA->SetProperty(&dashed);
    dashed.SetColor(RGB(0, 0, 255));
    m_pB->SetProperty(&dashed);
    // Only the first rectangle becomes read-only, which makes the box mixed for the pair.
    SetEdit(m_pA, [](CODEditProperties& edit) { edit.SetEditReadOnly(TRUE); });
    CODTextComponent* pText = AddText(CRect(50, 200, 150, 230), "Anna");
    // The text takes the rectangles' name, so that together with the first rectangle it gives a
    // selection with one name but two types.
    pText->SetName("Rectangle");
    Select({ m_pA, m_pB });
    OpenSheet([&](SheetUser& user) {
        user.Show("General");
        EXPECT_TRUE(user.Enabled(kName)) << "both are called Rectangle";
        EXPECT_EQ(user.Text(kType), "Rectangle");
        user.Show("Line");
        EXPECT_EQ(user.ItemText(kLineStyle, user.Selected(kLineStyle)), "Dashed");
        EXPECT_EQ(user.Selected(kLineWidth), 0) << "a dashed pen is one pixel wide";
        EXPECT_FALSE(user.Enabled(kLineWidth));
        EXPECT_EQ(user.Check(kLineTransparent), UINT(BST_UNCHECKED));
        user.Show("Edit");
        EXPECT_EQ(user.Check(kReadOnly), UINT(BST_INDETERMINATE));
        EXPECT_TRUE(user.Enabled(kAllowMove)) << "a mixed Read Only overrides nothing";
        std::vector<UINT> clicks;
        // A plain three-state box would come back to the mixed state within three clicks. Here the
        // first click leaves that state for unchecked, and the next two only toggle.
        for (int i = 0; i < 3; ++i) {
            user.Click(kReadOnly);
            clicks.push_back(user.Check(kReadOnly));
        }
        EXPECT_EQ(clicks, (std::vector<UINT> { BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED }))
            << "the first click makes it a two-state box";
        user.Press(IDCANCEL);
    });
    Select({ m_pA, pText });
    OpenSheet([&](SheetUser& user) {
        user.Show("General");
        EXPECT_TRUE(user.Enabled(kName));
        EXPECT_FALSE(user.Enabled(kType));
        EXPECT_EQ(user.Text(kType), "<Multiple Types Selected>");
    });
    // Now the names differ as well. The selection still has the rectangle first, so its name is
    // the one shown, in a disabled field.
    pText->SetName("Anna");
    OpenSheet([&](SheetUser& user) {
        user.Show("General");
        EXPECT_FALSE(user.Enabled(kName)) << "names that differ cannot be given one";
        EXPECT_EQ(user.Text(kName), "Rectangle") << "the first one's shows";
    });
}

TEST_F(ComponentSheet, ChangesOnSeveralPagesAreOneUndoableStep)
{
    // Both are copies: the components' own properties are changed by the sheet before the
    // comparison after Undo.
    const CODLineProperties lineBefore = Prop<CODLineProperties>(m_pA, OD_PROP_LINE);
    const CODFillProperties fillBefore = Prop<CODFillProperties>(m_pA, OD_PROP_FILL);
    Select({ m_pA, m_pB });
    // Clears the flag so that IsModified below can only be set by the sheet's own change.
    m_window.m_model.SetModified(FALSE);
    const int nUndo = UndoCount();
    OpenSheet([&](SheetUser& user) {
        user.Show("Line");
        EXPECT_FALSE(user.Enabled(kLineStyle)) << "a pen 1 point wide is solid";
        // The order is needed. At 1 point the style list is disabled, and only width 0 opens it;
        // choosing a dotted style then disables the width list in turn.
        user.ClickItem(kLineWidth, 0); // 0 Point (1 Pixel)
        user.ClickItem(kLineStyle, 2); // Dotted
        EXPECT_FALSE(user.Enabled(kLineWidth));
        user.Show("Fill");
        // Picking a hatch writes the fill's style and hatch together, while its colour has to
        // stay, as checked below.
        user.ClickItem(kHatch, 2); // Crosshatch
        user.Press(IDOK);
    });
    EXPECT_EQ(UndoCount(), nUndo + 1);
    EXPECT_TRUE(m_window.m_model.IsModified());
    for (CODComponent* pComp : { (CODComponent*)m_pA, (CODComponent*)m_pB }) {
        EXPECT_EQ(Prop<CODLineProperties>(pComp, OD_PROP_LINE).GetStyle(), PS_DOT);
        EXPECT_EQ(Prop<CODLineProperties>(pComp, OD_PROP_LINE).GetWidth(), 0) << "a dotted pen is one pixel wide";
        EXPECT_EQ(Prop<CODFillProperties>(pComp, OD_PROP_FILL).GetStyle(), CODFillProperties::StyleHatched);
        EXPECT_EQ(Prop<CODFillProperties>(pComp, OD_PROP_FILL).GetHatch(), HS_CROSS);
        EXPECT_EQ(Prop<CODFillProperties>(pComp, OD_PROP_FILL).GetColor(), fillBefore.GetColor());
    }
    EXPECT_EQ(Prop<CODLineProperties>(m_pC, OD_PROP_LINE).GetStyle(), PS_SOLID) << "not selected";
    // A single Undo must restore the line and the fill of both components, since everything was
    // made as one step.
    m_window.m_model.Undo();
    for (CODComponent* pComp : { (CODComponent*)m_pA, (CODComponent*)m_pB }) {
        EXPECT_TRUE(Prop<CODLineProperties>(pComp, OD_PROP_LINE).IsEqual(&lineBefore));
        EXPECT_TRUE(Prop<CODFillProperties>(pComp, OD_PROP_FILL).IsEqual(&fillBefore));
    }
}

// What shows something on a page from the start (a read-only box, a transparent pen or fill, a text)
// must not count as a change: OK after looking at every page runs nothing.
TEST_F(ComponentSheet, OkWithoutAChangeRunsNothingAndMarksNothingModified)
{
    CODTextComponent* pText = AddText(CRect(50, 200, 150, 230), "Anna");
    CODSymbolComponent* pBox = MakeBox(CRect(300, 50, 360, 90));
    pBox->AddLabel("one", 1, nullptr);
    m_window.m_model.AppendChild(pBox);
    struct Row {
        const char* name;
        std::function<void()> prepare;
        std::vector<CODComponent*> selection;
    };
    // The rows build on each other: what prepare sets stays for the rows that follow. The last one
    // therefore takes the third rectangle, which no earlier row has altered.
    const Row rows[] = {
        { "read-only with scaling off",
            [&] {
                SetEdit(m_pA, [](CODEditProperties& e) {
                    e.SetEditReadOnly(TRUE);
                    e.SetCanScale(FALSE);
                });
            },
            { m_pA } },
        { "transparent pen and fill",
            [&] {
                CODLineProperties line = Prop<CODLineProperties>(m_pB, OD_PROP_LINE);
                line.SetTransparent(TRUE);
                m_pB->SetProperty(&line);
                CODFillProperties fill = Prop<CODFillProperties>(m_pB, OD_PROP_FILL);
                fill.SetTransparent(TRUE);
                m_pB->SetProperty(&fill);
            },
            { m_pB } },
        { "a text and a symbol with a label", [] {}, { pText, pBox, m_pC } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.prepare();
        Select(row.selection);
        // Cleared after prepare, which changes the components itself; the undo count is taken here
        // for the same reason.
        m_window.m_model.SetModified(FALSE);
        const int nUndo = UndoCount();
        // Starts as true, the value that fails, so the expectation below cannot pass if the user's
        // part never ran.
        bool bApplyEnabled = true;
        OpenSheet([&](SheetUser& user) {
            for (const std::string& tab : user.Tabs())
                user.Show(tab.c_str());
            // Read only after every page has been shown, since filling a page's controls for the
            // first time is what could wrongly enable the button.
            bApplyEnabled = ::IsWindowEnabled(::GetDlgItem(user.Sheet(), ID_APPLY_NOW));
            user.Press(IDOK);
        });
        EXPECT_FALSE(bApplyEnabled) << "nothing to apply";
        EXPECT_EQ(UndoCount(), nUndo);
        EXPECT_FALSE(m_window.m_model.IsModified());
    }
}

TEST_F(ComponentSheet, CancelTakesBackApplyNowAndOkMakesOneStepOfEverythingApplied)
{
    Select({ m_pA });
    const int nUndo = UndoCount();
    bool bAppliedShows = false;
    OpenSheet([&](SheetUser& user) {
        user.Show("Fill");
        user.ClickItem(kHatch, 6); // Vertical
        user.Press(ID_APPLY_NOW);
        // Looked up while the sheet is still open, to show that Apply Now reaches the component
        // without waiting for OK.
        bAppliedShows = Prop<CODFillProperties>(m_pA, OD_PROP_FILL).GetHatch() == HS_VERTICAL;
        user.Press(IDCANCEL);
    });
    EXPECT_TRUE(bAppliedShows);
    EXPECT_EQ(Prop<CODFillProperties>(m_pA, OD_PROP_FILL).GetStyle(), CODFillProperties::StyleSolid);
    // After Cancel the applied change is gone from the component and has left no step behind that
    // could be undone.
    EXPECT_EQ(UndoCount(), nUndo);

    OpenSheet([&](SheetUser& user) {
        user.Show("Fill");
        // Two separate Apply Now presses on different pages, then an OK with nothing pending. The
        // count must grow by one, not by two or three, and one Undo must take back both the hatch
        // and the width.
        user.ClickItem(kHatch, 6);
        user.Press(ID_APPLY_NOW);
        user.Show("Line");
        user.ClickItem(kLineWidth, 3); // 3 Point
        user.Press(ID_APPLY_NOW);
        user.Press(IDOK);
    });
    EXPECT_EQ(UndoCount(), nUndo + 1) << "one step for the dialog";
    EXPECT_EQ(Prop<CODFillProperties>(m_pA, OD_PROP_FILL).GetHatch(), HS_VERTICAL);
    EXPECT_EQ(Prop<CODLineProperties>(m_pA, OD_PROP_LINE).GetWidth(), 3);
    m_window.m_model.Undo();
    EXPECT_EQ(Prop<CODFillProperties>(m_pA, OD_PROP_FILL).GetStyle(), CODFillProperties::StyleSolid);
    EXPECT_EQ(Prop<CODLineProperties>(m_pA, OD_PROP_LINE).GetWidth(), 1);
}

TEST_F(ComponentSheet, AColourPickedInTheWellIsAppliedOnOkOnly)
{
    Select({ m_pA });
    // Clicking the colour well opens the colour dialog, which answers with the colour passed as
    // the last argument. The same colour is picked in both halves, once given up with Cancel and
    // once kept with OK.
    OpenSheet(
        [&](SheetUser& user) {
            user.Show("Fill");
            user.Click(kFillColor);
            user.Press(IDCANCEL);
        },
        RGB(10, 20, 30));
    EXPECT_NE(Prop<CODFillProperties>(m_pA, OD_PROP_FILL).GetColor(), RGB(10, 20, 30));
    OpenSheet(
        [&](SheetUser& user) {
            user.Show("Line");
            user.Click(kLineColor);
            user.Press(IDOK);
        },
        RGB(10, 20, 30));
    EXPECT_EQ(Prop<CODLineProperties>(m_pA, OD_PROP_LINE).GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(Prop<CODLineProperties>(m_pA, OD_PROP_LINE).GetStyle(), PS_SOLID) << "only the colour changed";
}

TEST_F(ComponentSheet, AFontChangeFitsTheTextBoxAndAWeightTheListLacksShowsNoStyle)
{
    CODTextComponent* pText = AddText(CRect(50, 200, 150, 230), "Anna");
    CODFontProperties font = Prop<CODFontProperties>(pText, OD_PROP_FONT);
    // 600 lies between FW_NORMAL (400) and FW_BOLD (700), so no entry of the style list stands for
    // it. It must survive a change of size on the same page.
    font.SetWeight(600);
    pText->SetProperty(&font);
    // Taken after the weight is set, because the font may already have changed the box. Undo has
    // to bring back exactly these bounds.
    const CRect before = pText->GetBounds();
    Select({ pText });
    int nStyleShown = 0;
    OpenSheet([&](SheetUser& user) {
        user.Show("Font");
        nStyleShown = user.Selected(kFontStyle);
        // Finds the size by its text, so the test does not depend on the position of 28 in the
        // list.
        for (int i = 0; i < 20; ++i)
            if (user.ItemText(kSize, i) == "28")
                user.ClickItem(kSize, i);
        user.Press(IDOK);
    });
    EXPECT_EQ(nStyleShown, LB_ERR) << "weight 600 is neither regular nor bold";
    EXPECT_EQ(Prop<CODFontProperties>(pText, OD_PROP_FONT).GetPointSize(), 28);
    EXPECT_EQ(Prop<CODFontProperties>(pText, OD_PROP_FONT).GetWeight(), 600) << "the style was not touched";
    EXPECT_GT(pText->GetBounds().Height(), before.Height()) << "the box grew with the text";
    m_window.m_model.Undo();
    // The growth of the box belongs to the same step as the font, so one Undo restores the size of
    // both.
    EXPECT_EQ(pText->GetBounds(), before);
    EXPECT_EQ(Prop<CODFontProperties>(pText, OD_PROP_FONT).GetPointSize(), font.GetPointSize());
}

TEST_F(ComponentSheet, TheTextPageKeepsWordBreakWithSeveralLinesAndWritesOnlyWhatChanged)
{
    CODTextComponent* pText = AddText(CRect(50, 200, 150, 230), "Anna");
    // An alignment that none of the three buttons stands for: all must show unchecked, and OK must
    // not replace the 5 with one of their values.
    CODIntProperty odd(OD_PROP_HORZ_ALIGN, 5);
    pText->SetProperty(&odd);
    Select({ pText });
    std::vector<UINT> horizontal;
    std::vector<std::pair<UINT, bool>> wordbreak;
    OpenSheet([&](SheetUser& user) {
        user.Show("Text");
        for (int nId : { kLeft, kCenterH, kRightH })
            horizontal.push_back(user.Check(nId));
        // Three samples of the word break box: disabled and unchecked with a single line, checked
        // and enabled once several lines are allowed, and back to the first state when they are
        // switched off again.
        wordbreak.emplace_back(user.Check(kWordbreak), user.Enabled(kWordbreak));
        user.Click(kMultiline);
        wordbreak.emplace_back(user.Check(kWordbreak), user.Enabled(kWordbreak));
        user.Click(kMultiline);
        wordbreak.emplace_back(user.Check(kWordbreak), user.Enabled(kWordbreak));
        // Of the alignments only the vertical one is touched. It is written as 8, while the
        // horizontal 5 stays.
        user.Click(kBottom);
        user.Type(kText, "Bob");
        user.Press(IDOK);
    });
    EXPECT_EQ(horizontal, std::vector<UINT>(3, BST_UNCHECKED)) << "5 is no alignment the page offers";
    EXPECT_EQ(wordbreak,
        (std::vector<std::pair<UINT, bool>> {
            { BST_UNCHECKED, false }, { BST_CHECKED, true }, { BST_UNCHECKED, false } }));
    EXPECT_EQ(pText->GetText(), "Bob");
    EXPECT_EQ(IntOf(pText, OD_PROP_VERT_ALIGN), 8);
    EXPECT_EQ(IntOf(pText, OD_PROP_HORZ_ALIGN), 5) << "not touched, not written";
    // The box was clicked twice and ends where it began, with a single line.
    EXPECT_EQ(IntOf(pText, OD_PROP_MULTILINE), 0);
}

TEST_F(ComponentSheet, ALabelOnALinkIsPlacedAlongTheLineAndEnableOrientationAloneChangesOnlyIt)
{
    CODSymbolComponent* pLeft = MakeBox(CRect(50, 250, 100, 290));
    CODSymbolComponent* pRight = MakeBox(CRect(250, 250, 300, 290));
    m_window.m_model.AppendChild(pLeft);
    m_window.m_model.AppendChild(pRight);
    CODLinkComponent* pLink = AddLink(m_window.m_model, pLeft->GetCenterPort(), pRight->GetCenterPort());
    // A label on a link is placed by its position along the line, so the page shows percent and
    // distance and hides the top left choice.
    CODLabelComponent* pLabel = pLink->AddDefaultLabel("wed", nullptr);
    ASSERT_NE(pLabel, nullptr);
    CODLineOrientation along;
    // Three different values, 30, 2 and 12, so that a mix-up or a reset to defaults would show in
    // the comparison at the end.
    along.SetPercentAlong(30);
    along.SetAnchor(2);
    along.SetDistance(12);
    pLabel->SetProperty(&along);
    CODBoolProperty enable(OD_PROP_ENABLE_TEXT_ORIENTATION, TRUE);
    pLabel->SetProperty(&enable);
    Select({ pLabel });
    std::vector<bool> shown;
    std::vector<std::string> values;
    OpenSheet([&](SheetUser& user) {
        ASSERT_NE(user.Show("Labels"), nullptr);
        shown = { user.Visible(kPercent), user.Visible(kDistance), user.Visible(kTopLeft) };
        values = { user.Text(kPercent), user.Text(kDistance) };
        // Orientation was switched on above, so this click switches it off. Only that flag may be
        // written, although the fields it disables hold values too.
        user.Click(kEnableOrientation);
        EXPECT_FALSE(user.Enabled(kPercent)) << "the placement works only while orientation is on";
        user.Press(IDOK);
    });
    EXPECT_EQ(shown, (std::vector<bool> { true, true, false }));
    EXPECT_EQ(values, (std::vector<std::string> { "30", "12" }));
    EXPECT_EQ(IntOf(pLabel, OD_PROP_ENABLE_TEXT_ORIENTATION), 0);
    const auto& after = Prop<CODLineOrientation>(pLabel, OD_PROP_LINE_ORIENTATION);
    EXPECT_EQ(
        std::make_tuple(after.GetPercentAlong(), after.GetAnchor(), after.GetDistance()), std::make_tuple(30, 2, 12));

    // An offset the page cannot take is refused on OK, before anything changes.
    MessageCapture capture;
    const int nUndo = UndoCount();
    OpenSheet([&](SheetUser& user) {
        user.Show("Labels");
        // The previous OK left orientation off, which disables the placement fields. It has to be
        // switched on again before the offset can be typed.
        user.Click(kEnableOrientation);
        user.Type(kX, "5000");
        // 5000 is above 999, so OK shows the message and the sheet stays open; Cancel then closes
        // it. The click on Enable Orientation is given up as well, and the undo count stays the
        // same.
        user.Press(IDOK);
        user.Press(IDCANCEL);
    });
    EXPECT_EQ(capture.Texts(), std::vector<CString> { "Please enter an integer between -999 and 999." });
    EXPECT_EQ(UndoCount(), nUndo);
    EXPECT_EQ(Prop<CODOrientationProperties>(pLabel, OD_PROP_ORIENTATION).GetHorzSpacing(), 0);
}

// Labels of different links, at 20 and at 80 percent along their lines, and only the distance changed:
// each keeps its own place along its line and its anchor; one undo takes both back.
TEST_F(ComponentSheet, TheDistanceChangedOnSeveralLinkLabelsLeavesEachItsOwnPlaceAlongTheLine)
{
    // Three boxes give two links, left to middle and middle to right, so each label has a line of
    // its own.
    CODSymbolComponent* pLeft = MakeBox(CRect(50, 250, 100, 290));
    CODSymbolComponent* pMiddle = MakeBox(CRect(250, 250, 300, 290));
    CODSymbolComponent* pRight = MakeBox(CRect(450, 250, 500, 290));
    for (CODSymbolComponent* pBox : { pLeft, pMiddle, pRight })
        m_window.m_model.AppendChild(pBox);
    // Keeps with each label the percent and the anchor it started with, which are expected
    // unchanged after the sheet has closed.
    struct Placed {
        CODLabelComponent* pLabel;
        int nPercent, nAnchor;
    };
    std::vector<Placed> labels;
    // Percent and anchor differ between the labels (20 and 0 against 80 and 4), while the distance
    // is 5 for both.
    for (auto [pFrom, pTo, nPercent, nAnchor] :
        { std::make_tuple(pLeft, pMiddle, 20, 0), std::make_tuple(pMiddle, pRight, 80, 4) }) {
        CODLinkComponent* pLink = AddLink(m_window.m_model, pFrom->GetCenterPort(), pTo->GetCenterPort());
        CODLabelComponent* pLabel = pLink->AddDefaultLabel("wed", nullptr);
        ASSERT_NE(pLabel, nullptr);
        CODLineOrientation along;
        along.SetPercentAlong(nPercent);
        along.SetAnchor(nAnchor);
        along.SetDistance(5);
        pLabel->SetProperty(&along);
        labels.push_back({ pLabel, nPercent, nAnchor });
    }
    Select({ labels[0].pLabel, labels[1].pLabel });
    const int nUndo = UndoCount();
    OpenSheet([&](SheetUser& user) {
        ASSERT_NE(user.Show("Labels"), nullptr);
        // Only the distance is typed. If the whole placement were written to both labels, one
        // would take over the other's percent and anchor.
        user.Type(kDistance, "15");
        user.Press(IDOK);
    });
    for (const Placed& placed : labels) {
        SCOPED_TRACE(placed.nPercent);
        const auto& after = Prop<CODLineOrientation>(placed.pLabel, OD_PROP_LINE_ORIENTATION);
        EXPECT_EQ(std::make_tuple(after.GetPercentAlong(), after.GetAnchor(), after.GetDistance()),
            std::make_tuple(placed.nPercent, placed.nAnchor, 15));
    }
    EXPECT_EQ(UndoCount(), nUndo + 1);
    // Undone through the controller's command, not by calling the model; the single step must
    // return both labels to a distance of 5.
    Command(kUndo);
    for (const Placed& placed : labels)
        EXPECT_EQ(Prop<CODLineOrientation>(placed.pLabel, OD_PROP_LINE_ORIENTATION).GetDistance(), 5);
}

TEST_F(ComponentSheet, AnImageShowsItsTransparencyUnderTheTypeAndTakesANewOne)
{
    auto* pImage = new CODImageComponent;
    SECDib picture;
    picture.Create(4, 4, 24);
    // The image starts without transparency, so the one click on the box below has to turn it on.
    ASSERT_TRUE(pImage->LoadFromImage(&picture, FALSE, RGB(255, 0, 255)));
    m_window.m_model.AppendChild(pImage);
    Select({ pImage });
    CRect type, group;
    bool bGroupShown = false;
    bool bRectangleShowsIt = true;
    OpenSheet([&](SheetUser& user) {
        user.Show("General");
        bGroupShown = user.Visible(kBitmapGroup);
        // GetWindowRect gives screen coordinates for both controls, so their edges can be compared
        // directly. They are read while the sheet is open, because its windows are gone
        // afterwards.
        user.Item(kType)->GetWindowRect(&type);
        user.Item(kBitmapGroup)->GetWindowRect(&group);
        user.Click(kTransparentImage);
        user.Press(IDOK);
    });
    EXPECT_TRUE(bGroupShown);
    EXPECT_EQ(group.top, type.bottom + 5) << "directly under the Type field";
    EXPECT_TRUE(pImage->GetTransparent());
    // A rectangle has no image to make transparent, so the same page must hide the group.
    Select({ m_pA });
    OpenSheet([&](SheetUser& user) {
        user.Show("General");
        bRectangleShowsIt = user.Visible(kBitmapGroup);
    });
    EXPECT_FALSE(bRectangleShowsIt);
}

TEST_F(ComponentSheet, OneComponentShowsWhereItLiesInTheRulersUnit)
{
    Select({ m_pA }); // 50 by 40 pixels at (50, 50) of a 96 dpi screen
    std::vector<std::string> texts;
    OpenSheet([&](SheetUser& user) {
        user.Show("Position and Size");
        texts = { user.Text(kLeftValue), user.Text(kLeftUnit), user.Text(kWidthValue) };
    });
    // The left edge and the width are both 50 pixels: 50 / 96 = 0.520833 inch, shown with six
    // decimals.
    EXPECT_EQ(texts, (std::vector<std::string> { "0.520833", "Inches", "0.520833" }));
}

TEST_F(ComponentSheet, AReadOnlyModelShowsTheValuesWithoutLettingThemChange)
{
    m_window.m_model.SetCanEditProps(FALSE);
    Select({ m_pA });
    CString caption;
    bool bApply = true, bListEnabled = true;
    const int nUndo = UndoCount();
    OpenSheet([&](SheetUser& user) {
        user.Sheet().GetWindowText(caption);
        // The button must be absent, not just disabled, so the lookup itself is what counts.
        bApply = ::GetDlgItem(user.Sheet(), ID_APPLY_NOW) != nullptr;
        user.Show("Fill");
        bListEnabled = user.Enabled(kHatch);
        // The list is disabled, so this click must have no effect, and the OK after it must not
        // add an undo step.
        user.ClickItem(kHatch, 3);
        user.Press(IDOK);
    });
    EXPECT_EQ(caption, "Component Properties (Read-Only)");
    EXPECT_FALSE(bApply);
    EXPECT_FALSE(bListEnabled);
    EXPECT_EQ(UndoCount(), nUndo);
    EXPECT_EQ(Prop<CODFillProperties>(m_pA, OD_PROP_FILL).GetStyle(), CODFillProperties::StyleSolid);
}

TEST_F(ComponentSheet, PropertiesIsEnabledWhereSomethingSelectedMayHaveItsPropertiesEdited)
{
    struct Row {
        const char* name;
        BOOL bDesign;
        std::vector<CODComponent*> selection;
        bool bLockA;
        bool bEnabled;
    };
    // In design mode a lock on the component does not matter, only that something is selected. In
    // run mode one free component is enough, even beside a locked one.
    const Row rows[] = {
        { "design, nothing selected", TRUE, {}, false, false },
        { "design, a locked component", TRUE, { m_pA }, true, true },
        { "run mode, a free component", FALSE, { m_pA }, false, true },
        { "run mode, only a locked one", FALSE, { m_pA }, true, false },
        { "run mode, a locked and a free one", FALSE, { m_pA, m_pB }, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_window.m_model.SetDesignMode(row.bDesign);
        // Sets the flag to the row's value in both directions, so a lock from an earlier row does
        // not linger.
        SetEdit(m_pA, [&](CODEditProperties& edit) { edit.SetEditReadOnly(row.bLockA); });
        Select(row.selection);
        EXPECT_EQ(Query(kProperties).m_bEnabled, row.bEnabled);
    }
    m_window.m_model.SetDesignMode(FALSE);
    // The second rectangle is free and would enable the command in run mode, but a read-only model
    // overrules that.
    m_window.m_model.SetEditReadOnly(TRUE);
    Select({ m_pB });
    EXPECT_FALSE(Query(kProperties).m_bEnabled) << "a read-only model";
}

// A page of a program's own, shown after the built-in ones: it colours the pens red when its box is
// checked.
class CRedPenPage : public CPropertyPage, public IODCustomPP {
public:
    CRedPenPage()
        : CPropertyPage(22021)
    {
    }
    void Initialize(const CODComponentSet& comps) override { m_nInitialized = comps.GetCount(); }
    // The sheet learns from this whether the page has something to apply; the flag stands for the
    // page's box.
    BOOL IsModified() const override { return m_bRed; }
    void Apply(const CODComponentSet&, CODPropertyCommand* pCommand) override
    {
        // Apart from the colour this object holds default line values. The mask limits the command
        // to the colour, so the components keep their own style and width.
        CODLineProperties red;
        red.SetColor(RGB(255, 0, 0));
        pCommand->SetProperty(&red);
        pCommand->SetMask(CODLineProperties::MaskColor);
    }
    int m_nInitialized = 0;
    BOOL m_bRed = FALSE;
};

class CRedPenSheet : public CODCompPropSheet {
public:
    using CODCompPropSheet::CODCompPropSheet;
    // Null until SetupPages runs, so the test uses it only while the sheet is open or after
    // DoModal. The page must therefore still exist once the sheet has closed.
    CRedPenPage* m_pPage = nullptr;

protected:
    void SetupPages() override
    {
        m_pPage = new CRedPenPage;
        // Announced before the base class sets up its pages, so that the base can take it in when
        // it arranges them.
        AddCustomPage(m_pPage);
        CODCompPropSheet::SetupPages();
    }
};

TEST_F(ComponentSheet, APageOfTheProgramsOwnChangesTheComponentsInTheSameStep)
{
    // The set and the sheet are made by hand, because the Properties command would open the
    // standard sheet without the extra page.
    CODComponentSet both;
    both.Add(m_pA);
    both.Add(m_pB);
    CRedPenSheet sheet(&both, m_pViewport, "Red");
    const int nUndo = UndoCount();
    int nTabs = 0;
    SheetScript script([&](SheetUser& user) {
        nTabs = int(user.Tabs().size());
        user.Show("Fill");
        // Item 4 is HS_BDIAGONAL, whose own value is 3: the list's positions are not the HS_
        // constants.
        user.ClickItem(kHatch, 4);
        // Sets the flag directly in place of a click. On OK the page's colour and the hatch from
        // the Fill page must end up in one undo step.
        sheet.m_pPage->m_bRed = TRUE;
        user.Press(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(nTabs, 5) << "General, Edit, Line, Fill and the program's own";
    EXPECT_EQ(sheet.m_pPage->m_nInitialized, 2);
    EXPECT_EQ(UndoCount(), nUndo + 1);
    // The second component is checked, to show that the page's change reaches the whole selection
    // and not only its first member.
    EXPECT_EQ(Prop<CODLineProperties>(m_pB, OD_PROP_LINE).GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(Prop<CODFillProperties>(m_pB, OD_PROP_FILL).GetHatch(), HS_BDIAGONAL);
    m_window.m_model.Undo();
    EXPECT_EQ(Prop<CODLineProperties>(m_pB, OD_PROP_LINE).GetColor(), RGB(0, 0, 0));
}

} // namespace
