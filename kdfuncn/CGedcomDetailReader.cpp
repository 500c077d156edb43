/*
 * Builds the detail of one individual or family by parsing that record's text again, long after
 * the pass that opened the file. Each static entry point makes a reader for one record, walks its
 * top lines in file order and hands names, events and media links to helpers. Short values end as
 * views into the file text or the string pool, so they outlive the parsed record; a memo is
 * gathered in a local string and pooled once complete. References to notes and media lead through
 * the database's maps to another stretch of text, which gets a parser of its own.
 */
#include "kdfuncn/CGedcomDetailReader.h"

#include "kdfuncn/CGedcomReader.h"
#include "kdfuncn/CKdPictureKind.h"
#include "kdfuncn/GedcomText.h"

#include <algorithm>

namespace {

void AddPart(std::string& memo, std::string_view part)
{
    // Trimming comes before the empty test, so a blank part adds neither text nor a line break,
    // and a break only ever stands between two parts.
    part = TrimValue(part);
    if (part.empty())
        return;
    if (!memo.empty())
        memo += '\n';
    memo += part;
}

// A linked note waits in a memo as this code and its reference until the note's text takes its place:
// text never holds the code.
constexpr char kNoteLink = '\x01';

} // namespace

CGedcomDetailReader::CGedcomDetailReader(CKdDatabase& database, const GedRecordText& text)
    : m_db(database)
{
    CGedcomReader reader(database.Text(text));
    reader.NextRecord(m_record);
}

// The length test keeps a lone underscore from becoming an event type.
bool CGedcomDetailReader::IsCustomEvent(const CGedcomRecord& record, size_t node)
{
    const std::string_view tag = record.Node(node).tag;
    return tag.size() >= 2 && tag[0] == '_'
        && (record.Child(node, "DATE") != CGedcomRecord::npos || record.Child(node, "PLAC") != CGedcomRecord::npos);
}

// Has to give the same answer as the import gave for this line, although the table of types has
// grown since then.
bool CGedcomDetailReader::IsEvent(
    const CKdDatabase& database, const CGedcomRecord& record, size_t node, CKdTagTable::Use use)
{
    const std::string_view tag = record.Node(node).tag;
    const int id = database.tagTypes.Find(tag, use);
    if (id == 0)
        return false;
    const CKdTagTable::TagType& type = *database.tagTypes.Get(id);
    if (tag[0] != '_')
        return true;
    // The tag is a view into the file text, so this difference is its place in the file. Suppose
    // an undated tag stands at 500 and the first dated one at 900 made the type: the import knew
    // no type at 500, and 900 < 500 is false here too, so the line is still no event. The dated
    // line itself passes through IsCustomEvent.
    const size_t at = static_cast<size_t>(tag.data() - database.strings.Text().data());
    return type.firstUse < at || IsCustomEvent(record, node);
}

std::unique_ptr<GedRecordDetail> CGedcomDetailReader::ReadIndividual(CKdDatabase& database, const GedIndividual& person)
{
    CGedcomDetailReader reader(database, person.record);
    const CGedcomRecord& record = reader.m_record;
    auto detail = std::make_unique<GedRecordDetail>();
    // The count from the import sizes the vector once, so events are not moved while the record is
    // read.
    detail->events.reserve(person.eventCount);
    std::vector<MediaLink> media;
    for (size_t c = record.FirstChild(0); c != CGedcomRecord::npos; c = record.NextChild(0, c)) {
        const CGedcomNode& node = record.Node(c);
        const std::string_view tag = node.tag;
        if (tag == "NAME") {
            reader.ReadName(c, *detail);
        } else if (tag == "RESN") {
            const std::string kind = LowerAscii(TrimValue(node.Value()));
            // The flag is only ever set: a further RESN line with another value does not take it
            // back.
            if (kind == "privacy" || kind == "confidential")
                detail->confidential = true;
        } else if (tag == "REFN") {
            // The first reference number that is not blank stays; later ones are ignored.
            if (detail->reference.empty())
                detail->reference = reader.OneLine(node.Value());
        } else if (tag == "OBJE" || tag == "_PHOTO") {
            // Links are only gathered here, because which ones count depends on the marks of the
            // others.
            reader.ReadMediaLink(c, tag == "_PHOTO", media);
        } else if (tag != "SEX" && tag != "FAMC" && tag != "FAMS"
            && IsEvent(database, record, c, CKdTagTable::Individual)) {
            reader.ReadEvent(c, detail->events.emplace_back());
        }
    }
    reader.ChoosePicture(media, *detail);
    return detail;
}

std::unique_ptr<GedRecordDetail> CGedcomDetailReader::ReadFamily(CKdDatabase& database, const GedFamily& family)
{
    CGedcomDetailReader reader(database, family.record);
    const CGedcomRecord& record = reader.m_record;
    auto detail = std::make_unique<GedRecordDetail>();
    detail->events.reserve(family.eventCount);
    for (size_t c = record.FirstChild(0); c != CGedcomRecord::npos; c = record.NextChild(0, c)) {
        const std::string_view tag = record.Node(c).tag;
        // The same three link tags are kept out as in the import, so the events match those it
        // counted for the family.
        if (tag != "HUSB" && tag != "WIFE" && tag != "CHIL" && IsEvent(database, record, c, CKdTagTable::Family))
            reader.ReadEvent(c, detail->events.emplace_back());
    }
    // Node 0 is the record itself: these are the citations directly under the family, not those
    // under its events.
    detail->surety = Surety(record, 0);
    return detail;
}

std::string_view CGedcomDetailReader::OneLine(std::string_view value)
{
    value = TrimValue(value);
    if (value.find('\n') == std::string_view::npos && value.find("  ") == std::string_view::npos)
        return Keep(value);
    // The scratch string is reused by the next call, so the result is returned from the pool and
    // not from here.
    m_scratch.clear();
    for (char c : value) {
        // A line break turns into a blank before the test for runs, so "Anna\n Maria" becomes
        // "Anna Maria" with one blank.
        if (c == '\n')
            c = ' ';
        if (c == ' ' && !m_scratch.empty() && m_scratch.back() == ' ')
            continue;
        m_scratch += c;
    }
    return m_db.strings.Add(m_scratch);
}

// A fact without a rated citation is '-' (not rated), which the default accepted set takes.
char CGedcomDetailReader::Surety(const CGedcomRecord& record, size_t node)
{
    char best = '-';
    for (size_t c = record.FirstChild(node); c != CGedcomRecord::npos; c = record.NextChild(node, c)) {
        if (record.Node(c).tag != "SOUR")
            continue;
        const std::string_view quality = TrimValue(record.ChildValue(c, "QUAY"));
        // The best rating wins. '-' sorts before '0' in ASCII, so any valid rating replaces it:
        // citations rated 1, 3 and 2 give '3', and a value such as "10" is passed over.
        if (quality.size() == 1 && quality[0] >= '0' && quality[0] <= '3' && quality[0] > best)
            best = quality[0];
    }
    return best;
}

void CGedcomDetailReader::ReadName(size_t node, GedRecordDetail& detail)
{
    const CGedcomRecord& record = m_record;
    GedName name;
    const std::string_view value = record.Node(node).Value();
    std::string_view givenPart = value, surnamePart, suffixPart;
    // "Anna /Berg/ Jr." splits into "Anna ", "Berg" and " Jr.". Without a closing slash the rest
    // of the value is surname, and without any slash all of it is given name.
    if (const size_t slash = value.find('/'); slash != std::string_view::npos) {
        givenPart = value.substr(0, slash);
        const size_t close = value.find('/', slash + 1);
        surnamePart
            = value.substr(slash + 1, close == std::string_view::npos ? std::string_view::npos : close - slash - 1);
        if (close != std::string_view::npos)
            suffixPart = value.substr(close + 1);
    }
    // Title and surname prefix are read first, since the fallbacks below strip them from the parts
    // of the full name.
    name.title = OneLine(record.ChildValue(node, "NPFX"));
    name.prefix = OneLine(record.ChildValue(node, "SPFX"));
    name.nickname = OneLine(record.ChildValue(node, "NICK"));
    name.type = OneLine(record.ChildValue(node, "TYPE"));

    // Presence decides, not content: an empty GIVN line still overrides the given part of the full
    // name. SURN and NSFX work alike.
    if (record.Child(node, "GIVN") != CGedcomRecord::npos) {
        // Given names may be listed with commas between them.
        const std::string_view given = record.ChildValue(node, "GIVN");
        if (given.find(',') == std::string_view::npos) {
            name.given = OneLine(given);
        } else {
            std::string blanks(given);
            std::replace(blanks.begin(), blanks.end(), ',', ' ');
            name.given = OneLine(blanks);
        }
    } else {
        name.given = OneLine(givenPart);
        // With title "Dr" the given part "Dr Anna" becomes "Anna", but "Drew" stays whole because
        // no blank follows the title.
        if (!name.title.empty() && name.given.compare(0, name.title.size(), name.title) == 0
            && (name.given.size() == name.title.size() || name.given[name.title.size()] == ' '))
            name.given = OneLine(name.given.substr(name.title.size()));
    }
    if (record.Child(node, "SURN") != CGedcomRecord::npos) {
        name.surname = OneLine(record.ChildValue(node, "SURN"));
    } else {
        name.surname = OneLine(surnamePart);
        // "van Berg" with prefix "van" becomes "Berg". A surname that is nothing but the prefix is
        // kept, so it does not end up empty.
        if (!name.prefix.empty() && name.surname.size() > name.prefix.size()
            && name.surname.compare(0, name.prefix.size(), name.prefix) == 0 && name.surname[name.prefix.size()] == ' ')
            name.surname = OneLine(name.surname.substr(name.prefix.size()));
    }
    if (record.Child(node, "NSFX") != CGedcomRecord::npos) {
        name.suffix = OneLine(record.ChildValue(node, "NSFX"));
    } else {
        std::string_view suffix = TrimValue(suffixPart);
        // For "/Berg/, Jr." the comma goes and OneLine trims the blank behind it.
        if (!suffix.empty() && suffix.front() == ',')
            suffix.remove_prefix(1);
        name.suffix = OneLine(suffix);
    }
    name.surety = Surety(record, node);
    detail.names.push_back(name);
}

void CGedcomDetailReader::ReadEvent(size_t node, GedEventDetail& event)
{
    const CGedcomRecord& record = m_record;
    std::string memo;
    bool noteLinks = false;
    const std::string_view value = TrimValue(record.Node(node).Value());
    // A plain "Y" only states that the event took place, so it is not memo text.
    if (value != "Y" && value != "y")
        AddPart(memo, value);
    for (size_t c = record.FirstChild(node); c != CGedcomRecord::npos; c = record.NextChild(node, c)) {
        const CGedcomNode& child = record.Node(c);
        const std::string_view tag = child.tag;
        if (tag == "DATE") {
            event.date = OneLine(child.Value());
        } else if (tag == "PLAC") {
            event.place = OneLine(child.Value());
            const size_t map = record.Child(c, "MAP");
            if (map != CGedcomRecord::npos) {
                const std::string latitude(OneLine(record.ChildValue(map, "LATI")));
                const std::string longitude(OneLine(record.ChildValue(map, "LONG")));
                // The separator needs both coordinates: "N59.3" and "E18.1" give "N59.3, E18.1",
                // while one alone is stored as it is.
                if (!latitude.empty() || !longitude.empty())
                    event.Address().latLon = m_db.strings.Add(
                        latitude.empty() || longitude.empty() ? latitude + longitude : latitude + ", " + longitude);
            }
        } else if (tag == "ADDR") {
            const std::string_view address = TrimValue(child.Value());
            GedEventAddress& parts = event.Address();
            // Only the first line of the address goes here; city, state, country and postal code
            // come from their own lines.
            parts.detail = OneLine(address.substr(0, address.find('\n')));
            parts.city = OneLine(record.ChildValue(c, "CITY"));
            parts.state = OneLine(record.ChildValue(c, "STAE"));
            parts.country = OneLine(record.ChildValue(c, "CTRY"));
            parts.postal = OneLine(record.ChildValue(c, "POST"));
        } else if (tag == "PHON") {
            event.Address().phone = OneLine(child.Value());
        } else if (tag == "TEMP") {
            event.Address().temple = OneLine(child.Value());
        } else if (tag == "TYPE" || tag == "CAUS") {
            AddPart(memo, child.Value());
        } else if (tag == "NOTE") {
            const std::string_view xref = PointerValue(child.Value());
            if (xref.empty()) {
                AddPart(memo, child.Value());
            } else {
                // The link keeps the note's place among the parts, so the memo stays in file order
                // once the text is filled in.
                std::string link(1, kNoteLink);
                link += xref;
                AddPart(memo, link);
                noteLinks = true;
            }
        }
    }
    if (noteLinks)
        ResolveNotes(memo);
    // The memo is local to this call, so it is pooled only now, with all its notes in place.
    event.memo = m_db.strings.Add(memo);
    event.surety = Surety(record, node);
    event.converted = CGedcomDate::Convert(event.date);
}

void CGedcomDetailReader::ResolveNotes(std::string& memo) const
{
    // Every part is taken again, each line on its own, with the text of a linked note in its place.
    std::string resolved;
    size_t start = 0;
    // The last part sets start to one past the size, which ends the loop.
    while (start <= memo.size()) {
        size_t end = memo.find('\n', start);
        if (end == std::string::npos)
            end = memo.size();
        const std::string_view part = std::string_view(memo).substr(start, end - start);
        if (!part.empty() && part.front() == kNoteLink) {
            // A reference to a note the file does not hold disappears along with its code. Note
            // text goes in whole and is not searched for further links.
            const auto it = m_db.notes.find(part.substr(1));
            if (it != m_db.notes.end())
                AddPart(resolved, NoteText(part.substr(1)));
        } else {
            AddPart(resolved, part);
        }
        start = end + 1;
    }
    memo = std::move(resolved);
}

std::string CGedcomDetailReader::NoteText(std::string_view xref) const
{
    // at() needs a known reference; ResolveNotes has looked it up before calling.
    CGedcomReader reader(m_db.Text(m_db.notes.at(xref)));
    CGedcomRecord note;
    reader.NextRecord(note);
    // Returned as a string of its own, because the parsed note ends with this call.
    return std::string(note.Root().Value());
}

void CGedcomDetailReader::ReadMediaFile(const CGedcomRecord& record, size_t node, MediaLink& link)
{
    // Without a FILE line the link keeps an empty file name, and ChoosePicture passes over it.
    const size_t file = record.Child(node, "FILE");
    if (file == CGedcomRecord::npos)
        return;
    link.file = std::string(TrimValue(record.Node(file).Value()));
    // GEDCOM 5.5.1 puts FORM under FILE, 5.5 beside it.
    link.form = std::string(TrimValue(record.ChildValue(file, "FORM")));
    if (link.form.empty())
        link.form = std::string(TrimValue(record.ChildValue(node, "FORM")));
    link.title = OneLine(record.ChildValue(node, "TITL"));
    if (link.title.empty())
        link.title = OneLine(record.ChildValue(file, "TITL"));
}

bool CGedcomDetailReader::ReadMediaRecord(std::string_view xref, MediaLink& link)
{
    const auto it = m_db.media.find(xref);
    if (it == m_db.media.end())
        return false;
    CGedcomReader reader(m_db.Text(it->second));
    CGedcomRecord record;
    reader.NextRecord(record);
    MediaLink found;
    ReadMediaFile(record, 0, found);
    // A mark on either side is enough: on the link in the individual's record or in the multimedia
    // record.
    found.primary = link.primary || LowerAscii(TrimValue(record.ChildValue(0, "_PRIM"))) == "y";
    // This also clears the reference, since the link now holds the file details themselves.
    link = std::move(found);
    return true;
}

void CGedcomDetailReader::ReadMediaLink(size_t node, bool photo, std::vector<MediaLink>& links)
{
    MediaLink& link = links.emplace_back();
    link.xref = PointerValue(m_record.Node(node).Value());
    if (link.xref.empty())
        ReadMediaFile(m_record, node, link);
    // A _PHOTO line counts as marked primary without a _PRIM line.
    link.primary = photo || LowerAscii(TrimValue(m_record.ChildValue(node, "_PRIM"))) == "y";
}

void CGedcomDetailReader::ChoosePicture(std::vector<MediaLink>& links, GedRecordDetail& detail)
{
    // Every link but a document may be the primary picture (CKdDatabase::PrimaryPicture chooses, and
    // reads a file only then): nothing counts after a picture marked primary, and only marked links
    // after an unmarked picture.
    bool hasPicture = false;
    for (MediaLink& link : links) {
        // The multimedia record is read only when its link's turn comes, so links behind the final
        // choice cost nothing.
        if (!link.xref.empty() && !ReadMediaRecord(link.xref, link))
            continue;
        const CKdPictureKind::Kind kind = CKdPictureKind::OfLink(link.file, link.form);
        if (link.file.empty() || kind == CKdPictureKind::Document || (hasPicture && !link.primary))
            continue;
        // A link that is neither picture nor document is kept as Unread and does not hold back
        // later ones. With pictures A and B unmarked and C marked, A and C are kept and the loop
        // ends at C.
        const bool named = kind == CKdPictureKind::Picture;
        detail.pictures.push_back({ m_db.strings.Add(link.file), m_db.strings.Add(link.form),
            m_db.strings.Add(link.title), link.primary, named ? GedPictureLink::Picture : GedPictureLink::Unread });
        if (named && link.primary)
            break;
        hasPicture = hasPicture || named;
    }
}
