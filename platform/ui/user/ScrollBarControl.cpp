/*
 * Creates the Qt widget behind a scroll-bar window: a filled square for the size-box styles,
 * otherwise a bar driven by a CScrollBarModel that the window handle owns. Both widgets offer
 * events to HandleWindowEvent first, and Qt sees those it does not consume.
 */
#include "platform/ui/user/ScrollBarControl.h"
#include "platform/ui/user/ScrollBarModel.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

namespace {

// The events of a bar's widget go through the window manager too (posted messages, focus).
class CControlScrollBar : public CScrollBarWidget {
public:
    using CScrollBarWidget::CScrollBarWidget;

protected:
    bool event(QEvent* e) override { return HandleWindowEvent(this, e, true) || CScrollBarWidget::event(e); }
};

class CSizeBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent* e) override { return HandleWindowEvent(this, e, true) || QWidget::event(e); }
};

} // namespace

QWidget* CScrollBarClass::CreateWidget(HWND hwnd, QWidget* parent) const
{
    // Tested first, so SBS_VERT has no effect on a size box, and no model is made for it.
    if (hwnd->style & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
        auto* box = new CSizeBox(parent);
        box->setAutoFillBackground(true);
        return box;
    }
    Qt::Orientation orientation = (hwnd->style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal;
    auto* bar = new CControlScrollBar(orientation, parent);
    // The bar has to exist first: the model's constructor connects to it and sets its range.
    hwnd->controlBar = std::make_unique<CScrollBarModel>(hwnd, SB_CTL, orientation, bar);
    return bar;
}

LRESULT CScrollBarClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    switch (message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0; // Qt draws the control
    default:
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    }
}
