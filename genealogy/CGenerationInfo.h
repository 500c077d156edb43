#pragma once
// The totals and level geometry of one generation of a chart. Builders keep them in a
// std::map<int, CGenerationInfo> by generation number, where looking up a new generation adds an
// all-zero record.

class CGeneItem;

class CGenerationInfo {
public:
    virtual ~CGenerationInfo() = default;

    int m_nCount = 0; // slots of the generation in the output list
    // Positions and extents are sums over a whole chart: 64 bits, as the slots' places.
    long long m_nPosition = 0; // the level: the column's left edge (RIGHT, LEFT) or the row's top (DOWN, UP)
    long long m_nExtent = 0; // the level's largest box height, later a running sum (DOWN, UP)
    long long m_nGap = 0; // the descendant charts' extra gap
    CGeneItem* m_pFirstItem = nullptr; // the generation's first slot in the sorted list
};
