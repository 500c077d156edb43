#pragma once
// A display of the test's own (Xvfb), with xdotool to look at the program's windows and press keys on
// them as a person would. Not there when either program is missing.
#include "tests/support/TempFolder.h"

#include <string>
#include <sys/types.h>
#include <vector>

class TestDisplay {
public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    // ":n"; empty when there is no display.
    const std::string& Name() const { return m_name; }
    // The variables (NAME=value) that put a program started with them on this display.
    std::vector<std::string> Environment() const;

    // What xdotool answers to the arguments on this display.
    std::string Ask(const std::string& arguments) const;
    // The process's windows that show.
    int Windows(pid_t pid) const;
    // Their titles, a line each.
    std::string Titles(pid_t pid) const;
    // What the display server and xdotool said, for a failure's message.
    std::string Said() const;
    // Waits up to the time for the process to show that many windows for a second on end (a window that
    // shows for a moment, such as a progress window, is not counted).
    bool WaitForWindows(pid_t pid, int nWindows, double seconds) const;
    // Waits up to the time for a window of the process with the title to show (bShown), or to be gone.
    bool WaitForTitle(pid_t pid, const std::string& title, bool bShown, double seconds) const;

private:
    TempFolder m_log; // what the two say on standard error
    pid_t m_pid = -1;
    std::string m_name;
};
