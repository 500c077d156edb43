#pragma once
// A run of the program writing a picture, seen writing it (its hidden file is there) and held, as a
// slow disk would hold it, before the picture is synced, until it is let go: a signal sent meanwhile lands
// while the picture is written, however busy the machine is.
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempFolder.h"

#include <memory>

class HeldRun {
public:
    // Starts the run in the folder. The options' environment holds variables of the test library of
    // faults, which is put in front of the program.
    explicit HeldRun(const TempFolder& folder, ProgramProcess::Options options = {});
    HeldRun(const HeldRun&) = delete;
    HeldRun& operator=(const HeldRun&) = delete;

    // False, with the failure recorded, when the run ended without being seen writing.
    bool Seen() const { return m_bSeen; }
    ProgramProcess* operator->() const { return m_process.get(); }
    // Lets the picture be synced and the run go on.
    void LetGo() const;

private:
    TempFolder m_gate; // its file holds the run
    std::unique_ptr<ProgramProcess> m_process;
    bool m_bSeen = false;
};
