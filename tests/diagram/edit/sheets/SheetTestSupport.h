#pragma once
// Playing a person at the property sheets: the sheet shown as the modal loop would show it, its tabs,
// buttons, check boxes and list items clicked and keys pressed through real Qt input events, and the
// colour dialog of a colour well answered.
#include "platform/ui/dialogs/CColorDialog.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/support/ModalScript.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline QWidget* WidgetOf(const CWnd& wnd) { return wnd.m_hWnd->widget; }

class SheetUser {
public:
    explicit SheetUser(CPropertySheet& sheet)
        : m_sheet(sheet)
    {
        m_sheet.ShowWindow(SW_SHOW);
    }

    CPropertySheet& Sheet() const { return m_sheet; }
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> titles;
        for (int i = 0; i < TabBar()->count(); ++i)
            titles.push_back(TabBar()->tabText(i).toStdString());
        return titles;
    }
    bool HasTab(const char* title) const
    {
        for (const std::string& tab : Tabs())
            if (tab == title)
                return true;
        return false;
    }
    // Clicks the page's tab; the page in front afterwards (null when there is no such tab).
    CPropertyPage* Show(const char* title)
    {
        for (int i = 0; i < TabBar()->count(); ++i) {
            if (TabBar()->tabText(i) == QString::fromUtf8(title)) {
                ClickAt(TabBar(), TabBar()->tabRect(i).center());
                return m_sheet.GetActivePage();
            }
        }
        return nullptr;
    }
    CWnd* Item(int nId) const { return Page()->GetDlgItem(nId); }
    // A button, check box or radio button of the page in front.
    void Click(int nId)
    {
        QWidget* w = WidgetOf(*Item(nId));
        // A check box or radio button takes clicks on its box and text only: click the box.
        bool boxed = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        ClickAt(w, boxed ? QPoint(6, w->height() / 2) : w->rect().center());
    }
    // An item of a list of the page in front.
    void ClickItem(int nId, int nIndex)
    {
        auto* view = static_cast<QAbstractItemView*>(WidgetOf(*Item(nId)));
        view->scrollTo(view->model()->index(nIndex, 0));
        ClickAt(view->viewport(), view->visualRect(view->model()->index(nIndex, 0)).center());
    }
    void Key(int nId, int key)
    {
        Item(nId)->SetFocus();
        SendKey(WidgetOf(*Item(nId)), QEvent::KeyPress, key);
        SendKey(WidgetOf(*Item(nId)), QEvent::KeyRelease, key);
    }
    // The edit's text replaced by typing.
    void Type(int nId, const QString& text)
    {
        Item(nId)->SetFocus();
        Item(nId)->SendMessage(EM_SETSEL, 0, -1);
        SendKey(WidgetOf(*Item(nId)), QEvent::KeyPress, Qt::Key_Delete);
        TypeText(WidgetOf(*Item(nId)), text);
    }
    // OK, Cancel or Apply Now, clicked.
    void Press(UINT nButton)
    {
        ClickAt(WidgetOf(*m_sheet.GetDlgItem(nButton)), WidgetOf(*m_sheet.GetDlgItem(nButton))->rect().center());
    }
    bool Enabled(int nId) const { return Item(nId)->IsWindowEnabled(); }
    bool Visible(int nId) const { return Item(nId)->IsWindowVisible(); }
    UINT Check(int nId) const { return Page()->IsDlgButtonChecked(nId); }
    int Selected(int nId) const { return int(Item(nId)->SendMessage(LB_GETCURSEL)); }
    std::string ItemText(int nId, int nIndex) const
    {
        auto* view = static_cast<QAbstractItemView*>(WidgetOf(*Item(nId)));
        return view->model()->index(nIndex, 0).data().toString().toStdString();
    }
    std::string Text(int nId) const
    {
        CString text;
        Item(nId)->GetWindowText(text);
        return text.GetString();
    }

private:
    CPropertyPage* Page() const { return m_sheet.GetActivePage(); }
    QTabBar* TabBar() const { return WidgetOf(m_sheet)->findChild<QTabBar*>(); }
    static void ClickAt(QWidget* w, QPoint at)
    {
        SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    CPropertySheet& m_sheet;
};

// Plays the user at the next sheet: a colour dialog opened from it answers with the colour (Cancel
// without one).
class SheetScript {
public:
    explicit SheetScript(std::function<void(SheetUser&)> play, std::optional<COLORREF> colour = std::nullopt)
        : m_script([play = std::move(play), colour](CWnd& wnd) {
            if (auto* pColour = dynamic_cast<CColorDialog*>(&wnd)) {
                if (colour) {
                    pColour->m_cc.rgbResult = *colour;
                    pColour->EndDialog(IDOK);
                }
                return;
            }
            SheetUser user(dynamic_cast<CPropertySheet&>(wnd));
            play(user);
        })
    {
    }

private:
    ModalScript m_script;
};

// The controller's fixture (three rectangles in a view window in design mode) with the sheet a command
// opens played by a script.
class SheetTest : public Controller {
protected:
    void Select(const std::vector<CODComponent*>& comps)
    {
        m_pController->ClearSelection();
        for (CODComponent* pComp : comps)
            m_pController->AddToSelection(pComp);
    }
    void Open(UINT nCommand, std::function<void(SheetUser&)> play, std::optional<COLORREF> colour = std::nullopt)
    {
        SheetScript script(std::move(play), colour);
        Command(nCommand);
    }
    int UndoCount() const { return m_window.m_model.GetTransactionModel()->GetUndoStack().GetElementCount(); }
};
