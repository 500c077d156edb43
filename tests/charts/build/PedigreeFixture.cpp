/*
 * Writes a family's GEDCOM text and a command file that names it into a temporary folder, then
 * opens the database by way of that command file. The constructor only writes and parses, so a
 * test can use the parser without opening a database. Open() relies on the parser made there and
 * keeps the database in the fixture, which owns the pointer it returns.
 */
#include "tests/charts/build/PedigreeFixture.h"

namespace {

// Links are written from both sides, FAMS or FAMC at the person and HUSB, WIFE or CHIL at the
// family, so a change has to touch both records.
const char kFamily[] = "0 HEAD\n1 CHAR UTF-8\n"
                       "0 @I1@ INDI\n1 NAME Adam /Root/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1950\n1 FAMC @F1@\n"
                       "0 @I2@ INDI\n1 NAME Bert /Root/\n1 SEX M\n1 FAMS @F1@\n1 FAMC @F2@\n"
                       "0 @I3@ INDI\n1 NAME Cora /Side/\n1 SEX F\n1 FAMS @F1@\n1 FAMS @F5@\n1 FAMC @F3@\n"
                       "0 @I4@ INDI\n1 NAME Dirk /Root/\n1 SEX M\n1 FAMS @F2@\n1 FAMS @F4@\n"
                       "0 @I5@ INDI\n1 NAME Edda /Elm/\n1 SEX F\n1 FAMS @F2@\n"
                       "0 @I6@ INDI\n1 NAME Finn /Side/\n1 SEX M\n1 FAMS @F3@\n"
                       "0 @I7@ INDI\n1 NAME Gina /Root/\n1 SEX F\n1 FAMS @F3@\n1 FAMC @F4@\n"
                       "0 @I8@ INDI\n1 NAME Hugo /Side/\n1 SEX M\n1 BIRT\n2 DATE 1930\n1 FAMC @F3@\n"
                       "0 @I10@ INDI\n1 NAME Ilse /Oak/\n1 SEX F\n1 FAMS @F4@\n"
                       "0 @I11@ INDI\n1 NAME Jana /Side/\n1 SEX F\n1 FAMC @F5@\n"
                       "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
                       "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I2@\n"
                       "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I7@\n1 CHIL @I3@\n1 CHIL @I8@\n"
                       "0 @F4@ FAM\n1 HUSB @I4@\n1 WIFE @I10@\n1 CHIL @I7@\n"
                       "0 @F5@ FAM\n1 WIFE @I3@\n1 CHIL @I11@\n"
                       "0 TRLR\n";

} // namespace

PedigreeFixture::PedigreeFixture(
    int startPerson, const std::string& sections, const std::string& databaseKeys, const char* family)
    : m_startPerson(startPerson)
{
    std::string file = m_folder.Write("family.ged", family ? family : kFamily);
    // The extra keys come straight after the start person, still inside [database]; the sections
    // bring their own headers and must follow them.
    m_commandFile = m_folder.Write("chart.klc",
        "[database]\nfile=" + file + "\nstartperson=" + std::to_string(startPerson) + "\n" + databaseKeys + "\n"
            + sections + "\n");
    m_parser = std::make_unique<CCommandParser>(m_commandFile.c_str());
}

CDataBase* PedigreeFixture::Open()
{
    // A second call replaces the database, and a pointer returned earlier then dangles.
    m_db = std::make_unique<CDataBase>(CDataBase::DatabasePath(*m_parser));
    if (!m_db->Open(m_startPerson))
        return nullptr;
    m_db->LoadSettings(*m_parser);
    m_db->ClearMemoLimit();
    if (!m_db->ReadIndividual(m_startPerson))
        return nullptr;
    return m_db.get();
}
