#pragma once
#include "kdfuncn/CGedcomRecord.h"
#include "kdfuncn/CKdDatabase.h"
#include "kdfuncn/CKdLargeAllocator.h"
#include "kdfuncn/CKdXrefIndex.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Reads a GEDCOM file image into a CKdDatabase: individuals with their names, events and picture,
// families with their members and events; then links both sides of every family pointer, drops the
// pointers that lead nowhere, and numbers the individuals.
class CGedcomImporter {
public:
    // False, with a message, when the bytes are no GEDCOM file.
    static bool Import(CKdLargeString&& bytes, CKdDatabase& database, std::string& error);

private:
    struct MediaLink {
        std::string file, form, title;
        std::string_view xref;    // a link to a multimedia record
        bool primary = false;
    };
    struct PendingLink {
        int from;                 // individual or family index
        char kind;                // 'C' FAMC, 'S' FAMS of an individual; 'H', 'W', 'K' (child) of a family
        bool birth;
        std::string_view xref;
    };

    explicit CGedcomImporter(CKdDatabase& database) : m_db(database) { }

    // A value that outlives the record it was read from: one inside the file text stays where it is;
    // one from a joined value (CONC, '@@') is copied to the pool, since the record's storage is reused.
    std::string_view Keep(std::string_view value) { return m_db.strings.Keep(value); }
    // The value trimmed, with single blanks in place of line breaks and runs of blanks, for values
    // shown on one line; copied only when that changes it.
    std::string_view OneLine(std::string_view value);

    void ReadHeader(const CGedcomRecord& record);
    void ReadIndividual(const CGedcomRecord& record);
    void ReadFamily(const CGedcomRecord& record);
    void ReadName(const CGedcomRecord& record, size_t node);
    bool ReadEvent(const CGedcomRecord& record, size_t node, CKdTagTable::Use use, GedEvent& event);
    void ReadMediaLink(const CGedcomRecord& record, size_t node, int individual, bool primary);
    void ReadMediaFile(const CGedcomRecord& record, size_t node, MediaLink& link);
    static char Surety(const CGedcomRecord& record, size_t node);
    void LinkFamilies();
    void OrderFamilyEvents();
    void ResolveNotes();
    void ResolvePictures();

    CKdDatabase& m_db;
    std::string m_scratch;        // a value being changed, before it goes to the pool
    std::string m_memo;           // the memo of the event being read
    CKdXrefIndex m_individualByXref, m_familyByXref;
    std::unordered_map<std::string_view, std::string> m_notes;
    std::unordered_map<std::string_view, MediaLink> m_media;
    CKdLargeVector<PendingLink> m_links;
    std::vector<std::pair<int, MediaLink>> m_mediaLinks;
};
