#include "kdfuncn/CKdDatabase.h"

#include <algorithm>

namespace {

// The number of a record reference like I45 or P0012 (letters then digits), or 0.
int RecordNumber(std::string_view xref)
{
    size_t i = 0;
    while (i < xref.size() && !(xref[i] >= '0' && xref[i] <= '9'))
        ++i;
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

} // namespace

void CKdDatabase::NumberIndividuals()
{
    m_ids.clear();
    std::vector<std::pair<int, int>> ids;
    ids.reserve(individuals.size());
    bool usable = true;
    for (size_t i = 0; i < individuals.size() && usable; ++i) {
        const int number = RecordNumber(individuals[i].xref);
        usable = number > 0;
        ids.emplace_back(number, static_cast<int>(i));
    }
    if (usable) {
        std::sort(ids.begin(), ids.end());
        usable = std::adjacent_find(ids.begin(), ids.end(),
                     [](const auto& a, const auto& b) { return a.first == b.first; })
            == ids.end();
    }
    if (!usable) {
        for (size_t i = 0; i < individuals.size(); ++i)
            individuals[i].id = static_cast<int>(i) + 1;
        return;
    }
    for (const auto& [id, index] : ids)
        individuals[index].id = id;
    m_ids = std::move(ids);
}

int CKdDatabase::IndexOfId(int id) const
{
    if (id < 1)
        return -1;
    if (m_ids.empty())
        return id <= static_cast<int>(individuals.size()) ? id - 1 : -1;
    auto it = std::lower_bound(m_ids.begin(), m_ids.end(), std::make_pair(id, -1));
    return it != m_ids.end() && it->first == id ? it->second : -1;
}

const CGedcomDate::Result& CKdDatabase::DateOf(int event) const
{
    auto found = m_dates.find(event);
    if (found == m_dates.end())
        found = m_dates.emplace(event, CGedcomDate::Convert(events[event].date)).first;
    return found->second;
}
