// How GEDCOM dates, names and places become the library's texts.
#include "tests/kdfuncn/KdLibrary.h"

#include <gtest/gtest.h>

// Each row becomes the DATE of one EVEN of the same individual, so one database and one walk cover
// the table. Results are matched by position, so the walk has to keep the order of the file,
// although the sort dates are not in order.
TEST(GedcomConversion, Dates)
{
    ASSERT_LIBRARY();
    struct Row {
        const char* gedcom;
        // The date as shown: year/month/day with zeros for the parts not given, after a qualifier
        // and a colon where there is one.
        const char* date;
        // The bare date without its qualifier. A range sorts at its first date, and a text that
        // could not be read as a date has zeros throughout.
        const char* sort;
    };
    // Keywords are read in either case and with a full stop. CAL and EST both become Say; FROM
    // without TO becomes After, and TO alone becomes Before. INT keeps its date and drops the
    // phrase. A double year keeps the first one, so 1699/00 is 1699. What is no valid date, such
    // as day 32, is not repaired but kept whole after "Irreg:".
    const Row rows[] = {
        { "12 MAY 1850", "1850/05/12", "1850/05/12" },
        { "MAY 1850", "1850/05/00", "1850/05/00" },
        { "1850", "1850/00/00", "1850/00/00" },
        { "  7 mar 1850 ", "1850/03/07", "1850/03/07" },
        { "ABT 1850", "Circa:1850/00/00", "1850/00/00" },
        { "abt. 1850", "Circa:1850/00/00", "1850/00/00" },
        { "CAL 1850", "Say:1850/00/00", "1850/00/00" },
        { "EST 3 JUN 1850", "Say:1850/06/03", "1850/06/03" },
        { "BEF 1850", "Before:1850/00/00", "1850/00/00" },
        { "AFT DEC 1850", "After:1850/12/00", "1850/12/00" },
        { "BET 1850 AND 1860", "Between:1850/00/00-1860/00/00", "1850/00/00" },
        { "FROM 1 JAN 1850 TO 1860", "From-To:1850/01/01-1860/00/00", "1850/01/01" },
        { "FROM 1850", "After:1850/00/00", "1850/00/00" },
        { "TO 1860", "Before:1860/00/00", "1860/00/00" },
        { "INT 1850 (about then)", "1850/00/00", "1850/00/00" },
        { "(the year of the flood)", "Irreg:the year of the flood", "0000/00/00" },
        { "11 FEB 1699/00", "1699/02/11", "1699/02/11" },
        { "@#DJULIAN@ 1 MAR 1700", "1700/03/01", "1700/03/01" },
        { "@#DHEBREW@ 1 TSH 5600", "Irreg:@#DHEBREW@ 1 TSH 5600", "0000/00/00" },
        { "44 B.C.", "Irreg:44 B.C.", "0000/00/00" },
        { "32 JAN 1850", "Irreg:32 JAN 1850", "0000/00/00" },
        { "Christmas 1850", "Irreg:Christmas 1850", "0000/00/00" },
        { "", "0000/00/00", "0000/00/00" },
    };
    std::string text = "0 HEAD\n0 @I1@ INDI\n";
    for (const Row& row : rows)
        text += std::string("1 EVEN\n2 DATE ") + row.gedcom + "\n";
    CKdLibrary& kd = CKdLibrary::Get();
    ASSERT_EQ(kd.OpenText(text), 0);
    kd.Indiv(1);
    const std::vector<std::string> events = kd.Walk(&CKdLibrary::Event, 1);
    // The empty DATE must give an event too; a missing one would shift each later row against its
    // expected texts, so a wrong count ends the test here.
    ASSERT_EQ(events.size(), std::size(rows));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(rows[i].gedcom);
        EXPECT_EQ(Field(events[i], 7), rows[i].date);
        EXPECT_EQ(Field(events[i], 15), rows[i].sort);
    }
    kd.Close();
}

// Dates are converted once per database: reading a person again gives the same texts, and a database
// opened after another never answers the first one's dates for its own events.
TEST(GedcomConversion, DatesBelongToTheDatabaseThatIsOpen)
{
    ASSERT_LIBRARY();
    CKdLibrary& kd = CKdLibrary::Get();
    struct Row {
        const char* date;
        const char* individualDate;
        // The text records no death, so only the birth date decides: 1850 gives N, 2010 gives Y.
        const char* living;
    } rows[] = {
        { "12 MAY 1850", "1850/05/12", "N" },
        { "ABT 2010", "2010/00/00", "Y" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.date);
        // The loop opens the second text without closing the first, and both have an individual 1
        // with a first event. Dates kept under those numbers alone would answer 1850 for 2010.
        ASSERT_EQ(kd.OpenText(std::string("0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE ") + row.date + "\n"), 0);
        for (int reading = 0; reading < 2; ++reading) {
            EXPECT_EQ(Field(kd.Indiv(1).data, 3), row.individualDate);
            EXPECT_EQ(Field(kd.Flags(0).data, 0), row.living);
            EXPECT_EQ(Field(kd.Event(1).data, 15), row.individualDate);
        }
    }
    kd.Close();
}

TEST(GedcomConversion, NamesFromTheLineAndItsParts)
{
    ASSERT_LIBRARY();
    struct Row {
        const char* lines;
        const char* given;
        const char* surname;
        const char* title;
        const char* suffix;
    };
    // The parts below the NAME line win over the line: GIVN and SURN replace X and Y, and a comma
    // between given names becomes a blank. A title from NPFX is taken out of the given name, and a
    // prefix from SPFX out of the surname, so neither appears twice.
    const Row rows[] = {
        { "1 NAME John Henry /Smith/", "John Henry", "Smith", "", "" },
        { "1 NAME John /Smith/ Jr.", "John", "Smith", "", "Jr." },
        { "1 NAME Dr. John /Smith/\n2 NPFX Dr.", "John", "Smith", "Dr.", "" },
        { "1 NAME /Smith/", "", "Smith", "", "" },
        { "1 NAME John", "John", "", "", "" },
        { "1 NAME Ludwig /van Beethoven/\n2 SPFX van", "Ludwig", "Beethoven", "", "" },
        { "1 NAME X /Y/\n2 GIVN Anna,Maria\n2 SURN Berg\n2 NSFX III", "Anna Maria", "Berg", "", "III" },
        { "1 NAME", "", "", "", "" },
        { "1 SEX M", "", "", "", "" },   // no name at all: one empty primary name
    };
    CKdLibrary& kd = CKdLibrary::Get();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines);
        ASSERT_EQ(kd.OpenText(std::string("0 HEAD\n0 @I1@ INDI\n") + row.lines + "\n"), 0);
        kd.Indiv(1);
        const std::vector<std::string> names = kd.Walk(&CKdLibrary::Name, 1);
        ASSERT_EQ(names.size(), 1u);
        // Field 0 packs the pieces of the name, each found by its key in braces; field 7 marks the
        // primary name.
        const std::string pieces = Field(names[0], 0);
        EXPECT_EQ(Piece(pieces, "{Given}"), row.given);
        EXPECT_EQ(Piece(pieces, "{Surname}"), row.surname);
        EXPECT_EQ(Piece(pieces, "{Title}"), row.title);
        EXPECT_EQ(Piece(pieces, "{Suffix}"), row.suffix);
        EXPECT_EQ(Field(names[0], 7), "Y");
    }
    kd.Close();
}

TEST(GedcomConversion, PlacesSplitAtCommas)
{
    ASSERT_LIBRARY();
    struct Row {
        const char* form;
        const char* place;
        const char* detail;
        const char* city;
        const char* county;
        const char* state;
        const char* country;
    };
    // Without a FORM the position decides. One part is the city, two are city and country, three
    // add the county and four the state; with more, the last four are kept for city to country and
    // those before them are joined as the detail. Blanks around a part are dropped, but an empty
    // part holds its place: " , Ely ,, England" has four parts, so Ely is the county. A FORM
    // overrides this: with "City, State, Country" the middle part is the state, not the county.
    const Row rows[] = {
        { "", "London", "", "London", "", "", "" },
        { "", "London, England", "", "London", "", "", "England" },
        { "", "Ely, Cambridgeshire, England", "", "Ely", "Cambridgeshire", "", "England" },
        { "", "Boston, Suffolk, Massachusetts, USA", "", "Boston", "Suffolk", "Massachusetts", "USA" },
        { "", "Farm, Hill, Ely, Cambs, East, England", "Farm, Hill", "Ely", "Cambs", "East", "England" },
        { "", " , Ely ,, England", "", "", "Ely", "", "England" },
        { "City, State, Country", "Springfield, Illinois, USA", "", "Springfield", "", "Illinois", "USA" },
        { "Lieu-dit, Commune, Département, Région, Pays", "Le Bourg, Paris, Seine, IDF, France", "Le Bourg", "Paris", "Seine",
            "IDF", "France" },
    };
    CKdLibrary& kd = CKdLibrary::Get();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.place);
        std::string head = "0 HEAD\n";
        if (*row.form)
            head += std::string("1 PLAC\n2 FORM ") + row.form + "\n";
        // The FORM stands in the header and so applies to the whole file, not to this one place.
        ASSERT_EQ(kd.OpenText(head + "0 @I1@ INDI\n1 BIRT\n2 PLAC " + row.place + "\n"), 0);
        kd.Indiv(1);
        // Places answers for the current event, so the individual and then its first event have to
        // be read before it.
        kd.Event(1);
        const std::string pieces = Field(kd.Places().data, 0);
        EXPECT_EQ(Piece(pieces, "{Detail}"), row.detail);
        EXPECT_EQ(Piece(pieces, "{City}"), row.city);
        EXPECT_EQ(Piece(pieces, "{County}"), row.county);
        EXPECT_EQ(Piece(pieces, "{State}"), row.state);
        EXPECT_EQ(Piece(pieces, "{Country}"), row.country);
    }
    kd.Close();
}

TEST(GedcomConversion, NumbersFromRecordsOrFileOrder)
{
    ASSERT_LIBRARY();
    CKdLibrary& kd = CKdLibrary::Get();
    // Distinct record numbers become the ids.
    ASSERT_EQ(kd.OpenText("0 HEAD\n0 @I45@ INDI\n1 NAME A\n0 @P7@ INDI\n1 NAME B\n"), 0);
    // Field 4 is the reference as written in the file, without its @ signs.
    EXPECT_EQ(Field(kd.Indiv(45).data, 4), "I45");
    EXPECT_EQ(Field(kd.Indiv(7).data, 4), "P7");
    EXPECT_EQ(kd.Indiv(1).answer, KD_NO_INDIVIDUAL);
    // A repeated number, or a reference without one, numbers every individual in file order.
    for (const char* text : { "0 HEAD\n0 @I3@ INDI\n0 @P3@ INDI\n", "0 HEAD\n0 @I3@ INDI\n0 @ANNA@ INDI\n" }) {
        ASSERT_EQ(kd.OpenText(text), 0);
        // In both texts I3 comes first and gets id 1, and the second individual gets id 2. Its own
        // number 3 is therefore not an id, as the last check shows.
        EXPECT_EQ(Field(kd.Indiv(1).data, 4), "I3");
        EXPECT_EQ(Field(kd.Indiv(2).data, 0), "2");
        EXPECT_EQ(kd.Indiv(3).answer, KD_NO_INDIVIDUAL);
    }
    kd.Close();
}

TEST(GedcomConversion, ParentsFromTheBirthFamily)
{
    ASSERT_LIBRARY();
    CKdLibrary& kd = CKdLibrary::Get();
    // Adopted first in the file, born into the second family: the birth family gives the parents.
    ASSERT_EQ(kd.OpenText("0 HEAD\n0 @I1@ INDI\n1 FAMC @F1@\n2 PEDI adopted\n1 FAMC @F2@\n2 PEDI birth\n"
                          "0 @I2@ INDI\n0 @I3@ INDI\n0 @I4@ INDI\n0 @I5@ INDI\n"
                          "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
                          "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I1@\n"),
        0);
    // Fields 5 and 7 are the ids of the father and the mother.
    const std::string child = kd.Indiv(1).data;
    EXPECT_EQ(Field(child, 5), "4");
    EXPECT_EQ(Field(child, 7), "5");
    // Both couples are the child's relatives, and each has the child.
    EXPECT_EQ(kd.Walk(&CKdLibrary::Relative, 2).size(), 4u);
    kd.Indiv(2);
    // A record is id, relation and a mark that is Y for the child and N for the wife. A walk of
    // relatives starts with mode 2, where names and events start with 1.
    EXPECT_EQ(kd.Walk(&CKdLibrary::Relative, 2), (std::vector<std::string> { "3|Wife|N", "1|Child|Y" }));
    kd.Close();
}

TEST(GedcomConversion, ParentLinksRatedByTheEvidenceForTheBirth)
{
    ASSERT_LIBRARY();
    CKdLibrary& kd = CKdLibrary::Get();
    ASSERT_EQ(kd.OpenText("0 HEAD\n0 @I1@ INDI\n0 @I2@ INDI\n"
                          "0 @I3@ INDI\n1 BIRT\n2 SOUR @S1@\n3 QUAY 1\n2 SOUR @S2@\n3 QUAY 2\n1 CHR\n2 SOUR @S1@\n3 QUAY 3\n"
                          "0 @I4@ INDI\n1 BIRT\n2 SOUR @S1@\n1 CHR\n2 SOUR @S1@\n3 QUAY 0\n"
                          "0 @I5@ INDI\n1 BAPM\n2 SOUR @S1@\n3 QUAY 1\n"
                          "0 @I6@ INDI\n1 BIRT\n2 DATE 1850\n"
                          "0 @I7@ INDI\n1 BIRT\n2 SOUR @S1@\n3 QUAY 3\n"
                          "0 @I8@ INDI\n1 BIRT\n"
                          "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n1 CHIL @I5@\n1 CHIL @I6@\n"
                          "0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I8@\n1 SOUR @S1@\n2 QUAY 2\n"),
        0);
    struct Row {
        int id;
        const char* father;
        const char* mother;
    };
    // Three answers must stay apart: an empty text means there is no such parent, "-" a parent
    // without rated evidence, and "0" a real rating, the lowest here. Individual 3 has birth
    // citations rated 1 and 2 and a christening rated 3, and gets 2. Individual 7 has a birth
    // rated 3 but no family, so there is no link to rate.
    const Row rows[] = {
        { 3, "2", "2" }, // the best rating of the birth, whatever the christening says
        { 4, "0", "0" }, // an unrated birth gives way to a rated christening
        { 5, "1", "1" }, // a baptism, when birth and christening are not rated
        { 6, "-", "-" }, // no rated evidence at all
        { 8, "2", "" },  // the family record's own citation; no mother, no rating
        { 7, "", "" },   // no parents
        { 1, "", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string person = kd.Indiv(row.id).data;
        EXPECT_EQ(Field(person, 6), row.father);
        EXPECT_EQ(Field(person, 8), row.mother);
    }
    kd.Close();
}
