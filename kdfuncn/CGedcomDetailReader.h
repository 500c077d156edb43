#pragma once
#include "kdfuncn/CGedcomRecord.h"
#include "kdfuncn/CKdDatabase.h"

#include <memory>
#include <string>
#include <string_view>

// Reads the detail of one individual's or family's record from its text when a caller first needs
// it: names, the dates, places, memos and sureties of its events, its reference, privacy and picture.
// Linked notes and multimedia records are looked up by their reference as they are met.
class CGedcomDetailReader {
public:
    static std::unique_ptr<GedRecordDetail> ReadIndividual(CKdDatabase& database, const GedIndividual& person);
    static std::unique_ptr<GedRecordDetail> ReadFamily(CKdDatabase& database, const GedFamily& family);

    // Whether an underscore line is an event by itself: it has a date or a place.
    static bool IsCustomEvent(const CGedcomRecord& record, size_t node);
    // Whether a line of a record is one of the events the open counted; an underscore tag without a
    // date or place counts once its type was made by an event before it.
    static bool IsEvent(const CKdDatabase& database, const CGedcomRecord& record, size_t node, CKdTagTable::Use use);

private:
    struct MediaLink {
        std::string file, form, title;
        std::string_view xref; // a link to a multimedia record
        bool primary = false;
    };

    CGedcomDetailReader(CKdDatabase& database, const GedRecordText& text);

    // A value that outlives the record it was read from: one inside the file text stays where it is;
    // one from a joined value (CONC, '@@') is copied to the pool, since the record's storage is reused.
    std::string_view Keep(std::string_view value) { return m_db.strings.Keep(value); }
    // The value trimmed, with single blanks in place of line breaks and runs of blanks, for values
    // shown on one line; copied only when that changes it.
    std::string_view OneLine(std::string_view value);

    void ReadName(size_t node, GedRecordDetail& detail);
    void ReadEvent(size_t node, GedEventDetail& event);
    void ResolveNotes(std::string& memo) const;
    std::string NoteText(std::string_view xref) const;
    void ReadMediaLink(size_t node, bool photo, std::vector<MediaLink>& links);
    void ReadMediaFile(const CGedcomRecord& record, size_t node, MediaLink& link);
    bool ReadMediaRecord(std::string_view xref, MediaLink& link);
    void ChoosePicture(std::vector<MediaLink>& links, GedRecordDetail& detail);
    static char Surety(const CGedcomRecord& record, size_t node);

    CKdDatabase& m_db;
    CGedcomRecord m_record;
    std::string m_scratch; // a value being changed, before it goes to the pool
};
