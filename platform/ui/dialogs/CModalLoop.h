#pragma once
// How a modal dialog runs. Interactively: its owner is disabled, the dialog shown, and events are
// handled until the dialog ends. In a run whose windows are hidden and in tests (the message-box
// sink's unattended rule) nothing waits for a person: the dialog answers its default at once (Cancel)
// without showing, unless a hook is installed; the hook then gets the dialog, built but hidden, and
// may set its controls and press its buttons as a person would. The dialog's answer is then what the
// hook ended it with, or the default when it did not end it.
#include "platform/ui/WinUser.h"

#include <functional>
#include <memory>

class CWnd;
class QEventLoop;

class CModalLoop {
public:
    using Hook = std::function<void(CWnd& dialog)>;
    // Returns the hook it replaces; an empty hook removes it.
    static Hook SetHook(Hook hook);
    // Unattended with no hook: the dialog need not even be built.
    static bool AnswersAtOnce();

    CModalLoop();
    ~CModalLoop();
    CModalLoop(const CModalLoop&) = delete;
    CModalLoop& operator=(const CModalLoop&) = delete;

    // Runs dialog (its window, when it has one, already made and initialised) until End, and answers
    // End's result; defaultResult when unattended and not ended. A window holding the mouse lets it go
    // first, so that the dialog can be used with it.
    int Run(CWnd& dialog, HWND owner, int defaultResult);
    // Ends the dialog with the result (also before Run, from its initialisation).
    void End(int result);
    bool IsRunning() const { return m_running; }
    bool HasEnded() const { return m_ended; }
    int Result() const { return m_result; }

private:
    bool m_running = false;
    bool m_ended = false;
    int m_result = -1;
    QEventLoop* m_loop = nullptr;
};
