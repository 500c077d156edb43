#pragma once
// A small family written as a database file for the chart tests, with a command file naming it:
//
//   @I1@ (M) ── father @I2@ (M) ── father @I4@ (M)
//            │                  └─ mother @I5@ (F)
//            └─ mother @I3@ (F) ── father @I6@ (M)
//                               └─ mother @I7@ (F) ── father @I4@ again (pedigree collapse)
//                                                  └─ mother @I10@ (F)
//   @I8@ (M) is a brother of @I3@; @I11@ (F) is a child of @I3@ whose father is unknown.
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>

class PedigreeFixture {
public:
    // The chart's sections as "[Section]\nKey=Value" text, and more "Key=Value" lines of [database]; the
    // family above unless a database file's text is given.
    explicit PedigreeFixture(int startPerson, const std::string& sections = "", const std::string& databaseKeys = "",
        const char* family = nullptr);

    CCommandParser& Parser() { return *m_parser; }
    const std::string& CommandFile() const { return m_commandFile; }
    // The database opened and its start person read, as a builder opens it; null when that failed.
    CDataBase* Open();

private:
    TempFolder m_folder;
    std::string m_commandFile;
    std::unique_ptr<CCommandParser> m_parser;
    std::unique_ptr<CDataBase> m_db;
    int m_startPerson;
};
