#pragma once
// Command files of small hidden runs of the example family, and what the tests look at after a run: the
// names and files in a folder, what the program said.
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <string>
#include <vector>

extern const std::string kFamily; // the example family's database
extern const std::string kPerson; // [database] keys naming it and its start person

// A hidden ancestor chart of the example family in two generations: the [CHART] keys given, then the
// [database] keys.
std::string CommandFile(const std::string& chartKeys, const std::string& databaseKeys = kPerson);
// [CHART] keys asking for the picture, JPEG and chart file of the base.
std::string Outputs(const std::string& base);
// A hidden image map of the chart file, its page and picture at the base.
std::string ImageMap(const std::string& base, const std::string& chart);

// The names in the folder, hidden ones among them, sorted.
std::vector<std::string> Names(const std::string& folder);
std::vector<std::string> HiddenNames(const std::string& folder);
// The folder's files by name, with their bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder);

// Runs the command file in its folder: the outcome, checked to have ended by itself within its time.
ProgramOutcome RunIn(const TempFolder& folder, const std::string& text, double seconds = 120,
    long long largestFile = 0);
ProgramOutcome RunIn(const TempFolder& folder, const std::string& text, ProgramProcess::Options options);
// Checks that the program said each of the texts.
void ExpectTold(const ProgramOutcome& outcome, const std::vector<std::string>& told);
// How many times the part stands in the text.
size_t Occurrences(const std::string& text, const std::string& part);
