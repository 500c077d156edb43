#pragma once
// The outlines of a gesture: one tracker per component being moved, turned, scaled or reshaped, and
// one per dependent component (the links and others that follow them). Each operation redoes the
// gesture from the start and draws the outlines of what it changed on a device context the viewport
// prepared and clipped, in not-xor, so that drawing them again erases them. The list of outlines drawn
// is that of the last operation alone, so the same outline is never drawn twice in one pass (which
// would erase it) and the viewport can draw it again after it repainted.
#include "diagram/edit/tracking/CODComponentTracker.h"
#include "diagram/base/CODComponentSet.h"
#include "diagram/geometry/CODRgn.h"
#include "platform/base/CRect.h"
#include <memory>
#include <vector>

class CDC;
class CODComponent;
class CODConnectionMap;

class CODComponentSetTracker : public CObject {
    DECLARE_SERIAL(CODComponentSetTracker)

public:
    CODComponentSetTracker() = default;
    CODComponentSetTracker(const CODComponentSetTracker&) = delete;
    CODComponentSetTracker& operator=(const CODComponentSetTracker&) = delete;

    // The components the gesture changes, and those that follow them.
    void SetComponents(const CODComponentSet* pComps);
    void SetDependentComponents(const CODComponentSet* pComps);
    void Clear();
    // Record: the 32-bit count of trackers and their records, the same for the dependents, the
    // reference handle and the bounds as set up (32-bit each). The region and the single-port flag are
    // set up again from the trackers loaded; nothing is drawn yet.
    void Serialize(CArchive& ar) override;

    virtual void Move(CDC* pDC, int dx, int dy);
    // Angle in tenths of a degree; each component turns about its own centre; the aspect ratio of the
    // viewport's mapping.
    virtual void Rotate(CDC* pDC, int nAngle, const CSize& aspect);
    // A component that may not stretch keeps its proportions.
    virtual void Scale(CDC* pDC, float sx, float sy, int nHandle);
    // Only with exactly one tracked component; 3 when nothing was done.
    virtual int MoveVertex(CDC* pDC, int nIndex, int dx, int dy);
    virtual void Draw(CDC* pDC);
    // The union of the bounds of the outlines drawn last and of those set as left out; empty when there
    // are none.
    virtual CRect GetBounds();
    // Where the components that the gesture changes but no tracker follows are (see CODTrackingScope).
    void SetUntrackedBounds(const CRect& rc) { m_rcUntracked = rc; }
    // The handle of the set's bounds that snaps to the grid: the centre for a single port, else the
    // top-left corner.
    CPoint GetReferencePoint() const;

    // Whether a component may stretch in a scale of the set; one that may not keeps its proportions.
    static bool CanStretch(CODComponent* pComp);
    // The factors a component scales by in a scale of the set: one that may not stretch keeps its
    // proportions, with the side middles' own factor and the corners' larger one.
    static void GetComponentFactors(bool bCanStretch, float sx, float sy, int nHandle, float& fx, float& fy);
    // Where a component's bounds go when its tracker scales it (about the handle's point of its bounds).
    static CRect GetScaledBounds(bool bCanStretch, const CRect& rcBounds, float sx, float sy, int nHandle);
    // Bounds that hold a component at every turn about its centre, on a mapping of that aspect ratio.
    static CRect GetTurnedBounds(const CRect& rcBounds, const CSize& aspect);

    int GetTrackerCount() const { return int(m_trackers.size()); }
    CODComponentTracker* GetTracker(int nIndex) const { return m_trackers[size_t(nIndex)].get(); }
    int GetDrawnCount() const { return int(m_drawn.size()); }

private:
    typedef std::vector<std::unique_ptr<CODComponentTracker>> CTrackers;
    static void Fill(CTrackers& trackers, const CODComponentSet* pComps);
    static void Store(CArchive& ar, const CTrackers& trackers);
    static void Load(CArchive& ar, CTrackers& trackers);
    // The region, bounds and single-port flag of the tracked components.
    void SetUp();
    // Delivers the moved symbols' connection events and adds the outlines of the links between them.
    void FollowConnections(CDC* pDC, CODConnectionMap& map);

    CTrackers m_trackers;
    CTrackers m_dependents;
    std::vector<CODComponentTracker*> m_drawn;
    CODRgn m_rgn;
    CRect m_rcBounds;
    CRect m_rcUntracked;
    int m_nReferenceHandle = 0;
    BOOL m_bSinglePort = FALSE;
};
