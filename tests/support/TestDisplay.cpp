#include "tests/support/TestDisplay.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

TestDisplay::TestDisplay()
{
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
        return;
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(ready[1], 3);
        const int log = ::open(m_log.File("Xvfb.log").c_str(), O_WRONLY | O_CREAT, 0600);
        ::dup2(log, STDERR_FILENO);
        // Without -noreset the server starts afresh whenever its last client leaves, and refuses
        // whoever connects meanwhile: a run started then ends at once, unable to reach the display.
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
            nullptr);
        ::_exit(127);
    }
    ::close(ready[1]);
    // The server writes the number, then a line end in a write of its own, and ends when it cannot:
    // the pipe stays open until the line end has come.
    std::string number;
    char chunk[16];
    ssize_t n = 0;
    while (m_pid > 0 && number.find('\n') == std::string::npos && (n = ::read(ready[0], chunk, sizeof chunk)) > 0)
        number.append(chunk, size_t(n));
    if (number.find('\n') != std::string::npos)
        m_name = ":" + std::to_string(std::atoi(number.c_str()));
    ::close(ready[0]);
}

TestDisplay::~TestDisplay()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

std::vector<std::string> TestDisplay::Environment() const { return { "DISPLAY=" + m_name, "QT_QPA_PLATFORM=xcb" }; }

std::string TestDisplay::Ask(const std::string& arguments) const
{
    std::string answer;
    const std::string command = "DISPLAY=" + m_name + " xdotool " + arguments + " 2>>" + m_log.File("xdotool.log");
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            answer += buffer;
        ::pclose(pipe);
    }
    return answer;
}

int TestDisplay::Windows(pid_t pid) const
{
    const std::string found = Ask("search --onlyvisible --pid " + std::to_string(pid));
    return int(std::count(found.begin(), found.end(), '\n'));
}

std::string TestDisplay::Titles(pid_t pid) const
{
    // One window at a time: xdotool names only the first window of a search it chains to.
    std::string titles;
    std::istringstream windows(Ask("search --onlyvisible --pid " + std::to_string(pid)));
    for (std::string window; std::getline(windows, window);)
        titles += Ask("getwindowname " + window);
    return titles;
}

std::string TestDisplay::Said() const
{
    return "\n--- Xvfb:\n" + TempFolder::Read(m_log.File("Xvfb.log")) + "\n--- xdotool:\n"
        + TempFolder::Read(m_log.File("xdotool.log"));
}

bool TestDisplay::WaitForWindows(pid_t pid, int nWindows, double seconds) const
{
    int nSeen = 0;
    for (double waited = 0; waited < seconds; waited += 0.25) {
        nSeen = Windows(pid) == nWindows ? nSeen + 1 : 0;
        if (nSeen == 4)
            return true;
        ::usleep(250000);
    }
    return false;
}

bool TestDisplay::WaitForTitle(pid_t pid, const std::string& title, bool bShown, double seconds) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const bool bThere = ("\n" + Titles(pid)).find("\n" + title + "\n") != std::string::npos;
        if (bThere == bShown)
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        ::usleep(250000);
    }
}
