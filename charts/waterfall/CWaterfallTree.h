#pragma once
// The slots of a waterfall chart: each person expanded is followed by a partner slot per recorded
// partner, per other parent of a child and, for children whose other parent is unknown, one made-up
// partner (the person's id negated); each child hangs from the partner slot it descends through.
// Every slot carries its outline key (WaterfallKeys.h); the builder sorts the slots by it.
#include "charts/build/CPartnerTree.h"

class CWaterfallTree : public CPartnerTree {
public:
    // The database has just read the start person. FALSE when no slot was placed.
    bool Gather(CDataBase& db, int generations, CLongOperation* pProgress)
    {
        return GatherFrom(db, generations, pProgress);
    }

private:
    void PrepareRoot(CGeneItem* pRoot) override;
    void Expand(CDataBase& db, CGeneItem* pPerson) override;
    CGeneItem* MakePartner(CGeneItem* pPerson, int partnerId);
    void Attach(CGeneItem* pChild, CGeneItem* pPartner, const CString& key);
    void AttachChildrenOf(int parentId, CGeneItem* pPartner, const SlotList& children);

    int m_nPartners = 0; // partner slots made for the person being expanded
    bool m_bFirstMade = false; // the person being expanded has a partner marked "FIRST"
};
