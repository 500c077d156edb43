/*
 * Keeps a list of panes and mirrors it into the parts of the status bar control. SetIndicators
 * builds m_panes, UpdateAllPanes turns their widths into right edges and sends the texts, and the
 * setters change one pane and then refresh what depends on it. On idle, OnUpdateCmdUI runs a
 * CStatusCmdUI for the indicator panes, whose answers come back through SetPaneStyle and
 * SetPaneText. Until SetIndicators has filled the list, layout does nothing and indexed calls
 * answer 0, FALSE or an empty text.
 */
#include "platform/ui/bars/CStatusBar.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/bars/BarWindowClasses.h"
#include "platform/ui/frames/CFrameWnd.h"

#include <QFontMetrics>
#include <QStatusBar>
#include <numeric>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_SIZE()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {

constexpr int kPaneMargin = 8; // room around an indicator's text
constexpr int kGripWidth = 16;

// An indicator pane's state: blank while its command is disabled.
class CStatusCmdUI : public CCmdUI {
public:
    // Must be set before DoUpdate, as the overrides below use it without a check; m_nIndex is
    // taken as the pane's index in that bar.
    CStatusBar* m_bar = nullptr;
    CString m_text;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        UINT style = m_bar->GetPaneStyle(int(m_nIndex));
        // Only the disabled bit changes. The pane keeps its text, so enabling it again needs no
        // new load from the string table.
        m_bar->SetPaneStyle(int(m_nIndex), bOn ? style & ~UINT(SBPS_DISABLED) : style | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        UINT style = m_bar->GetPaneStyle(int(m_nIndex));
        // A checked indicator is drawn raised; an indeterminate value (2) counts as checked too.
        m_bar->SetPaneStyle(int(m_nIndex), nCheck ? style | SBPS_POPOUT : style & ~UINT(SBPS_POPOUT));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR lpszText) override { m_bar->SetPaneText(int(m_nIndex), lpszText); }
};

} // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (!CreateBar(STATUSCLASSNAME, pParentWnd, dwStyle | (dwCtrlStyle & 0xFFFF), nID))
        return FALSE;
    m_ctrl.m_hWnd = m_hWnd;
    return TRUE;
}

CStatusBarCtrl& CStatusBar::GetStatusBarCtrl() const
{
    // Taken afresh at each call, so the control follows the bar's present handle, also after the
    // window was destroyed or made again.
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    QStatusBar* bar = StatusBarWidget(m_hWnd);
    // CStatusBarCtrl::SetText packs the pane number into one byte, so the number of panes has to
    // stay within that range.
    if (!bar || nIDCount <= 0 || nIDCount > 255)
        return FALSE;
    QFontMetrics metrics(bar->font());
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.id = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        if (pane.id == ID_SEPARATOR) {
            pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
        } else {
            if (!pane.text.LoadString(pane.id))
                return FALSE; // an indicator without its text, as the string table is missing it
            // The width is measured once, in the bar's font at this moment. A later SetPaneText
            // does not change it; SetPaneInfo does.
            pane.cx = metrics.horizontalAdvance(QString::fromUtf8(pane.text.GetString())) + kPaneMargin;
        }
        m_panes.push_back(pane);
    }
    UpdateAllPanes(TRUE, TRUE);
    return TRUE;
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (!m_hWnd || m_panes.empty())
        return;
    CStatusBarCtrl& ctrl = GetStatusBarCtrl();
    if (bUpdateRects) {
        CRect client;
        GetClientRect(&client);
        // Adds up the panes of fixed width, starting from the room for the size grip. In a client
        // 400 wide with a message pane and two indicators of 40, fixed is 16 + 80 = 96 and stretch
        // is 304.
        int fixed = std::accumulate(m_panes.begin(), m_panes.end(), kGripWidth,
            [](int sum, const Pane& p) { return sum + ((p.style & SBPS_STRETCH) ? 0 : p.cx); });
        // A window narrower than its indicators gives the message pane width 0 rather than a
        // negative one.
        int stretch = std::max(0, client.Width() - fixed);
        std::vector<int> rights;
        int right = 0;
        for (const Pane& pane : m_panes) {
            // Parts are given by right edges, not widths, hence the running sum: 304, 344, 384 in
            // the example above.
            right += (pane.style & SBPS_STRETCH) ? stretch : pane.cx;
            rights.push_back(right);
        }
        // The last part runs to the end of the bar (-1 instead of 384) and so takes in the grip's
        // room.
        rights.back() = -1;
        ctrl.SetParts(int(rights.size()), rights.data());
    }
    if (bUpdateText)
        for (size_t i = 0; i < m_panes.size(); ++i) {
            const Pane& pane = m_panes[i];
            // A disabled pane is sent as blank while pane.text stays. Only the drawing bits go
            // along; the disabled and stretch bits lie above the type byte that SetText sends.
            ctrl.SetText((pane.style & SBPS_DISABLED) ? "" : pane.text.GetString(), int(i),
                int(pane.style & (SBPS_NOBORDERS | SBPS_POPOUT | SBPS_OWNERDRAW)));
        }
}

// Finds the first pane of the id, so with several separators ID_SEPARATOR means the leftmost one.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == nIDFind)
            return int(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].id : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const { GetStatusBarCtrl().GetRect(nIndex, lpRect); }

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    nID = GetItemID(nIndex);
    nStyle = GetPaneStyle(nIndex);
    cxWidth = nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].cx : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[size_t(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.cx = cxWidth;
    // Width and stretch bit may both have changed, which moves the edges of the panes to the right
    // as well, so everything is laid out again.
    UpdateAllPanes(TRUE, TRUE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    // The idle update calls this again and again with an unchanged style; leaving early spares
    // sending the texts each time.
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[size_t(nIndex)].style == nStyle)
        return;
    m_panes[size_t(nIndex)].style = nStyle;
    // Only the texts are sent again. A changed SBPS_STRETCH bit shows in the layout at the next
    // size change or SetPaneInfo.
    UpdateAllPanes(FALSE, TRUE);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].text : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[size_t(nIndex)];
    pane.text = lpszNewText ? lpszNewText : "";
    // A disabled pane, or bUpdate FALSE, stores the text without showing it; the next text pass of
    // UpdateAllPanes sends it if the pane is enabled by then.
    if (bUpdate && !(pane.style & SBPS_DISABLED))
        GetStatusBarCtrl().SetText(
            pane.text, nIndex, int(pane.style & (SBPS_NOBORDERS | SBPS_POPOUT | SBPS_OWNERDRAW)));
    return TRUE;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // Message panes belong to no command, so no handler is asked about them.
        if (m_panes[i].id == ID_SEPARATOR)
            continue;
        CStatusCmdUI state;
        state.m_bar = this;
        state.m_nID = m_panes[i].id;
        state.m_nIndex = UINT(i);
        state.m_nIndexMax = UINT(m_panes.size());
        state.m_pOther = this;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // A new width moves the edges only; the control keeps the texts of its parts.
    UpdateAllPanes(TRUE, FALSE);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    Default(); // the window keeps its text too
    // Without a message pane the text goes to pane 0. With no panes at all SetPaneText answers
    // FALSE, and that becomes the message's result.
    int index = CommandToIndex(ID_SEPARATOR);
    return SetPaneText(index < 0 ? 0 : index, reinterpret_cast<LPCTSTR>(lParam));
}
