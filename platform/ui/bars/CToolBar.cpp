/*
 * Keeps the buttons as plain records in m_buttons and makes the QToolBar's actions from them.
 * Loading or replacing buttons ends in Rebuild, which creates the actions and connects them;
 * changes of state alone go through ApplyState to the existing action. A click returns by way of
 * Clicked as WM_COMMAND to the frame, and on idle OnUpdateCmdUI lets the command handlers set the
 * style bits. The style in m_buttons is the authority: the actions are set from it and not read
 * back.
 */
#include "platform/ui/bars/CToolBar.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/bars/BarWindowClasses.h"
#include "platform/ui/frames/CFrameWnd.h"
#include "platform/ui/res/ToolBarResource.h"

#include <QActionGroup>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>
#include <functional>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// The state of one button as a command's CCmdUI handler sets it.
class CToolCmdUI : public CCmdUI {
public:
    // Both functions must be set before DoUpdate, since calling an empty std::function throws.
    std::function<void(BOOL)> m_enable;
    std::function<void(int)> m_check;
    void Enable(BOOL bOn) override
    {
        m_enable(bOn);
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { m_check(nCheck); }
    void SetRadio(BOOL bOn) override { m_check(bOn ? 1 : 0); }
    // Ignored: a button's wording comes from the string table, in Rebuild.
    void SetText(LPCTSTR) override { }
};

} // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    if (!CreateBar(TOOLBARCLASSNAME, pParentWnd, dwStyle | (dwCtrlStyle & 0xFFFF), nID))
        return FALSE;
    // A tool bar stays where the frame put it until docking is enabled for it.
    if (QToolBar* bar = ToolBarWidget(m_hWnd))
        bar->setMovable(false);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const CToolBarData* data = AfxFindToolBar(nIDResource);
    // An unknown id leaves the present buttons and pictures as they were.
    if (!data)
        return FALSE;
    m_pData = data;
    m_buttons.clear();
    int image = 0;
    for (UINT id : data->commands) {
        Button button;
        button.id = id;
        button.style = id == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON;
        // Separators take no picture from the strip, so the counter moves on for real buttons
        // only: command, separator, command gives images 0, -1, 1.
        button.image = id == ID_SEPARATOR ? -1 : image++;
        m_buttons.push_back(button);
    }
    Rebuild();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // m_pData is left alone, so after a LoadToolBar the new buttons take their pictures from that
    // strip, in order.
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        Button button;
        button.id = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        button.style = button.id == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON;
        button.image = button.id == ID_SEPARATOR ? -1 : image++;
        m_buttons.push_back(button);
    }
    Rebuild();
    return TRUE;
}

void CToolBar::Rebuild()
{
    QToolBar* bar = ToolBarWidget(m_hWnd);
    if (!bar)
        return;
    bar->clear();
    // clear() takes out the actions but not the groups, which are children of the bar and would
    // pile up with every rebuild.
    for (QActionGroup* group : bar->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly))
        delete group;
    if (m_pData)
        bar->setIconSize(QSize(m_pData->cxImage, m_pData->cyImage));
    QActionGroup* group = nullptr;
    for (Button& button : m_buttons) {
        if (button.style & TBBS_SEPARATOR) {
            button.action = bar->addSeparator();
            // A separator ends a run of radio buttons; a check group after it gets a QActionGroup
            // of its own.
            group = nullptr;
            continue;
        }
        QString tip = QString::fromUtf8(AfxToolTipText(button.id).GetString());
        // A command without a tip is labelled with its number, such as "#1234", so that the button
        // can still be told apart.
        button.action = bar->addAction(tip.isEmpty() ? QString("#%1").arg(button.id) : tip);
        if (m_pData && !m_pData->strip.isNull() && button.image >= 0) {
            // The strip holds the pictures side by side: with a width of 16, image 2 is cut from x
            // = 32.
            QImage image = m_pData->strip.copy(button.image * m_pData->cxImage, 0, m_pData->cxImage, m_pData->cyImage);
            button.action->setIcon(QIcon(QPixmap::fromImage(image)));
        }
        if (!(m_dwStyle & CBRS_TOOLTIPS))
            button.action->setToolTip(QString());
        // Consecutive check-group buttons behave as radio buttons.
        if ((button.style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP) {
            // The first button of a run makes the group and the following ones join it. A
            // QActionGroup is exclusive by default, which gives the radio behaviour.
            if (!group)
                group = new QActionGroup(bar);
            group->addAction(button.action);
        } else {
            group = nullptr;
        }
        // The actions may outlive the bar object for a moment (widgets go later): they find it by its
        // window.
        UINT id = button.id;
        // Handle and id are captured by value; a reference to the button would dangle once
        // m_buttons is filled anew.
        HWND hwnd = m_hWnd;
        QObject::connect(button.action, &QAction::triggered, [hwnd, id] {
            if (auto* self = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(hwnd)))
                self->Clicked(id);
        });
        QObject::connect(button.action, &QAction::hovered, [hwnd, id] {
            auto* self = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(hwnd));
            if (self && self->m_pDockSite && (self->m_dwStyle & CBRS_FLYBY))
                self->m_pDockSite->SendMessage(WM_SETMESSAGESTRING, id);
        });
        // A new action starts enabled and unchecked, so the state held in the style has to be put
        // on it again.
        ApplyState(button);
    }
}

void CToolBar::ApplyState(const Button& button) const
{
    if (!button.action || (button.style & TBBS_SEPARATOR))
        return;
    // Checkable comes first, because only a checkable action can be checked. Either state bit is
    // enough for it, and indeterminate shows as checked, as a QAction knows just two states.
    // setChecked does not emit triggered, so an idle update sends no command.
    button.action->setCheckable(button.style & (TBBS_CHECKBOX | TBBS_CHECKED | TBBS_INDETERMINATE));
    button.action->setChecked(button.style & (TBBS_CHECKED | TBBS_INDETERMINATE));
    button.action->setEnabled(!(button.style & TBBS_DISABLED));
    button.action->setVisible(!(button.style & TBBS_HIDDEN));
}

// Qt has already toggled a checkable action when this runs, but button.style is not touched; the
// next ApplyState sets the action back to what the style says.
void CToolBar::Clicked(UINT nID)
{
    CWnd* owner = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetOwner();
    // Sent like a control's notification: the id in the low word, code 0 in the high word and the
    // bar's window as lParam. The low word limits ids to 16 bits.
    if (owner)
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), LPARAM(m_hWnd));
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].id == nIDFind)
            return int(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].id : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    *lpRect = RECT {};
    QToolBar* bar = ToolBarWidget(m_hWnd);
    if (!bar || nIndex < 0 || nIndex >= GetCount())
        return;
    // In the bar's own coordinates. Right and bottom are computed from the size because a RECT
    // excludes them, while QRect::right() is left + width - 1.
    QRect r = bar->actionGeometry(m_buttons[size_t(nIndex)].action);
    *lpRect = RECT { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Button& button = m_buttons[size_t(nIndex)];
    // The XOR leaves the bits that differ. Going from TBBS_CHECKBOX (2) to TBBS_CHECKGROUP (6)
    // leaves 4, which changes the grouping and needs a Rebuild; a change of TBBS_DISABLED alone
    // only needs ApplyState.
    bool separatorChanged = (button.style ^ nStyle) & TBBS_SEPARATOR;
    bool groupChanged = (button.style ^ nStyle) & TBBS_CHECKGROUP;
    button.style = nStyle;
    if (separatorChanged || groupChanged)
        Rebuild();
    else
        ApplyState(button);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    nID = GetItemID(nIndex);
    nStyle = GetButtonStyle(nIndex);
    iImage = nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].image : -1;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Button& button = m_buttons[size_t(nIndex)];
    button.id = nID;
    button.style = nStyle;
    button.image = iImage;
    // Id, picture and tip are read only when an action is made, so the whole bar is built again.
    Rebuild();
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        Button& button = m_buttons[i];
        if (button.style & TBBS_SEPARATOR)
            continue;
        CToolCmdUI state;
        state.m_nID = button.id;
        state.m_nIndex = UINT(i);
        state.m_nIndexMax = UINT(m_buttons.size());
        state.m_pOther = this;
        // The reference points into m_buttons, so the list must not be replaced while DoUpdate
        // runs the handler.
        state.m_enable = [this, &button](BOOL bOn) {
            button.style = bOn ? button.style & ~UINT(TBBS_DISABLED) : button.style | TBBS_DISABLED;
            ApplyState(button);
        };
        state.m_check = [this, &button](int nCheck) {
            // Both bits go first so that at most one is set afterwards: style 0x00010002 with
            // nCheck 2 becomes 0x00100002. Values other than 1 and 2 leave the button unchecked.
            button.style &= ~UINT(TBBS_CHECKED | TBBS_INDETERMINATE);
            if (nCheck == 1)
                button.style |= TBBS_CHECKED;
            else if (nCheck == 2)
                button.style |= TBBS_INDETERMINATE;
            button.style |= TBBS_CHECKBOX; // a button that is checked becomes a check box
            ApplyState(button);
        };
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
