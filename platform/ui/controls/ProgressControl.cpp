/*
 * Answers the PBM_ messages by reading and setting the value and range of a QProgressBar, which
 * holds the position; only the step is kept beside it. Messages that change the position, range or
 * step return what was there before, so the old value is read first. Painting is left to Qt.
 */
#include "platform/ui/controls/ProgressControl.h"
#include "platform/ui/controls/CommCtrl.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QProgressBar>

namespace {

class CProgressWidget : public QProgressBar {
public:
    CProgressWidget(HWND hwnd, QWidget* parent)
        : QProgressBar(parent)
    {
        setRange(0, 100);
        setValue(0);
        setTextVisible(false);
        setOrientation((hwnd->style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    }
    int m_step = 10;

protected:
    // The window layer sees each event first; Qt's own handling runs only if that does not consume
    // it.
    bool event(QEvent* e) override { return HandleWindowEvent(this, e, true) || QProgressBar::event(e); }
};

CProgressWidget* BarOf(HWND hwnd) { return dynamic_cast<CProgressWidget*>(hwnd->widget.data()); }

LRESULT SetPosition(CProgressWidget* bar, int position)
{
    int previous = bar->value();
    // Clamped here so that a position outside the range stops at the nearer end: 95 moved by 10 in
    // 0 to 100 gives 100, and the answer is 95.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    return previous;
}

LRESULT SetRange(CProgressWidget* bar, int low, int high)
{
    LRESULT previous = MAKELONG(bar->minimum(), bar->maximum());
    // An upper end below the lower one is raised to it, so 50 and 20 become the range 50 to 50.
    bar->setRange(low, std::max(low, high));
    return previous;
}

} // namespace

QWidget* CProgressClass::CreateWidget(HWND hwnd, QWidget* parent) const { return new CProgressWidget(hwnd, parent); }

LRESULT CProgressClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CProgressWidget* bar = BarOf(hwnd);
    // Without a progress widget behind the window, the message gets the default handling.
    if (!bar)
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    switch (message) {
    case PBM_SETRANGE:
        return SetRange(bar, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
        return SetRange(bar, int(wParam), int(lParam));
    case PBM_GETRANGE:
        // The structure is optional; the return value gives one end in either case, the lower one
        // when wParam is nonzero.
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam))
            *range = PBRANGE { bar->minimum(), bar->maximum() };
        return wParam ? bar->minimum() : bar->maximum();
    case PBM_SETPOS:
        return SetPosition(bar, int(wParam));
    case PBM_DELTAPOS:
        return SetPosition(bar, bar->value() + int(wParam));
    case PBM_GETPOS:
        return bar->value();
    case PBM_SETSTEP: {
        int previous = bar->m_step;
        bar->m_step = int(wParam);
        return previous;
    }
    case PBM_STEPIT: {
        int previous = bar->value();
        int next = previous + bar->m_step;
        // Reaching the upper end exactly is still shown; only a step beyond it starts again. With
        // step 10 in 0 to 100, 90 goes to 100 and 95 goes to 0.
        bar->setValue(next > bar->maximum() || next < bar->minimum() ? bar->minimum() : next);
        return previous;
    }
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0;
    default:
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    }
}
