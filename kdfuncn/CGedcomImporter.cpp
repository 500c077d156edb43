/*
 * Fills the database from the bytes of a GEDCOM file in one pass over its records, then ties
 * people and families together. The decoded text is stored first, because tags, references and
 * record positions all refer to it. While records are read, individuals, families and events are
 * appended in file order and each pointer is set aside, since it may name a record further on.
 * Only after the last record are the pointers resolved, partnerships added for unmarried couples
 * and individuals numbered, in that order. Details under names and most events are left for
 * CGedcomDetailReader.
 */
#include "kdfuncn/CGedcomImporter.h"

#include "kdfuncn/CGedcomDetailReader.h"
#include "kdfuncn/CGedcomPlace.h"
#include "kdfuncn/CGedcomReader.h"
#include "kdfuncn/CKdRecord.h"
#include "kdfuncn/CKdTextDecoder.h"
#include "kdfuncn/GedcomText.h"

#include <algorithm>

namespace {

// Whether the first line that is not blank is the header line "0 HEAD".
bool StartsWithHeader(std::string_view text)
{
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    if (text.substr(0, 2) != "0 ")
        return false;
    text.remove_prefix(2);
    // Several blanks before the tag are accepted. The minimum covers a text that ends after "0 ",
    // where the search finds nothing and would give a position beyond the end.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, 4) == "HEAD" && (text.size() == 4 || text[4] == ' ' || text[4] == '\r' || text[4] == '\n');
}

// An entry is twice the family's index plus 1 for a child by birth, so 14 and 15 both mean family
// 7. Comparing halves lets a family appear once, whatever the birth flag.
bool SameFamily(int entry, int other) { return entry / 2 == other / 2; }

// The open reads the links, the sex and the type of each event. The lines under a name or an event
// wait until the record's detail is read, but for an underscore tag, which a date or place makes an
// event.
bool ReadAtOpen(std::string_view record, std::string_view tag)
{
    // The header is read in full for the place form under its PLAC line; an underscore tag needs
    // its lower lines so that IsCustomEvent can look for a date or place.
    if (tag[0] == '_' || record == "HEAD")
        return true;
    // FAMC needs its lower lines for PEDI, which tells a birth child from others.
    if (record == "INDI")
        return tag == "SEX" || tag == "FAMC" || tag == "FAMS";
    if (record == "FAM")
        return tag == "HUSB" || tag == "WIFE" || tag == "CHIL";
    return false;
}

} // namespace

bool CGedcomImporter::Import(CKdLargeText&& bytes, CKdDatabase& database, std::string& error)
{
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    // The text has to be in the database before any record is read: the reader's views and the
    // offsets kept from here on refer to this copy.
    const std::string_view text = database.strings.SetText(CKdTextDecoder::Decode(std::move(bytes)));
    // Places in the text are kept in 32 bits: a file of at most 1 GB decodes to at most three times that.
    if (text.size() > UINT32_MAX) {
        error = "its text is larger than 4 GB";
        return false;
    }
    CGedcomReader reader(text);
    CGedcomRecord record;
    if (!StartsWithHeader(text) || !reader.NextRecord(record, ReadAtOpen) || record.Root().tag != "HEAD") {
        error = "it is not a GEDCOM file: it does not begin with a header line \"0 HEAD\"";
        return false;
    }
    CGedcomImporter importer(database);
    importer.Reserve(text);
    importer.ReadHeader(record);
    bool trailer = false;
    while (reader.NextRecord(record, ReadAtOpen)) {
        const CGedcomNode& root = record.Root();
        // The size check above makes these casts lossless.
        const GedRecordText where { static_cast<uint32_t>(reader.RecordBegin()),
            static_cast<uint32_t>(reader.RecordEnd()) };
        if (root.tag == "INDI") {
            importer.ReadIndividual(record, where);
        } else if (root.tag == "FAM") {
            importer.ReadFamily(record, where);
        } else if (root.tag == "NOTE" && !root.xref.empty()) {
            // Only the position is kept, for reading on demand. When a reference occurs twice,
            // emplace keeps the first record.
            database.notes.emplace(root.xref, where);
        } else if (root.tag == "OBJE" && !root.xref.empty()) {
            database.media.emplace(root.xref, where);
        } else if (root.tag == "TRLR") {
            // Reading goes on after the trailer, and a missing one only leads to a warning, so
            // what was read is still used.
            trailer = true;
        }
    }
    // A download or a copy that stopped half way leaves a file that reads well up to its cut.
    if (!trailer)
        database.warnings.emplace_back("ends before its trailer line \"0 TRLR\": it may have been cut short, and "
                                       "the records after the cut are missing");
    // Partnerships need the husband and wife that LinkFamilies settles, so the order of these
    // calls matters.
    importer.LinkFamilies();
    importer.AddPartnerships();
    database.NumberIndividuals();
    return true;
}

void CGedcomImporter::Reserve(std::string_view text)
{
    // Rough sizes from the text, so that the big vectors do not move their contents while they grow
    // (lines are seldom shorter on average; what is reserved and never used is never touched).
    const size_t lines = text.size() / 16 + 1;
    // For a text of 16 MiB this estimates 1,048,577 lines and so makes room for 65,536 individuals
    // and 209,715 events. A wrong estimate costs only memory or time.
    m_db.individuals.reserve(lines / 16);
    m_db.individualXrefs.Reserve(lines / 16);
    m_db.events.reserve(lines / 5);
    m_db.families.reserve(lines / 32);
    m_db.familyXrefs.Reserve(lines / 32);
    m_db.links.Reserve(lines / 6);
    m_links.reserve(lines / 4);
}

void CGedcomImporter::ReadHeader(const CGedcomRecord& record)
{
    const size_t place = record.Child(0, "PLAC");
    if (place != CGedcomRecord::npos)
        m_db.placeForm = CGedcomPlace::ParseForm(record.ChildValue(place, "FORM"));
}

int CGedcomImporter::EventType(const CGedcomRecord& record, size_t node, CKdTagTable::Use use)
{
    const std::string_view tag = record.Node(node).tag;
    // 0 means no type, so a known tag returns at once. This is also how an underscore tag without
    // date or place counts after an earlier line made its type.
    if (const int type = m_db.tagTypes.Find(tag, use))
        return type;
    if (!CGedcomDetailReader::IsCustomEvent(record, node))
        return 0;
    // The tag's offset is stored with the type; CGedcomDetailReader::IsEvent compares against it
    // to repeat this decision later.
    return m_db.tagTypes.AddCustom(tag, static_cast<size_t>(tag.data() - m_db.strings.Text().data()));
}

void CGedcomImporter::ReadIndividual(const CGedcomRecord& record, const GedRecordText& text)
{
    const int index = static_cast<int>(m_db.individuals.size());
    GedIndividual& person = m_db.individuals.emplace_back();
    person.record = text;
    // A record's events lie side by side from here on, so a start and a count describe them.
    person.firstEvent = static_cast<uint32_t>(m_db.events.size());
    // Added even when empty, in step with the individuals, so that a position found by reference
    // is also the index of the person.
    m_db.individualXrefs.Add(record.Root().xref);
    person.id = CKdDatabase::RecordNumber(record.Root().xref);

    for (size_t c = record.FirstChild(0); c != CGedcomRecord::npos; c = record.NextChild(0, c)) {
        const CGedcomNode& node = record.Node(c);
        const std::string_view tag = node.tag;
        // These belong to the detail and are no events; CGedcomDetailReader handles them in its
        // own branches.
        if (tag == "NAME" || tag == "RESN" || tag == "REFN" || tag == "OBJE" || tag == "_PHOTO")
            continue;
        if (tag == "SEX") {
            const std::string_view sex = TrimValue(node.Value());
            const char s = sex.empty() ? 0 : sex[0];
            // Only the first letter counts, in either case: "female" gives 'F', any other text
            // 'U', and an empty value 0.
            person.sex = (s == 'M' || s == 'm') ? 'M' : (s == 'F' || s == 'f') ? 'F' : sex.empty() ? 0 : 'U';
        } else if (tag == "FAMC" || tag == "FAMS") {
            const std::string_view xref = PointerValue(node.Value());
            if (xref.empty())
                continue;
            const std::string pedigree = LowerAscii(TrimValue(record.ChildValue(c, "PEDI")));
            // A missing PEDI counts as birth; "adopted", for one, does not. The flag matters only
            // for 'C' links.
            AddLink(xref, index, tag == "FAMC" ? 'C' : 'S', pedigree.empty() || pedigree == "birth");
        } else if (const int type = EventType(record, c, CKdTagTable::Individual)) {
            m_db.events.push_back({ type, index, -1 });
        }
    }
    // Taken as a difference at the end, so it holds exactly the events pushed for this record.
    person.eventCount = static_cast<uint32_t>(m_db.events.size()) - person.firstEvent;
}

void CGedcomImporter::ReadFamily(const CGedcomRecord& record, const GedRecordText& text)
{
    const int index = static_cast<int>(m_db.families.size());
    GedFamily& family = m_db.families.emplace_back();
    family.record = text;
    family.firstEvent = static_cast<uint32_t>(m_db.events.size());
    m_db.familyXrefs.Add(record.Root().xref);
    for (size_t c = record.FirstChild(0); c != CGedcomRecord::npos; c = record.NextChild(0, c)) {
        const CGedcomNode& node = record.Node(c);
        if (node.tag == "HUSB" || node.tag == "WIFE" || node.tag == "CHIL") {
            const std::string_view xref = PointerValue(node.Value());
            // A child is 'K' here because 'C' already stands for an individual's FAMC link. A
            // family record carries no PEDI in this reading, so birth is assumed.
            if (!xref.empty())
                AddLink(xref, index, node.tag == "HUSB" ? 'H' : node.tag == "WIFE" ? 'W' : 'K', true);
        } else if (const int type = EventType(record, c, CKdTagTable::Family)) {
            m_db.events.push_back({ type, -1, index });
        }
    }
    family.eventCount = static_cast<uint32_t>(m_db.events.size()) - family.firstEvent;
}

void CGedcomImporter::AddLink(std::string_view xref, int from, char kind, bool birth)
{
    const std::string_view text = m_db.strings.Text();
    // A reference that was pieced together lies outside the file text, in storage the next record
    // reuses, so it is copied to m_joined. Offsets are stored instead of pointers because m_joined
    // may move as it grows.
    const bool joined = xref.data() < text.data() || xref.data() + xref.size() > text.data() + text.size();
    const size_t begin = joined ? m_joined.size() : static_cast<size_t>(xref.data() - text.data());
    if (joined)
        m_joined += xref;
    m_links.push_back({ static_cast<uint32_t>(begin), static_cast<uint32_t>(xref.size()), from, kind, birth, joined });
}

std::string_view CGedcomImporter::Xref(const PendingLink& link) const
{
    // The joined flag picks the buffer the offset was taken from; the other one would give
    // unrelated text.
    const std::string_view text = link.joined ? std::string_view(m_joined) : m_db.strings.Text();
    return text.substr(link.xrefBegin, link.xrefLength);
}

std::string CGedcomImporter::Describe(const PendingLink& link) const
{
    // A reference is a short name; one a damaged file makes long is shown by its start.
    const auto shown = [](std::string_view xref) {
        constexpr size_t kLongest = 40;
        // The cut is made by Utf8Cut so that a character of several bytes is not split in the
        // message.
        const size_t cut = CKdRecord::Utf8Cut(xref, kLongest);
        return "@" + std::string(xref.substr(0, cut)) + (cut < xref.size() ? "...@" : "@");
    };
    const bool family = link.kind == 'H' || link.kind == 'W' || link.kind == 'K';
    const std::string_view owner = family ? m_db.familyXrefs.Xref(link.from) : m_db.individualXrefs.Xref(link.from);
    const char* tag = link.kind == 'H' ? "HUSB"
        : link.kind == 'W'             ? "WIFE"
        : link.kind == 'K'             ? "CHIL"
        : link.kind == 'C'             ? "FAMC"
                                       : "FAMS";
    // A typical result is "@F3@ CHIL @I9@". A record without a reference of its own is shown by
    // its tag, FAM or INDI.
    return (owner.empty() ? std::string(family ? "FAM" : "INDI") : shown(owner)) + " " + tag + " " + shown(Xref(link));
}

void CGedcomImporter::LinkFamilies()
{
    CKdLinkLists& lists = m_db.links;
    // Pointers to records the file does not hold are dropped, and counted: the people they name are
    // missing from every chart. The first in file order is named.
    size_t unresolved = 0, firstUnresolved = m_links.size();
    // The minimum is needed because the two passes go through the same list: the second may drop a
    // link that stands earlier in the file than one dropped by the first.
    const auto dropped = [&](size_t at) {
        ++unresolved;
        firstUnresolved = std::min(firstUnresolved, at);
    };
    // The family records first: they say who the spouses and children are.
    for (size_t at = 0; at < m_links.size(); ++at) {
        const PendingLink& link = m_links[at];
        if (link.kind != 'H' && link.kind != 'W' && link.kind != 'K')
            continue;
        const int person = m_db.individualXrefs.Find(Xref(link));
        if (person < 0) {
            dropped(at);
            continue;
        }
        GedFamily& family = m_db.families[link.from];
        // The first HUSB and the first WIFE that resolve hold their places; later ones are not
        // stored in the family.
        if (link.kind == 'H' && family.husband < 0)
            family.husband = person;
        else if (link.kind == 'W' && family.wife < 0)
            family.wife = person;
        else if (link.kind == 'K')
            lists.AddUnique(family.children, person);
    }
    // Then the individuals' own links, in their order, filling in what a family record left out.
    for (size_t at = 0; at < m_links.size(); ++at) {
        const PendingLink& link = m_links[at];
        if (link.kind != 'C' && link.kind != 'S')
            continue;
        const int f = m_db.familyXrefs.Find(Xref(link));
        if (f < 0) {
            dropped(at);
            continue;
        }
        GedFamily& family = m_db.families[f];
        GedIndividual& person = m_db.individuals[link.from];
        if (link.kind == 'C') {
            // An individual's own link goes in before the loop over families below, so its birth
            // flag stands: an adopted child of family 7 has 14 here, and the later 15 is refused
            // as the same family.
            lists.AddUnique(person.parentFamilies, 2 * f + (link.birth ? 1 : 0), SameFamily);
            lists.AddUnique(family.children, link.from);
        } else {
            lists.AddUnique(person.spouseFamilies, f);
            // Someone not marked female takes the husband's place if it is free, otherwise the
            // wife's. A woman takes the wife's place first and the husband's if that is gone. With
            // both taken, the person still keeps the family in spouseFamilies.
            if (family.husband != link.from && family.wife != link.from) {
                if (person.sex != 'F' && family.husband < 0)
                    family.husband = link.from;
                else if (family.wife < 0)
                    family.wife = link.from;
                else if (family.husband < 0)
                    family.husband = link.from;
            }
        }
    }
    // The way back: whoever a family now holds as spouse or child gets that family in their own
    // list, even if their record never named it.
    for (size_t f = 0; f < m_db.families.size(); ++f) {
        const int family = static_cast<int>(f);
        const GedFamily& fam = m_db.families[f];
        for (int spouse : { fam.husband, fam.wife })
            if (spouse >= 0)
                lists.AddUnique(m_db.individuals[spouse].spouseFamilies, family);
        for (int at = fam.children; at != CKdLinkLists::kEmpty; at = lists.Next(at))
            lists.AddUnique(m_db.individuals[lists.Value(at)].parentFamilies, 2 * family + 1, SameFamily);
    }
    if (unresolved == 1)
        m_db.warnings.push_back("has a reference to no record of the file, " + Describe(m_links[firstUnresolved])
            + ": the person or family it names is left out");
    else if (unresolved > 1)
        m_db.warnings.push_back("has " + std::to_string(unresolved) + " references to no record of the file, the first "
            + Describe(m_links[firstUnresolved]) + ": the people and families they name are left out");
}

void CGedcomImporter::AddPartnerships()
{
    // A couple without a marriage record gets a partnership event of group 6, so that each still
    // finds the other as a spouse. The partnerships come after every event of the file.
    for (size_t f = 0; f < m_db.families.size(); ++f) {
        GedFamily& family = m_db.families[f];
        bool married = false;
        for (uint32_t e = family.firstEvent; e < family.firstEvent + family.eventCount && !married; ++e) {
            const CKdTagTable::TagType* type = m_db.tagTypes.Get(m_db.events[e].tagType);
            // Any event whose type is in group 6 counts, and the first one found ends the search.
            married = type && type->group == 6;
        }
        // One person can be named as both husband and wife, and gets no partnership with
        // themselves.
        if (!married && family.husband >= 0 && family.wife >= 0 && family.husband != family.wife) {
            // The new event lies outside the family's range of firstEvent and eventCount, so its
            // index is kept separately and the count still matches the lines of the record.
            family.partnership = static_cast<int>(m_db.events.size());
            m_db.events.push_back({ m_db.tagTypes.Partnership(), -1, static_cast<int>(f) });
        }
    }
}
