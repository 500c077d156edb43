#pragma once
// One scroll bar as Win32 keeps it: range, page, position and track position in 32 bits, shown by a
// QScrollBar. The bar never moves itself: a click or a drag sends WM_HSCROLL / WM_VSCROLL with its
// SB_ code, and the window answers by setting the position. A window's own bar reports to the window
// with lParam 0; a scroll-bar control reports to its parent with its own handle in lParam.
#include "platform/ui/WinUser.h"

#include <QPointer>
#include <QScrollBar>

class CScrollBarModel;

// The QScrollBar of a model; it tells the model when the mouse lets go.
class CScrollBarWidget : public QScrollBar {
public:
    CScrollBarWidget(Qt::Orientation orientation, QWidget* parent);
    CScrollBarModel* m_model = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class CScrollBarModel {
public:
    // target: the window of a window bar, or the control itself (its parent gets the messages).
    CScrollBarModel(HWND target, int kind, Qt::Orientation orientation, CScrollBarWidget* view);
    ~CScrollBarModel();
    CScrollBarModel(const CScrollBarModel&) = delete;
    CScrollBarModel& operator=(const CScrollBarModel&) = delete;

    // Answers the (clamped) position. A window's own bar shows itself when its range has something to
    // scroll and hides otherwise; with SIF_DISABLENOSCROLL it stays and is disabled instead.
    int Set(const SCROLLINFO& info, BOOL redraw);
    void Get(SCROLLINFO& info) const;
    void Show(bool show);
    bool IsShown() const { return m_shown; }
    void Enable(bool enable);
    int Thickness() const;
    CScrollBarWidget* View() const { return m_view; }

    void MouseReleased();

private:
    int MaxPos() const;
    bool HasRange() const;
    void Sync();
    void OnAction(int action);
    void OnSliderMoved(int position);
    void OnSliderReleased();
    // Sends the message; FALSE when the bar went away meanwhile.
    bool Send(int code, int position);

    HWND m_target;
    int m_kind; // SB_HORZ, SB_VERT or SB_CTL
    Qt::Orientation m_orientation;
    QPointer<CScrollBarWidget> m_view;
    SCROLLINFO m_info {};
    bool m_shown = false;
    bool m_tracking = false;
    bool m_stepped = false; // line or page steps since the button went down
    bool m_syncing = false;
};
