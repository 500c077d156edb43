/*
 * Runs the program on a command file with one BMP output, passing it the hidden picture's name and
 * a gate file through the environment, then polls the folder until a hidden name appears.
 */
#include "tests/app/HeldRun.h"
#include "tests/app/ProgramRuns.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

HeldRun::HeldRun(const TempFolder& folder, ProgramProcess::Options options)
{
    const std::string file
        = folder.Write("run.ini", CommandFile("OUTPUT=" + folder.File("chart") + "\nOutPutBmp=TRUE\n"));
    if (options.folder.empty())
        options.folder = folder.Path();
    options.environment.push_back("KEL_HOLD_SYNC=" + folder.File(".chart.BMP."));
    // The gate file must exist before the process starts, since its removal is what releases the
    // run.
    options.environment.push_back("KEL_HOLD_GATE=" + m_gate.Write("closed", ""));
    options.environment = ProgramProcess::Preloaded(options.environment);
    m_process = std::make_unique<ProgramProcess>(file, options);
    // Stops on either outcome, so a run that exits early cannot hang the test.
    while (!m_bSeen && m_process->Running()) {
        m_bSeen = !HiddenNames(folder.Path()).empty();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!m_bSeen)
        ADD_FAILURE() << "the run ended without being seen writing its picture\n" << m_process->Wait().told;
}

void HeldRun::LetGo() const { std::filesystem::remove(m_gate.File("closed")); }
