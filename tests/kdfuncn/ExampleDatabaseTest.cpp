// The entry points on the example family: the records, fields and answers the database layer reads.
#include "tests/kdfuncn/KdLibrary.h"

#include <filesystem>
#include <set>
#include <gtest/gtest.h>

namespace {

// Opens the example family anew for each test. The calls depend on one another: Indiv makes an
// individual current, the walks of names, relatives and events belong to that individual, and
// Places and Witness belong to the event the walk last reached. A test that skips a step asks
// about nothing or about the wrong record.
class ExampleDatabase : public testing::Test {
protected:
    CKdLibrary& kd = CKdLibrary::Get();

    void SetUp() override
    {
        ASSERT_LIBRARY();
        std::string message;
        ASSERT_EQ(kd.Open(ExampleFile("family.ged"), &message), 0) << message;
        ASSERT_EQ(kd.Init(KD_BUFFER_SIZE).answer, 0);
    }
    // GoogleTest runs this also after a fatal failure in SetUp or in the test body, so a failed
    // test does not leave its database open for the next one.
    void TearDown() override { kd.Close(); }

    // Makes the individual current as well as returning its record, and some tests call it only
    // for that. It checks with EXPECT because the fatal ASSERT macros need a function that returns
    // void.
    std::string Indiv(int id)
    {
        const KdAnswer a = kd.Indiv(id);
        EXPECT_EQ(a.answer, 0) << a.message;
        return a.data;
    }
    // The events of an individual as "TAG date" texts.
    std::vector<std::string> EventSummary(int id)
    {
        Indiv(id);
        std::vector<std::string> events;
        for (const std::string& e : kd.Walk(&CKdLibrary::Event, 1))
            events.push_back(Field(e, 6) + " " + Field(e, 7));
        return events;
    }
};

} // namespace

TEST_F(ExampleDatabase, RecordCountAndIndividualFields)
{
    // Id 0 asks for no person: field 0 of its answer is the number of individuals. With 60 of
    // them, 61 below is the first id that does not exist.
    EXPECT_EQ(Field(Indiv(0), 0), "60");
    struct Row {
        int id;
        const char* sex;
        const char* date;
        const char* father;
        const char* mother;
        // The place among the children of one couple, not of one parent: 11 is William's fourth
        // child listed but the first with his second wife, so it is "1". Without parents it is
        // "?".
        const char* order;
    };
    const Row rows[] = {
        { 1, "M", "1821/03/12", "0", "0", "?" },    // no parents in the file
        { 8, "M", "1846/04/02", "1", "2", "1" },    // first child of the first marriage
        { 9, "F", "1849/08/19", "1", "2", "2" },
        { 11, "F", "1871/00/00", "1", "3", "1" },   // child of the second marriage
        { 29, "M", "1899/00/00", "17", "21", "1" }, // the cousins' son
        { 44, "F", "1945/00/00", "31", "38", "2" }, // adopted: the adoptive parents, her only family
        { 58, "M", "0000/00/00", "8", "12", "4" },  // a birth date that is a phrase has no sort date
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string person = Indiv(row.id);
        EXPECT_EQ(Field(person, 0), std::to_string(row.id));
        EXPECT_EQ(Field(person, 2), row.sex);
        EXPECT_EQ(Field(person, 3), row.date);
        EXPECT_EQ(Field(person, 5), row.father);
        EXPECT_EQ(Field(person, 7), row.mother);
        EXPECT_EQ(Field(person, 10), row.order);
        EXPECT_EQ(Field(person, 18), "1");
        EXPECT_EQ(Field(person, 19), std::to_string(row.id));
    }
    const KdAnswer missing = kd.Indiv(61);
    EXPECT_EQ(missing.answer, KD_NO_INDIVIDUAL);
    EXPECT_EQ(missing.data, "");
    EXPECT_NE(missing.message.find("61"), std::string::npos);
    EXPECT_EQ(kd.Indiv(-3).answer, KD_NO_INDIVIDUAL);
}

TEST_F(ExampleDatabase, PedigreeCollapseLeadsTwiceToTheSameAncestors)
{
    // Leonard's parents are first cousins: both lines end at William and Mary Ellen.
    const std::string leonard = Indiv(29);
    // Goes two generations up by the ids in the records: first the father's father, then on the
    // next line the mother's mother. Indiv returns a copy of the text, so the record of Leonard
    // stays usable while other individuals become current.
    const std::string viaFather = Indiv(std::stoi(Field(Indiv(std::stoi(Field(leonard, 5))), 5)));
    const std::string viaMother = Indiv(std::stoi(Field(Indiv(std::stoi(Field(leonard, 7))), 7)));
    EXPECT_EQ(Field(viaFather, 5), "1");
    EXPECT_EQ(Field(viaMother, 5), "1");
    EXPECT_EQ(Field(viaFather, 7), "2");
    EXPECT_EQ(Field(viaMother, 7), "2");
}

TEST_F(ExampleDatabase, NamesWithTheirPiecesTemplateAndPrimaryMark)
{
    struct Row {
        int id;
        const char* title;
        const char* given;
        // The prefix brings its own blank at the end, "van ", because the name template puts none
        // after it.
        const char* prefix;
        const char* surname;
        const char* suffix;
        const char* nickname;
        const char* full;
    };
    const Row rows[] = {
        { 1, "", "William", "", "Ashcombe", "", "", "William Ashcombe" },
        { 17, "Rev.", "Arthur", "", "Ashcombe", "", "", "Rev. Arthur Ashcombe" },
        { 31, "", "Percy", "", "Ashcombe", "Sr.", "", "Percy Ashcombe Sr." },
        { 43, "", "Kenneth", "", "Ashcombe", "", "Ken", "Kenneth Ashcombe" },
        { 49, "", "Pieter", "van ", "Dijk", "", "", "Pieter van Dijk" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Indiv(row.id);
        const std::vector<std::string> names = kd.Walk(&CKdLibrary::Name, 1);
        ASSERT_EQ(names.size(), 1u);
        const std::string pieces = Field(names[0], 0);
        EXPECT_EQ(Piece(pieces, "{Title}"), row.title);
        EXPECT_EQ(Piece(pieces, "{Given}"), row.given);
        EXPECT_EQ(Piece(pieces, "{Prefix}"), row.prefix);
        EXPECT_EQ(Piece(pieces, "{Surname}"), row.surname);
        EXPECT_EQ(Piece(pieces, "{Suffix}"), row.suffix);
        EXPECT_EQ(Piece(pieces, "{Nickname}"), row.nickname);
        // The pieces are always nine, separated by '~'; those without a value are there but empty.
        EXPECT_EQ(Fields(pieces, '~').size(), 9u);
        // Each group in angle brackets holds a piece with its blank and drops out when the piece
        // is empty. For individual 17 the title, the given name and the surname remain, giving
        // "Rev. Arthur Ashcombe" without stray blanks. The nickname has no group, so "Ken" is
        // missing from the full name in field 3.
        EXPECT_EQ(Field(names[0], 1), "<[{Title}] ><[{Given}] ><[{Prefix}]><[{Surname}]>< [{Suffix}]>");
        EXPECT_EQ(Field(names[0], 3), row.full);
        EXPECT_EQ(Field(names[0], 7), "Y");
    }
    // A second name (married) is not primary.
    Indiv(34);
    const std::vector<std::string> gladys = kd.Walk(&CKdLibrary::Name, 1);
    ASSERT_EQ(gladys.size(), 2u);
    EXPECT_EQ(Piece(Field(gladys[0], 0), "{Surname}"), "Hale");
    EXPECT_EQ(Field(gladys[0], 7), "Y");
    EXPECT_EQ(Piece(Field(gladys[1], 0), "{Surname}"), "Ashcombe");
    EXPECT_EQ(Field(gladys[1], 4), "married");
    EXPECT_EQ(Field(gladys[1], 7), "N");
}

TEST_F(ExampleDatabase, RelativesOfTwiceMarriedAndAdoptiveParents)
{
    // Each spouse is followed by the children of that marriage, so the order itself tells whose
    // child is whose: 8, 9 and 10 belong to wife 2, and 11 to wife 3.
    Indiv(1);
    EXPECT_EQ(kd.Walk(&CKdLibrary::Relative, 2),
        (std::vector<std::string> { "2|Wife|N", "8|Child|Y", "9|Child|Y", "10|Child|Y", "3|Wife|N", "11|Child|Y" }));
    // The individual's own parents come before the spouse. The adopted child 44 is listed and
    // marked just like 43.
    Indiv(31);
    EXPECT_EQ(kd.Walk(&CKdLibrary::Relative, 2),
        (std::vector<std::string> { "17|Father|N", "21|Mother|N", "38|Wife|N", "43|Child|Y", "44|Child|Y" }));
    // Winifred: a divorce and a second marriage.
    Indiv(30);
    EXPECT_EQ(kd.Walk(&CKdLibrary::Relative, 2),
        (std::vector<std::string> { "17|Father|N", "21|Mother|N", "33|Husband|N", "41|Child|Y", "37|Husband|N", "42|Child|Y" }));
}

TEST_F(ExampleDatabase, EventsOfTheIndividualThenOfItsFamilies)
{
    // The order is by record, not by date: the death of 1889 comes before the marriage of 1845
    // because the events of the families follow all those of the individual.
    EXPECT_EQ(EventSummary(1), (std::vector<std::string> { "BIRT 1821/03/12", "OCCU 0000/00/00", "DEAT 1889/02/03",
                                   "MARR 1845/10/15", "MARR 1869/00/00" }));
    EXPECT_EQ(EventSummary(30), (std::vector<std::string> { "BIRT 1902/00/00", "DEAT 1990/00/00",
                                    "MARR 1925/00/00", "DIV 1935/00/00", "MARR 1937/00/00" }));
    // A couple without a marriage record has a partnership event of group 6, so each finds the other.
    EXPECT_EQ(EventSummary(6), (std::vector<std::string> { "BIRT 1815/00/00", "DEAT After:1876/00/00", "FAM 0000/00/00" }));
    Indiv(6);
    std::vector<std::string> events = kd.Walk(&CKdLibrary::Event, 1);
    ASSERT_EQ(events.size(), 3u);
    // Fields 1 and 4 are the two principals, here the couple 6 and 7, as they would be for a
    // marriage.
    EXPECT_EQ(Field(events[2], 1), "6");
    EXPECT_EQ(Field(events[2], 4), "7");
    // Field 0 of an event is the id of its tag type, not the group; the group is field 0 of the
    // type's own record, so it takes this second call.
    EXPECT_EQ(Field(kd.TagType(std::stoi(Field(events[2], 0))).data, 0), "6");
    // The cohabiting couple of the last generation lived together, also without a marriage.
    EXPECT_EQ(EventSummary(60), (std::vector<std::string> { "BIRT 1958/00/00", "FAM 0000/00/00", "RESI From-To:1982/00/00-1990/00/00" }));
}

TEST_F(ExampleDatabase, EventFieldsSuretiesMemosAndSortDates)
{
    Indiv(1);
    const std::vector<std::string> events = kd.Walk(&CKdLibrary::Event, 1);
    ASSERT_EQ(events.size(), 5u);
    const std::vector<std::string> birth = Fields(events[0]);
    ASSERT_EQ(birth.size(), 16u);
    EXPECT_EQ(Field(kd.TagType(std::stoi(birth[0])).data, 0), "4");
    EXPECT_EQ(birth[1], "1");       // the first principal
    EXPECT_EQ(birth[2], "3");       // its surety: the source quality of the birth's citation
    EXPECT_EQ(birth[4], "0");       // no second principal
    EXPECT_EQ(birth[8], "3");
    EXPECT_EQ(birth[9], "Ely, Cambridgeshire, England");
    EXPECT_EQ(birth[15], "1821/03/12");
    // An attribute's value and its notes are the parts of the memo, "||" (codes 2) between them.
    EXPECT_EQ(Field(events[1], 11), "Farmer\x02\x02" "Farmed forty acres at Stuntney.\x02\x02"
                                     "Kept the parish accounts for twenty years.");
    EXPECT_EQ(Field(events[1], 12), "-");  // no source: not rated
    // The three events of the individual come first, so index 3 is the marriage of 1845 and its
    // principals are 1 and 2.
    const std::vector<std::string> marriage = Fields(events[3]);
    EXPECT_EQ(marriage[1], "1");
    EXPECT_EQ(marriage[4], "2");
    EXPECT_EQ(marriage[5], "1");
    EXPECT_EQ(Field(kd.TagType(std::stoi(marriage[0])).data, 0), "6");
    // '|' and '~' in a note arrive as the codes 2 and 1.
    Indiv(19);
    const std::vector<std::string> walter = kd.Walk(&CKdLibrary::Event, 1);
    ASSERT_EQ(walter.size(), 3u);
    // A '|' passed on unchanged from the note would split the record into more than 16 fields and
    // shift the sort date away from field 15.
    EXPECT_EQ(Fields(walter[1]).size(), 16u);
    EXPECT_EQ(Field(walter[1], 6), "_MILT");
    EXPECT_EQ(Field(walter[1], 11), "Army service\x02\x02Served with the county regiment; his letters home \x02 are kept \x01 by the family.");
}

TEST_F(ExampleDatabase, DatesOfEveryQualifier)
{
    struct Row {
        int id;
        // Counts from 0 in the order of the walk, in which the individual's own events come first.
        size_t event;
        const char* date;
        const char* sort;
    };
    const Row rows[] = {
        { 2, 0, "Circa:1824/00/00", "1824/00/00" },
        { 5, 0, "Before:1822/00/00", "1822/00/00" },
        { 6, 1, "After:1876/00/00", "1876/00/00" },
        { 7, 0, "Say:1819/00/00", "1819/00/00" },
        { 58, 0, "Irreg:in the spring of the flood year", "0000/00/00" },
        { 58, 1, "Between:1871/00/00-1880/00/00", "1871/00/00" },
        { 19, 1, "From-To:1914/00/00-1916/00/00", "1914/00/00" },
        { 55, 0, "2001/09/14", "2001/09/14" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Indiv(row.id);
        const std::vector<std::string> events = kd.Walk(&CKdLibrary::Event, 1);
        ASSERT_GT(events.size(), row.event);
        EXPECT_EQ(Field(events[row.event], 7), row.date);
        EXPECT_EQ(Field(events[row.event], 15), row.sort);
    }
}

TEST_F(ExampleDatabase, PlacesOfTheCurrentEvent)
{
    Indiv(1);
    ASSERT_EQ(kd.Event(1).answer, 0);
    const KdAnswer place = kd.Places();
    ASSERT_EQ(place.answer, 0);
    const std::string pieces = Field(place.data, 0);
    // All ten pieces are present even when empty, as the state is here, though the template in
    // field 1 names only six of them.
    EXPECT_EQ(Fields(pieces, '~').size(), 10u);
    EXPECT_EQ(Piece(pieces, "{City}"), "Ely");
    EXPECT_EQ(Piece(pieces, "{County}"), "Cambridgeshire");
    EXPECT_EQ(Piece(pieces, "{State}"), "");
    EXPECT_EQ(Piece(pieces, "{Country}"), "England");
    EXPECT_EQ(Field(place.data, 1), "<[{Addressee}], ><[{Detail}], ><[{City}], ><[{County}], ><[{State}], ><[{Country}]>");
    // An event without a place gives the record "|".
    ASSERT_EQ(kd.Event(0).answer, 0);
    EXPECT_EQ(kd.Places().data, "|");
    // Past the end of the walk there is no current event, so no place from another event.
    while (kd.Event(0).answer == 0) { }
    const KdAnswer none = kd.Places();
    EXPECT_EQ(none.answer, KD_NO_EVENT);
    EXPECT_EQ(none.data, "");
}

TEST_F(ExampleDatabase, WitnessesAreThePrincipals)
{
    Indiv(2);
    const std::vector<std::string> events = kd.Walk(&CKdLibrary::Event, 1);
    ASSERT_EQ(events.size(), 3u);
    // The walk above ran to its end and left no current event, so the walk is started again to
    // make the birth current before its witnesses are asked for.
    kd.Event(1);
    EXPECT_EQ(kd.Walk(&CKdLibrary::Witness, 1), (std::vector<std::string> { "2|Y" }));
    // Two steps lead from the birth to the third event, which has two principals, 1 and 2. Both
    // are answered as witnesses, while the birth had only the individual.
    kd.Event(0);
    kd.Event(0);
    EXPECT_EQ(kd.Walk(&CKdLibrary::Witness, 1), (std::vector<std::string> { "1|Y", "2|Y" }));
    // Walking the witnesses and reading a tag type leave the event walk where it was.
    Indiv(1);
    kd.Event(1);
    kd.Walk(&CKdLibrary::Witness, 1);
    kd.TagType(4);
    // The birth was current before the two other calls, so the next step must give the occupation,
    // the second event of individual 1.
    EXPECT_EQ(Field(kd.Event(0).data, 6), "OCCU");
}

TEST_F(ExampleDatabase, FlagsLivingSexPrivate)
{
    // Mode 1 gives the names of the flags and mode 0 the values of the current individual, in the
    // same order: "N|M|N" is not living, male, not private.
    EXPECT_EQ(kd.Flags(1).data, "LIVING|SEX|PRIVATE");
    struct Row {
        int id;
        const char* flags;
    };
    const Row rows[] = {
        { 1, "N|M|N" },    // died
        { 55, "Y|F|N" },   // born 2001, no death
        { 43, "Y|M|N" },   // born 1946, no death
        { 50, "Y|M|Y" },   // living and private
        { 59, "N|F|N" },   // died as a baby
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Indiv(row.id);
        EXPECT_EQ(kd.Flags(0).data, row.flags);
    }
}

TEST_F(ExampleDatabase, PrimaryPicturesResolvedAgainstTheDatabaseFolder)
{
    struct Row {
        int id;
        const char* file;
    };
    const Row rows[] = {
        { 1, "pictures/william.bmp" },
        { 17, "pictures/arthur.jpg" },
        { 21, "pictures/florence.png" },
        { 34, "pictures/gladys.gif" },
        { 44, "pictures/susan.bmp" },   // the linked picture marked primary wins over the first one
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Indiv(row.id);
        const KdAnswer picture = kd.PrimExhibit();
        ASSERT_EQ(picture.answer, 0);
        // Field 3 keeps the path as the file has it, relative to the database; field 4 is the path
        // that can be opened.
        EXPECT_EQ(Field(picture.data, 3), row.file);
        EXPECT_EQ(Field(picture.data, 4), ExampleFile(row.file));
        EXPECT_TRUE(std::filesystem::exists(Field(picture.data, 4)));
    }
    Indiv(2);
    const KdAnswer none = kd.PrimExhibit();
    // Having no picture is the end of a list, not an error of the call: a missing current
    // individual would answer KD_NO_CURRENT.
    EXPECT_EQ(none.answer, KD_END);
    EXPECT_EQ(none.data, "");
}

TEST_F(ExampleDatabase, TagTypesByIdAndByRunningNumber)
{
    const KdAnswer birth = kd.TagType(1);
    EXPECT_EQ(birth.data, "4|Birth|b.|BIRT||||||");
    std::set<std::string> groups;
    // The types are numbered from 1 without gaps, so the first number that fails ends the list.
    // The counter then stands one past the last type, which is why the last one is read with
    // number - 1.
    int number = 1;
    for (;; ++number) {
        const KdAnswer type = kd.TagTypeDirect(number);
        if (type.answer != 0) {
            EXPECT_EQ(type.answer, KD_END);
            EXPECT_EQ(type.data, "");
            break;
        }
        EXPECT_EQ(Fields(type.data).size(), 10u);
        groups.insert(Field(type.data, 0));
    }
    // Because the counter stands one past the end, this asks for at least 50 types.
    EXPECT_GT(number, 50);
    EXPECT_TRUE(groups.count("4") && groups.count("5") && groups.count("6"));
    // The example's own underscore tag has a type after the built-in ones.
    EXPECT_EQ(Field(kd.TagTypeDirect(number - 1).data, 3), "_MILT");
    // A running number outside the list answers like its end, while an unknown id is an error of
    // its own.
    EXPECT_EQ(kd.TagTypeDirect(0).answer, KD_END);
    EXPECT_EQ(kd.TagType(0).answer, KD_NO_TAG_TYPE);
}

TEST_F(ExampleDatabase, WalkEndsAndCallsWithoutACurrentIndividual)
{
    Indiv(1);
    EXPECT_EQ(kd.Walk(&CKdLibrary::Name, 1).size(), 1u);
    // Past the end a walk keeps answering 1 with an empty record.
    const KdAnswer again = kd.Name(0);
    EXPECT_EQ(again.answer, KD_END);
    EXPECT_EQ(again.data, "");
    // A new walk starts with the first mode.
    EXPECT_EQ(kd.Walk(&CKdLibrary::Name, 1).size(), 1u);

    // Id 0 answers the counts and leaves no individual current: walks then fail cleanly.
    EXPECT_EQ(kd.Indiv(0).answer, 0);
    // All five calls are made before the first answer is checked. Each must give its own message
    // and no data, so nothing remains from the individual read before.
    for (KdAnswer a : { kd.Name(1), kd.Relative(2), kd.Event(1), kd.Flags(0), kd.PrimExhibit() }) {
        EXPECT_EQ(a.answer, KD_NO_CURRENT);
        EXPECT_EQ(a.data, "");
        EXPECT_FALSE(a.message.empty());
    }
    // Witnesses hang on the current event and not directly on the individual, so it is the missing
    // event that is reported.
    EXPECT_EQ(kd.Witness(1).answer, KD_NO_EVENT);
}

TEST_F(ExampleDatabase, MemoLimitCutsMemosAtACharacterBoundary)
{
    Indiv(1);
    ASSERT_EQ(kd.MemoLimit(10).answer, 0);
    kd.Event(1);
    // The first event is the birth, so Event(0) steps on to the occupation. Its memo is cut after
    // 10 characters: 6 of "Farmer", 2 separators and "Fa". The literal is in two parts because F
    // and a are hexadecimal digits and would otherwise be read as part of the escape \x02.
    EXPECT_EQ(Field(kd.Event(0).data, 11), "Farmer\x02\x02" "Fa");
    EXPECT_EQ(kd.MemoLimit(-1).answer, KD_BAD_ARGUMENT);
    ASSERT_EQ(kd.MemoLimit(0).answer, 0);   // 0: no limit
    kd.Event(1);
    // The whole memo again: 6 characters, 2 separators, 31 of the first note, 2 separators and 42
    // of the second note make 83.
    EXPECT_EQ(Field(kd.Event(0).data, 11).size(), 83u);
}

TEST_F(ExampleDatabase, EventDirectAndVersion)
{
    Indiv(1);
    const std::string birth = kd.Event(1).data;
    // Field 3 is the event's own id, by which it can be read again without a walk; the record must
    // be the same text as the walk gave.
    const KdAnswer direct = kd.EventDirect(std::stoi(Field(birth, 3)));
    EXPECT_EQ(direct.answer, 0);
    EXPECT_EQ(direct.data, birth);
    EXPECT_EQ(kd.EventDirect(0).answer, KD_NO_EVENT);
    EXPECT_EQ(kd.EventDirect(100000).answer, KD_NO_EVENT);
    EXPECT_EQ(kd.Version().answer, 0);
    EXPECT_FALSE(kd.Version().data.empty());
}
