#pragma once
// A file that must not outlive an interrupted run, such as the temporary file an output is written to
// before it replaces the old one: when the program is ended by a signal whose default is to end it
// (Ctrl+C, TERM, HUP and the others), the files registered at that moment are removed, and the signal
// then ends the program as it would have.
//
// Those signals are held back in every thread and taken by one thread of its own, so that none lands in
// the instant between making a file and registering it, or between letting it go and renaming or
// removing it. Only a signal whose default action stands is taken: one the program was started
// ignoring stays ignored, and one a host or a profiler set a handler for keeps its handler.
#include <functional>

class CInterruptCleanup {
public:
    CInterruptCleanup() = default;
    ~CInterruptCleanup() { Release(); }
    CInterruptCleanup(const CInterruptCleanup&) = delete;
    CInterruptCleanup& operator=(const CInterruptCleanup&) = delete;

    // Holds the signals back and starts the thread that takes them. Called at start-up before any other
    // thread starts, since a thread holds back only what the thread that started it held; the first
    // registration calls it otherwise. Programs the process starts get the signals back.
    static void HoldSignals();

    // From now on the file is removed by an interrupting signal. An empty folder is removed too; files
    // are removed in the order they were registered, so a folder registered after its files goes last.
    void Register(const char* path);
    // From now on the removal runs for an interrupting signal, in the thread that takes it (anything may be
    // done there but wait): for what a path alone cannot name, such as a folder reached through a descriptor.
    void Register(std::function<void()> removal);
    // The file is left alone from now on (it was renamed, removed or handed on).
    void Release();

    // While it lives, no file is removed for a signal: a file is made and registered, or released and
    // renamed or removed, as one step. A signal that came meanwhile is taken as it ends.
    class CHeld {
    public:
        CHeld();
        ~CHeld();
        CHeld(const CHeld&) = delete;
        CHeld& operator=(const CHeld&) = delete;
    };

private:
    int m_nSlot = -1;
};
