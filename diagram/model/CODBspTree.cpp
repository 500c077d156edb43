#include "diagram/model/CODBspTree.h"
#include "diagram/model/CODComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include <algorithm>

namespace {

// Where a rectangle lies against a node's middle line.
enum Side {
    OnLine = 0, // of no extent, lying on the line
    First = 1, // wholly in the first half (touching the line allowed)
    Second = 2, // wholly in the second half
    Crossing = 3, // cut at the line, a piece to each half
    Spanning = 4, // crossing the line over at least half the node's length: kept whole at the node
};

Side Classify(const CODBspNode& node, const CRect& rc)
{
    int m = node.GetMiddle();
    int lo = node.SplitsAlongX() ? rc.left : rc.top;
    int hi = node.SplitsAlongX() ? rc.right : rc.bottom;
    if (lo == m && hi == m)
        return OnLine;
    if (lo <= m && hi <= m)
        return First;
    if (lo >= m)
        return Second;
    // A piece cut off at a line always reaches the edge of the half it went to, so it crosses a later
    // middle line only over half that half's length or more: kept whole there, no component is filed as
    // more than two pieces along each axis, whatever the canvas.
    LONGLONG length = node.SplitsAlongX() ? node.GetWidth() : node.GetHeight();
    return 2 * (LONGLONG(hi) - lo) >= length ? Spanning : Crossing;
}

void Cut(const CODBspNode& node, const CODBspRect& entry, CODBspRect& first, CODBspRect& second)
{
    int m = node.GetMiddle();
    first = second = entry;
    if (node.SplitsAlongX()) {
        first.rect.right = m;
        second.rect.left = m;
    } else {
        first.rect.bottom = m;
        second.rect.top = m;
    }
}

CRect Normalized(const RECT& rc)
{
    CRect result(rc);
    NormalizeBounds(result);
    return result;
}

} // namespace

int CODBspNode::GetMiddle() const
{
    // 64-bit sum: canvases near the int range must not wrap.
    if (SplitsAlongX())
        return int((LONGLONG(m_rcBounds.left) + m_rcBounds.right) / 2);
    return int((LONGLONG(m_rcBounds.top) + m_rcBounds.bottom) / 2);
}

CRect CODBspNode::GetFirstHalf() const
{
    CRect rc = m_rcBounds;
    (SplitsAlongX() ? rc.right : rc.bottom) = GetMiddle();
    return rc;
}

CRect CODBspNode::GetSecondHalf() const
{
    CRect rc = m_rcBounds;
    (SplitsAlongX() ? rc.left : rc.top) = GetMiddle();
    return rc;
}

void CODBspNode::Take(const CODComponent* pComp)
{
    // A node holds one entry of a component at most.
    for (size_t i = m_nFirstKept; i < m_entries.size(); ++i) {
        if (m_entries[i].pComp == pComp) {
            m_entries[i].pComp = nullptr;
            ++m_nTaken;
            break;
        }
    }
    while (m_nFirstKept < m_entries.size() && !m_entries[m_nFirstKept].pComp)
        ++m_nFirstKept;
    if (2 * m_nTaken > m_entries.size()) {
        std::erase_if(m_entries, [](const CODBspRect& e) { return !e.pComp; });
        m_nTaken = 0;
        m_nFirstKept = 0;
    }
}

void CODBspTree::Initialize(const CRect& rcBounds, int nMinSize)
{
    m_filed.Clear();
    m_marked.clear();
    m_isMarked.Clear();
    m_nMinSize = std::max(nMinSize, 2);
    m_pRoot = std::make_unique<CODBspNode>(Normalized(rcBounds));
}

void CODBspTree::InitializePercent(const CRect& rcBounds, float fPercent)
{
    CRect rc = Normalized(rcBounds);
    int byHeight = RoundToInt(float(LONGLONG(rc.bottom) - rc.top) * fPercent / 100.0f);
    int byWidth = RoundToInt(float(LONGLONG(rc.right) - rc.left) * fPercent / 100.0f);
    Initialize(rc, std::min(byHeight, byWidth));
}

void CODBspTree::Reset(int left, int top, int right, int bottom)
{
    InitializePercent(CRect(left, top, right, bottom), 10.0f);
}

void CODBspTree::AddComponents(const CODComponentSet* pComps)
{
    if (!pComps || !m_pRoot)
        return;
    m_filed.Reserve(m_filed.Size() + size_t(pComps->GetCount()));
    for (int i = 0; i < pComps->GetCount(); ++i)
        Insert(pComps->GetAt(i));
}

void CODBspTree::AddComponent(CODComponent* pComp)
{
    if (m_pRoot)
        Insert(pComp);
}

void CODBspTree::RemoveComponents(const CODComponentSet* pComps)
{
    if (!pComps || !m_pRoot)
        return;
    if (size_t(pComps->GetCount()) < kOneByOne) {
        for (int i = 0; i < pComps->GetCount(); ++i)
            Remove(pComps->GetAt(i));
        return;
    }
    PointerMap<bool> removed;
    for (int i = 0; i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        m_isMarked.Erase(pComp);
        if (m_filed.Erase(pComp))
            removed.Insert(pComp, true);
    }
    UnfileAll(*m_pRoot, removed, true);
}

void CODBspTree::RemoveComponent(CODComponent* pComp)
{
    if (m_pRoot)
        Remove(pComp);
}

void CODBspTree::UpdateComponent(CODComponent* pComp)
{
    if (m_filed.Contains(pComp) && m_isMarked.Insert(pComp, true).second)
        m_marked.push_back(pComp);
}

void CODBspTree::Refresh()
{
    std::vector<CODComponent*> moved;
    for (CODComponent* pComp : m_marked) {
        if (!m_isMarked.Erase(pComp))
            continue; // removed since, or listed twice
        const CRect* pFiled = m_filed.Find(pComp);
        if (pFiled && !pFiled->EqualRect(Normalized(pComp->GetBounds())))
            moved.push_back(pComp);
    }
    m_marked.clear();
    // Every mark was taken off above; the emptied table keeps its room for the next change of as many.
    // A few are refiled one by one; many (a whole chart moved) leave the tree in one walk.
    if (moved.size() < kOneByOne) {
        for (CODComponent* pComp : moved)
            Insert(pComp);
        return;
    }
    // The nodes stay, with the room of their lists, until the moved ones are filed again: most go back
    // to nodes that held others before. Those left empty go after.
    if (moved.size() == m_filed.Size()) {
        EmptyAll(*m_pRoot);
    } else {
        // The marks' table, emptied above, lists the leaving ones in the room it has already.
        for (CODComponent* pComp : moved)
            m_isMarked.Insert(pComp, true);
        UnfileAll(*m_pRoot, m_isMarked, false);
        for (CODComponent* pComp : moved)
            m_isMarked.Erase(pComp);
    }
    for (CODComponent* pComp : moved)
        FileUnderBounds(pComp);
    PruneAll(*m_pRoot);
}

BOOL CODBspTree::GetFiledBounds(const CODComponent* pComp, CRect& rc) const
{
    const CRect* pFiled = m_filed.Find(pComp);
    if (!pFiled)
        return FALSE;
    rc = *pFiled;
    return TRUE;
}

void CODBspTree::Insert(CODComponent* pComp)
{
    if (!pComp)
        return;
    Remove(pComp);
    FileUnderBounds(pComp);
}

void CODBspTree::FileUnderBounds(CODComponent* pComp)
{
    const CRect rc = Normalized(pComp->GetBounds());
    m_filed.Set(pComp, rc);
    File(*m_pRoot, CODBspRect { rc, pComp });
}

void CODBspTree::Remove(CODComponent* pComp)
{
    m_isMarked.Erase(pComp); // its entry in m_marked is skipped
    const CRect* pFiled = m_filed.Find(pComp);
    if (!pFiled)
        return;
    CODBspRect entry { *pFiled, pComp };
    m_filed.Erase(pComp);
    Unfile(*m_pRoot, entry);
}

CODBspNode& CODBspTree::FirstChild(CODBspNode& node)
{
    if (!node.m_pFirst)
        node.m_pFirst = std::make_unique<CODBspNode>(node.GetFirstHalf());
    return *node.m_pFirst;
}

CODBspNode& CODBspTree::SecondChild(CODBspNode& node)
{
    if (!node.m_pSecond)
        node.m_pSecond = std::make_unique<CODBspNode>(node.GetSecondHalf());
    return *node.m_pSecond;
}

// Down the one path the entry takes, branching only where a piece crosses a middle line: each node
// receives at most one piece of a component.
void CODBspTree::File(CODBspNode& node, CODBspRect entry)
{
    for (CODBspNode* pNode = &node;;) {
        if (pNode->GetWidth() < m_nMinSize && pNode->GetHeight() < m_nMinSize) {
            pNode->m_entries.push_back(entry);
            return;
        }
        switch (Classify(*pNode, entry.rect)) {
        case OnLine:
        case Spanning:
            pNode->m_entries.push_back(entry);
            return;
        case First:
            pNode = &FirstChild(*pNode);
            break;
        case Second:
            pNode = &SecondChild(*pNode);
            break;
        case Crossing: {
            CODBspRect first, second;
            Cut(*pNode, entry, first, second);
            File(FirstChild(*pNode), first);
            entry = second;
            pNode = &SecondChild(*pNode);
            break;
        }
        }
    }
}

void CODBspTree::Unfile(CODBspNode& node, const CODBspRect& entry)
{
    bool hasChild = node.m_pFirst || node.m_pSecond;
    Side side = hasChild ? Classify(node, entry.rect) : OnLine;
    if (side == First && node.m_pFirst) {
        Unfile(*node.m_pFirst, entry);
        PruneIfEmpty(node.m_pFirst);
    } else if (side == Second && node.m_pSecond) {
        Unfile(*node.m_pSecond, entry);
        PruneIfEmpty(node.m_pSecond);
    } else if (side == Crossing && node.m_pFirst && node.m_pSecond) {
        CODBspRect first, second;
        Cut(node, entry, first, second);
        Unfile(*node.m_pFirst, first);
        PruneIfEmpty(node.m_pFirst);
        Unfile(*node.m_pSecond, second);
        PruneIfEmpty(node.m_pSecond);
    } else {
        node.Take(entry.pComp);
    }
}

void CODBspTree::UnfileAll(CODBspNode& node, const PointerMap<bool>& comps, bool bPrune)
{
    // The entries taken out before go too.
    std::erase_if(node.m_entries, [&](const CODBspRect& e) { return !e.pComp || comps.Contains(e.pComp); });
    node.m_nTaken = 0;
    node.m_nFirstKept = 0;
    for (std::unique_ptr<CODBspNode>* pChild : { &node.m_pFirst, &node.m_pSecond }) {
        if (!*pChild)
            continue;
        UnfileAll(**pChild, comps, bPrune);
        if (bPrune)
            PruneIfEmpty(*pChild);
    }
}

void CODBspTree::EmptyAll(CODBspNode& node)
{
    node.m_entries.clear();
    node.m_nTaken = 0;
    node.m_nFirstKept = 0;
    for (CODBspNode* pChild : { node.m_pFirst.get(), node.m_pSecond.get() }) {
        if (pChild)
            EmptyAll(*pChild);
    }
}

void CODBspTree::PruneAll(CODBspNode& node)
{
    for (std::unique_ptr<CODBspNode>* pChild : { &node.m_pFirst, &node.m_pSecond }) {
        if (!*pChild)
            continue;
        PruneAll(**pChild);
        PruneIfEmpty(*pChild);
    }
}

void CODBspTree::PruneIfEmpty(std::unique_ptr<CODBspNode>& pChild)
{
    if (!pChild->HasEntries() && !pChild->m_pFirst && !pChild->m_pSecond)
        pChild.reset();
}

template <class Test>
void CODBspTree::Query(CODComponentSet* pOut, CRect rcQuery, Test test)
{
    if (!pOut || !m_pRoot)
        return;
    Refresh();
    pOut->RemoveAll();
    PointerMap<bool> found;
    // Iterative walk: a node's first half holds what ends on or before its middle line, the second
    // what starts on or after it, so a query touching the line visits both.
    std::vector<const CODBspNode*> pending { m_pRoot.get() };
    while (!pending.empty()) {
        const CODBspNode* node = pending.back();
        pending.pop_back();
        if (node->m_pFirst || node->m_pSecond) {
            int m = node->GetMiddle();
            int lo = node->SplitsAlongX() ? rcQuery.left : rcQuery.top;
            int hi = node->SplitsAlongX() ? rcQuery.right : rcQuery.bottom;
            if (node->m_pFirst && lo <= m)
                pending.push_back(node->m_pFirst.get());
            if (node->m_pSecond && hi >= m)
                pending.push_back(node->m_pSecond.get());
        }
        for (const CODBspRect& entry : node->m_entries) {
            if (entry.pComp && !found.Contains(entry.pComp) && test(entry)) {
                found.Insert(entry.pComp, true);
                pOut->Add(entry.pComp);
            }
        }
    }
}

void CODBspTree::GetComponentsAtPoint(CODComponentSet* pOut, int x, int y, int nTolerance)
{
    if (nTolerance > 0) {
        // 64-bit corners clamped to the int range: a point near the edge of the range stays a square.
        auto clamp = [](LONGLONG v) { return int(std::clamp<LONGLONG>(v, INT_MIN, INT_MAX)); };
        CRect square(clamp(LONGLONG(x) - nTolerance), clamp(LONGLONG(y) - nTolerance), clamp(LONGLONG(x) + nTolerance),
            clamp(LONGLONG(y) + nTolerance));
        Query(pOut, square, [&](const CODBspRect& e) { return RectsOverlap(e.pComp->GetBounds(), square); });
    } else {
        Query(pOut, CRect(x, y, x, y), [&](const CODBspRect& e) {
            return PtInBox(x, y, e.rect.left, e.rect.top, e.rect.right, e.rect.bottom);
        });
    }
}

void CODBspTree::GetComponentsInRect(CODComponentSet* pOut, int left, int top, int right, int bottom)
{
    CRect rc = Normalized(CRect(left, top, right, bottom));
    Query(pOut, rc, [&](const CODBspRect& e) { return RectInRect(e.pComp->GetBounds(), rc); });
}

void CODBspTree::GetIntersectingComponents(CODComponentSet* pOut, int left, int top, int right, int bottom)
{
    CRect rc = Normalized(CRect(left, top, right, bottom));
    Query(pOut, rc, [&](const CODBspRect& e) { return RectsOverlap(e.pComp->GetBounds(), rc); });
}
