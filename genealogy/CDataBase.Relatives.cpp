// Children, spouses and siblings of the current individual.
#include "genealogy/CDataBase.h"
#include "genealogy/CGeneItem.h"
#include "genealogy/DataBaseText.h"
#include "genealogy/TextFields.h"
#include <algorithm>
#include <set>

using namespace DataBaseText;

namespace {

// Gathers the children, partners and full siblings of the current individual by walking the
// library's relative and event records. A walk opens with a starting code and goes on with 0 until
// an answer other than 0 ends it. Partners and siblings go into member lists of sort key and id,
// which are filtered, sorted and then read by index, while children go into the caller's vector as
// new items. These reads move the library to other people, so the current individual is read again
// before the sorted lists are returned. ReadSpousesOfChildren adds to the list that ReadSpouses
// has built, so it must run after it.
CString Field(const CString& record, int n) { return GetDelimitedField(record, n, '|'); }

} // namespace

bool CDataBase::Contains(const KeyedIds& list, int id)
{
    return std::any_of(list.begin(), list.end(), [id](const auto& entry) { return entry.second == id; });
}

// The sort is stable, so entries with equal keys, such as partners with no date, stay in the order
// in which they were found.
void CDataBase::SortByKey(KeyedIds& list)
{
    std::stable_sort(
        list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first.Str() < b.first.Str(); });
}

// The test can read other people and may find the database closed, so ReadSpouses and ReadSiblings
// check m_bOpen and read the current individual again afterwards.
void CDataBase::KeepAcceptedPeople(KeyedIds& list)
{
    if (!m_bUseThisPersonTesting || list.empty())
        return;
    std::erase_if(list, [this](const auto& entry) { return !UseThisPersonById(entry.second); });
}

int CDataBase::ReadChildren(std::vector<CGeneItem*>& children, int sequence)
{
    // Kept because reading the children below replaces the current individual; the last step goes
    // back to this id.
    const int parentId = m_nCurrentId;
    if (!m_bOpen)
        return int(children.size());
    Buffer relative = NewBuffer();
    // Only ids are gathered in this walk. The people are read in a second loop, since the walk
    // depends on which individual the library has as current.
    for (int answer = CallRelative(2, relative); answer == 0; answer = CallRelative(0, relative)) {
        CString record = Text(relative);
        if (IsTrueMark(Field(record, 2)))
            children.push_back(new CGeneItem(0, 0, sequence, LeadingNumber(Field(record, 0)), 0, 'S', nullptr, 0, 0));
    }
    for (size_t i = 0; i < children.size();) {
        CGeneItem* child = children[i];
        if (!ReadIndividual(child->m_nPersonId))
            break; // the database closed; nothing more can be read
        // A refused child is deleted here, as the vector holds the only pointer to it. The index
        // stays put because the next child moves into the gap: with the second of three refused,
        // the third is now at index 1.
        if (!UseThisPerson()) {
            children.erase(children.begin() + long(i));
            delete child;
            continue;
        }
        child->m_sSortKey = GetSortKey();
        // Both parent ids are copied before either is tested, so that they come from this child's
        // record even if a test reads someone else. A parent who is refused is stored as 0, the
        // same as an unknown one.
        const int fatherId = m_nFatherId;
        const int motherId = m_nMotherId;
        child->m_nFatherId = UseThisPersonById(fatherId) ? fatherId : 0;
        child->m_nMotherId = UseThisPersonById(motherId) ? motherId : 0;
        ++i;
    }
    SortByGeneration(children);
    ReadIndividual(parentId);
    return int(children.size());
}

int CDataBase::ReadSpouses()
{
    if (!m_bOpen)
        return -1;
    m_spouses.clear();
    if (m_nCurrentId < 1)
        return 0; // a blank slot has no partners
    Buffer event = NewBuffer();
    for (int answer = CallEvent(1, event); answer == 0; answer = CallEvent(0, event)) {
        CString record = Text(event);
        if (!IsPrincipal(m_nCurrentId))
            continue;
        // The partner may stand in either field. For person 7, a record with 7 in field 1 and 12
        // in field 4 gives 12 at once; with the two swapped, field 4 gives 7 and field 1 then
        // supplies 12.
        int other = LeadingNumber(Field(record, 4));
        if (other == m_nCurrentId)
            other = LeadingNumber(Field(record, 1));
        CString date;
        if (TagGroup(ReadTagType(LeadingNumber(Field(record, 0)))) == 6) {
            date = Field(record, 15);
            if (date.IsEmpty())
                date = Field(record, 7);
            date = ArrangeDate(date);
        }
        // The first event shared with a partner sets the sort key; later ones add nothing. Events
        // outside group 6 leave the key empty, which sorts before any date.
        if (other >= 1 && !Contains(m_spouses, other))
            m_spouses.emplace_back(date, other);
    }
    KeepAcceptedPeople(m_spouses);
    if (!m_bOpen)
        return -1;
    if (int answer = CallIndiv(m_nCurrentId, m_data); answer != 0) {
        FailReadingIndividual(m_nCurrentId, answer);
        return -1;
    }
    SortByKey(m_spouses);
    return int(m_spouses.size());
}

int CDataBase::ReadSpousesOfChildren(const std::vector<CGeneItem*>& children)
{
    for (const CGeneItem* child : children) {
        int partner = child->m_nFatherId == m_nCurrentId ? child->m_nMotherId : child->m_nFatherId;
        // For person 42 the placeholder is -42. Contains then lets it in once, however many
        // children lack the other parent.
        if (partner == 0)
            partner = -m_nCurrentId; // stands for the unknown other parent
        if (!Contains(m_spouses, partner))
            m_spouses.emplace_back("    /  /  ", partner);
    }
    KeepAcceptedPeople(m_spouses);
    return int(m_spouses.size());
}

int CDataBase::ReadSiblings()
{
    if (!m_bOpen)
        return -1;
    m_siblings.clear();
    if (m_nCurrentId < 1)
        return 0; // a blank slot has no family
    std::set<int> related;
    Buffer relative = NewBuffer();
    // A child of both parents turns up in both walks, and the set keeps the id once.
    for (int parentId : { m_nFatherId, m_nMotherId }) {
        if (parentId < 1)
            continue; // an unknown parent has no other children to find
        if (int answer = CallIndiv(parentId, m_data); answer != 0) {
            FailReadingIndividual(parentId, answer);
            return -1;
        }
        for (int answer = CallRelative(2, relative); answer == 0; answer = CallRelative(0, relative)) {
            int id = LeadingNumber(Field(Text(relative), 0));
            if (id >= 1 && id != m_nCurrentId)
                related.insert(id);
        }
    }
    for (int id : related) {
        if (int answer = CallIndiv(id, m_data); answer != 0) {
            FailReadingIndividual(id, answer);
            return -1;
        }
        CString record = Text(m_data);
        // Both parents must agree, which drops half-siblings found through one parent only.
        if (LeadingNumber(Field(record, 5)) != m_nFatherId || LeadingNumber(Field(record, 7)) != m_nMotherId)
            continue;
        // The sibling's key from its own birth, date and order number, while it is the library's
        // current individual.
        m_siblings.emplace_back(SortKeyOf(id, Field(record, 3), Field(record, 10)), id);
    }
    KeepAcceptedPeople(m_siblings);
    if (!m_bOpen)
        return -1;
    if (int answer = CallIndiv(m_nCurrentId, m_data); answer != 0) {
        FailReadingIndividual(m_nCurrentId, answer);
        return -1;
    }
    SortByKey(m_siblings);
    return int(m_siblings.size());
}

int CDataBase::GetSpouseId(int index) const
{
    return index >= 0 && index < int(m_spouses.size()) ? m_spouses[size_t(index)].second : -1;
}

int CDataBase::GetSiblingId(int index) const
{
    return index >= 0 && index < int(m_siblings.size()) ? m_siblings[size_t(index)].second : -1;
}
