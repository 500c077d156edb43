#pragma once
// A drag among the program's own windows, for platforms without a system drag (the headless ones the
// tests and hidden runs use): it follows the mouse through the application's events and gives the
// widgets under it Qt's drag events, as the system drag would.
#include <QMimeData>
#include <QPointer>
#include <functional>
#include <memory>

class QEventLoop;
class QWidget;

class CInProcessDrag : public QObject {
public:
    // Whether the platform lacks a drag of its own.
    static bool IsNeeded();

    CInProcessDrag(QMimeData* data, Qt::DropActions allowed, std::function<void(Qt::DropAction)> actionChanged);
    ~CInProcessDrag() override;
    // Runs until the button comes up (the drop) or Escape; answers the action of the drop.
    Qt::DropAction Exec();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void MoveTo(const QPointF& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void Drop(const QPointF& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void Leave();
    void SetAction(Qt::DropAction action);
    void Finish();

    std::unique_ptr<QMimeData> m_data;
    Qt::DropActions m_allowed;
    std::function<void(Qt::DropAction)> m_actionChanged;
    QPointer<QWidget> m_target;
    Qt::DropAction m_action = Qt::IgnoreAction;
    Qt::DropAction m_result = Qt::IgnoreAction;
    bool m_running = false;
    QEventLoop* m_loop = nullptr;
};
