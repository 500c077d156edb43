/*
 * Starts the program in a forked child whose standard error is a pipe, and follows it by polling.
 * Running does the work: it empties the pipe, looks for the end without blocking and kills the
 * program when its time is up; Wait repeats it every 10 ms. The time limit holds only while one of
 * the two is being called. m_bEnded records that the child has been reaped, after which its
 * process number may belong to another process and must not be signalled.
 */
#include "tests/app/ProgramProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" char** environ;

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The test's environment, headless, with the options' variables in place of its own of the same name.
std::vector<std::string> Environment(const ProgramProcess::Options& options)
{
    std::vector<std::string> added = options.environment;
    added.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        const std::string entry(*p);
        // The '=' is part of the comparison: "LANG=C" replaces "LANG=de" but leaves "LANGUAGE=de"
        // alone. Each added entry needs its '=', as without one the compared length is 0 and every
        // inherited variable would match.
        const bool bReplaced = std::any_of(added.begin(), added.end(),
            [&](const std::string& a) { return entry.compare(0, a.find('=') + 1, a, 0, a.find('=') + 1) == 0; });
        if (!bReplaced)
            env.push_back(entry);
    }
    env.insert(env.end(), added.begin(), added.end());
    return env;
}

std::vector<std::string> Arguments(const std::string& file, const ProgramProcess::Options& options)
{
    const std::string program = options.program.empty() ? KEL_PROGRAM : options.program;
    if (options.mountScript.empty())
        return { program, file };
    // The shell takes the word after the script as $0 and the rest as $@, here the program and its
    // file.
    return { "/usr/bin/unshare", "--mount", "--propagation", "private", "/bin/sh", "-c", options.mountScript,
        program, file };
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    // The pointers reach into the strings, which must stay unchanged until execve has run; the
    // closing null marks the end of the list.
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProgramProcess::ProgramProcess(const std::string& file, const Options& options)
    : m_seconds(options.seconds)
{
    // Built before the fork, since allocating memory in the child could hang on a lock another
    // thread held.
    std::vector<std::string> env = Environment(options), args = Arguments(file, options);
    const std::vector<char*> envp = Pointers(env), argv = Pointers(args);
    int pipe[2];
    // Both ends close at exec, while the copy dup2 makes as standard error stays open. On failure
    // m_pid remains -1, and Running answers false at once.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return;
    m_start = Now();
    m_pid = ::fork();
    if (m_pid == 0) {
        // Only what is safe between fork and exec.
        ::dup2(pipe[1], STDERR_FILENO);
        // Done before the user changes, so the folder is entered with the test's own rights. A
        // failed step here shows as exit code 127, as does a failed execve.
        if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0)
            ::_exit(127);
        if (options.user >= 0
            && (::setgroups(0, nullptr) != 0
                || ::setresgid(gid_t(options.user), gid_t(options.user), gid_t(options.user)) != 0
                || ::setresuid(uid_t(options.user), uid_t(options.user), uid_t(options.user)) != 0))
            ::_exit(127);
        // Ignored signals stay ignored across execve, unlike handlers, which are reset.
        for (int nSignal : options.ignored)
            ::signal(nSignal, SIG_IGN);
        if (options.largestFile > 0) {
            // As a full disk answers: the write fails, and the program is not ended for it.
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit { rlim_t(options.largestFile), rlim_t(options.largestFile) };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(argv[0], argv.data(), envp.data());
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
    // A timeout of 0 never waits. Once the writers are gone poll still reports the pipe, and the
    // read of 0 bytes ends the loop.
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
    // Emptied at each look, because a program that fills the pipe would block in its write and
    // never end.
    ReadTold();
    int status = 0;
    const bool bEnded = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
    if (!bEnded) {
        if (Now() - m_start <= m_seconds)
            return true;
        ::kill(m_pid, SIGKILL); // the code stays -1
        ::waitpid(m_pid, nullptr, 0);
    }
    m_bEnded = true;
    m_outcome.seconds = Now() - m_start;
    // After a kill for time bEnded is false, so code stays -1 and signal 0; a program that died of
    // signal 11 has code -1 and signal 11.
    if (bEnded && WIFEXITED(status))
        m_outcome.code = WEXITSTATUS(status);
    else if (bEnded && WIFSIGNALED(status))
        m_outcome.signal = WTERMSIG(status);
    // Fetches what was written between the first read and the end.
    ReadTold();
    return false;
}

ProgramOutcome ProgramProcess::Wait()
{
    while (Running())
        ::usleep(10000);
    return m_outcome;
}

ProgramOutcome ProgramProcess::Run(const std::string& file, const Options& options)
{
    return ProgramProcess(file, options).Wait();
}

std::vector<std::string> ProgramProcess::Preloaded(std::vector<std::string> variables)
{
    // The sanitizer's runtime would otherwise refuse to run behind a library put in front of it.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    variables.push_back(std::string("ASAN_OPTIONS=") + (sanitizer && *sanitizer ? sanitizer + std::string(":") : "")
        + "verify_asan_link_order=0");
    variables.push_back("LD_PRELOAD=" KEL_PRELOADED_FAULTS);
    return variables;
}

bool ProgramProcess::CanMount()
{
    // Tries a real unshare, as even the superuser may be refused one, in a container for instance.
    return ::geteuid() == 0 && std::system("unshare --mount --propagation private true") == 0;
}
