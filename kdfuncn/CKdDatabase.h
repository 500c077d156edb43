#pragma once
#include "kdfuncn/CGedcomDate.h"
#include "kdfuncn/CKdLargeAllocator.h"
#include "kdfuncn/CKdStringPool.h"
#include "kdfuncn/CKdTagTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The texts of the records below are views into the database's string pool.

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

// One event or attribute of an individual or of a couple. Its GEDCOM tag is its tag type's.
struct GedEvent {
    int tagType = 0;
    int individual = -1;          // the owner's index for an individual's event
    int family = -1;              // the family's index for a couple's event
    char surety = '-';
    bool hasNoteLinks = false;    // the memo still holds links to note records
    std::string_view date;        // as written in the file
    std::string_view place;       // as written in the file
    std::string_view memo;        // description and notes, one part per line
    std::unique_ptr<GedEventAddress> address;

    GedEventAddress& Address()
    {
        if (!address)
            address = std::make_unique<GedEventAddress>();
        return *address;
    }
};

struct GedParentFamily {
    int family = -1;
    bool birth = true;            // no PEDI, or PEDI birth
};

struct GedIndividual {
    int id = 0;
    char sex = 0;                 // 'M', 'F', 'U' or 0
    bool confidential = false;    // RESN privacy or confidential
    std::string_view xref, reference;
    std::string_view pictureFile, pictureForm, pictureTitle;
    uint32_t firstName = 0, nameCount = 0;
    uint32_t firstEvent = 0, eventCount = 0;
    std::vector<GedParentFamily> parentFamilies;
    std::vector<int> spouseFamilies;
};

struct GedFamily {
    std::string_view xref;
    int husband = -1, wife = -1;
    std::vector<int> children;
    std::vector<int> events;      // marriage events first
    char surety = '-';            // the best source quality cited for the family record itself
};

// The whole database in memory, as the importer leaves it.
class CKdDatabase {
public:
    CKdLargeVector<GedIndividual> individuals;
    CKdLargeVector<GedFamily> families;
    CKdLargeVector<GedName> names;
    CKdLargeVector<GedEvent> events;
    CKdStringPool strings;        // the text every record above points into
    CKdTagTable tagTypes;
    std::vector<int> placeForm;   // CGedcomPlace kinds of the header's PLAC FORM
    std::string folder;           // where the GEDCOM file lies, for relative picture paths
    size_t skippedLines = 0;

    // The index of the individual with this id, or -1.
    int IndexOfId(int id) const;
    int IdOf(int index) const { return index < 0 ? 0 : individuals[index].id; }
    // The date of the event with this index, converted on its first use: a chart reads each person
    // several times, and every reading asks for the dates of the person's events.
    const CGedcomDate::Result& DateOf(int event) const;
    // Numbers the individuals from their record numbers when all are distinct, else in file order.
    void NumberIndividuals();

private:
    std::vector<std::pair<int, int>> m_ids;   // (id, index) sorted by id; empty when ids are file order
    mutable std::unordered_map<int, CGedcomDate::Result> m_dates; // by event index
};
