// Detail Properties in a chart: the components dialog over every selected component with its parts
// and a symbol's labels, where nothing can be deleted, and the person boxes laid out again after it.
#include "app/dialogs/KELComponentDlg.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "resources/KelResource.h"
#include "tests/app/ChartDriver.h"
#include "tests/support/ModalScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Ids of the components dialog's list box and three buttons, by which the tests below reach those
// controls.
enum { kList = 1075, kDelete = 1076, kGoTo = 1081, kProperties = 1116 };

// Builds the property fresh instead of reading the component's own first, so each call has to give
// both flags. The model is a component too and takes the same call.
void SetEdit(CODComponent& comp, BOOL bCanEditProps, BOOL bReadOnly)
{
    CODEditProperties edit(OD_PROP_EDIT);
    edit.SetCanEditProps(bCanEditProps);
    edit.SetEditReadOnly(bReadOnly);
    comp.SetProperty(&edit);
}

// Shares one chart window with two commands that open the same list; each test adds its own person
// boxes.
class ChartDetailProperties : public testing::Test {
protected:
    // Replaces the selection rather than adding to it. The boxes go in one by one in the order
    // given, and the listing test expects the dialog to show them in that order.
    void Select(std::initializer_list<CODComponent*> comps)
    {
        chart.controller->ClearSelection();
        for (CODComponent* pComp : comps)
            chart.controller->AddToSelection(pComp);
    }

    KelFixture fixture { "KelChartDetailProperties" };
    // Has to stay below the fixture: it is built from it, and so it is also destroyed before it.
    ChartDriver chart { fixture };
};

// The command is enabled when the model allows editing and at least one selected component does.
// To allow it, a component must have its properties editable and must not be read-only.
TEST_F(ChartDetailProperties, IsEnabledWhenTheModelAndASelectedComponentAllowPropertyEditing)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    CIndiBox* pAnna = AddPersonBox(model, CPoint(100, 100), 1, "Anna");
    CIndiBox* pBert = AddPersonBox(model, CPoint(100, 300), 2, "Bert");
    struct Row {
        const char* situation; // each builds on the one before
        std::function<void()> set;
        bool bEnabled;
    };
    // Anna stays locked from the third row on, so from then on Bert alone decides: adding him
    // turns the command on, making him read-only turns it off. The later rows leave him writable
    // and change only the model, and the last one shows that design mode is not needed.
    const Row rows[] = {
        { "nothing selected", [] {}, false },
        { "a box selected", [&] { Select({ pAnna }); }, true },
        { "its properties locked", [&] { SetEdit(*pAnna, FALSE, FALSE); }, false },
        { "a second box that allows it",
            [&] {
                Select({ pAnna, pBert });
            },
            true },
        { "the second read-only", [&] { SetEdit(*pBert, TRUE, TRUE); }, false },
        { "the second writable, the model read-only",
            [&] {
                SetEdit(*pBert, TRUE, FALSE);
                SetEdit(model, TRUE, TRUE);
            },
            false },
        { "the model's properties locked", [&] { SetEdit(model, FALSE, FALSE); }, false },
        { "the model allows it again, out of design mode",
            [&] {
                SetEdit(model, TRUE, FALSE);
                model.SetDesignMode(FALSE);
            },
            true },
    };
    // The rows must run in this order, since none of them resets what an earlier one set. Both
    // command ids have to give the same answer in each row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        row.set();
        for (UINT nID : { ID_DETAIL_PROPERTIES, ID_DETAIL_PROPERTIES_PLAIN })
            EXPECT_EQ(chart.Query(nID).bEnabled, row.bEnabled) << nID;
    }
}

// Compares the dialog's list, pointer by pointer, with an order built by hand from the model.
TEST_F(ChartDetailProperties, ListsEachSelectedComponentWithItsPartsAndLabelsAndDeletesNothing)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    CIndiBox* pAnna = AddPersonBox(model, CPoint(100, 100), 1, "Anna");
    CIndiBox* pBert = AddPersonBox(model, CPoint(100, 300), 2, "Bert");
    AddPersonBox(model, CPoint(100, 500), 3, "Cleo"); // not selected: not listed
    CODLabelComponent* pLabel = pAnna->AddDefaultLabel("wed", nullptr);
    ASSERT_NE(pLabel, nullptr);
    Select({ pAnna, pBert });
    const int nComponents = model.GetChildCount();
    // The expected order is Anna, her parts, her label, then Bert and his parts. Anna is put in
    // here, so the loop adds only Bert as a heading of his own.
    std::vector<CODComponent*> expected { pAnna };
    for (CIndiBox* pBox : { pAnna, pBert }) {
        if (pBox == pBert)
            expected.push_back(pBert);
        for (int i = 0; i < pBox->GetChildCount(); ++i)
            expected.push_back(pBox->GetChild(i));
        if (pBox == pAnna)
            expected.push_back(pLabel);
    }
    // Without a part in the box, the comparison would say nothing about parts being listed.
    ASSERT_GT(pAnna->GetChildCount(), 0);

    std::vector<CODComponent*> listed;
    // Each flag starts as the opposite of what is expected, so the checks fail if the dialog never
    // opens.
    bool bDeleteShown = true, bDeleteEnabled = true, bGoTo = false, bProperties = false;
    // Set up before the command is sent, because the command comes back only after the dialog is
    // closed; the results are read after that.
    ModalScript person([&](CWnd& dialog) {
        ASSERT_NE(dynamic_cast<KELComponentDlg*>(&dialog), nullptr);
        const int nCount = int(dialog.SendDlgItemMessage(kList, LB_GETCOUNT));
        // The item data of each row is the component's address, so the check does not depend on
        // the texts shown.
        for (int i = 0; i < nCount; ++i)
            listed.push_back(reinterpret_cast<CODComponent*>(dialog.SendDlgItemMessage(kList, LB_GETITEMDATA, i)));
        HWND hDelete = ::GetDlgItem(dialog.m_hWnd, kDelete);
        bDeleteShown = ::IsWindowVisible(hDelete);
        bDeleteEnabled = ::IsWindowEnabled(hDelete);
        bGoTo = ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, kGoTo));
        bProperties = ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, kProperties));
        // Delete's command, as its mnemonic would send it, deletes nothing either.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kDelete, BN_CLICKED), LPARAM(hDelete));
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    chart.Command(ID_DETAIL_PROPERTIES);
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(bDeleteShown);
    EXPECT_FALSE(bDeleteEnabled);
    EXPECT_TRUE(bGoTo);
    EXPECT_TRUE(bProperties);
    // The count was taken after all three boxes were added, so it also covers the one not
    // selected. The undo count of 0 shows that the dialog left no step behind.
    EXPECT_EQ(model.GetChildCount(), nComponents);
    EXPECT_EQ(chart.UndoCount(), 0);
}

// Uses the other command id and closes the list with Cancel, so the new layout does not depend on
// OK.
TEST_F(ChartDetailProperties, TheSelectedPersonBoxesAreLaidOutAgainWhenTheListCloses)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pAnna = AddPersonBox(chart.Model(), CPoint(100, 100), 1, "Anna");
    CODTextComponent* pLine = nullptr;
    // Stops at the first text part of the box; the other parts are passed over.
    for (int i = 0; !pLine && i < pAnna->GetChildCount(); ++i)
        pLine = dynamic_cast<CODTextComponent*>(pAnna->GetChild(i));
    ASSERT_NE(pLine, nullptr);
    const CRect placed = pLine->GetBounds();
    Select({ pAnna });
    // A line knocked out of place while the list is open, as a change through Properties may do.
    ModalScript person([&](CWnd& dialog) {
        pLine->Translate(0, 40);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    chart.Command(ID_DETAIL_PROPERTIES_PLAIN);
    EXPECT_EQ(pLine->GetBounds(), placed);
}

} // namespace
