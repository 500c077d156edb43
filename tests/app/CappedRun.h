#pragma once
// The program started on a command file as a whole process, as from a shell, under bounds of memory and
// time: what it said, how it ended, how long it took and the most memory it held. The memory cap is an
// address-space limit; the sanitizer build, whose shadow memory takes a vast address space, is held by
// the sanitizer's own limit on resident memory instead. A run past its time is killed. Each run has a
// configuration folder of its own, so that nothing another test left in the test's own sways it.
#include <string>

struct CappedRun {
    // Runs the program in the folder (relative paths of the command file's outputs start there).
    CappedRun(const std::string& commandFile, const std::string& folder, int memoryMiB, int seconds);

    int code = -1; // the exit code; -1 when it was killed or ended by a signal
    bool timedOut = false;
    std::string told; // standard error
    double seconds = 0;
    double cpuSeconds = 0; // the processor time it took, which a busy machine does not stretch
    long peakMiB = 0; // the most resident memory it held
};
