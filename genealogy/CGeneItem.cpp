#include "genealogy/CGeneItem.h"
#include <algorithm>
#include <tuple>

CGeneItem::CGeneItem(int generation, int number, int sequence, int personId, int spouseId, char kind,
    CODComponent* box, int x, int y)
    : m_nGeneration(generation)
    , m_nNumber(number)
    , m_nSequence(sequence)
    , m_nPersonId(personId)
    , m_nSpouseId(spouseId)
    , m_nSpouseId2(spouseId)
    , m_cKind(kind)
    , m_pBox(box)
    , m_nX(x)
    , m_nY(y)
{
}

namespace {

// The sign of the byte comparison of two texts. In the tuples below it stands on the left side in
// place of the texts, against 0 on the right, so the tuples order as the texts do.
int Text(const CString& a, const CString& b) { return a.Compare(b.GetString()); }

// The waterfall's keys are written in an alphabet that stores 'E' (position 12) before 'D' (position 13).
// Its keys order by the alphabet's positions, so a 13th child or partner stays before the 14th: bytes
// compare as they are, except that those two swap their ranks.
int KeyRank(unsigned char c) { return c == 'D' ? 'E' : c == 'E' ? 'D' : c; }

int GroupKey(const CString& a, const CString& b)
{
    const std::string& x = a.Str();
    const std::string& y = b.Str();
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (int d = KeyRank((unsigned char)x[i]) - KeyRank((unsigned char)y[i]))
            return d < 0 ? -1 : 1;
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

} // namespace

bool LessByGenerationAndNumber::operator()(const CGeneItem* a, const CGeneItem* b) const
{
    return std::make_tuple(a->m_nGeneration, a->m_nNumber, a->m_nSequence, a->m_nSubOrder,
               Text(a->m_sSortKey, b->m_sSortKey), a->m_nPersonId)
        < std::make_tuple(b->m_nGeneration, b->m_nNumber, b->m_nSequence, b->m_nSubOrder, 0, b->m_nPersonId);
}

bool LessBySlotPosition::operator()(const CGeneItem* a, const CGeneItem* b) const
{
    return std::make_tuple(a->m_dSlotPosition, a->m_nSequence, a->m_nSubOrder, Text(a->m_sSortKey, b->m_sSortKey),
               a->m_nPersonId)
        < std::make_tuple(b->m_dSlotPosition, b->m_nSequence, b->m_nSubOrder, 0, b->m_nPersonId);
}

bool LessByGeneration::operator()(const CGeneItem* a, const CGeneItem* b) const
{
    return std::make_tuple(a->m_nGeneration, a->m_nSequence, a->m_nSubOrder, Text(a->m_sSortKey, b->m_sSortKey),
               a->m_nPersonId)
        < std::make_tuple(b->m_nGeneration, b->m_nSequence, b->m_nSubOrder, 0, b->m_nPersonId);
}

bool LessByGroupKey::operator()(const CGeneItem* a, const CGeneItem* b) const
{
    return std::make_tuple(GroupKey(a->m_sGroupKey, b->m_sGroupKey), a->m_nSequence, Text(a->m_sSortKey, b->m_sSortKey),
               a->m_nPersonId)
        < std::make_tuple(0, b->m_nSequence, 0, b->m_nPersonId);
}

void SortByGenerationAndNumber(std::vector<CGeneItem*>& items)
{
    std::sort(items.begin(), items.end(), LessByGenerationAndNumber());
}

void SortBySlotPosition(std::vector<CGeneItem*>& items) { std::sort(items.begin(), items.end(), LessBySlotPosition()); }

void SortByGeneration(std::vector<CGeneItem*>& items) { std::sort(items.begin(), items.end(), LessByGeneration()); }

void SortByGroupKey(std::vector<CGeneItem*>& items) { std::sort(items.begin(), items.end(), LessByGroupKey()); }

CGeneItem* FindItemByPersonId(int personId, const std::vector<CGeneItem*>& items)
{
    auto found = std::find_if(
        items.begin(), items.end(), [personId](const CGeneItem* item) { return item->m_nPersonId == personId; });
    return found == items.end() ? nullptr : *found;
}
