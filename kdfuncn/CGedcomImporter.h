#pragma once
#include "kdfuncn/CGedcomRecord.h"
#include "kdfuncn/CKdDatabase.h"
#include "kdfuncn/CKdLargeAllocator.h"

#include <cstdint>
#include <string>
#include <string_view>

// Opens a GEDCOM file image as a CKdDatabase: reads where each record lies, the individuals' sex and
// the type of every event, and the pointers between individuals and families; then links both sides
// of every family pointer, drops the pointers that lead nowhere, and numbers the individuals. What
// else a record says is read when it is first asked for (CGedcomDetailReader). A file without its
// trailer record, and family pointers that lead nowhere, are noted in the database's warnings.
class CGedcomImporter {
public:
    // False, with a message, when the bytes are no GEDCOM file.
    static bool Import(CKdLargeText&& bytes, CKdDatabase& database, std::string& error);

private:
    // A pointer met in a record, resolved once every record is known. There are millions in a large
    // file, so the reference is kept as its place in the text, or in m_joined for one that continuation
    // lines or '@@' changed.
    struct PendingLink {
        uint32_t xrefBegin, xrefLength;
        int from;                 // individual or family index
        char kind;                // 'C' FAMC, 'S' FAMS of an individual; 'H', 'W', 'K' (child) of a family
        bool birth;
        bool joined;
    };

    explicit CGedcomImporter(CKdDatabase& database)
        : m_db(database)
    {
    }

    void Reserve(std::string_view text);
    void ReadHeader(const CGedcomRecord& record);
    void ReadIndividual(const CGedcomRecord& record, const GedRecordText& text);
    void ReadFamily(const CGedcomRecord& record, const GedRecordText& text);
    // The tag type of a line that is an event, else 0.
    int EventType(const CGedcomRecord& record, size_t node, CKdTagTable::Use use);
    void AddLink(std::string_view xref, int from, char kind, bool birth);
    std::string_view Xref(const PendingLink& link) const;
    // The record and line a link was met in, as the file writes them: "@F1@ CHIL @I99@".
    std::string Describe(const PendingLink& link) const;
    void LinkFamilies();
    void AddPartnerships();

    CKdDatabase& m_db;
    CKdLargeVector<PendingLink> m_links;
    std::string m_joined;
};
