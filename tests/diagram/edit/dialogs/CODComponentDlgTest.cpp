// The components dialog from the diagram window's menu: its list, the selection a person makes in it
// with the mouse, and what Go To and Delete do to the view and the model; its layout as it is resized.
#include "diagram/edit/dialogs/CODComponentDlg.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/commands/MvcTransactionModel.h"
#include "diagram/edit/dialogs/ODComponentPictures.h"
#include "diagram/edit/sheets/CODCompPropSheet.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/diagram/edit/dialogs/DialogInput.h"
#include "tests/support/ModalScript.h"

#include <QImage>
#include <vector>

namespace {

constexpr UINT kComponents = 44552;
enum { kList = 1075, kDelete = 1076, kGoTo = 1081, kProperties = 1116 };

struct Buttons {
    bool bGoTo, bProperties, bDelete;
    bool operator==(const Buttons&) const = default;
};

Buttons EnabledButtons(CWnd& dialog)
{
    auto on = [&](int nId) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, nId)) != FALSE; };
    // The values are matched to the fields of Buttons by position, so the two orders have to stay
    // the same.
    return { on(kGoTo), on(kProperties), on(kDelete) };
}

std::vector<int> SelectedItems(CWnd& dialog)
{
    std::vector<int> items;
    const int nCount = int(dialog.SendDlgItemMessage(kList, LB_GETCOUNT));
    for (int i = 0; i < nCount; ++i) {
        // LB_GETSEL answers with a negative value on error, so a test for non-zero would count a
        // failed query as a selected item.
        if (dialog.SendDlgItemMessage(kList, LB_GETSEL, WPARAM(i)) > 0)
            items.push_back(i);
    }
    return items;
}

int UndoSteps(CODModel& model) { return model.GetTransactionModel()->GetUndoStack().GetElementCount(); }

TEST_F(Controller, DeletingFromTheComponentsListIsOneUndoableStepAndLeavesTheSelection)
{
    Click(At(75, 70));
    Click(At(275, 170), Qt::ShiftModifier);
    ASSERT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pC })) << "A and C selected in the view";
    std::vector<int> atOpening, chosen;
    int nItemsLeft = -1;
    Buttons buttons {};
    // The script has to exist before the command is sent, because the modal dialog runs inside
    // Command. What it sees is stored in the locals and checked after the dialog has closed.
    ModalScript script([&](CWnd& dialog) {
        atOpening = SelectedItems(dialog);
        buttons = EnabledButtons(dialog);
        ClickItem(dialog, kList, 0);
        // The plain click leaves item 0 as the only choice; Ctrl adds item 2 to it without
        // touching item 1.
        ClickItem(dialog, kList, 2, Qt::ControlModifier);
        chosen = SelectedItems(dialog);
        ClickControl(dialog, kDelete);
        nItemsLeft = int(dialog.SendDlgItemMessage(kList, LB_GETCOUNT));
        ClickControl(dialog, IDOK);
    });
    Command(kComponents);
    // A and C are selected in the view, yet only item 0 is chosen here: the list does not take
    // over the view's selection.
    EXPECT_EQ(atOpening, std::vector<int> { 0 }) << "the first item is selected at opening";
    EXPECT_TRUE(buttons == (Buttons { true, true, true }));
    EXPECT_EQ(chosen, (std::vector<int> { 0, 2 }));
    EXPECT_EQ(nItemsLeft, 1);
    EXPECT_EQ(m_window.m_model.GetChildCount(), 1);
    EXPECT_EQ(m_window.m_model.GetChild(0), m_pB);
    // Two components went with one click, so a single undo has to bring back both, together with
    // the selection the view had before.
    EXPECT_EQ(UndoSteps(m_window.m_model), 1);
    EXPECT_TRUE(Selection().empty()) << "deleted components do not stay selected";
    Command(kUndo);
    EXPECT_EQ(m_window.m_model.GetChildCount(), 3);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pC }));
}

TEST_F(Controller, ADeleteWithNothingChosenRecordsNothingAndAnEmptyListDisablesTheButtons)
{
    std::vector<Buttons> seen;
    ModalScript script([&](CWnd& dialog) {
        ClickItem(dialog, kList, 0, Qt::ControlModifier); // the first item chosen off again
        // Nothing is chosen now, so this click must not add an undo step. The buttons stay enabled
        // because the list still has items: they depend on its contents, not on the choice.
        ClickControl(dialog, kDelete);
        seen.push_back(EnabledButtons(dialog));
        // The remaining items move up after each delete, so clicking item 0 three times empties
        // the list of three. Each round chooses anew and makes its own undo step.
        for (int i = 0; i < 3; ++i) {
            ClickItem(dialog, kList, 0);
            ClickControl(dialog, kDelete);
        }
        seen.push_back(EnabledButtons(dialog));
    });
    // The script never presses OK and the components are gone all the same: each Delete acts on
    // the model at once, not when the dialog closes.
    Command(kComponents);
    EXPECT_TRUE(seen.at(0) == (Buttons { true, true, true }));
    EXPECT_TRUE(seen.at(1) == (Buttons { false, false, false }));
    EXPECT_EQ(UndoSteps(m_window.m_model), 3) << "one step for each delete that deleted something";
    EXPECT_EQ(m_window.m_model.GetChildCount(), 0);
}

TEST_F(Controller, GoToCentresTheChosenComponentsInTheView)
{
    ModalScript script([&](CWnd& dialog) {
        ClickItem(dialog, kList, 2);
        ClickControl(dialog, kGoTo);
        ClickControl(dialog, IDOK);
    });
    Command(kComponents);
    const CRect shown = m_pViewport->GetLogBounds();
    // Only the centres are compared, so the size and scale of the visible area do not matter here.
    EXPECT_EQ(shown.CenterPoint(), m_pC->GetBounds().CenterPoint());
}

TEST_F(Controller, PropertiesOpensTheComponentSheetOverTheChosenComponents)
{
    CString caption;
    std::vector<CODComponent*> sheetComponents;
    // One script serves both dialogs. Properties opens the sheet while the first run is still
    // inside ClickControl, so the script is entered a second time and the cast tells which dialog
    // it was given.
    ModalScript script([&](CWnd& dialog) {
        if (auto* pSheet = dynamic_cast<CODCompPropSheet*>(&dialog)) {
            pSheet->GetWindowText(caption);
            const CODComponentSet& comps = pSheet->GetComponents();
            // The pointers are copied because the set belongs to the sheet and they are checked
            // after it has closed.
            sheetComponents.assign(comps.GetData(), comps.GetData() + comps.GetCount());
            return; // answered with Cancel
        }
        ClickItem(dialog, kList, 1);
        ClickItem(dialog, kList, 2, Qt::ControlModifier);
        ClickControl(dialog, kProperties);
        ClickControl(dialog, IDOK);
    });
    Command(kComponents);
    EXPECT_EQ(caption, "Properties");
    EXPECT_EQ(sheetComponents, (std::vector<CODComponent*> { m_pB, m_pC }));
}

TEST_F(Controller, TheListShowsEachKindsPictureOverTheItemsBackground)
{
    // The link and the symbol are appended behind the fixture's three components, so the first
    // list item is still the rectangle examined below.
    auto* pLink = new CODLinkComponent;
    m_window.m_model.AppendChild(pLink);
    auto* pSymbol = new CODSymbolComponent;
    m_window.m_model.AppendChild(pSymbol);
    CODComponentLB list;
    CBitmap *pLinkPicture = nullptr, *pSymbolPicture = nullptr, *pMask = nullptr;
    ASSERT_TRUE(list.GetComponentBitmaps(pLink, pLinkPicture, pMask));
    ASSERT_TRUE(list.GetComponentBitmaps(pSymbol, pSymbolPicture, pMask));
    CBitmap link;
    ASSERT_TRUE(LoadComponentPicture(kPictureLink, link));
    // A lookup that asked for a symbol before a link would give the link the symbol's picture. The
    // second check shows that the two pictures really differ.
    EXPECT_TRUE(*pLinkPicture->GetImage() == *link.GetImage()) << "a link is a symbol, but shows as a link";
    EXPECT_FALSE(*pSymbolPicture->GetImage() == *link.GetImage());

    // The first item, a rectangle, drawn unselected: the picture's own pixels show, and its clear
    // top-left colour lets the window colour through.
    QImage shown;
    RECT first {};
    ModalScript script([&](CWnd& dialog) {
        // Item 0 is chosen at opening; choosing item 1 takes the highlight off it, so it is drawn
        // on the window colour.
        ClickItem(dialog, kList, 1);
        dialog.ShowWindow(SW_SHOW);
        dialog.SendDlgItemMessage(kList, LB_GETITEMRECT, 0, LPARAM(&first));
        // The viewport is grabbed rather than the whole list, which leaves out the frame and lets
        // the item rectangle's coordinates serve directly as pixel positions.
        shown = static_cast<QAbstractItemView*>(ControlWidget(dialog, kList))->viewport()->grab().toImage();
        ClickControl(dialog, IDOK);
    });
    Command(kComponents);
    ASSERT_FALSE(shown.isNull());
    // The picture is centred in the item's height: with an item 20 high and a picture 16 high it
    // would start 2 below the item's top.
    const int top = first.top + (first.bottom - first.top - kComponentPictureHeight) / 2;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the colour is taken
    // apart and rebuilt before the comparison.
    EXPECT_EQ(shown.pixel(first.left, top), qRgb(GetRValue(window), GetGValue(window), GetBValue(window)));
    EXPECT_EQ(shown.pixel(first.left + 2, top + 1), qRgb(0, 0, 0)) << "the rectangle's outline";
    EXPECT_EQ(shown.pixel(first.left + 5, top + 4), qRgb(255, 255, 255)) << "its white inside";
}

TEST(CODComponentDlg, TheLayoutFollowsTheSizeAndTheDialogKeepsItsLeastSize)
{
    // The expected sizes are multiples of these units, so the cases hold for whatever dialog font
    // is in use.
    const CSize base = DialogBaseUnits(nullptr);
    struct Case {
        const char* name;
        QRect dragged; // from the dialog at (100, 100, 400 x 300)
        QRect kept;
    };
    // Too small a size is raised to the least one with the opposite edge kept in place. With base
    // units of 8 by 16 the least size is 240 by 160: pulling in the left edge keeps the right at
    // 500 and puts the left at 260, and pulling down the top keeps the bottom at 400 and puts the
    // top at 240.
    const Case cases[] = {
        { "wider", { 100, 100, 500, 300 }, { 100, 100, 500, 300 } },
        { "right edge in", { 100, 100, 20, 300 }, { 100, 100, 30 * base.cx, 300 } },
        { "left edge in", { 480, 100, 20, 300 }, { 500 - 30 * base.cx, 100, 30 * base.cx, 300 } },
        { "bottom edge up", { 100, 100, 400, 10 }, { 100, 100, 400, 10 * base.cy } },
        { "top edge down", { 100, 390, 400, 10 }, { 100, 400 - 10 * base.cy, 400, 10 * base.cy } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CODComponentDlg dialog;
        QRect kept;
        CRect list, ok;
        int nLabelWidth = 0;
        ModalScript script([&](CWnd& d) {
            d.ShowWindow(SW_SHOW); // a hidden widget gets its resize events only when shown
            QWidget* w = d.m_hWnd->widget;
            // Sets the common starting rectangle first, so that the next call amounts to a drag of
            // one edge.
            w->setGeometry(100, 100, 400, 300);
            w->setGeometry(c.dragged);
            kept = w->geometry();
            for (auto [nId, pRect] : { std::pair { int(kList), &list }, std::pair { int(IDOK), &ok } }) {
                ::GetWindowRect(::GetDlgItem(d.m_hWnd, nId), pRect);
                d.ScreenToClient(pRect);
            }
            CClientDC dc(&d);
            // The label is measured in the dialog's own font, since another font would give a
            // different width. The old font goes back before the device context is destroyed.
            CFont* pOld = dc.SelectObject(d.GetFont());
            nLabelWidth = dc.GetTextExtent(CString("Properties...")).cx;
            dc.SelectObject(pOld);
        });
        dialog.DoModal();
        EXPECT_EQ(kept, c.kept);
        // The buttons are ten base units wide, or wider when their labels need it.
        const int nButton = ok.Width();
        EXPECT_GE(nButton, 10 * base.cx);
        // OK's width is held against the "Properties..." label rather than its own, as the buttons
        // are taken to share one width.
        EXPECT_GT(nButton, nLabelWidth) << "no label is cut";
        EXPECT_EQ(ok.left, kept.width() - base.cx / 3 - nButton);
        // The width leaves out the button and three gaps of a third of a unit: left, middle and
        // right. With base units of 8 by 16, a 500 by 300 dialog and a button 90 wide, the list
        // runs from 2 to 404 and from 4 to 296, and the button starts at 408.
        EXPECT_EQ(list,
            CRect(base.cx / 3, base.cy / 4, base.cx / 3 + kept.width() - nButton - base.cx,
                base.cy / 4 + kept.height() - base.cy / 2));
    }
}

} // namespace
