#pragma once
// One person slot of a chart: where the person stands (generation, number, position), who the person is
// and how the slot hangs together with the others. Builders gather their slots in a flat list, sort it
// with one of the orders below, and own the slots until the end of the build.
#include "platform/base/CString.h"
#include <vector>

class CODComponent;

class CGeneItem {
public:
    // Every field starts defined: ids and positions 0, texts empty, references null.
    CGeneItem() = default;
    CGeneItem(int generation, int number, int sequence, int personId, int spouseId, char kind, CODComponent* box,
        int x, int y);
    virtual ~CGeneItem() = default;
    CGeneItem(const CGeneItem&) = default;
    CGeneItem& operator=(const CGeneItem&) = default;

    int m_nGeneration = 0;
    int m_nNumber = 0; // ancestor charts: 1 for the start person, 2n and 2n + 1 for the parents of n
    double m_dSlotPosition = 0.0; // compressed ancestor chart only
    int m_nSequence = 0; // creation order
    int m_nSubOrder = 0;
    CString m_sSortKey; // a date text, or the descendant charts' markers "FIRST" and "USED"
    int m_nPersonId = 0; // 0 an empty slot; negative: a made-up partner standing for an unknown parent
    int m_nSpouseId = 0;
    int m_nSpouseId2 = 0;
    char m_cKind = 0; // 'P', 'M', 'S', 'B', or 'D' for a person already placed elsewhere
    CODComponent* m_pBox = nullptr; // the person box (the fan chart: the name text); owned by the model
    CODComponent* m_pReserved = nullptr; // a partner's marriage line, or the fan chart's life-span text
    // 64 bits: a run of thousands of wide boxes passes the int range before the chart's reach is
    // checked (and the chart refused) where its boxes are put in place.
    long long m_nX = 0;
    long long m_nY = 0;
    CGeneItem* m_pFirstNext = nullptr;
    int m_nFatherId = 0;
    CGeneItem* m_pLastNext = nullptr;
    int m_nMotherId = 0;
    CGeneItem* m_pFromItem = nullptr;
    CGeneItem* m_pFirstPartner = nullptr;
    CGeneItem* m_pLastPartner = nullptr;
    CString m_sGroupKey; // waterfall grouping key, or the markers "SWAPPED" and "SPOUSESWAPPED"
};

// The sort orders. Each compares field by field, ascending, texts by their bytes, and goes to the next
// field only on equality. Slots equal in every compared field come out in no particular order.
struct LessByGenerationAndNumber {
    bool operator()(const CGeneItem* a, const CGeneItem* b) const;
};
struct LessBySlotPosition {
    bool operator()(const CGeneItem* a, const CGeneItem* b) const;
};
struct LessByGeneration {
    bool operator()(const CGeneItem* a, const CGeneItem* b) const;
};
// The group key (the waterfall's outline key) orders by its alphabet's positions: 'E' before 'D'.
struct LessByGroupKey {
    bool operator()(const CGeneItem* a, const CGeneItem* b) const;
};

void SortByGenerationAndNumber(std::vector<CGeneItem*>& items);
void SortBySlotPosition(std::vector<CGeneItem*>& items);
void SortByGeneration(std::vector<CGeneItem*>& items);
void SortByGroupKey(std::vector<CGeneItem*>& items);

// The first slot of the list with this person id, or null.
CGeneItem* FindItemByPersonId(int personId, const std::vector<CGeneItem*>& items);
