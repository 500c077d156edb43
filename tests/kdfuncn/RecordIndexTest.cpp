// Opening a database reads only what links its records; the rest of a record is read when a caller
// first asks for it. The answers must not show the difference: pointers find the same records, an
// underscore tag is an event by the same rule, and the order in which people are read changes nothing.
#include "tests/kdfuncn/KdLibrary.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Everything the library answers about one individual, in one text.
std::string Person(CKdLibrary& kd, int id)
{
    std::string out = kd.Indiv(id).data + "\n";
    for (const std::string& name : kd.Walk(&CKdLibrary::Name, 1))
        out += "  " + name + "\n";
    for (const std::string& relative : kd.Walk(&CKdLibrary::Relative, 2))
        out += "  " + relative + "\n";
    out += "  " + kd.Flags(0).data + " " + kd.PrimExhibit().data + "\n";
    for (int mode = 1;; mode = 0) {
        const KdAnswer event = kd.Event(mode);
        if (event.answer != 0)
            break;
        out += "  " + event.data + " @ " + kd.Places().data + "\n";
        for (const std::string& witness : kd.Walk(&CKdLibrary::Witness, 1))
            out += "    " + witness + "\n";
    }
    return out;
}

// The ids of the open database, found by asking for every id up to a bound.
std::vector<int> Ids(CKdLibrary& kd, int bound)
{
    const int total = std::stoi(Field(kd.Indiv(0).data, 0));
    std::vector<int> ids;
    for (int id = 1; id <= bound && static_cast<int>(ids.size()) < total; ++id)
        if (kd.Indiv(id).answer == 0)
            ids.push_back(id);
    EXPECT_EQ(static_cast<int>(ids.size()), total);
    return ids;
}

// The event records by their numbers (from 1 up to the first number without one), with their places.
std::vector<std::string> EventsInOrder(CKdLibrary& kd)
{
    std::vector<std::string> events;
    for (int number = 1;; ++number) {
        const KdAnswer event = kd.EventDirect(number);
        if (event.answer != 0)
            return events;
        events.push_back(event.data + " @ " + kd.Places().data);
    }
}

std::vector<std::string> EventsBackwards(CKdLibrary& kd, int count)
{
    std::vector<std::string> events(count);
    for (int number = count; number >= 1; --number) {
        const KdAnswer event = kd.EventDirect(number);
        events[number - 1] = event.data + " @ " + kd.Places().data;
    }
    return events;
}

// A family whose linked notes, multimedia records and underscore tags lie in other records, before and
// after the people that use them.
const char* const kCrossLinked
    = "0 HEAD\n1 CHAR UTF-8\n"
      "0 @M1@ OBJE\n1 FILE portrait.jpg\n1 TITL Portrait\n"
      "0 @I1@ INDI\n1 NAME Ann /Carter/\n1 SEX F\n1 OBJE @M1@\n1 FAMS @F1@\n"
      "1 _GRAD College\n1 BIRT\n2 DATE 1 MAY 1890\n2 NOTE @N1@\n2 NOTE Seen\n3 CONT  twice \n"
      "0 @I2@ INDI\n1 NAME Bob /Carter/\n1 SEX M\n1 FAMS @F1@\n1 _GRAD School\n2 DATE 1905\n"
      "1 OBJE\n2 FILE bob.png\n2 _PRIM Y\n"
      "0 @I3@ INDI\n1 NAME Cy /Carter/\n1 FAMC @F1@\n1 _GRAD Course\n1 DEAT\n2 NOTE @N1@\n"
      "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@\n1 DIV\n2 DATE 1930\n2 NOTE @N1@\n"
      "0 @N1@ NOTE Parish\n1 CONT register\n"
      "0 TRLR\n";

} // namespace

TEST(DatabaseOpen, AnswersDoNotDependOnTheOrderRecordsAreRead)
{
    ASSERT_LIBRARY();
    CKdLibrary& kd = CKdLibrary::Get();
    struct Source {
        const char* name;
        std::string path, text;
    };
    const Source sources[] = {
        { "example family", ExampleFile("family.ged"), "" },
        { "records linked across the file", "", kCrossLinked },
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        auto open = [&] { return source.path.empty() ? kd.OpenText(source.text) : kd.Open(source.path); };
        // In file order, then the events by number.
        ASSERT_EQ(open(), 0);
        const std::vector<int> ids = Ids(kd, 1000);
        std::map<int, std::string> inOrder;
        for (int id : ids)
            inOrder[id] = Person(kd, id);
        const std::vector<std::string> events = EventsInOrder(kd);
        EXPECT_FALSE(events.empty());
        // Freshly opened: the events by number backwards first, then the people backwards.
        ASSERT_EQ(open(), 0);
        EXPECT_EQ(EventsBackwards(kd, static_cast<int>(events.size())), events);
        for (auto it = ids.rbegin(); it != ids.rend(); ++it)
            EXPECT_EQ(Person(kd, *it), inOrder[*it]) << "id " << *it;
    }
    kd.Close();
}

TEST(DatabaseOpen, UnderscoreTagsAreEventsOnceADatedOneMadeTheirType)
{
    ASSERT_LIBRARY();
    CKdLibrary& kd = CKdLibrary::Get();
    // A dated underscore tag makes an event type; the same tag without a date or place is an event
    // only after that, in file order, whichever person is read first.
    ASSERT_EQ(kd.OpenText("0 HEAD\n0 @I1@ INDI\n1 _HOBBY Chess\n1 BIRT\n2 DATE 1900\n0 @I2@ INDI\n1 _HOBBY Go\n"
                          "2 DATE 1950\n0 @I3@ INDI\n1 _HOBBY Bridge\n0 TRLR\n"),
        0);
    struct Row {
        int id;
        std::vector<std::string> events; // "TAG date memo"
    };
    const Row rows[]
        = { { 3, { "_HOBBY 0000/00/00 Bridge" } }, { 1, { "BIRT 1900/00/00 " } }, { 2, { "_HOBBY 1950/00/00 Go" } } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_EQ(kd.Indiv(row.id).answer, 0);
        std::vector<std::string> events;
        for (const std::string& e : kd.Walk(&CKdLibrary::Event, 1))
            events.push_back(Field(e, 6) + " " + Field(e, 7) + " " + Field(e, 11));
        EXPECT_EQ(events, row.events);
    }
    kd.Close();
}

TEST(DatabaseOpen, PointersFindTheRecordWrittenTheSameWay)
{
    ASSERT_LIBRARY();
    CKdLibrary& kd = CKdLibrary::Get();
    struct Row {
        const char* name;
        std::vector<std::string> references; // of the individuals First, Second and Child
        const char* husband; // the family's pointer to the husband
        const char* found; // the name of the husband it finds, "" for none
    };
    const Row rows[] = {
        { "numbered", { "I1", "I2", "I3" }, "I2", "Second" },
        { "numbered, pointer with a leading zero", { "I1", "I2", "I3" }, "I02", "" },
        { "numbered, pointer with other letters", { "I1", "I2", "I3" }, "P2", "" },
        { "zero-padded", { "I0001", "I0002", "I0003" }, "I0002", "Second" },
        { "zero-padded, pointer without the zeros", { "I0001", "I0002", "I0003" }, "I2", "" },
        { "zero-padded, pointer padded wider", { "I0001", "I0002", "I0003" }, "I00002", "" },
        { "numbers far apart", { "I1", "I5000", "I3" }, "I5000", "Second" },
        { "letters that differ", { "I1", "P2", "I3" }, "P2", "Second" },
        { "long, alike in the first eight bytes", { "PERSON-A-ONE", "PERSON-A-TWO", "PERSON-A-SIX" }, "PERSON-A-TWO",
            "Second" },
        { "long, no such record", { "PERSON-A-ONE", "PERSON-A-TWO", "PERSON-A-SIX" }, "PERSON-A-TEN", "" },
        { "repeated reference: the first record", { "I1", "I1", "I3" }, "I1", "First" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const char* const names[] = { "First", "Second", "Child" };
        std::string text = "0 HEAD\n";
        for (int i = 0; i < 3; ++i)
            text += "0 @" + row.references[i] + "@ INDI\n1 NAME " + names[i] + "\n";
        text += "0 @F1@ FAM\n1 HUSB @" + std::string(row.husband) + "@\n1 CHIL @" + row.references[2] + "@\n0 TRLR\n";
        ASSERT_EQ(kd.OpenText(text), 0);
        std::string husband = "?";
        for (int id : Ids(kd, 6000)) {
            kd.Indiv(id);
            if (Field(kd.Name(1).data, 3) != "Child")
                continue;
            const int father = std::stoi(Field(kd.Indiv(id).data, 5));
            husband = father == 0 ? "" : (kd.Indiv(father), Field(kd.Name(1).data, 3));
        }
        EXPECT_EQ(husband, row.found);
    }
    kd.Close();
}
