#pragma once
#include "kdfuncn/CGedcomDate.h"
#include "kdfuncn/CKdLargeAllocator.h"
#include "kdfuncn/CKdLinkLists.h"
#include "kdfuncn/CKdStringPool.h"
#include "kdfuncn/CKdTagTable.h"
#include "kdfuncn/CKdXrefIndex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Opening a database reads only what numbers and links its records: the individuals, the families
// and the type and owner of every event. The rest of a record (names, dates, places, memos, pictures)
// is read from its text when a caller first asks for it, and kept. The texts of the records below
// are views into the database's string pool.

// Where a record lies in the file text: from its level-0 line to the next. A text is at most 4 GB.
struct GedRecordText {
    uint32_t begin = 0, end = 0;
};

struct GedIndividual {
    GedRecordText record;
    int id = 0;
    uint32_t firstEvent = 0, eventCount = 0;
    int parentFamilies = CKdLinkLists::kEmpty; // entries: family * 2, + 1 for a birth family
    int spouseFamilies = CKdLinkLists::kEmpty; // entries: family
    char sex = 0; // 'M', 'F', 'U' or 0
};

struct GedFamily {
    GedRecordText record;
    int husband = -1, wife = -1;
    int children = CKdLinkLists::kEmpty; // entries: individual
    uint32_t firstEvent = 0, eventCount = 0; // the events of the family record
    int partnership = -1; // the event of a couple without a marriage record
};

// One event or attribute of an individual or of a couple. Its GEDCOM tag is its tag type's.
struct GedEvent {
    int tagType = 0;
    int individual = -1; // the owner's index for an individual's event
    int family = -1; // the family's index for a couple's event
};

// One name of an individual, its parts as the GEDCOM NAME line and its sub-lines give them.
struct GedName {
    std::string_view title, given, prefix, surname, suffix, nickname, type;
    char surety = '-';            // '0' to '3' from the best source quality, '-' when none
};

// The place parts that few events have, kept apart to keep events small.
struct GedEventAddress {
    std::string_view postal, phone, latLon, temple;
    std::string_view detail, city, state, country;   // from an address, for an event without a place
};

struct GedEventDetail {
    char surety = '-';
    std::string_view date;        // as written in the file
    std::string_view place;       // as written in the file
    std::string_view memo;        // description and notes, one part per line
    std::unique_ptr<GedEventAddress> address;
    CGedcomDate::Result converted;

    GedEventAddress& Address()
    {
        if (!address)
            address = std::make_unique<GedEventAddress>();
        return *address;
    }
};

// A multimedia link of an individual that may be its picture: its form or its file's ending calls it
// one, or calls it nothing, so that its file's first bytes must tell (CKdPictureKind).
struct GedPictureLink {
    enum Kind : char {
        Picture,   // by its form or ending, or by its first bytes once they were read
        Unread,    // its file's first bytes will tell
        NoPicture, // its file's first bytes told so
    };
    std::string_view file, form, title;
    bool primary = false;
    Kind kind = Picture;
};

// What an individual's or a family's record says beyond its links and event types.
struct GedRecordDetail {
    std::vector<GedName> names;
    std::vector<GedEventDetail> events; // the record's own events, in event order
    std::string_view reference;
    // The links that may be the primary picture, in file order: none after one that is a picture by
    // its form or ending and marked primary, and no unmarked one after one that is a picture so.
    std::vector<GedPictureLink> pictures;
    char surety = '-'; // of a family: the best source quality cited for the record itself
    bool confidential = false; // RESN privacy or confidential
};

class CKdDatabase {
public:
    CKdLargeVector<GedIndividual> individuals;
    CKdLargeVector<GedFamily> families;
    CKdLargeVector<GedEvent> events;
    CKdLinkLists links; // the lists the individuals and families above start
    CKdXrefIndex individualXrefs, familyXrefs;
    // The first NOTE and OBJE record of each reference.
    std::unordered_map<std::string_view, GedRecordText> notes, media;
    CKdStringPool strings;        // the text every record above points into
    CKdTagTable tagTypes;
    std::vector<int> placeForm;   // CGedcomPlace kinds of the header's PLAC FORM
    std::string folder;           // where the GEDCOM file lies, for relative picture paths
    // What the open could not read whole, each a sentence whose subject is the file ("ends before its
    // trailer ..."): the file is open, but the records it names may be fewer than the file meant.
    std::vector<std::string> warnings;

    // The index of the individual with this id, or -1.
    int IndexOfId(int id) const;
    int IdOf(int index) const { return index < 0 ? 0 : individuals[index].id; }
    // The number of a record reference like I45 or P0012 (letters then digits), or 0.
    static int RecordNumber(std::string_view xref);
    // Numbers the individuals from their record numbers when all are distinct and above 0, else in
    // file order. Until then each individual's id holds its record number.
    void NumberIndividuals();

    std::string_view Text(const GedRecordText& record) const;
    // The rest of a record, read on first use. The answers stay valid while the database is open.
    const GedRecordDetail& IndividualDetail(int index);
    const GedRecordDetail& FamilyDetail(int index);
    // The individual's primary picture: the first of its picture links marked primary, else the first.
    // A link that only its file's first bytes can tell is read when it is needed for that, once. Null
    // when it has none.
    const GedPictureLink* PrimaryPicture(int index);
    // The path at which a picture link's file is opened: a relative one lies in the GEDCOM file's
    // folder; a Windows drive or network path is kept as written.
    std::string PicturePath(std::string_view file) const;
    // The detail of any event; the partnership of a couple has an empty one.
    const GedEventDetail& EventDetail(int event);
    const CGedcomDate::Result& DateOf(int event) { return EventDetail(event).converted; }
    // The events of a couple as a walk gives them: its marriages (or its partnership) first.
    void AppendFamilyEvents(int family, std::vector<int>& out) const;

private:
    std::vector<std::pair<int, int>> m_ids;   // (id, index) sorted by id; empty when ids are file order
    std::vector<std::unique_ptr<GedRecordDetail>> m_individualDetails, m_familyDetails;
};
