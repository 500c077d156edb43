#include "kdfuncn/CGedcomImporter.h"

#include "kdfuncn/CGedcomPlace.h"
#include "kdfuncn/CGedcomReader.h"
#include "kdfuncn/CKdTextDecoder.h"
#include "kdfuncn/GedcomText.h"

#include <algorithm>

namespace {

// The record a pointer value like @F12@ names, or an empty text when the value is no pointer.
std::string_view Pointer(std::string_view value)
{
    value = TrimValue(value);
    if (value.size() > 2 && value.front() == '@' && value.back() == '@')
        return value.substr(1, value.size() - 2);
    return {};
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

void AddPart(std::string& memo, std::string_view part)
{
    part = TrimValue(part);
    if (part.empty())
        return;
    if (!memo.empty())
        memo += '\n';
    memo += part;
}

bool IsPicture(const std::string& file, const std::string& form)
{
    static const char* const kinds[] = { "bmp", "jpg", "jpeg", "gif", "png", "tif", "tiff", "pcx", "tga" };
    std::string kind = Lower(form);
    if (kind.empty()) {
        const size_t dot = file.rfind('.');
        if (dot == std::string::npos)
            return false;
        kind = Lower(std::string_view(file).substr(dot + 1));
    }
    if (const size_t slash = kind.rfind('/'); slash != std::string::npos)
        kind.erase(0, slash + 1);   // media types such as image/jpeg
    for (const char* k : kinds)
        if (kind == k)
            return true;
    return false;
}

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
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, 4) == "HEAD" && (text.size() == 4 || text[4] == ' ' || text[4] == '\r' || text[4] == '\n');
}

template <class T>
void AddUnique(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

} // namespace

bool CGedcomImporter::Import(CKdLargeString&& bytes, CKdDatabase& database, std::string& error)
{
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    const std::string_view text = database.strings.SetText(CKdTextDecoder::Decode(std::move(bytes)));
    CGedcomReader reader(text);
    CGedcomRecord record;
    if (!StartsWithHeader(text) || !reader.NextRecord(record) || record.Root().tag != "HEAD") {
        error = "it is not a GEDCOM file: it does not begin with a header line \"0 HEAD\"";
        return false;
    }
    CGedcomImporter importer(database);
    // Rough sizes from the text, so that the big vectors do not move their contents while they grow.
    size_t lines = 1;
    for (const char c : text)
        lines += c == '\n';
    database.individuals.reserve(lines / 16);
    database.names.reserve(lines / 16);
    database.events.reserve(lines / 5);
    importer.m_individualByXref.Reserve(lines / 16);
    importer.m_familyByXref.Reserve(lines / 32);
    importer.ReadHeader(record);
    while (reader.NextRecord(record)) {
        const CGedcomNode& root = record.Root();
        if (root.tag == "INDI") {
            importer.ReadIndividual(record);
        } else if (root.tag == "FAM") {
            importer.ReadFamily(record);
        } else if (root.tag == "NOTE" && !root.xref.empty()) {
            importer.m_notes.emplace(root.xref, std::string(root.Value()));
        } else if (root.tag == "OBJE" && !root.xref.empty()) {
            MediaLink link;
            importer.ReadMediaFile(record, 0, link);
            link.primary = Lower(TrimValue(record.ChildValue(0, "_PRIM"))) == "y";
            importer.m_media.emplace(root.xref, std::move(link));
        }
    }
    database.skippedLines = reader.SkippedLines();
    importer.LinkFamilies();
    importer.OrderFamilyEvents();
    importer.ResolveNotes();
    importer.ResolvePictures();
    database.NumberIndividuals();
    return true;
}

std::string_view CGedcomImporter::OneLine(std::string_view value)
{
    value = TrimValue(value);
    if (value.find('\n') == std::string_view::npos && value.find("  ") == std::string_view::npos)
        return Keep(value);
    m_scratch.clear();
    for (char c : value) {
        if (c == '\n')
            c = ' ';
        if (c == ' ' && !m_scratch.empty() && m_scratch.back() == ' ')
            continue;
        m_scratch += c;
    }
    return m_db.strings.Add(m_scratch);
}

void CGedcomImporter::ReadHeader(const CGedcomRecord& record)
{
    const size_t place = record.Child(0, "PLAC");
    if (place != CGedcomRecord::npos)
        m_db.placeForm = CGedcomPlace::ParseForm(record.ChildValue(place, "FORM"));
}

// A fact without a rated citation is '-' (not rated), which the default accepted set takes.
char CGedcomImporter::Surety(const CGedcomRecord& record, size_t node)
{
    char best = '-';
    for (size_t c = record.FirstChild(node); c != CGedcomRecord::npos; c = record.NextChild(node, c)) {
        if (record.Node(c).tag != "SOUR")
            continue;
        const std::string_view quality = TrimValue(record.ChildValue(c, "QUAY"));
        if (quality.size() == 1 && quality[0] >= '0' && quality[0] <= '3' && quality[0] > best)
            best = quality[0];
    }
    return best;
}

void CGedcomImporter::ReadIndividual(const CGedcomRecord& record)
{
    const int index = static_cast<int>(m_db.individuals.size());
    m_db.individuals.emplace_back();
    GedIndividual& person = m_db.individuals.back();
    person.xref = Keep(record.Root().xref);
    if (!person.xref.empty())
        m_individualByXref.Add(person.xref, index);
    person.firstName = static_cast<uint32_t>(m_db.names.size());
    person.firstEvent = static_cast<uint32_t>(m_db.events.size());

    for (size_t c = record.FirstChild(0); c != CGedcomRecord::npos; c = record.NextChild(0, c)) {
        const CGedcomNode& node = record.Node(c);
        const std::string_view tag = node.tag;
        if (tag == "NAME") {
            ReadName(record, c);
        } else if (tag == "SEX") {
            const std::string_view sex = TrimValue(node.Value());
            const char s = sex.empty() ? 0 : sex[0];
            person.sex = (s == 'M' || s == 'm') ? 'M' : (s == 'F' || s == 'f') ? 'F' : sex.empty() ? 0 : 'U';
        } else if (tag == "RESN") {
            const std::string kind = Lower(TrimValue(node.Value()));
            if (kind == "privacy" || kind == "confidential")
                person.confidential = true;
        } else if (tag == "REFN") {
            if (person.reference.empty())
                person.reference = OneLine(node.Value());
        } else if (tag == "FAMC" || tag == "FAMS") {
            const std::string_view xref = Keep(Pointer(node.Value()));
            if (xref.empty())
                continue;
            const std::string pedigree = Lower(TrimValue(record.ChildValue(c, "PEDI")));
            m_links.push_back({ index, tag == "FAMC" ? 'C' : 'S', pedigree.empty() || pedigree == "birth", xref });
        } else if (tag == "OBJE" || tag == "_PHOTO") {
            ReadMediaLink(record, c, index, tag == "_PHOTO");
        } else {
            GedEvent event;
            if (ReadEvent(record, c, CKdTagTable::Individual, event)) {
                event.individual = index;
                m_db.events.push_back(std::move(event));
            }
        }
    }
    // The vectors above may have grown, so the record is looked up again.
    GedIndividual& done = m_db.individuals[index];
    done.nameCount = static_cast<uint32_t>(m_db.names.size()) - done.firstName;
    done.eventCount = static_cast<uint32_t>(m_db.events.size()) - done.firstEvent;
}

void CGedcomImporter::ReadName(const CGedcomRecord& record, size_t node)
{
    GedName name;
    const std::string_view value = record.Node(node).Value();
    std::string_view givenPart = value, surnamePart, suffixPart;
    if (const size_t slash = value.find('/'); slash != std::string_view::npos) {
        givenPart = value.substr(0, slash);
        const size_t close = value.find('/', slash + 1);
        surnamePart = value.substr(slash + 1, close == std::string_view::npos ? std::string_view::npos : close - slash - 1);
        if (close != std::string_view::npos)
            suffixPart = value.substr(close + 1);
    }
    name.title = OneLine(record.ChildValue(node, "NPFX"));
    name.prefix = OneLine(record.ChildValue(node, "SPFX"));
    name.nickname = OneLine(record.ChildValue(node, "NICK"));
    name.type = OneLine(record.ChildValue(node, "TYPE"));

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
        if (!name.title.empty() && name.given.compare(0, name.title.size(), name.title) == 0
            && (name.given.size() == name.title.size() || name.given[name.title.size()] == ' '))
            name.given = OneLine(name.given.substr(name.title.size()));
    }
    if (record.Child(node, "SURN") != CGedcomRecord::npos) {
        name.surname = OneLine(record.ChildValue(node, "SURN"));
    } else {
        name.surname = OneLine(surnamePart);
        if (!name.prefix.empty() && name.surname.size() > name.prefix.size()
            && name.surname.compare(0, name.prefix.size(), name.prefix) == 0 && name.surname[name.prefix.size()] == ' ')
            name.surname = OneLine(name.surname.substr(name.prefix.size()));
    }
    if (record.Child(node, "NSFX") != CGedcomRecord::npos) {
        name.suffix = OneLine(record.ChildValue(node, "NSFX"));
    } else {
        std::string_view suffix = TrimValue(suffixPart);
        if (!suffix.empty() && suffix.front() == ',')
            suffix.remove_prefix(1);
        name.suffix = OneLine(suffix);
    }
    name.surety = Surety(record, node);
    m_db.names.push_back(std::move(name));
}

bool CGedcomImporter::ReadEvent(const CGedcomRecord& record, size_t node, CKdTagTable::Use use, GedEvent& event)
{
    const CGedcomNode& line = record.Node(node);
    int type = m_db.tagTypes.Find(line.tag, use);
    if (type == 0) {
        if (line.tag.size() < 2 || line.tag[0] != '_')
            return false;
        if (record.Child(node, "DATE") == CGedcomRecord::npos && record.Child(node, "PLAC") == CGedcomRecord::npos)
            return false;
        type = m_db.tagTypes.FindOrAddCustom(line.tag);
    }
    event.tagType = type;
    std::string& memo = m_memo;
    memo.clear();
    const std::string_view value = TrimValue(line.Value());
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
                if (!latitude.empty() || !longitude.empty())
                    event.Address().latLon = m_db.strings.Add(
                        latitude.empty() || longitude.empty() ? latitude + longitude : latitude + ", " + longitude);
            }
        } else if (tag == "ADDR") {
            const std::string_view address = TrimValue(child.Value());
            GedEventAddress& parts = event.Address();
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
            const std::string_view xref = Pointer(child.Value());
            if (xref.empty()) {
                AddPart(memo, child.Value());
            } else {
                // Linked notes may come later in the file; a code that text never holds marks the link.
                std::string link("\x01");
                link += xref;
                AddPart(memo, link);
                event.hasNoteLinks = true;
            }
        }
    }
    event.memo = m_db.strings.Add(memo);
    event.surety = Surety(record, node);
    return true;
}

void CGedcomImporter::ReadMediaFile(const CGedcomRecord& record, size_t node, MediaLink& link)
{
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

void CGedcomImporter::ReadMediaLink(const CGedcomRecord& record, size_t node, int individual, bool primary)
{
    MediaLink link;
    link.xref = Keep(Pointer(record.Node(node).Value()));
    if (link.xref.empty())
        ReadMediaFile(record, node, link);
    link.primary = primary || Lower(TrimValue(record.ChildValue(node, "_PRIM"))) == "y";
    m_mediaLinks.emplace_back(individual, std::move(link));
}

void CGedcomImporter::ReadFamily(const CGedcomRecord& record)
{
    const int index = static_cast<int>(m_db.families.size());
    m_db.families.emplace_back();
    const std::string_view xref = m_db.families.back().xref = Keep(record.Root().xref);
    if (!xref.empty())
        m_familyByXref.Add(xref, index);
    for (size_t c = record.FirstChild(0); c != CGedcomRecord::npos; c = record.NextChild(0, c)) {
        const CGedcomNode& node = record.Node(c);
        if (node.tag == "HUSB" || node.tag == "WIFE" || node.tag == "CHIL") {
            const std::string_view xref = Keep(Pointer(node.Value()));
            if (!xref.empty())
                m_links.push_back({ index, node.tag == "HUSB" ? 'H' : node.tag == "WIFE" ? 'W' : 'K', true, xref });
            continue;
        }
        GedEvent event;
        if (ReadEvent(record, c, CKdTagTable::Family, event)) {
            event.family = index;
            m_db.families[index].events.push_back(static_cast<int>(m_db.events.size()));
            m_db.events.push_back(std::move(event));
        }
    }
    m_db.families[index].surety = Surety(record, 0);
}

void CGedcomImporter::LinkFamilies()
{
    // The family records first: they say who the spouses and children are.
    for (const PendingLink& link : m_links) {
        if (link.kind != 'H' && link.kind != 'W' && link.kind != 'K')
            continue;
        const int person = m_individualByXref.Find(link.xref);
        if (person < 0)
            continue;
        GedFamily& family = m_db.families[link.from];
        if (link.kind == 'H' && family.husband < 0)
            family.husband = person;
        else if (link.kind == 'W' && family.wife < 0)
            family.wife = person;
        else if (link.kind == 'K')
            AddUnique(family.children, person);
    }
    // Then the individuals' own links, in their order, filling in what a family record left out.
    for (const PendingLink& link : m_links) {
        if (link.kind != 'C' && link.kind != 'S')
            continue;
        const int f = m_familyByXref.Find(link.xref);
        if (f < 0)
            continue;
        GedFamily& family = m_db.families[f];
        GedIndividual& person = m_db.individuals[link.from];
        if (link.kind == 'C') {
            const bool known = std::any_of(person.parentFamilies.begin(), person.parentFamilies.end(),
                [f](const GedParentFamily& p) { return p.family == f; });
            if (!known)
                person.parentFamilies.push_back({ f, link.birth });
            AddUnique(family.children, link.from);
        } else {
            AddUnique(person.spouseFamilies, f);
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
    for (size_t f = 0; f < m_db.families.size(); ++f) {
        const int family = static_cast<int>(f);
        GedFamily& fam = m_db.families[f];
        for (int spouse : { fam.husband, fam.wife })
            if (spouse >= 0)
                AddUnique(m_db.individuals[spouse].spouseFamilies, family);
        for (int child : fam.children) {
            auto& parents = m_db.individuals[child].parentFamilies;
            const bool known = std::any_of(parents.begin(), parents.end(),
                [family](const GedParentFamily& p) { return p.family == family; });
            if (!known)
                parents.push_back({ family, true });
        }
    }
}

void CGedcomImporter::OrderFamilyEvents()
{
    // A couple's marriage comes first among its events, so that whoever looks for the first union
    // event of a couple finds it; a couple without one gets a partnership event of group 6.
    for (size_t f = 0; f < m_db.families.size(); ++f) {
        GedFamily& family = m_db.families[f];
        auto isUnion = [this](int e) {
            const CKdTagTable::TagType* type = m_db.tagTypes.Get(m_db.events[e].tagType);
            return type && type->group == 6;
        };
        std::stable_partition(family.events.begin(), family.events.end(), isUnion);
        const bool married = !family.events.empty() && isUnion(family.events.front());
        if (!married && family.husband >= 0 && family.wife >= 0 && family.husband != family.wife) {
            GedEvent partnership;
            partnership.tagType = m_db.tagTypes.Partnership();
            partnership.family = static_cast<int>(f);
            family.events.insert(family.events.begin(), static_cast<int>(m_db.events.size()));
            m_db.events.push_back(std::move(partnership));
        }
    }
}

void CGedcomImporter::ResolveNotes()
{
    for (GedEvent& event : m_db.events) {
        if (!event.hasNoteLinks)
            continue;
        std::string memo;
        size_t start = 0;
        while (start <= event.memo.size()) {
            size_t end = event.memo.find('\n', start);
            if (end == std::string::npos)
                end = event.memo.size();
            const std::string_view part = event.memo.substr(start, end - start);
            if (!part.empty() && part.front() == '\x01') {
                const auto it = m_notes.find(part.substr(1));
                if (it != m_notes.end())
                    AddPart(memo, it->second);
            } else {
                AddPart(memo, part);
            }
            start = end + 1;
        }
        event.memo = m_db.strings.Add(memo);
        event.hasNoteLinks = false;
    }
}

void CGedcomImporter::ResolvePictures()
{
    // The individual's primary picture: the first picture link marked primary, else the first picture.
    std::vector<bool> hasPrimary(m_db.individuals.size(), false);
    for (auto& [individual, link] : m_mediaLinks) {
        if (!link.xref.empty()) {
            const auto it = m_media.find(link.xref);
            if (it == m_media.end())
                continue;
            const bool primary = link.primary || it->second.primary;
            link = it->second;
            link.primary = primary;
        }
        if (!IsPicture(link.file, link.form))
            continue;
        GedIndividual& person = m_db.individuals[individual];
        if (hasPrimary[individual] || (!person.pictureFile.empty() && !link.primary))
            continue;
        person.pictureFile = m_db.strings.Add(link.file);
        person.pictureForm = m_db.strings.Add(link.form);
        person.pictureTitle = m_db.strings.Add(link.title);
        hasPrimary[individual] = link.primary;
    }
}
