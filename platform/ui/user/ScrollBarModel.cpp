/*
 * Keeps a scroll bar's Win32 range, page and position and mirrors them into a QScrollBar. User
 * actions go out as WM_HSCROLL or WM_VSCROLL, and the position changes when the window answers
 * through Set, not when Qt moves the thumb. The window may destroy the bar while handling a
 * message, so code that goes on after Send first checks its result.
 */
#include "platform/ui/user/ScrollBarModel.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QGuiApplication>
#include <algorithm>

CScrollBarWidget::CScrollBarWidget(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setTracking(false); // the position is the window's to set
    setFocusPolicy(Qt::NoFocus);
}

// Qt's handler may send the final thumb messages, and these may destroy the widget, hence the
// guard. A pending SB_ENDSCROLL follows afterwards.
void CScrollBarWidget::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<CScrollBarWidget> alive(this);
    QScrollBar::mouseReleaseEvent(e);
    if (alive && m_model)
        m_model->MouseReleased();
}

CScrollBarModel::CScrollBarModel(HWND target, int kind, Qt::Orientation orientation, CScrollBarWidget* view)
    : m_target(target)
    , m_kind(kind)
    , m_orientation(orientation)
    , m_view(view)
{
    m_info.cbSize = sizeof(SCROLLINFO);
    // A window's own bar starts with the range 0 to 100, a control with an empty one.
    m_info.nMax = kind == SB_CTL ? 0 : 100;
    view->m_model = this;
    QObject::connect(view, &QAbstractSlider::actionTriggered, view, [this](int action) { OnAction(action); });
    QObject::connect(view, &QAbstractSlider::sliderMoved, view, [this](int position) { OnSliderMoved(position); });
    QObject::connect(view, &QAbstractSlider::sliderReleased, view, [this] { OnSliderReleased(); });
    m_shown = kind == SB_CTL;
    Sync();
}

// The connected lambdas hold this model's address, so they must go with it; the cleared back
// pointer is what Send checks.
CScrollBarModel::~CScrollBarModel()
{
    if (m_view) {
        m_view->m_model = nullptr;
        QObject::disconnect(m_view, nullptr, m_view, nullptr);
    }
}

// The last position still shows a full page: range 0 to 100 with page 10 ends at 100 - 10 + 1 =
// 91. Without a page it is nMax itself.
int CScrollBarModel::MaxPos() const
{
    long long top = m_info.nPage ? (long long)m_info.nMax - m_info.nPage + 1 : m_info.nMax;
    return int(std::clamp<long long>(top, m_info.nMin, std::max(m_info.nMin, m_info.nMax)));
}

// A page that covers the whole range leaves nothing to scroll: for 0 to 100, page 100 still counts
// and page 101 does not.
bool CScrollBarModel::HasRange() const
{
    return m_info.nMax > m_info.nMin && (long long)m_info.nPage <= (long long)m_info.nMax - m_info.nMin;
}

// Range, page and position are taken in this order because each is limited by the ones before it.
int CScrollBarModel::Set(const SCROLLINFO& info, BOOL redraw)
{
    if (info.fMask & SIF_RANGE) {
        m_info.nMin = info.nMin;
        m_info.nMax = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        m_info.nPage = UINT(std::min<long long>(info.nPage, (long long)m_info.nMax - m_info.nMin + 1));
    if (info.fMask & SIF_POS)
        m_info.nPos = info.nPos;
    // Done even without SIF_POS, since a new range or page can lower the limit: position 95 drops
    // to 91 when the page becomes 10.
    m_info.nPos = std::clamp(m_info.nPos, m_info.nMin, MaxPos());
    // During a drag the track position belongs to the thumb, and Get must still report it.
    if (!m_tracking)
        m_info.nTrackPos = m_info.nPos;
    if (m_kind != SB_CTL && (info.fMask & (SIF_RANGE | SIF_PAGE))) {
        if (info.fMask & SIF_DISABLENOSCROLL)
            Enable(HasRange());
        else
            Show(HasRange());
    }
    Sync();
    if (redraw && m_view)
        m_view->update();
    return m_info.nPos;
}

// Fields not asked for in fMask keep the caller's values.
void CScrollBarModel::Get(SCROLLINFO& info) const
{
    if (info.fMask & SIF_RANGE) {
        info.nMin = m_info.nMin;
        info.nMax = m_info.nMax;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = m_info.nPage;
    if (info.fMask & SIF_POS)
        info.nPos = m_info.nPos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = m_info.nTrackPos;
}

void CScrollBarModel::Show(bool show)
{
    if (m_shown == show)
        return;
    m_shown = show;
    if (m_kind == SB_CTL) {
        ShowWindow(m_target, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (m_view)
        m_view->setVisible(show);
    WindowGeometryChanged(m_target);
}

void CScrollBarModel::Enable(bool enable)
{
    if (m_view)
        m_view->setEnabled(enable);
}

int CScrollBarModel::Thickness() const
{
    return GetSystemMetrics(m_orientation == Qt::Horizontal ? SM_CYHSCROLL : SM_CXVSCROLL);
}

void CScrollBarModel::Sync()
{
    if (!m_view)
        return;
    // Makes OnAction and OnSliderMoved ignore signals that these setters raise.
    m_syncing = true;
    m_view->setRange(m_info.nMin, MaxPos());
    m_view->setPageStep(int(std::min<UINT>(m_info.nPage, 0x7FFFFFFF)));
    m_view->setSingleStep(1);
    // A held thumb stays under the mouse even if the window sets another position meanwhile.
    if (!m_view->isSliderDown())
        m_view->setValue(m_info.nPos);
    m_syncing = false;
}

bool CScrollBarModel::Send(int code, int position)
{
    QPointer<CScrollBarWidget> view = m_view;
    UINT message = m_orientation == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    // The message has room for 16 bits: 70000 arrives as 4464. The full value is in nTrackPos,
    // which Get returns for SIF_TRACKPOS.
    WPARAM wParam = MAKEWPARAM(code, WORD(position));
    if (m_kind == SB_CTL)
        SendMessage(GetParent(m_target), message, wParam, LPARAM(m_target));
    else
        SendMessage(m_target, message, wParam, 0);
    // The model may be gone by now, so this reads the local view and compares the address without
    // following it.
    return view && view->m_model == this;
}

void CScrollBarModel::OnAction(int action)
{
    if (m_syncing || !m_view)
        return;
    int code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove:
        // A drag ends in OnSliderReleased; a move without the thumb held (the wheel) is a jump.
        if (m_view->isSliderDown())
            return;
        // Saved before the thumb is put back, which would lose it.
        m_info.nTrackPos = m_view->sliderPosition();
        m_view->setSliderPosition(m_info.nPos);
        if (Send(SB_THUMBPOSITION, m_info.nTrackPos))
            Send(SB_ENDSCROLL, 0);
        return;
    default:
        return;
    }
    // Qt has already stepped the thumb; Win32 leaves that to the window.
    m_view->setSliderPosition(m_info.nPos);
    // With a button held the step may repeat, so SB_ENDSCROLL waits for MouseReleased. Set before
    // Send, after which the model may no longer exist.
    m_stepped = m_view->isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton;
    if (Send(code, 0) && !m_stepped)
        Send(SB_ENDSCROLL, 0);
}

void CScrollBarModel::OnSliderMoved(int position)
{
    if (m_syncing)
        return;
    m_tracking = true;
    m_info.nTrackPos = position;
    Send(SB_THUMBTRACK, position);
}

void CScrollBarModel::OnSliderReleased()
{
    if (!m_view)
        return;
    int position = m_view->sliderPosition();
    m_info.nTrackPos = position;
    m_tracking = true;
    bool alive = Send(SB_THUMBPOSITION, position);
    if (!alive)
        return;
    m_tracking = false;
    m_info.nTrackPos = m_info.nPos;
    if (!Send(SB_ENDSCROLL, 0))
        return;
    // Thumb and value must agree on return, or Qt follows the release with a SliderMove that
    // OnAction would report as a second jump. If the window ignored a drop at 70 and stayed at 40,
    // the thumb goes back to 40.
    m_view->setSliderPosition(m_info.nPos);
    Sync();
}

void CScrollBarModel::MouseReleased()
{
    if (!m_stepped)
        return;
    // Cleared first, as the model may not outlive Send.
    m_stepped = false;
    Send(SB_ENDSCROLL, 0);
}
