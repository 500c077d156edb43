#pragma once
// The widget of a plain window: its events become the window's messages, and its paint event only
// copies the window's image to the screen (after WM_PAINT brought the image up to date).
#include "platform/ui/WinUser.h"

#include <QWidget>

class CWindowWidget : public QWidget {
public:
    explicit CWindowWidget(QWidget* parent);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
};
