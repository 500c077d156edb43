#include "tests/genealogy/DataBaseFixture.h"
#include "tests/support/TestFolders.h"
#include <cstdlib>
#include <gtest/gtest.h>

ScopedLibraryPath::ScopedLibraryPath(const std::string& path)
{
    if (const char* previous = std::getenv("KEL_KDFUNCN")) {
        m_previous = previous;
        m_had = true;
    }
    setenv("KEL_KDFUNCN", path.c_str(), 1);
}

ScopedLibraryPath::~ScopedLibraryPath()
{
    if (m_had)
        setenv("KEL_KDFUNCN", m_previous.c_str(), 1);
    else
        unsetenv("KEL_KDFUNCN");
}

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
    db->LoadSettings(file.Parser());
    return db;
}
