#pragma once
// A file that must not outlive an interrupted run, such as the temporary file an output is written to
// before it replaces the old one: when the program is ended by a signal it can catch (Ctrl+C, TERM,
// HUP and the others whose default is to end it), the files registered at that moment are removed, and
// the signal then ends the program as it would have. A signal the program was started ignoring stays
// ignored. The first registration installs the handlers.
#include <csignal>

class CInterruptCleanup {
public:
    CInterruptCleanup() = default;
    ~CInterruptCleanup() { Release(); }
    CInterruptCleanup(const CInterruptCleanup&) = delete;
    CInterruptCleanup& operator=(const CInterruptCleanup&) = delete;

    // From now on the file is removed by an interrupting signal. A few dozen files can be registered at
    // once; one beyond that (or a path longer than the system allows) is not.
    void Register(const char* path);
    // The file is left alone from now on (it was renamed, removed or handed on).
    void Release();

    // Holds the interrupting signals back while it lives, so that no file is made or renamed in the
    // instant before it is registered or after it is released: a signal that came meanwhile is taken
    // as it ends.
    class CHeld {
    public:
        CHeld();
        ~CHeld();
        CHeld(const CHeld&) = delete;
        CHeld& operator=(const CHeld&) = delete;

    private:
        sigset_t m_previous;
    };

private:
    int m_nSlot = -1;
};
