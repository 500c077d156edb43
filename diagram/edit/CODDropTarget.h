#pragma once
// The drop target of a diagram view. It takes the controller's private data (components), plain text
// (a new text component) and enhanced metafiles (a new metafile component). While a drag is over the
// view it shows the outline of what it carries where it would land, kept inside the model, snapped to
// the grid and scrolled with the controller's timer; the drop inserts the components, or moves the
// dragged ones themselves when the drag started in this model, as one undoable command.
//
// What it carries lives for one drag: enter fills it, leave and drop empty it (Clear).
#include "diagram/base/CODComponentSet.h"
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "platform/base/CRect.h"
#include "platform/ui/ole/COleDropTarget.h"

class CArchive;
class CODController;
class CODModel;
class CODViewport;

class CODDropTarget : public COleDropTarget {
public:
    CODDropTarget() = default;
    ~CODDropTarget() override;

    // Each answers null (or FALSE, 0) without a viewport.
    CODViewport* GetViewport() const { return m_pViewport; }
    CODModel* GetModel() const;
    CODController* GetController() const;
    UINT GetClipboardFormat() const;
    BOOL AcceptsText() const;
    BOOL AcceptsMetafile() const;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    // The view scrolls through the controller's auto-scroll timer instead: always DROPEFFECT_NONE.
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

    // Whether the drag started in this target's model.
    virtual BOOL IsMoveWithinModel();
    // The model's own components that carry the ids of the carried copies.
    virtual void GetModelComponents(CODComponentSet& comps);
    // A step of the controller's auto-scroll timer while a drag is over the view: the view scrolls
    // toward the edge the pointer is near, and the outline stays under the pointer.
    virtual void OnAutoScroll();
    // Remembers the viewport and accepts drops on its controller's window; FALSE when it has none.
    virtual BOOL RegisterViewport(CODViewport* pViewport);
    // A list of components, each followed by the transform of its ancestors when it was written.
    // Loading appends each component read (referenced, its transform made whole, its region
    // recomputed) and refuses a count that is negative or larger than the bytes left could hold, an
    // entry that is not a component of its own, and a whole model, with CArchiveException.
    static void SerializeComponents(CArchive& ar, CODComponentSet& comps);
    // Empties the tracker and lets go of everything carried.
    void Clear();

    // While a drag is over the view (between entering and leaving or dropping).
    BOOL IsDragOver() const { return m_bDragOver; }
    const CODComponentSet& GetCarriedComponents() const { return m_carried; }
    CSize GetOffset() const { return CSize(m_nDx, m_nDy); }

private:
    BOOL Accepts(COleDataObject* pDataObject) const;
    // Enter's end for components it could take: the outline starts hidden at no offset.
    DROPEFFECT BeginTracking(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    // The outline's offset for the last pointer and keys; FALSE when the box cannot fit the model.
    BOOL TrackOffset(int& dx, int& dy);
    void EraseOutline();
    void Refuse();

    CODViewport* m_pViewport = nullptr; // not owned
    CODComponentSet m_carried; // one reference each
    CODComponentSet m_extra; // one reference each
    CODComponentSetTracker m_tracker;
    CPoint m_ptStart; // logical
    CPoint m_ptLast; // device
    CRect m_rcBounds; // the carried box when the drag entered
    DWORD m_dwLastKeyState = 0;
    int m_nDx = 0;
    int m_nDy = 0;
    BOOL m_bOutlineShown = TRUE;
    BOOL m_bDragOver = FALSE;
};
