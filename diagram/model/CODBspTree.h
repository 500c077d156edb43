#pragma once
// The spatial index of a diagram's top-level components: a binary space partition over the canvas.
// Each node halves its area across its longer side; a component is filed under its bounding rectangle,
// cut into pieces where it crosses a middle line, except where it reaches over half the node's length or
// more: there it stays whole at the node, so that no canvas, however long or thin, can make the index
// file one component as more than four pieces. Queries visit only the nodes along their paths and test
// each candidate's current bounds.
//
// The tree remembers the rectangle each component was filed under, so removal always finds every
// entry even when the component's bounds have changed since (no entry can outlive its component), and
// UpdateComponent marks a component whose bounds may have moved; marked components are refiled before
// the next query (or Refresh), once each however often they changed: an edit of the whole chart
// changes each box's bounds many times over. The owner (the model) removes a component before it is
// deleted; CODComponent keeps the index in step with every change of bounds in the subtree of a
// filed component.
#include "diagram/base/CODComponentSet.h"
#include "platform/base/CRect.h"
#include "platform/base/PointerMap.h"
#include <memory>
#include <vector>

// One filed entry: the component's rectangle, or the piece of it on one side of a middle line.
struct CODBspRect {
    CRect rect;
    CODComponent* pComp; // not owned
};

class CODBspNode {
public:
    explicit CODBspNode(const CRect& rcBounds) : m_rcBounds(rcBounds) { }
    CODBspNode(const CODBspNode&) = delete;
    CODBspNode& operator=(const CODBspNode&) = delete;
    virtual ~CODBspNode() = default;

    const CRect& GetBounds() const { return m_rcBounds; }
    // Splits along x when at least as wide as high; the middle line rounds toward zero.
    // Spans in 64 bits: a canvas read from a file may reach across the whole int range.
    LONGLONG GetWidth() const { return LONGLONG(m_rcBounds.right) - m_rcBounds.left; }
    LONGLONG GetHeight() const { return LONGLONG(m_rcBounds.bottom) - m_rcBounds.top; }
    bool SplitsAlongX() const { return GetWidth() >= GetHeight(); }
    int GetMiddle() const;
    CRect GetFirstHalf() const;
    CRect GetSecondHalf() const;

    // Takes the component's entry out. It is left as an entry of no component until half the list is
    // such: erasing each at once would move the rest of a long list at every removal (a whole chart
    // deleted, its components filed along the border of a canvas smaller than the chart).
    void Take(const CODComponent* pComp);
    bool HasEntries() const { return m_entries.size() > m_nTaken; }

    CRect m_rcBounds;
    std::vector<CODBspRect> m_entries; // pComp null: taken out
    size_t m_nTaken = 0; // the entries taken out and still in the list
    size_t m_nFirstKept = 0; // none is kept before this one
    std::unique_ptr<CODBspNode> m_pFirst; // left or upper half
    std::unique_ptr<CODBspNode> m_pSecond; // right or lower half
};

class CODBspTree {
public:
    CODBspTree() = default;
    CODBspTree(const CODBspTree&) = delete;
    CODBspTree& operator=(const CODBspTree&) = delete;
    virtual ~CODBspTree() = default;

    // Drops everything filed and makes an empty root over the normalised rectangle. A node whose width
    // and height are both below the minimum size (at least 2) is not split.
    void Initialize(const CRect& rcBounds, int nMinSize);
    // Minimum size = percent of the shorter side.
    void InitializePercent(const CRect& rcBounds, float fPercent);
    // 10 percent; the model calls it with its canvas.
    void Reset(int left, int top, int right, int bottom);

    // File components under their current bounds. A component already filed is refiled. Nothing is
    // done before the first Initialize.
    void AddComponents(const CODComponentSet* pComps);
    void AddComponent(CODComponent* pComp);
    // Removes every entry of the components (wherever they were filed); many at once in one walk of the
    // tree, since each removal alone searches the crowded nodes near the root again.
    void RemoveComponents(const CODComponentSet* pComps);
    void RemoveComponent(CODComponent* pComp);
    // Marks a filed component for refiling under its current bounds before the next query.
    void UpdateComponent(CODComponent* pComp);
    // Refiles the marked components whose bounds differ from those they were filed under.
    void Refresh();
    BOOL Contains(const CODComponent* pComp) const { return m_filed.Contains(pComp); }
    // The rectangle the component is filed under: its bounds when it was last filed (a marked one's
    // until the next refresh). FALSE, rc unchanged, when it is not filed.
    BOOL GetFiledBounds(const CODComponent* pComp, CRect& rc) const;
    int GetCount() const { return int(m_filed.Size()); }
    int GetMinSize() const { return m_nMinSize; }
    const CODBspNode* GetRoot() const { return m_pRoot.get(); }

    // Queries refresh the tree, empty the output (when there is a root) and give each component once,
    // in no defined order. Edges count everywhere: a component touching the query is found.
    // Tolerance > 0: bounds overlapping the square around the point; else a filed rectangle holding it.
    void GetComponentsAtPoint(CODComponentSet* pOut, int x, int y, int nTolerance);
    // Bounds wholly inside the rectangle.
    void GetComponentsInRect(CODComponentSet* pOut, int left, int top, int right, int bottom);
    // Bounds overlapping the rectangle.
    void GetIntersectingComponents(CODComponentSet* pOut, int left, int top, int right, int bottom);

private:
    // Fewer components than this are refiled or removed one by one.
    static constexpr size_t kOneByOne = 32;
    void File(CODBspNode& node, CODBspRect entry);
    void Unfile(CODBspNode& node, const CODBspRect& entry);
    // Every entry of those components, wherever it is, in one walk of the tree; the nodes left empty go
    // when told to.
    void UnfileAll(CODBspNode& node, const PointerMap<bool>& comps, bool bPrune);
    // Every entry goes; the nodes stay.
    static void EmptyAll(CODBspNode& node);
    // The halves left with no entries and no halves of their own go, from the leaves up.
    static void PruneAll(CODBspNode& node);
    // Files the component under its current bounds and notes them; it must not be filed yet.
    void FileUnderBounds(CODComponent* pComp);
    // A half left with no entries and no halves of its own goes.
    static void PruneIfEmpty(std::unique_ptr<CODBspNode>& pChild);
    // The half, made when first needed.
    static CODBspNode& FirstChild(CODBspNode& node);
    static CODBspNode& SecondChild(CODBspNode& node);
    void Remove(CODComponent* pComp);
    void Insert(CODComponent* pComp);
    template <class Test>
    void Query(CODComponentSet* pOut, CRect rcQuery, Test test);

    int m_nMinSize = 0;
    std::unique_ptr<CODBspNode> m_pRoot;
    // The normalised rectangle each filed component was filed under.
    PointerMap<CRect> m_filed;
    // The marked components, in the order they were first marked.
    std::vector<CODComponent*> m_marked;
    PointerMap<bool> m_isMarked;
};
