/*
 * Runs the program on a command file in a child process, with a cap on memory and on time, and
 * records how it went. The environment and arguments are prepared before the fork; the child
 * redirects its error output to a file and starts the program, while the parent polls until it
 * ends or kills it. The constructor does all of this, so the results are complete when it returns.
 */
#include "tests/app/CappedRun.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this.
extern "C" char** environ;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves a huge range of addresses, which a limit on address space would
// refuse; such a build is capped by resident memory instead.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The test's environment with a headless display, the configuration folder and, in the sanitizer build,
// the memory cap.
std::vector<std::string> Environment(int memoryMiB, const std::string& config)
{
    std::vector<std::string> env;
    std::string sanitizer = "ASAN_OPTIONS=";
    for (char** p = environ; *p; ++p) {
        std::string entry(*p);
        // Options already set are kept and the cap is appended after a colon: a=1 becomes
        // a=1:hard_rss_limit_mb=512.
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
            sanitizer = entry + ":";
        else if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_CONFIG_HOME=" + config);
    if (kSanitized)
        env.push_back(sanitizer + "hard_rss_limit_mb=" + std::to_string(memoryMiB));
    return env;
}

} // namespace

CappedRun::CappedRun(const std::string& commandFile, const std::string& folder, int memoryMiB, int limitSeconds)
{
    const std::string toldPath = folder + "/.stderr-" + std::to_string(::getpid());
    const TempFolder config;
    std::vector<std::string> env = Environment(memoryMiB, config.Path());
    // Holds pointers into the strings of env, which must stay unchanged until the exec.
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = KEL_PROGRAM, file = commandFile;
    char* argv[] = { program.data(), file.data(), nullptr };

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork of a process with threads, up to the exec.
        const int err = ::open(toldPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The file is opened before the folder changes, so a relative path keeps its meaning.
        // Failures here and a failed exec end with 127.
        if (err < 0 || ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        if (!kSanitized) {
            // MiB to bytes: 512 becomes 536870912. The limit stays in force across the exec.
            const rlim_t bytes = rlim_t(memoryMiB) << 20;
            const struct rlimit cap = { bytes, bytes };
            ::setrlimit(RLIMIT_AS, &cap);
        }
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    for (;;) {
        if (::wait4(child, &status, WNOHANG, &usage) == child)
            break;
        // Checked after the wait, so a child found finished is not counted as timed out.
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(limitSeconds)) {
            timedOut = true;
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A run that timed out or was ended by a signal has no exit code and gives -1.
    code = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Linux reports the peak in KiB.
    peakMiB = usage.ru_maxrss / 1024;
    told = TempFolder::Read(toldPath);
    ::unlink(toldPath.c_str());
}
