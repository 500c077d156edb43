/*
 * Answers questions about an opened file from its record tables, and reads the fuller detail of a
 * record only on demand. NumberIndividuals settles the ids that IndexOfId later looks up. Picture
 * and event queries go through IndividualDetail or FamilyDetail, which parse a record once and
 * keep the result. Their caches are sized on first use, so the individuals and families must be
 * complete before any detail is asked for.
 */
#include "kdfuncn/CKdDatabase.h"

#include "kdfuncn/CGedcomDetailReader.h"
#include "kdfuncn/CKdPictureKind.h"

#include <algorithm>
#include <filesystem>

int CKdDatabase::RecordNumber(std::string_view xref)
{
    size_t i = 0;
    while (i < xref.size() && !(xref[i] >= '0' && xref[i] <= '9'))
        ++i;
    // At most nine digits, leading zeros included, so the number fits an int. "P0012" gives 12,
    // while "I45A" gives 0 because a letter follows the digits.
    if (i == xref.size() || xref.size() - i > 9)
        return 0;
    int number = 0;
    for (; i < xref.size(); ++i) {
        if (xref[i] < '0' || xref[i] > '9')
            return 0;
        number = number * 10 + (xref[i] - '0');
    }
    return number;
}

void CKdDatabase::NumberIndividuals()
{
    // An empty table tells IndexOfId that id is index + 1, so it is filled only when the ids are
    // kept and differ from file order.
    m_ids.clear();
    bool usable = true, fileOrder = true;
    for (size_t i = 0; i < individuals.size() && usable; ++i) {
        usable = individuals[i].id > 0;
        fileOrder = fileOrder && individuals[i].id == static_cast<int>(i) + 1;
    }
    // Records numbered 1, 2, 3... in file order, as many files have them, need no table.
    if (fileOrder)
        return;
    std::vector<std::pair<int, int>> ids;
    if (usable) {
        ids.reserve(individuals.size());
        for (size_t i = 0; i < individuals.size(); ++i)
            ids.emplace_back(individuals[i].id, static_cast<int>(i));
        // Sorting brings equal ids side by side, so comparing neighbours finds any duplicate, and
        // gives the order IndexOfId searches in.
        std::sort(ids.begin(), ids.end());
        usable = std::adjacent_find(ids.begin(), ids.end(), [](const auto& a, const auto& b) {
            return a.first == b.first;
        }) == ids.end();
    }
    // One missing or repeated number renumbers everyone; keeping some of the old numbers could
    // clash with the new ones.
    if (!usable) {
        for (size_t i = 0; i < individuals.size(); ++i)
            individuals[i].id = static_cast<int>(i) + 1;
        return;
    }
    m_ids = std::move(ids);
}

int CKdDatabase::IndexOfId(int id) const
{
    if (id < 1)
        return -1;
    if (m_ids.empty())
        return id <= static_cast<int>(individuals.size()) ? id - 1 : -1;
    // No index is as low as -1, so the search lands on the entry of this id if there is one.
    auto it = std::lower_bound(m_ids.begin(), m_ids.end(), std::make_pair(id, -1));
    return it != m_ids.end() && it->first == id ? it->second : -1;
}

std::string_view CKdDatabase::Text(const GedRecordText& record) const
{
    return strings.Text().substr(record.begin, record.end - record.begin);
}

const GedRecordDetail& CKdDatabase::IndividualDetail(int index)
{
    if (m_individualDetails.empty())
        m_individualDetails.resize(individuals.size());
    auto& detail = m_individualDetails[index];
    if (!detail)
        detail = CGedcomDetailReader::ReadIndividual(*this, individuals[index]);
    return *detail;
}

const GedPictureLink* CKdDatabase::PrimaryPicture(int index)
{
    // Fills the cache slot that the next line dereferences; the slot is used directly because link
    // kinds are updated below.
    IndividualDetail(index);
    std::vector<GedPictureLink>& links = m_individualDetails[index]->pictures;
    const auto isPicture = [this](GedPictureLink& link) {
        // The verdict replaces Unread, so a later call does not open the file again.
        if (link.kind == GedPictureLink::Unread)
            link.kind = CKdPictureKind::HoldsPicture(PicturePath(link.file)) ? GedPictureLink::Picture
                                                                             : GedPictureLink::NoPicture;
        return link.kind == GedPictureLink::Picture;
    };
    // Marked links are tried first, so an unmarked link's file is opened only when no marked one
    // holds a picture.
    for (GedPictureLink& link : links)
        if (link.primary && isPicture(link))
            return &link;
    for (GedPictureLink& link : links)
        if (isPicture(link))
            return &link;
    return nullptr;
}

std::string CKdDatabase::PicturePath(std::string_view file) const
{
    std::string path(file);
    if (path.rfind("file://", 0) == 0)
        path.erase(0, 7);
    if (path.empty() || path[0] == '/')
        return path;
    // A Windows drive or network path cannot be found here; it is handed out as written.
    if ((path.size() >= 2 && path[1] == ':') || path.rfind("\\\\", 0) == 0)
        return path;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (folder.empty())
        return path;
    // Works on the text of the path alone: "..\a.jpg" with the folder "/tree/docs" gives
    // "/tree/a.jpg".
    return (std::filesystem::path(folder) / path).lexically_normal().string();
}

const GedRecordDetail& CKdDatabase::FamilyDetail(int index)
{
    if (m_familyDetails.empty())
        m_familyDetails.resize(families.size());
    auto& detail = m_familyDetails[index];
    if (!detail)
        detail = CGedcomDetailReader::ReadFamily(*this, families[index]);
    return *detail;
}

const GedEventDetail& CKdDatabase::EventDetail(int event)
{
    // One shared empty detail, built on the first call, answers for partnerships and for events
    // that have no detail entry.
    static const GedEventDetail partnership = [] {
        GedEventDetail none;
        none.converted = CGedcomDate::Convert({});
        return none;
    }();
    const GedEvent& e = events[event];
    const GedRecordDetail* detail = nullptr;
    size_t first = 0;
    if (e.individual >= 0) {
        detail = &IndividualDetail(e.individual);
        first = individuals[e.individual].firstEvent;
    } else if (e.family >= 0 && event != families[e.family].partnership) {
        detail = &FamilyDetail(e.family);
        first = families[e.family].firstEvent;
    }
    // A record's events are numbered in a row, so with a first event of 40, event 42 is entry 2 of
    // its detail.
    const size_t n = static_cast<size_t>(event) - first;
    return detail && n < detail->events.size() ? detail->events[n] : partnership;
}

void CKdDatabase::AppendFamilyEvents(int family, std::vector<int>& out) const
{
    const GedFamily& f = families[family];
    if (f.partnership >= 0)
        out.push_back(f.partnership);
    // Events whose tag type is in group 6 go first; one without a known type counts among the
    // rest. Two passes keep the file order within both sets.
    auto isUnion = [this](int e) {
        const CKdTagTable::TagType* type = tagTypes.Get(events[e].tagType);
        return type && type->group == 6;
    };
    const int first = static_cast<int>(f.firstEvent), end = first + static_cast<int>(f.eventCount);
    for (int e = first; e < end; ++e)
        if (isUnion(e))
            out.push_back(e);
    for (int e = first; e < end; ++e)
        if (!isUnion(e))
            out.push_back(e);
}
