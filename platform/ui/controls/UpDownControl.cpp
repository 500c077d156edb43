/*
 * Two arrow buttons that move a number within a range and, with UDS_SETBUDDYINT, keep it in step
 * with the text of a buddy window. The buddy's text may be edited at any time, so Step and the
 * position messages read it back before they use m_position, and write it again after a change. A
 * click first asks the parent with UDN_DELTAPOS, then stores the new position, updates the buddy
 * and reports a scroll message. The range may run either way round, which Clamp and Step allow
 * for.
 */
#include "platform/ui/controls/UpDownControl.h"
#include "platform/ui/controls/CommCtrl.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QBoxLayout>
#include <QToolButton>
#include <charconv>
#include <string>

namespace {

class CUpDownWidget : public QWidget {
public:
    CUpDownWidget(HWND hwnd, QWidget* parent);

    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    bool event(QEvent* e) override { return HandleWindowEvent(this, e, true) || QWidget::event(e); }

private:
    void Step(int direction);
    int Clamp(int position) const;
    void ShowInBuddy();
    // Reads the buddy's number into the position; FALSE when it holds none.
    bool ReadBuddy();
    void AttachBuddy(HWND buddy);

    HWND m_hwnd;
    HWND m_buddy = nullptr;
    // The range starts upside down, 100 to 0, so until one is set the up arrow lowers the number.
    int m_lower = 100;
    int m_upper = 0;
    int m_position = 0;
    int m_base = 10;
};

CUpDownWidget* UpDownOf(HWND hwnd) { return dynamic_cast<CUpDownWidget*>(hwnd->widget.data()); }

CUpDownWidget::CUpDownWidget(HWND hwnd, QWidget* parent)
    : QWidget(parent)
    , m_hwnd(hwnd)
{
    bool horizontal = hwnd->style & UDS_HORZ;
    auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* increase = new QToolButton(this);
    auto* decrease = new QToolButton(this);
    increase->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    decrease->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    // The buttons take no focus, so a click leaves it in the buddy, and their size hints are
    // ignored so that both share whatever room the control has.
    for (QToolButton* button : { increase, decrease }) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    // The increasing arrow is on top in a vertical control but on the right in a horizontal one,
    // so the order differs.
    layout->addWidget(horizontal ? decrease : increase);
    layout->addWidget(horizontal ? increase : decrease);
    connect(increase, &QToolButton::clicked, this, [this] { Step(1); });
    connect(decrease, &QToolButton::clicked, this, [this] { Step(-1); });
}

int CUpDownWidget::Clamp(int position) const
{
    // std::clamp needs its bounds in order, which m_lower and m_upper need not be.
    return std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

void CUpDownWidget::Step(int direction)
{
    // Picks up a number typed since the last step; if the text is no number, the step starts from
    // the last known position.
    ReadBuddy();
    // The up arrow moves toward the upper end of the range, whichever way round the range is.
    int delta = m_upper >= m_lower ? direction : -direction;
    int wanted = m_position + delta;
    // Only a step that leaves the range changes here. In 0 to 10, up from 10 wants 11: with
    // UDS_WRAP it becomes 0, otherwise it stays 10.
    if (wanted != Clamp(wanted))
        wanted = (m_hwnd->style & UDS_WRAP) ? (delta > 0 ? std::min(m_lower, m_upper) : std::max(m_lower, m_upper))
                                            : Clamp(wanted);
    // At the end of the range without wrapping nothing moves, and the parent hears nothing.
    if (wanted == m_position)
        return;
    NMUPDOWN nm {};
    nm.iPos = m_position;
    // After a wrap this is the whole jump, -10 in going from 10 to 0, not 1.
    nm.iDelta = wanted - m_position;
    // A nonzero answer forbids the step. The parent's handler may also have destroyed the control,
    // after which no member may be touched.
    if (NotifyParent(m_hwnd, nm.hdr, UDN_DELTAPOS) || !IsLiveWindow(m_hwnd))
        return;
    // The delta is read back from the structure because the parent may have changed it, so the
    // result is clamped again.
    m_position = Clamp(m_position + nm.iDelta);
    ShowInBuddy();
    if (HWND parent = GetParent(m_hwnd))
        SendMessage(parent, (m_hwnd->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
            MAKEWPARAM(SB_THUMBPOSITION, m_position), LPARAM(m_hwnd));
}

void CUpDownWidget::ShowInBuddy()
{
    if (!(m_hwnd->style & UDS_SETBUDDYINT) || !IsLiveWindow(m_buddy))
        return;
    char text[40];
    // Hexadecimal shows the low 16 bits with at least four digits: 255 becomes 0x00FF and -1
    // becomes 0xFFFF.
    if (m_base == 16)
        std::snprintf(text, sizeof(text), "0x%04X", unsigned(m_position) & 0xFFFF);
    else
        std::snprintf(text, sizeof(text), "%d", m_position);
    SetWindowText(m_buddy, text);
}

bool CUpDownWidget::ReadBuddy()
{
    // Without a buddy to read, m_position itself is the valid number, so this counts as success.
    if (!(m_hwnd->style & UDS_SETBUDDYINT) || !IsLiveWindow(m_buddy))
        return true;
    char text[64] = {};
    GetWindowText(m_buddy, text, sizeof(text));
    std::string value(text);
    // Blanks at both ends are dropped. In a text of blanks alone nothing is found, the whole
    // string is erased, and the empty check below rejects it.
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t") + 1);
    bool hex = m_base == 16 && value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
    const char* begin = value.data() + (hex ? 2 : 0);
    const char* end = value.data() + value.size();
    int parsed = 0;
    auto [stop, error] = std::from_chars(begin, end, parsed, hex ? 16 : 10);
    // The number must fill the rest of the text: "12a" stops early and fails, as does a value too
    // large for int. The position then stays as it was.
    if (begin == end || error != std::errc() || stop != end)
        return false;
    m_position = Clamp(parsed);
    return true;
}

void CUpDownWidget::AttachBuddy(HWND buddy)
{
    m_buddy = IsLiveWindow(buddy) ? buddy : nullptr;
    // Without an alignment style the buddy is only remembered and both windows keep their places.
    if (!m_buddy || !(m_hwnd->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || !buddy->widget)
        return;
    // Taken before the buddy moves, since both new places derive from the old one. With a buddy at
    // x 10, 100 wide, and a control 16 wide, UDS_ALIGNRIGHT leaves the buddy 84 wide and puts the
    // control at x 94.
    QRect b = buddy->widget->geometry();
    int width = geometry().width() > 0 ? geometry().width() : 16;
    bool right = m_hwnd->style & UDS_ALIGNRIGHT;
    MoveWindow(buddy, right ? b.x() : b.x() + width, b.y(), std::max(b.width() - width, 0), b.height(), TRUE);
    setGeometry(right ? b.x() + b.width() - width : b.x(), b.y(), width, b.height());
}

LRESULT CUpDownWidget::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Placed by now, so that it can take its place at the buddy's edge.
        if (hwnd->style & UDS_AUTOBUDDY)
            AttachBuddy(GetWindow(hwnd, GW_HWNDPREV));
        return 0;
    case UDM_SETRANGE:
        // The upper end is in the low word. The casts to short restore the sign, so 0xFFFB is read
        // as -5.
        m_upper = short(LOWORD(lParam));
        m_lower = short(HIWORD(lParam));
        m_position = Clamp(m_position);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(m_upper, m_lower);
    case UDM_SETRANGE32:
        m_lower = int(wParam);
        m_upper = int(lParam);
        m_position = Clamp(m_position);
        return 0;
    case UDM_GETRANGE32:
        // Either pointer may be null when the sender wants only one end.
        if (auto* lower = reinterpret_cast<int*>(wParam))
            *lower = m_lower;
        if (auto* upper = reinterpret_cast<int*>(lParam))
            *upper = m_upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        // Makes the returned previous position the one the buddy shows, not an older one.
        ReadBuddy();
        int previous = m_position;
        m_position = Clamp(message == UDM_SETPOS ? short(LOWORD(lParam)) : int(lParam));
        ShowInBuddy();
        return message == UDM_SETPOS ? MAKELONG(previous, 0) : previous;
    }
    case UDM_GETPOS: {
        bool ok = ReadBuddy();
        // The high word tells the sender whether the number is good: 1 means the buddy's text
        // could not be read and the low word is the last known position.
        return MAKELONG(m_position, ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
        bool ok = ReadBuddy();
        if (auto* error = reinterpret_cast<BOOL*>(lParam))
            *error = !ok;
        return m_position;
    }
    case UDM_SETBUDDY: {
        HWND previous = m_buddy;
        // Attaching does not write the position into the new buddy; a number already there is
        // taken over at the next read.
        AttachBuddy(reinterpret_cast<HWND>(wParam));
        return LRESULT(previous);
    }
    case UDM_GETBUDDY:
        // The buddy may have been destroyed since it was attached, so a stale handle is answered
        // as null.
        return LRESULT(IsLiveWindow(m_buddy) ? m_buddy : nullptr);
    case UDM_SETBASE: {
        int previous = m_base;
        // Other bases are refused with 0 and the old one stays.
        if (wParam != 10 && wParam != 16)
            return 0;
        m_base = int(wParam);
        // Rewrites the buddy's number in the new notation at once; the position does not change.
        ShowInBuddy();
        return previous;
    }
    case UDM_GETBASE:
        return m_base;
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0;
    default:
        return CWindowClass::Find("").Procedure(hwnd, message, wParam, lParam);
    }
}

} // namespace

QWidget* CUpDownClass::CreateWidget(HWND hwnd, QWidget* parent) const { return new CUpDownWidget(hwnd, parent); }

LRESULT CUpDownClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CUpDownWidget* updown = UpDownOf(hwnd);
    // Messages that arrive while no up-down widget exists get the default handling.
    return updown ? updown->Procedure(hwnd, message, wParam, lParam)
                  : CWindowClass::Procedure(hwnd, message, wParam, lParam);
}
