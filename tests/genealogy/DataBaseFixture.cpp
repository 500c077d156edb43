/*
 * Writes a command file for each test and either opens the example family with it or loads its
 * settings into a database that stays closed. The command file is built first, because its parser
 * supplies the database path. Then the order is open, load settings, clear the memo limit, read
 * the start person.
 */
#include "tests/genealogy/DataBaseFixture.h"
#include "tests/support/TestFolders.h"
#include <gtest/gtest.h>

std::string ExamplePath(const std::string& relative) { return ProjectFile("examples/" + relative); }

CommandFile::CommandFile(const std::string& settings, const std::string& databaseFile, int startPerson)
    : m_parser(m_folder.Write("run.klc",
          "[CHART]\nTYPE=ANCESTOR\n[database]\nfile=" + databaseFile + "\nstartperson=" + std::to_string(startPerson)
              + "\n" + settings + "\n")
                   .c_str())
{
}

ExampleDataBase::ExampleDataBase(const std::string& settings, int startPerson)
    : m_file(settings, ExamplePath("family.ged"), startPerson)
    , m_db(std::make_unique<CDataBase>(CDataBase::DatabasePath(m_file.Parser())))
{
    m_opened = m_db->Open(startPerson);
    EXPECT_TRUE(m_opened) << "the example database did not open";
    m_db->LoadSettings(m_file.Parser());
    m_db->ClearMemoLimit();
    m_db->ReadIndividual(startPerson);
}

std::unique_ptr<CDataBase> SettingsOnly(const std::string& settings)
{
    CommandFile file(settings);
    auto db = std::make_unique<CDataBase>("never opened");
    // The command file object ends with this function, so the database must have taken over what
    // it needs when this call returns.
    db->LoadSettings(file.Parser());
    return db;
}
