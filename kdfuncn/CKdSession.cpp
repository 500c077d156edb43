/*
 * Answers questions about one open GEDCOM database, giving back a code, a record of fields in the
 * data buffer and a text in the message buffer. Open reads the file and hands its bytes to Load,
 * which has the importer fill a new CKdDatabase. Individual then makes a person current and
 * gathers the events that Event steps through; Name and Relative step through that person's names
 * and relatives. In these walks mode 0 goes on from a stored cursor and another mode starts again.
 * Event or EventDirect chooses the event that Witness and Places answer about.
 */
#include "kdfuncn/CKdSession.h"

#include "kdfuncn/CGedcomDate.h"
#include "kdfuncn/CGedcomImporter.h"
#include "kdfuncn/CGedcomPlace.h"
#include "kdfuncn/CKdRecord.h"
#include "kdfuncn/CKdTextDecoder.h"
#include "kdfuncn/KdFuncn.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 1,073,741,824 bytes. The tests against it use "greater than", so a file of exactly this size is
// still read.
constexpr size_t kLargestFile = size_t(1) << 30;

const char* const kNameTemplate = "<[{Title}] ><[{Given}] ><[{Prefix}]><[{Surname}]>< [{Suffix}]>";
const char* const kPlaceTemplate
    = "<[{Addressee}], ><[{Detail}], ><[{City}], ><[{County}], ><[{State}], ><[{Country}]>";

// Writes a name=value piece list, pieces separated by '~'.
void AddPiece(std::string& pieces, const char* name, std::string_view value)
{
    // The value is escaped, so a '~' inside it becomes the code 1 and cannot be taken for the
    // separator. Two calls give, for example, "{Given}=Ann~{Surname}=Lee"; an empty value still
    // leaves its name and '='.
    if (!pieces.empty())
        pieces += '~';
    pieces += name;
    pieces += '=';
    CKdRecord::AppendEscaped(pieces, value, CKdRecord::kFieldLimit, false);
}

const char kZeros[4096] = {};

// Removes the zero bytes of the n bytes at p in place; answers how many bytes are left.
size_t DropZeroBytes(char* p, size_t n)
{
    // Each round skips a run of zeros and moves the run of other bytes after it down to kept. For
    // "A\0\0B" the first round keeps A, the second moves B from 3 to 1, and the answer is 2. The
    // ranges may overlap, hence memmove. When the zeros reach the end, the last round moves
    // nothing.
    size_t kept = 0;
    for (size_t i = 0; i < n;) {
        // Padding comes in long runs: a page at a time across them.
        while (i + sizeof kZeros <= n && std::memcmp(p + i, kZeros, sizeof kZeros) == 0)
            i += sizeof kZeros;
        while (i < n && p[i] == 0)
            ++i;
        const void* zero = std::memchr(p + i, 0, n - i);
        const size_t end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - p) : n;
        if (kept != i)
            std::memmove(p + kept, p + i, end - i);
        kept += end - i;
        i = end;
    }
    return kept;
}

// Reads the whole file into bytes; false when it holds more than kLargestFile bytes (it grew since its
// size was taken). The zero bytes of a file that is not UTF-16 (whose text holds them) are passed over
// as they are read, so a damaged database padded with hundreds of megabytes of them takes the memory
// of its records, not of its padding.
bool ReadWhole(std::FILE* file, size_t size, CKdLargeText& bytes)
{
    constexpr size_t kStep = size_t(1) << 20;
    const auto chunk = std::make_unique_for_overwrite<char[]>(kStep);
    bytes.reserve(size);
    size_t read = 0;
    bool keepZeros = true;
    for (size_t n; (n = std::fread(chunk.get(), 1, kStep, file)) > 0;) {
        // Decided once, on the first chunk, since only the start of the file tells its encoding.
        // Later chunks follow that choice.
        if (read == 0)
            keepZeros = CKdTextDecoder::StartsAsUtf16(std::string_view(chunk.get(), n));
        // Counts bytes as they come from the file, before zeros are dropped, so the size limit
        // holds for the file and not for what is kept of it.
        read += n;
        if (read > kLargestFile)
            return false;
        const size_t kept = keepZeros ? n : DropZeroBytes(chunk.get(), n);
        bytes.insert(bytes.end(), chunk.get(), chunk.get() + kept);
    }
    // What the padding would have taken goes back.
    if (bytes.capacity() - bytes.size() > kStep)
        bytes.shrink_to_fit();
    return true;
}

} // namespace

CKdSession::CKdSession()
    : m_bufferSize(KD_BUFFER_SIZE)
{
}

// The session is built on the first call and lives until the program ends. All callers share its
// database, current individual and cursors, so a call made by one moves the walks of the others.
CKdSession& CKdSession::Instance()
{
    static CKdSession session;
    return session;
}

// Both buffers are written, so a failure never leaves the record of an earlier call in data. A
// null buffer is passed over by Copy; Open and Close rely on this, as they have no data buffer.
int CKdSession::Answer(int code, char* data, char* message, std::string_view text) const
{
    CKdRecord::Copy(data, m_bufferSize, "");
    CKdRecord::Copy(message, m_bufferSize, text);
    return code;
}

int CKdSession::Succeed(const std::string& record, char* data, char* message) const
{
    CKdRecord::Copy(data, m_bufferSize, record);
    CKdRecord::Copy(message, m_bufferSize, "");
    return KD_OK;
}

// Unlike the string overload, which cuts a record that is too long at its end, this one lets
// WriteTo shorten the memo first. Event records come this way, so that the fields after the memo
// are still there.
int CKdSession::Succeed(const CKdRecord& record, char* data, char* message) const
{
    record.WriteTo(data, m_bufferSize);
    CKdRecord::Copy(message, m_bufferSize, "");
    return KD_OK;
}

// Callers write "if (const int answer = CheckCurrent(...)) return answer;", so this works only
// while KD_OK is 0. On failure both buffers are already filled and the caller has just to return.
int CKdSession::CheckCurrent(char* data, char* message) const
{
    if (!m_db)
        return Answer(KD_NOT_OPEN, data, message, "No database is open.");
    if (m_current < 0)
        return Answer(KD_NO_CURRENT, data, message, "No individual is current: read one with an id above 0 first.");
    return KD_OK;
}

// The stored indexes point into the arrays of m_db, so this must run whenever the database is
// dropped or another individual is asked for. Clearing m_relationsRead makes the next Relative
// build its list anew even with mode 0.
void CKdSession::ResetCurrent()
{
    m_current = -1;
    m_currentEvent = -1;
    m_events.clear();
    m_relations.clear();
    m_relationsRead = false;
    m_nameCursor = m_relationCursor = m_eventCursor = m_witnessCursor = 0;
}

int CKdSession::Init(int, int bufferSize, char* data, char* message)
{
    // Two bytes are the least that can hold one character and the terminator.
    if (bufferSize < 2)
        return Answer(KD_BAD_ARGUMENT, data, message, "The buffer size must be at least 2 bytes.");
    // Records never grow past the size every caller's buffers are known to have.
    m_bufferSize = std::min<size_t>(static_cast<size_t>(bufferSize), KD_BUFFER_SIZE);
    return Succeed("", data, message);
}

int CKdSession::OpenImage(std::string_view bytes, const std::string& folder, std::string& error)
{
    return Load(CKdLargeText(bytes.begin(), bytes.end()), folder, error);
}

int CKdSession::Load(CKdLargeText&& bytes, const std::string& folder, std::string& error)
{
    // The old database goes before the new one is built, so the two are never in memory together,
    // and the indexes into it are reset with it. The memo limit also returns to 0 (no limit), so a
    // caller must set it after each opening.
    m_db.reset();
    ResetCurrent();
    m_memoLimit = 0;
    auto database = std::make_unique<CKdDatabase>();
    database->folder = folder;
    if (!CGedcomImporter::Import(std::move(bytes), *database, error))
        return KD_FORMAT_ERROR;
    // The database becomes the session's only after a successful import. After a failed one m_db
    // stays null and the queries answer KD_NOT_OPEN.
    m_db = std::move(database);
    return KD_OK;
}

int CKdSession::Open(const char* path, char* message)
{
    // Closing comes first, before the path is even looked at: whatever fails below, no database is
    // open afterwards, not the earlier one either.
    m_db.reset();
    ResetCurrent();
    if (!path || !*path)
        return Answer(KD_FILE_ERROR, nullptr, message, "No database file was named.");
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return Answer(KD_FILE_ERROR, nullptr, message, std::string("Cannot read '") + path + "': it is a folder.");
    // Without blocking: a pipe named as the database would wait for a writer for ever.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Answer(
            KD_FILE_ERROR, nullptr, message, std::string("Cannot open '") + path + "': " + std::strerror(errno) + ".");
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Answer(KD_FILE_ERROR, nullptr, message,
            std::string("Cannot read '") + path + "': it is not a file (a pipe, a device or a socket).");
    }
    const std::string tooLarge = std::string("Cannot read '") + path + "': it is larger than 1 GB.";
    // Its size is known before a byte is read.
    if (static_cast<unsigned long long>(st.st_size) > kLargestFile) {
        ::close(fd);
        return Answer(KD_FILE_ERROR, nullptr, message, tooLarge);
    }
    // From here the stream owns the descriptor and fclose closes both. Only when fdopen fails must
    // the descriptor be closed by hand.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return Answer(
            KD_FILE_ERROR, nullptr, message, std::string("Cannot open '") + path + "': " + std::strerror(errno) + ".");
    }
    CKdLargeText bytes;
    const bool whole = ReadWhole(file, static_cast<size_t>(st.st_size), bytes);
    // ReadWhole ends its loop in the same way at a read error as at the end of the file, and
    // answers true for both. Only ferror tells them apart, and it has to be asked before fclose
    // ends the stream.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return Answer(KD_FILE_ERROR, nullptr, message, std::string("Cannot read '") + path + "'.");
    if (!whole)
        return Answer(KD_FILE_ERROR, nullptr, message, tooLarge);
    // The file had bytes but none are left, so all of them were zeros dropped by ReadWhole. A file
    // of size 0 does not stop here and goes on to Load.
    if (bytes.empty() && st.st_size > 0)
        return Answer(KD_FORMAT_ERROR, nullptr, message,
            std::string("Cannot open '") + path + "': it is not a GEDCOM file: it holds nothing but zero bytes.");

    std::string error;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int answer = Load(std::move(bytes), folder, error);
    if (answer != KD_OK)
        return Answer(answer, nullptr, message, std::string("Cannot open '") + path + "': " + error + ".");
    // The database is open; what it could not read whole is said in the message buffer, a line each, so
    // that a caller that looks only at the answer goes on as before.
    std::string warnings;
    for (const std::string& warning : m_db->warnings)
        warnings += (warnings.empty() ? "'" : "\n'") + std::string(path) + "' " + warning + ".";
    return Answer(KD_OK, nullptr, message, warnings);
}

int CKdSession::Close(char* message)
{
    m_db.reset();
    ResetCurrent();
    return Answer(KD_OK, nullptr, message, "");
}

int CKdSession::MemoLimit(int size, char* data, char* message)
{
    // 0 is allowed and means no limit; EventRecord turns it into the largest size_t.
    if (size < 0)
        return Answer(KD_BAD_ARGUMENT, data, message, "The memo limit cannot be negative.");
    m_memoLimit = static_cast<size_t>(size);
    return Succeed("", data, message);
}

// An entry in parentFamilies is twice the family's index, plus 1 for a marked link: 7 is family 3,
// marked, and 6 is family 3, unmarked. The first marked link wins, else the first link of the
// list; -1 means that the person has no parent family.
int CKdSession::BirthFamily(const GedIndividual& person) const
{
    const CKdLinkLists& lists = m_db->links;
    for (int at = person.parentFamilies; at != CKdLinkLists::kEmpty; at = lists.Next(at))
        if (lists.Value(at) % 2 == 1)
            return lists.Value(at) / 2;
    return person.parentFamilies == CKdLinkLists::kEmpty ? -1 : lists.Value(person.parentFamilies) / 2;
}

char CKdSession::ParentLinkSurety(const GedIndividual& person, int family) const
{
    // GEDCOM rates no family link itself: the evidence for it is what the file cites for the birth
    // (else the christening, else the baptism), else for the family record.
    for (const char* tag : { "BIRT", "CHR", "BAPM" }) {
        // '-' stands for no rating found. All events with this tag are looked at and the highest
        // character is kept; the next tag is tried only if that is still '-'. So a rated
        // christening counts only when no birth event is rated.
        char best = '-';
        for (uint32_t e = 0; e < person.eventCount; ++e) {
            const int event = static_cast<int>(person.firstEvent + e);
            const CKdTagTable::TagType* type = m_db->tagTypes.Get(m_db->events[event].tagType);
            if (type && type->tag == tag)
                best = std::max(best, m_db->EventDetail(event).surety);
        }
        if (best != '-')
            return best;
    }
    return m_db->FamilyDetail(family).surety;
}

int CKdSession::Individual(int id, char* data, char* message)
{
    if (!m_db)
        return Answer(KD_NOT_OPEN, data, message, "No database is open.");
    // Done before the id is checked, so an unknown id leaves no individual current, just as id 0
    // does.
    ResetCurrent();
    if (id == 0) {
        // Id 0 asks for the size of the database and leaves no individual current.
        CKdRecord record;
        record.Number(static_cast<long long>(m_db->individuals.size()))
            .Number(static_cast<long long>(m_db->families.size()));
        return Succeed(record.Str(), data, message);
    }
    const int index = m_db->IndexOfId(id);
    if (index < 0)
        return Answer(KD_NO_INDIVIDUAL, data, message, "There is no individual " + std::to_string(id) + ".");
    m_current = index;
    const GedIndividual& person = m_db->individuals[index];
    // A person's own events lie side by side from firstEvent on, so indexes are enough. They come
    // first in m_events, followed by the events of each spouse family in list order, and Event
    // gives them out in that order.
    for (uint32_t e = 0; e < person.eventCount; ++e)
        m_events.push_back(static_cast<int>(person.firstEvent + e));
    const CKdLinkLists& lists = m_db->links;
    for (int at = person.spouseFamilies; at != CKdLinkLists::kEmpty; at = lists.Next(at))
        m_db->AppendFamilyEvents(lists.Value(at), m_events);

    std::string date = "0000/00/00";
    // The first of the person's own events whose type is in group 4 gives the date, and later ones
    // are not looked at. Without such an event the zeros stay. Family events do not count here.
    for (uint32_t e = 0; e < person.eventCount; ++e) {
        const GedEvent& event = m_db->events[person.firstEvent + e];
        const CKdTagTable::TagType* type = m_db->tagTypes.Get(event.tagType);
        if (type && type->group == 4) {
            date = m_db->DateOf(static_cast<int>(person.firstEvent + e)).sort;
            break;
        }
    }
    int father = 0, mother = 0;
    std::string order = "?";
    const int family = BirthFamily(person);
    if (family >= 0) {
        const GedFamily& parents = m_db->families[family];
        father = m_db->IdOf(parents.husband);
        mother = m_db->IdOf(parents.wife);
        long place = 1;
        // Counts from 1 and stops at this person, so the third child gets 3. The number is capped
        // at 99, and a person without a parent family keeps "?".
        for (int at = parents.children; at != CKdLinkLists::kEmpty && lists.Value(at) != index; at = lists.Next(at))
            ++place;
        // Two digits keep the order numbers in byte order.
        order = std::to_string(std::min<long>(place, 99));
    }
    const char link = family >= 0 ? ParentLinkSurety(person, family) : 0;
    CKdRecord record;
    record.Number(person.id).Text(m_db->IndividualDetail(index).reference).Char(person.sex).Own(date);
    record.Text(m_db->individualXrefs.Xref(index));
    // A parent with id 0 gets an empty link field, because Char writes nothing for 0 but still
    // adds the separator. Fields keep their places that way.
    record.Number(father).Char(father ? link : 0).Number(mother).Char(mother ? link : 0).Own("").Own(order);
    // Fields are counted from 0: the order number above is field 10, these blanks are 11 to 17,
    // and the person's id comes again as field 19.
    for (int i = 11; i <= 17; ++i)
        record.Own("");
    record.Number(1).Number(person.id);
    return Succeed(record.Str(), data, message);
}

int CKdSession::Name(int mode, char* data, char* message)
{
    if (const int answer = CheckCurrent(data, message))
        return answer;
    if (mode != 0)
        m_nameCursor = 0;
    const std::vector<GedName>& names = m_db->IndividualDetail(m_current).names;
    // An individual without a name has one empty primary name.
    const size_t count = names.empty() ? 1 : names.size();
    if (m_nameCursor >= count)
        return Answer(KD_END, data, message, "No more names.");
    // Static, because name below is a reference and needs something that outlives the expression.
    static const GedName noName;
    const size_t cursor = m_nameCursor++;
    const GedName& name = names.empty() ? noName : names[cursor];
    std::string pieces;
    // The pieces have fixed places, counted from 0, and the unused ones hold theirs: {Unused1} is
    // piece 1 and {Unused6} is piece 6. Leaving one out would shift those after it.
    AddPiece(pieces, "{Title}", name.title);
    AddPiece(pieces, "{Unused1}", "");
    AddPiece(pieces, "{Given}", name.given);
    // The template has no blank between {Prefix} and {Surname}, so the prefix brings its own: "van
    // " and "Dyk" join to "van Dyk". An empty prefix must stay empty, or the surname would start
    // with a blank.
    AddPiece(pieces, "{Prefix}", name.prefix.empty() ? std::string() : std::string(name.prefix) + " ");
    AddPiece(pieces, "{Surname}", name.surname);
    AddPiece(pieces, "{Suffix}", name.suffix);
    AddPiece(pieces, "{Unused6}", "");
    AddPiece(pieces, "{Unused7}", "");
    AddPiece(pieces, "{Nickname}", name.nickname);
    std::string full;
    for (const std::string_view part : { name.title, name.given, name.prefix, name.surname, name.suffix }) {
        if (part.empty())
            continue;
        if (!full.empty())
            full += ' ';
        full += part;
    }
    CKdRecord record;
    // The pieces were escaped one by one in AddPiece. They go in through Own, since Text would
    // turn the '~' between them into the code 1, and the '<' and '>' of the template into codes
    // too.
    record.Own(pieces).Own(kNameTemplate).Char(name.surety).Text(full).Text(name.type).Own("").Own("");
    record.Own(cursor == 0 ? "Y" : "N");
    return Succeed(record.Str(), data, message);
}

int CKdSession::Relative(int mode, char* data, char* message)
{
    if (const int answer = CheckCurrent(data, message))
        return answer;
    // The list is built on the first call for an individual and again for each call with a mode
    // other than 0; calls with mode 0 then only move the cursor along it.
    if (mode != 0 || !m_relationsRead) {
        m_relations.clear();
        m_relationCursor = 0;
        m_relationsRead = true;
        auto add = [this](int index, const char* kind, bool child) {
            const int id = m_db->IdOf(index);
            // A spouse family names both partners, so the current person turns up among them and
            // is left out here. Someone already listed is not added again and keeps the first
            // kind: a father who is also found as a child stays "Father".
            if (index < 0 || index == m_current)
                return;
            for (const Relation& r : m_relations)
                if (r.id == id)
                    return;
            m_relations.push_back({ id, kind, child });
        };
        const GedIndividual& person = m_db->individuals[m_current];
        const CKdLinkLists& lists = m_db->links;
        for (int at = person.parentFamilies; at != CKdLinkLists::kEmpty; at = lists.Next(at)) {
            // Parent links carry the mark in their lowest bit, so they are halved to get the
            // family's index. The spouse links below hold the index itself.
            const GedFamily& parents = m_db->families[lists.Value(at) / 2];
            add(parents.husband, "Father", false);
            add(parents.wife, "Mother", false);
        }
        for (int at = person.spouseFamilies; at != CKdLinkLists::kEmpty; at = lists.Next(at)) {
            const GedFamily& family = m_db->families[lists.Value(at)];
            add(family.husband, "Husband", false);
            add(family.wife, "Wife", false);
            for (int child = family.children; child != CKdLinkLists::kEmpty; child = lists.Next(child))
                add(lists.Value(child), "Child", true);
        }
    }
    if (m_relationCursor >= m_relations.size())
        return Answer(KD_END, data, message, "No more relatives.");
    const Relation& relation = m_relations[m_relationCursor++];
    CKdRecord record;
    record.Number(relation.id).Own(relation.kind).Own(relation.child ? "Y" : "N");
    return Succeed(record.Str(), data, message);
}

// An event belongs to an individual, who is then the one person in it, or to a family, whose
// husband and wife follow in that order, leaving out a missing one. An event with neither gives an
// empty list.
std::vector<std::pair<int, bool>> CKdSession::Principals(int event) const
{
    const GedEvent& e = m_db->events[event];
    std::vector<std::pair<int, bool>> people;
    if (e.individual >= 0) {
        people.emplace_back(m_db->IdOf(e.individual), true);
    } else if (e.family >= 0) {
        const GedFamily& family = m_db->families[e.family];
        for (int spouse : { family.husband, family.wife })
            if (spouse >= 0)
                people.emplace_back(m_db->IdOf(spouse), true);
    }
    return people;
}

CKdRecord CKdSession::EventRecord(int event) const
{
    const GedEvent& e = m_db->events[event];
    const GedEventDetail& detail = m_db->EventDetail(event);
    int first = 0, second = 0;
    if (e.individual >= 0) {
        first = m_db->IdOf(e.individual);
    } else if (e.family >= 0) {
        first = m_db->IdOf(m_db->families[e.family].husband);
        second = m_db->IdOf(m_db->families[e.family].wife);
    }
    const CGedcomDate::Result& date = detail.converted;
    const size_t memoLimit = m_memoLimit == 0 ? static_cast<size_t>(-1) : m_memoLimit;
    CKdRecord record;
    // Event numbers start at 1 for callers, so index 0 is shown as 1; EventDirect takes the 1 off
    // again. The second person is 0 unless a family event has a wife, and the surety field for
    // that person is then empty.
    record.Number(e.tagType).Number(first).Char(detail.surety).Number(event + 1).Number(second);
    const CKdTagTable::TagType* type = m_db->tagTypes.Get(e.tagType);
    // A type that is not in the table, or has no tag, is given as "FAM", so this field is never
    // empty.
    const std::string tag = type && !type->tag.empty() ? type->tag : std::string("FAM");
    record.Char(second ? detail.surety : 0).Text(tag).Text(date.text).Char(detail.surety).Text(detail.place);
    record.Char(detail.surety).Memo(detail.memo, memoLimit).Char(detail.surety).Own("").Own("").Own(date.sort);
    return record;
}

// The cursor goes back with each choice, so that Witness starts with the first person of the new
// event even when called with mode 0. -1 means no event is chosen.
void CKdSession::SelectEvent(int event)
{
    m_currentEvent = event;
    m_witnessCursor = 0;
}

int CKdSession::Event(int mode, char* data, char* message)
{
    if (const int answer = CheckCurrent(data, message))
        return answer;
    if (mode != 0)
        m_eventCursor = 0;
    if (m_eventCursor >= m_events.size()) {
        // Running off the end also drops the current event, so Witness and Places answer
        // KD_NO_EVENT afterwards instead of speaking of the last one.
        SelectEvent(-1);
        return Answer(KD_END, data, message, "No more events.");
    }
    const int event = m_events[m_eventCursor++];
    SelectEvent(event);
    return Succeed(EventRecord(event), data, message);
}

int CKdSession::EventDirect(int number, char* data, char* message)
{
    if (!m_db)
        return Answer(KD_NOT_OPEN, data, message, "No database is open.");
    // The check for less than 1 comes first: a negative number cast to size_t would be huge. The
    // call needs no current individual and leaves m_eventCursor alone, so a walk with Event can go
    // on after it.
    if (number < 1 || static_cast<size_t>(number) > m_db->events.size())
        return Answer(KD_NO_EVENT, data, message, "There is no event " + std::to_string(number) + ".");
    SelectEvent(number - 1);
    return Succeed(EventRecord(number - 1), data, message);
}

int CKdSession::Witness(int mode, char* data, char* message)
{
    if (!m_db)
        return Answer(KD_NOT_OPEN, data, message, "No database is open.");
    // Asks for an event and not for an individual, since EventDirect can choose one while nobody
    // is current.
    if (m_currentEvent < 0)
        return Answer(KD_NO_EVENT, data, message, "No event is current.");
    if (mode != 0)
        m_witnessCursor = 0;
    const auto people = Principals(m_currentEvent);
    if (m_witnessCursor >= people.size())
        return Answer(KD_END, data, message, "No more people in this event.");
    const auto& [id, principal] = people[m_witnessCursor++];
    CKdRecord record;
    record.Number(id).Own(principal ? "Y" : "N");
    return Succeed(record.Str(), data, message);
}

int CKdSession::TagType(int id, char* data, char* message)
{
    if (!m_db)
        return Answer(KD_NOT_OPEN, data, message, "No database is open.");
    const CKdTagTable::TagType* type = m_db->tagTypes.Get(id);
    if (!type)
        return Answer(KD_NO_TAG_TYPE, data, message, "There is no tag type " + std::to_string(id) + ".");
    CKdRecord record;
    record.Number(type->group).Text(type->label).Text(type->abbreviation).Text(type->tag);
    // These blanks are fields 4 to 9, counted from 0, which makes ten fields in all.
    for (int i = 4; i <= 9; ++i)
        record.Own("");
    return Succeed(record.Str(), data, message);
}

int CKdSession::TagTypeDirect(int number, char* data, char* message)
{
    // Callers scan by running number until the answer 1, so no other failure is ever answered here.
    if (!m_db || m_db->tagTypes.Get(number) == nullptr)
        return Answer(KD_END, data, message, "No tag type has that number.");
    return TagType(number, data, message);
}

int CKdSession::Places(int, char* data, char* message)
{
    if (!m_db)
        return Answer(KD_NOT_OPEN, data, message, "No database is open.");
    if (m_currentEvent < 0)
        return Answer(KD_NO_EVENT, data, message, "No event is current.");
    const GedEventDetail& e = m_db->EventDetail(m_currentEvent);
    CGedcomPlace::Parts parts;
    // The place text wins when there is one; the address gives detail, city, state and country
    // only without it. Postal code, phone, coordinates and temple are taken from the address in
    // both cases.
    if (!e.place.empty()) {
        CGedcomPlace::Split(e.place, m_db->placeForm, parts);
    } else if (e.address) {
        parts[CGedcomPlace::Detail] = e.address->detail;
        parts[CGedcomPlace::City] = e.address->city;
        parts[CGedcomPlace::State] = e.address->state;
        parts[CGedcomPlace::Country] = e.address->country;
    }
    if (e.address) {
        parts[CGedcomPlace::Postal] = e.address->postal;
        parts[CGedcomPlace::Phone] = e.address->phone;
        parts[CGedcomPlace::LatLon] = e.address->latLon;
        parts[CGedcomPlace::Temple] = e.address->temple;
    }
    bool any = false;
    for (const std::string& part : parts)
        any = any || !part.empty();
    // Two empty fields, the same shape as the full record with its pieces and template, so a
    // caller can split both alike.
    if (!any)
        return Succeed("|", data, message);
    std::string pieces;
    for (int i = 0; i < CGedcomPlace::PartCount; ++i)
        AddPiece(pieces, CGedcomPlace::PartName(i), parts[i]);
    CKdRecord record;
    record.Own(pieces).Own(kPlaceTemplate);
    return Succeed(record.Str(), data, message);
}

bool CKdSession::IsLiving() const
{
    // Dead when a death, burial or cremation is recorded, or when any of the person's events lies more
    // than 110 years back; without either the person may be living.
    const auto today
        = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    const int limit = static_cast<int>(today.year()) - 110;
    // The list also holds the events of the spouse families, so an old marriage counts as well. If
    // this year is 2020, the limit is 1910: an event of 1909 answers false and one of 1910 does
    // not. A year of 0 or less is passed over.
    for (int event : m_events) {
        const GedEvent& e = m_db->events[event];
        const CKdTagTable::TagType* type = m_db->tagTypes.Get(e.tagType);
        if (type && type->group == 5)
            return false;
        const int year = m_db->DateOf(event).year;
        if (year > 0 && year < limit)
            return false;
    }
    return true;
}

int CKdSession::Flags(int mode, char* data, char* message)
{
    // Any mode but 0 asks for the names of the flags, for which an open database is enough. Mode 0
    // gives the current person's values in the same order, so a change to one list needs the same
    // change in the other.
    if (mode != 0) {
        if (!m_db)
            return Answer(KD_NOT_OPEN, data, message, "No database is open.");
        return Succeed("LIVING|SEX|PRIVATE", data, message);
    }
    if (const int answer = CheckCurrent(data, message))
        return answer;
    const GedIndividual& person = m_db->individuals[m_current];
    const bool confidential = m_db->IndividualDetail(m_current).confidential;
    CKdRecord record;
    record.Own(IsLiving() ? "Y" : "N").Char(person.sex).Own(confidential ? "Y" : "N");
    return Succeed(record.Str(), data, message);
}

int CKdSession::PrimaryExhibit(char* data, char* message)
{
    if (const int answer = CheckCurrent(data, message))
        return answer;
    const GedPictureLink* picture = m_db->PrimaryPicture(m_current);
    if (!picture)
        return Answer(KD_END, data, message, "This individual has no picture.");
    CKdRecord record;
    // The file goes out twice: as the link names it, and last as the path that PicturePath gives
    // for it.
    record.Number(m_db->IdOf(m_current)).Text(picture->title).Text(picture->form).Text(picture->file);
    record.Text(m_db->PicturePath(picture->file));
    return Succeed(record.Str(), data, message);
}

// The '|' in the text parts two fields, as in a built record. No database has to be open for this
// answer.
int CKdSession::Version(char* data, char* message) { return Succeed("KdFuncn GEDCOM 5.5.1 reader|1.0", data, message); }
