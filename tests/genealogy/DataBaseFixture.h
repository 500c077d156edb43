#pragma once
// The database layer over the example family (examples/family.ged) through the real database
// library, with a [database] section written for the test into a command file of its own.
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "tests/support/TempFolder.h"
#include <memory>
#include <string>

std::string ExamplePath(const std::string& relative);

// A command file with a [database] section: the settings are "Key=Value" lines.
class CommandFile {
public:
    explicit CommandFile(const std::string& settings, const std::string& databaseFile = ExamplePath("family.ged"),
        int startPerson = 1);
    const CCommandParser& Parser() const { return m_parser; }
    const TempFolder& Folder() const { return m_folder; }

private:
    TempFolder m_folder;
    CCommandParser m_parser;
};

// A database opened on the start person, its settings loaded and the start person read, as a
// chart builder does it. Fails the test when the example database does not open.
class ExampleDataBase {
public:
    explicit ExampleDataBase(const std::string& settings = "", int startPerson = 1);
    CDataBase& operator*() { return *m_db; }
    CDataBase* operator->() { return m_db.get(); }
    bool Opened() const { return m_opened; }

private:
    CommandFile m_file;
    std::unique_ptr<CDataBase> m_db;
    bool m_opened = false;
};

// A database that is never opened, holding the settings: for the formatters that read no records.
std::unique_ptr<CDataBase> SettingsOnly(const std::string& settings);

// The no-break space of the date layouts, in UTF-8.
#define NB "\xC2\xA0"
