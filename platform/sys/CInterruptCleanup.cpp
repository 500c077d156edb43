#include "platform/sys/CInterruptCleanup.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int kSlots = 64;

// What a signal handler may read: a path is copied in before its slot is marked ready.
struct Slot {
    std::atomic<int> state { 0 }; // free, taken (being filled) or ready
    char path[PATH_MAX];
};
enum { kFree = 0, kTaken = 1, kReady = 2 };
Slot g_slots[kSlots];

// The catchable signals whose default action ends the program.
const int kSignals[] = { SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF };
struct sigaction g_previous[NSIG];

void OnSignal(int nSignal)
{
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == kReady)
            ::unlink(slot.path);
    }
    // Ended as the signal would have ended it: the previous action, taken once the handler returns.
    ::sigaction(nSignal, &g_previous[nSignal], nullptr);
    ::raise(nSignal);
}

void InstallHandlers()
{
    for (int nSignal : kSignals) {
        struct sigaction previous { };
        if (::sigaction(nSignal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        g_previous[nSignal] = previous;
        struct sigaction action { };
        action.sa_handler = OnSignal;
        sigfillset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(nSignal, &action, nullptr);
    }
}

} // namespace

void CInterruptCleanup::Register(const char* path)
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    Release();
    if (!path || std::strlen(path) >= PATH_MAX)
        return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, kTaken, std::memory_order_acquire))
            continue;
        std::strcpy(g_slots[i].path, path);
        g_slots[i].state.store(kReady, std::memory_order_release);
        m_nSlot = i;
        return;
    }
}

void CInterruptCleanup::Release()
{
    if (m_nSlot < 0)
        return;
    g_slots[m_nSlot].state.store(kFree, std::memory_order_release);
    m_nSlot = -1;
}

CInterruptCleanup::CHeld::CHeld()
{
    sigset_t held;
    sigemptyset(&held);
    for (int nSignal : kSignals)
        sigaddset(&held, nSignal);
    ::pthread_sigmask(SIG_BLOCK, &held, &m_previous);
}

CInterruptCleanup::CHeld::~CHeld() { ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
