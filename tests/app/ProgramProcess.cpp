#include "tests/app/ProgramProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

} // namespace

ProgramProcess::ProgramProcess(const std::string& file, const Options& options)
    : m_seconds(options.seconds)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return;
    m_start = Now();
    m_pid = ::fork();
    if (m_pid == 0) {
        // Only what is safe between fork and exec.
        ::dup2(pipe[1], STDERR_FILENO);
        if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0)
            ::_exit(127);
        if (options.largestFile > 0) {
            // As a full disk answers: the write fails, and the program is not ended for it.
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit { rlim_t(options.largestFile), rlim_t(options.largestFile) };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(KEL_PROGRAM, KEL_PROGRAM, file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe[1]);
    m_told = pipe[0];
    if (m_pid < 0) {
        ::close(m_told);
        m_told = -1;
    }
}

ProgramProcess::~ProgramProcess()
{
    if (m_pid > 0 && !m_bEnded) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_told >= 0)
        ::close(m_told);
}

void ProgramProcess::Signal(int nSignal) const
{
    if (m_pid > 0 && !m_bEnded)
        ::kill(m_pid, nSignal);
}

void ProgramProcess::ReadTold()
{
    if (m_told < 0)
        return;
    pollfd ready { m_told, POLLIN, 0 };
    while (::poll(&ready, 1, 0) > 0) {
        char chunk[4096];
        const ssize_t n = ::read(m_told, chunk, sizeof chunk);
        if (n <= 0)
            break;
        m_outcome.told.append(chunk, size_t(n));
    }
}

bool ProgramProcess::Running()
{
    if (m_pid <= 0 || m_bEnded)
        return false;
    ReadTold();
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
        return true;
    m_bEnded = true;
    m_outcome.seconds = Now() - m_start;
    if (WIFEXITED(status))
        m_outcome.code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_outcome.signal = WTERMSIG(status);
    ReadTold();
    return false;
}

ProgramOutcome ProgramProcess::Wait()
{
    while (Running()) {
        if (Now() - m_start > m_seconds) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_bEnded = true;
            m_outcome.code = -1;
            m_outcome.seconds = Now() - m_start;
            ReadTold();
            break;
        }
        ::usleep(10000);
    }
    return m_outcome;
}

ProgramOutcome ProgramProcess::Run(const std::string& file, const Options& options)
{
    return ProgramProcess(file, options).Wait();
}
