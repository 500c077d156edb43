#pragma once
// The program started as a whole process on one file, as from a shell, watched as a person would:
// whether it ends by itself within its time, how (exit code or signal), and what it said on standard
// error. The process runs headless in the folder given.
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramOutcome {
    int code = -1; // the exit code; -1 when it did not end by itself within its time (it was killed)
    int signal = 0; // the signal that ended it, 0 when it exited
    double seconds = 0; // from start to end
    std::string told; // standard error
};

class ProgramProcess {
public:
    struct Options {
        std::string folder {}; // where it runs; empty: the test's own folder
        double seconds = 120; // killed when still running after this time
        long long largestFile = 0; // bytes a file may grow to (a disk that is full beyond), 0 for no limit
        std::vector<std::string> environment {}; // NAME=value, added to the test's own
        std::vector<int> ignored {}; // signals the program is started ignoring
        // Shell lines run as the superuser in a mount namespace of the process's own, in its folder, with
        // the program started as "$0" "$@": file systems mounted there are gone when the process ends.
        std::string mountScript {};
        // The user (and group) the program runs as, with no other groups; -1: the test's own. Another
        // than the test's own needs the superuser.
        int user = -1;
        std::string program {}; // the program run; empty: the one built
    };

    // Starts the program on the file.
    ProgramProcess(const std::string& file, const Options& options);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Sends the signal to the running program.
    void Signal(int nSignal) const;
    pid_t Pid() const { return m_pid; }
    // Whether it still runs, killing the program at its time; what it said so far is kept.
    bool Running();
    // Waits for the end.
    ProgramOutcome Wait();

    // Starts the program on the file and waits for its end.
    static ProgramOutcome Run(const std::string& file, const Options& options);
    // The environment that puts the test library of faults in front of the program (PreloadedFaults.c),
    // with the variables that choose them (NAME=value).
    static std::vector<std::string> Preloaded(std::vector<std::string> variables);
    // Whether a mountScript can run here: it needs the superuser and mount namespaces.
    static bool CanMount();

private:
    void ReadTold();

    pid_t m_pid = -1;
    int m_told = -1; // the read end of the program's standard error
    double m_start = 0;
    double m_seconds = 0;
    ProgramOutcome m_outcome;
    bool m_bEnded = false;
};
