// The default property sheet opened by the controller's Default Properties command: it edits the
// viewport's default property objects in place, so that only components made afterwards take the new
// values, and nothing enters the undo history.
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/edit/sheets/CODDefPropSheet.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "tests/diagram/edit/sheets/SheetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Opens the default property sheet by command, plays a user clicking through it, and checks which
// of the viewport's default property objects were written. Most tests follow one path: Copies
// clones the defaults, OpenSheet runs the command with a script, and Changed lists the ids whose
// objects no longer equal their clones. Scripts carry what they see on the sheet out through
// locals captured by reference, which are checked once the command has returned. The clones must
// be taken after a test's own preparation, or that preparation would count as a change.
constexpr UINT kDefaultProperties = 44511;
constexpr UINT kRectangleTool = 44524;

// Controls are looked up on the page in front, so a script has to Show the right tab before it
// uses one of these ids.
enum {
    kReadOnly = 1035,
    kAllowMove = 1033,
    kAllowScaling = 1037,
    kEnableOrientation = 1164,
    kHatch = 1045,
    kLineWidth = 1073
};

class DefaultSheet : public SheetTest {
protected:
    void OpenSheet(std::function<void(SheetUser&)> play) { Open(kDefaultProperties, std::move(play)); }
    CODPropertySet& Defaults() { return *m_pViewport->GetDefaultProperties(); }
    // Returns the live object, so setters called through it alter the defaults themselves. Null
    // means either that no default has this id or that the first one with it is of another type.
    template <class PROPERTY> PROPERTY* Default(int nId)
    {
        for (int i = 0; i < Defaults().GetCount(); ++i)
            if (Defaults().GetAt(i)->GetId() == nId)
                return dynamic_cast<PROPERTY*>(Defaults().GetAt(i));
        return nullptr;
    }
    // Copies of the default objects, to compare with later.
    std::vector<SmartPtr<CODProperty>> Copies()
    {
        std::vector<SmartPtr<CODProperty>> copies;
        for (int i = 0; i < Defaults().GetCount(); ++i)
            copies.emplace_back(Defaults().GetAt(i)->Clone());
        return copies;
    }
    // The ids of the default objects that no longer equal their copies.
    std::vector<int> Changed(const std::vector<SmartPtr<CODProperty>>& copies)
    {
        // Object i is compared with copy i, so the set must keep its count and order between the
        // two calls; an added object would index past the end of the copies. The ids come out in
        // the order of the set, not in the order of the edits.
        std::vector<int> ids;
        for (int i = 0; i < Defaults().GetCount(); ++i)
            if (!Defaults().GetAt(i)->IsEqual(copies[size_t(i)]))
                ids.push_back(Defaults().GetAt(i)->GetId());
        return ids;
    }
};

TEST_F(DefaultSheet, ShowsWhatReadOnlyOverridesAndOkWithoutAChangeWritesNothing)
{
    CODEditProperties* pEdit = Default<CODEditProperties>(OD_PROP_EDIT);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetEditReadOnly(TRUE);
    // Moving is allowed here on purpose: the sheet must still show the box unchecked, because
    // read-only overrides it.
    pEdit->SetCanMove(TRUE);
    const auto copies = Copies();
    std::vector<std::string> tabs;
    std::vector<UINT> checks;
    // Starts as true so that the check below also fails if the script never ran.
    bool bApply = true;
    CString caption;
    OpenSheet([&](SheetUser& user) {
        tabs = user.Tabs();
        bApply = ::GetDlgItem(user.Sheet(), ID_APPLY_NOW) != nullptr;
        user.Sheet().GetWindowText(caption);
        // Brings each page to the front once, so that OK is pressed after all of them have been
        // shown.
        for (const std::string& tab : tabs)
            user.Show(tab.c_str());
        user.Show("Edit");
        checks = { user.Check(kReadOnly), user.Check(kAllowMove), user.Check(kAllowScaling) };
        user.Press(IDOK);
    });
    EXPECT_EQ(tabs, (std::vector<std::string> { "Edit", "Labels", "Line", "Fill", "Font" }));
    EXPECT_FALSE(bApply);
    EXPECT_EQ(caption, "Default Properties");
    EXPECT_EQ(checks, (std::vector<UINT> { BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED }));
    EXPECT_EQ(Changed(copies), std::vector<int> {}) << "looking changes no default";
}

TEST_F(DefaultSheet, NewDefaultsReachOnlyComponentsMadeAfterwardsAndEnterNoHistory)
{
    // A copy by value: a pointer to the component's own property would later be compared with
    // itself.
    const CODFillProperties fillOfA = *dynamic_cast<CODFillProperties*>(m_pA->FindProperty(OD_PROP_FILL));
    const auto copies = Copies();
    const int nUndo = UndoCount();
    OpenSheet([&](SheetUser& user) {
        user.Show("Fill");
        user.ClickItem(kHatch, 2); // Crosshatch
        user.Show("Line");
        user.ClickItem(kLineWidth, 4); // 4 Point
        user.Press(IDOK);
    });
    // Line comes before Fill although Fill was edited first, since Changed follows the order of
    // the set.
    EXPECT_EQ(Changed(copies), (std::vector<int> { OD_PROP_LINE, OD_PROP_FILL }));
    EXPECT_EQ(Default<CODFillProperties>(OD_PROP_FILL)->GetHatch(), HS_CROSS);
    EXPECT_EQ(Default<CODLineProperties>(OD_PROP_LINE)->GetWidth(), 4);
    EXPECT_EQ(UndoCount(), nUndo);
    EXPECT_TRUE(m_pA->FindProperty(OD_PROP_FILL)->IsEqual(&fillOfA)) << "a rectangle there before keeps its fill";

    Command(kRectangleTool);
    Drag({ At(320, 220), At(340, 240), At(370, 260) });
    // Exactly one more entry than before the sheet was opened: drawing the rectangle is recorded,
    // the new defaults are not.
    ASSERT_EQ(UndoCount(), nUndo + 1);
    // The new rectangle is taken to be the model's last child.
    auto* pNew = dynamic_cast<CODRectComponent*>(m_window.m_model.GetChild(m_window.m_model.GetChildCount() - 1));
    ASSERT_NE(pNew, nullptr);
    auto* pFill = dynamic_cast<CODFillProperties*>(pNew->FindProperty(OD_PROP_FILL));
    ASSERT_NE(pFill, nullptr);
    EXPECT_EQ(std::make_pair(pFill->GetStyle(), pFill->GetHatch()),
        std::make_pair(int(CODFillProperties::StyleHatched), int(HS_CROSS)));
}

TEST_F(DefaultSheet, CancelLeavesTheDefaultsAsTheyWere)
{
    const auto copies = Copies();
    OpenSheet([&](SheetUser& user) {
        // Leaves edits on two different pages, so Cancel has to drop both.
        user.Show("Edit");
        user.Click(kReadOnly);
        user.Show("Fill");
        user.ClickItem(kHatch, 5);
        user.Press(IDCANCEL);
    });
    EXPECT_EQ(Changed(copies), std::vector<int> {});
}

TEST_F(DefaultSheet, EnableOrientationAloneWritesOnlyItsOwnProperty)
{
    const auto copies = Copies();
    OpenSheet([&](SheetUser& user) {
        user.Show("Labels");
        user.Click(kEnableOrientation);
        user.Press(IDOK);
    });
    EXPECT_EQ(Changed(copies), std::vector<int> { OD_PROP_ENABLE_TEXT_ORIENTATION });
    // Changed lists the property, so it was not FALSE before: the single click turned it off.
    EXPECT_EQ(Default<CODBoolProperty>(OD_PROP_ENABLE_TEXT_ORIENTATION)->GetInt(), FALSE);
}

TEST_F(DefaultSheet, AReadOnlyModelSaysSoAndLetsNothingChange)
{
    // Set before the command, so that the sheet opens on a model that is already read-only. The
    // script still tries an edit and presses OK.
    m_window.m_model.SetCanEditProps(FALSE);
    const auto copies = Copies();
    CString caption;
    OpenSheet([&](SheetUser& user) {
        user.Sheet().GetWindowText(caption);
        user.Show("Fill");
        user.ClickItem(kHatch, 5);
        user.Press(IDOK);
    });
    EXPECT_EQ(caption, "Default Properties (Read-Only)");
    EXPECT_EQ(Changed(copies), std::vector<int> {});
}

} // namespace
