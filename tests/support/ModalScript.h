#pragma once
// Plays a person at the next modal dialogs while it lives: each dialog, built and initialised but not
// shown, is handed to the script, which may set controls and press buttons (SendMessage WM_COMMAND
// IDOK ...). A dialog the script does not end answers Cancel. Restores the previous hook when it goes.
#include "platform/ui/dialogs/CModalLoop.h"

#include <functional>

class ModalScript {
public:
    explicit ModalScript(std::function<void(CWnd&)> script)
        : m_previous(CModalLoop::SetHook(std::move(script)))
    {
    }
    ~ModalScript() { CModalLoop::SetHook(std::move(m_previous)); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

private:
    CModalLoop::Hook m_previous;
};
