#pragma once
// A set of components kept in the order a comparison function gives; components that compare equal
// keep the order in which they were inserted.
#include "diagram/base/CODComponentSet.h"

// Negative, 0 or positive as a comes before, with or after b.
typedef int (*CODComponentCompareFn)(CODComponent* a, CODComponent* b);

class CODComponentOrderedSet : public CODComponentSet {
public:
    // Without a function, components are appended.
    explicit CODComponentOrderedSet(CODComponentCompareFn pfnCompare);
    CODComponentOrderedSet(CODComponentCompareFn pfnCompare, const ICollection_T<CODComponent*>* pComps);

    // Before the first (non-null) element that compares above the component; answers the index.
    int InsertOrdered(CODComponent* pComp);
    // Every non-null element in order; the index of the first one, or -1 when the collection is empty
    // or its first element is null.
    int InsertAll(const ICollection_T<CODComponent*>* pComps);

private:
    CODComponentCompareFn m_pfnCompare;
};

// The horizontal (vertical) centres of the bounds, (left + right) / 2, compared: -1, 0 or 1.
int CompareCenterX(CODComponent* a, CODComponent* b);
int CompareCenterY(CODComponent* a, CODComponent* b);
