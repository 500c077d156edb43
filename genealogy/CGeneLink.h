#pragma once
// The family chart's record of one child and its parents (or, with sequence and sub-order 0, of a couple).
#include <vector>

class CBasicPort;

class CGeneLink {
public:
    CGeneLink(int fatherId, int motherId, int sequence, int subOrder, int childId, int parentGeneration);
    virtual ~CGeneLink() = default;

    int m_nFatherId;
    int m_nMotherId;
    int m_nSequence; // the child's
    int m_nSubOrder; // the child's
    int m_nParentGeneration; // the child's generation + 1
    int m_nChildId;
    CBasicPort* m_pChildrenJoin = nullptr; // the join port of the children's bracket; owned by the model
};

// Ascending by parents' generation, sequence, sub-order.
struct LessLinkByParentGeneration {
    bool operator()(const CGeneLink* a, const CGeneLink* b) const;
};
// Ascending by father, mother, sequence, sub-order.
struct LessLinkByParents {
    bool operator()(const CGeneLink* a, const CGeneLink* b) const;
};

void SortByParentGeneration(std::vector<CGeneLink*>& links);
void SortByParents(std::vector<CGeneLink*>& links);
