/*
 * Writes a small GEDCOM family and a command file that names it into a temporary folder, then
 * opens that database on request. The constructor writes the family first, because its path goes
 * into the command file, and leaves the parser ready for a chart builder. Open() takes the path
 * back out of the parser, so a change made to the parser's keys beforehand takes effect. The
 * folder is the first member and is therefore destroyed last, after the parser and the database
 * that use its files.
 */
#include "tests/charts/family/FamilyFixture.h"

namespace {

// Each tie is written from both sides, FAMC or FAMS in the person and CHIL, HUSB or WIFE in the
// family, so an edit has to change both records. Adam's later marriage, F2 of 1979, is listed
// before F3 of 1974, so file order and date order differ.
const char kFamily[] = "0 HEAD\n1 CHAR UTF-8\n"
                       "0 @I1@ INDI\n1 NAME Adam /Lind/\n1 SEX M\n1 BIRT\n2 DATE 1950\n1 FAMC @F1@\n1 FAMS @F2@\n"
                       "1 FAMS @F3@\n"
                       "0 @I2@ INDI\n1 NAME Dora /Lind/\n1 SEX F\n1 BIRT\n2 DATE 1952\n1 FAMC @F1@\n1 FAMS @F4@\n"
                       "0 @I3@ INDI\n1 NAME Beth /Moor/\n1 SEX F\n1 BIRT\n2 DATE 1951\n1 FAMC @F5@\n1 FAMS @F2@\n"
                       "0 @I4@ INDI\n1 NAME Cleo /Moor/\n1 SEX F\n1 BIRT\n2 DATE 1953\n1 FAMC @F5@\n1 FAMS @F3@\n"
                       "0 @I5@ INDI\n1 NAME Earl /Lind/\n1 SEX M\n1 BIRT\n2 DATE 1920\n1 FAMS @F1@\n"
                       "0 @I6@ INDI\n1 NAME Fay /Holt/\n1 SEX F\n1 BIRT\n2 DATE 1922\n1 FAMS @F1@\n"
                       "0 @I7@ INDI\n1 NAME Gus /Lind/\n1 SEX M\n1 BIRT\n2 DATE 1980\n1 FAMC @F2@\n1 FAMS @F6@\n"
                       "0 @I8@ INDI\n1 NAME Hana /Lind/\n1 SEX F\n1 BIRT\n2 DATE 1975\n1 FAMC @F3@\n"
                       "0 @I9@ INDI\n1 NAME Ivo /Lind/\n1 SEX M\n1 BIRT\n2 DATE 1985\n1 FAMC @F2@\n"
                       "0 @I10@ INDI\n1 NAME Jon /Lind/\n1 SEX M\n1 BIRT\n2 DATE 1978\n1 FAMC @F4@\n"
                       "0 @I12@ INDI\n1 NAME Lena /Moor/\n1 SEX F\n1 BIRT\n2 DATE 1925\n1 FAMS @F5@\n"
                       "0 @I13@ INDI\n1 NAME Mia /Lind/\n1 SEX F\n1 BIRT\n2 DATE 2005\n1 FAMC @F6@\n"
                       "0 @I14@ INDI\n1 NAME Nina /Ross/\n1 SEX F\n1 BIRT\n2 DATE 1982\n1 FAMS @F6@\n"
                       "0 @F1@ FAM\n1 HUSB @I5@\n1 WIFE @I6@\n1 CHIL @I1@\n1 CHIL @I2@\n"
                       "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 MARR\n2 DATE 1979\n1 CHIL @I7@\n1 CHIL @I9@\n"
                       "0 @F3@ FAM\n1 HUSB @I1@\n1 WIFE @I4@\n1 MARR\n2 DATE 1974\n1 CHIL @I8@\n"
                       "0 @F4@ FAM\n1 WIFE @I2@\n1 CHIL @I10@\n"
                       "0 @F5@ FAM\n1 WIFE @I12@\n1 CHIL @I3@\n1 CHIL @I4@\n"
                       "0 @F6@ FAM\n1 HUSB @I7@\n1 WIFE @I14@\n1 CHIL @I13@\n"
                       "0 TRLR\n";

} // namespace

FamilyFixture::FamilyFixture(int startPerson, const std::string& sections, const std::string& databaseKeys)
    : m_startPerson(startPerson)
{
    // The extra database keys follow startperson directly and so stay in [database]; the sections
    // after them must bring their own headers.
    std::string file = m_folder.Write("family.ged", kFamily);
    m_parser = std::make_unique<CCommandParser>(
        m_folder
            .Write("chart.klc",
                "[database]\nfile=" + file + "\nstartperson=" + std::to_string(startPerson) + "\n" + databaseKeys + "\n"
                    + sections + "\n")
            .c_str());
}

CDataBase* FamilyFixture::Open()
{
    // A second call destroys the database of the first, and with it the pointer that call
    // returned.
    m_db = std::make_unique<CDataBase>(CDataBase::DatabasePath(*m_parser));
    if (!m_db->Open(m_startPerson))
        return nullptr;
    m_db->LoadSettings(*m_parser);
    m_db->ClearMemoLimit();
    // The start person is read last, with the settings already loaded. On failure the object stays
    // in the member and the caller gets null.
    return m_db->ReadIndividual(m_startPerson) ? m_db.get() : nullptr;
}
