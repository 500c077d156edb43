#pragma once
// The slots of a descendant chart: each person expanded is followed by one slot per partner (the
// recorded partners, then the other parents of the person's children, then a made-up partner for
// children whose other parent is unknown), and the children hang from the partner they descend
// through. The list keeps the order gathered: the charts do not sort it.
#include "charts/build/CPartnerTree.h"

#include <vector>

class CDescendantTree : public CPartnerTree {
public:
    struct Options {
        int generations = 0; // shown, the start person's counted as the first
        // The drop-line form: partners also from the children's other parents, from the third one on
        // chained to the partner before, the first of two or more in front of the person.
        bool british = false;
    };

    // The database has just read the start person. FALSE when nobody was placed.
    bool Gather(CDataBase& db, const Options& options, CLongOperation* pProgress);

private:
    // The partner slots of the person being expanded.
    struct Family {
        CGeneItem* person = nullptr;
        int partners = 0;
        CGeneItem* previous = nullptr;
        bool hasFirst = false;
    };

    void Expand(CDataBase& db, CGeneItem* pPerson) override;
    CGeneItem* MakePartner(Family& family, int personId, bool first);
    void Attach(CGeneItem* pChild, CGeneItem* pPartner, const CGeneItem* pPerson);
    void AppendPartner(Family& family, CGeneItem* pPartner, int count);
    void AddRecordedPartners(CDataBase& db, Family& family, const std::vector<CGeneItem*>& children);
    void AddOtherParents(Family& family, const std::vector<CGeneItem*>& children);
    void AddMadeUpPartner(Family& family, const std::vector<CGeneItem*>& children);

    bool m_bBritish = false;
};
