#include "platform/sys/CInterruptCleanup.h"

#include <cerrno>
#include <csignal>
#include <map>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// The catchable signals whose default action ends the program.
const int kSignals[] = { SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF };

sigset_t g_taken; // the signals the thread of their own takes
sigset_t g_before; // what the starting thread held back before, given back to the programs started

// Held by CHeld and by the thread that removes the files, which never lets it go. Never destroyed, as
// the files below: a signal may come while the program ends.
std::recursive_mutex& Guard()
{
    static auto* guard = new std::recursive_mutex;
    return *guard;
}

// What the registrations remove, by slot.
std::map<int, std::function<void()>>& Removals()
{
    static auto* removals = new std::map<int, std::function<void()>>;
    return *removals;
}

[[noreturn]] void TakeSignals()
{
    // Named, so that whoever looks at the program's threads can tell it from the rest: while it waits,
    // the system shows the signals it waits for as let through.
    ::pthread_setname_np(::pthread_self(), "signals");
    for (;;) {
        int nSignal = 0;
        if (::sigwait(&g_taken, &nSignal) != 0)
            continue;
        Guard().lock(); // waits out a file being made or renamed; the program ends holding it
        for (const auto& [slot, removal] : Removals())
            removal();
        // Ended as the signal would have ended it: by its default action, taken in this thread.
        ::signal(nSignal, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, nSignal);
        ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        ::raise(nSignal);
        ::_exit(128 + nSignal);
    }
}

void GiveBackToChild() { ::pthread_sigmask(SIG_SETMASK, &g_before, nullptr); }

} // namespace

void CInterruptCleanup::HoldSignals()
{
    static std::once_flag held;
    std::call_once(held, [] {
        sigemptyset(&g_taken);
        for (int nSignal : kSignals) {
            struct sigaction current { };
            if (::sigaction(nSignal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
                && current.sa_handler == SIG_DFL)
                sigaddset(&g_taken, nSignal);
        }
        if (sigisemptyset(&g_taken))
            return;
        ::pthread_sigmask(SIG_BLOCK, &g_taken, &g_before);
        ::pthread_atfork(nullptr, nullptr, GiveBackToChild);
        std::thread(TakeSignals).detach();
    });
}

void CInterruptCleanup::Register(const char* path)
{
    if (!path)
        return Release();
    Register([file = std::string(path)] {
        if (::unlink(file.c_str()) != 0 && errno == EISDIR)
            ::rmdir(file.c_str());
    });
}

void CInterruptCleanup::Register(std::function<void()> removal)
{
    HoldSignals();
    CHeld held;
    Release();
    static int nLastSlot = 0;
    m_nSlot = ++nLastSlot;
    Removals()[m_nSlot] = std::move(removal);
}

void CInterruptCleanup::Release()
{
    if (m_nSlot < 0)
        return;
    CHeld held;
    Removals().erase(m_nSlot);
    m_nSlot = -1;
}

CInterruptCleanup::CHeld::CHeld() { Guard().lock(); }

CInterruptCleanup::CHeld::~CHeld() { Guard().unlock(); }
