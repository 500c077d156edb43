#pragma once
// A small family around Adam (@I1@), written as a database file for the family chart tests, with a
// command file naming it:
//
//   Earl (5) + Fay (6): Adam (1), Dora (2)          Lena (12): Beth (3), Cleo (4)
//   Adam + Cleo (married 1974): Hana (8, 1975)
//   Adam + Beth (married 1979): Gus (7, 1980), Ivo (9, 1985)   (Hana's half-brothers, born after her)
//   Dora + an unknown father: Jon (10, 1978)
//   Gus + Nina (14): Mia (13, 2005)
//
// Cleo is both Adam's partner and Beth's sister, so she is reached twice.
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>

class FamilyFixture {
public:
    // The chart's sections as "[Section]\nKey=Value" text, and more "Key=Value" lines of [database].
    explicit FamilyFixture(int startPerson, const std::string& sections = "", const std::string& databaseKeys = "");

    CCommandParser& Parser() { return *m_parser; }
    // The database opened and its start person read, as a builder opens it; null when that failed.
    CDataBase* Open();

private:
    TempFolder m_folder;
    std::unique_ptr<CCommandParser> m_parser;
    std::unique_ptr<CDataBase> m_db;
    int m_startPerson;
};
