#pragma once
// A made-up family written as a database file for the descendant-type chart tests, with a command
// file naming it. People are numbered from 1 and born in the year 1800 + their number, so a person's
// children are read eldest (lowest number) first. A person is a woman when a family names her as the
// wife or the test lists her among the women; everyone else is a man.
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

struct FamilyRecord {
    int husband = 0; // 0: none recorded
    int wife = 0;
    std::vector<int> children;
};

class DescendantFamily {
public:
    // The chart's sections as "[Section]\nKey=Value" text, and more "Key=Value" lines of [database].
    DescendantFamily(const std::vector<FamilyRecord>& families, int startPerson, const std::string& sections = "",
        const std::string& databaseKeys = "", const std::set<int>& women = {});

    CCommandParser& Parser() { return *m_parser; }
    // The database opened and its start person read, as a builder opens it; null when that failed.
    CDataBase* Open();

private:
    TempFolder m_folder;
    std::unique_ptr<CCommandParser> m_parser;
    std::unique_ptr<CDataBase> m_db;
    int m_startPerson;
};

// A family of a father, a mother and `count` children numbered from `first`.
FamilyRecord Children(int husband, int wife, int first, int count);
