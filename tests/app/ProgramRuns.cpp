/*
 * Builds command file texts, runs the program on them through ProgramProcess and looks at what a
 * run left behind. The text builders only join strings; RunIn writes such a text into a temporary
 * folder and starts the program on it. The listing helpers all rest on Names, so they share its
 * sorted order.
 */
#include "tests/app/ProgramRuns.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

const std::string kFamily = std::string(KEL_EXAMPLES_DIR) + "/family.ged";
// Stays below kFamily: globals of one source file are initialized in the order they are defined.
const std::string kPerson = "file=" + kFamily + "\nstartperson=59\n";

std::string CommandFile(const std::string& chartKeys, const std::string& databaseKeys)
{
    // Keys passed in must end with a line break, or the section header after them would join their
    // last line.
    return "[CHART]\nHideWindows=TRUE\nTYPE=ANCESTOR\n" + chartKeys + "[database]\n" + databaseKeys
        + "[Ancestor]\ngenerations=2\n[Box]\nWidth=150\nHeight=50\nFrameLocation=NONE\n";
}

std::string Outputs(const std::string& base)
{
    return "OUTPUT=" + base + "\nOutPutBmp=TRUE\nOutPutJpg=TRUE\nOutPutNative=TRUE\n";
}

std::string ImageMap(const std::string& base, const std::string& chart)
{
    return "[CHART]\nHideWindows=TRUE\nTYPE=IMAGEMAP\nOUTPUT=" + base + "\nOutPutJpg=TRUE\n[IMAGEMAP]\nFILETOUSE="
        + chart + "\n";
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order; sorting lets tests compare lists directly.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> HiddenNames(const std::string& folder)
{
    std::vector<std::string> hidden;
    for (const std::string& name : Names(folder))
        if (name[0] == '.')
            hidden.push_back(name);
    return hidden;
}

std::map<std::string, std::string> FilesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : Names(folder))
        files[name] = TempFolder::Read(folder + "/" + name);
    return files;
}

ProgramOutcome RunIn(const TempFolder& folder, const std::string& text, double seconds, long long largestFile)
{
    return RunIn(folder, text, ProgramProcess::Options { folder.Path(), seconds, largestFile });
}

ProgramOutcome RunIn(const TempFolder& folder, const std::string& text, ProgramProcess::Options options)
{
    // Leaves run.ini in the folder, so listings taken after a run include it.
    const std::string file = folder.Write("run.ini", text);
    if (options.folder.empty())
        options.folder = folder.Path();
    ProgramOutcome outcome = ProgramProcess::Run(file, options);
    // A failed check does not stop here: the caller still gets the outcome.
    EXPECT_NE(outcome.code, -1) << "did not end by itself within " << options.seconds << " s\n" << outcome.told;
    return outcome;
}

void ExpectTold(const ProgramOutcome& outcome, const std::vector<std::string>& told)
{
    for (const std::string& text : told)
        EXPECT_NE(outcome.told.find(text), std::string::npos) << text << "\n---\n" << outcome.told;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // Moving on by one character counts overlapping matches too: "aa" stands twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
