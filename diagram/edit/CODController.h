#pragma once
// The diagram's editing controller: it turns the mouse and keyboard input of its viewport's window into
// edits of the viewport's model. It keeps the selection (whose last member is the primary one), runs a
// mouse state machine, draws the rubber band and the outlines of the components being moved or
// resized, and makes every change as an undoable command through its factories.
//
// The selection, the component last hit and the gesture's components are each referenced while the
// controller keeps them, so a component that leaves the model meanwhile stays valid.
#include "diagram/base/CODComponentSet.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "diagram/view/mvc/MvcController.h"
#include "platform/base/CArray.h"

class CCmdUI;
class CODCommand;
class CODComponent;
class CODEndpoint;
class CODLinkCommand;
class CODModel;
class CODPortComponent;
class CODViewport;

class CODController : public MvcController {
    DECLARE_DYNAMIC(CODController)
    DECLARE_MESSAGE_MAP()

public:
    // Mouse states.
    enum {
        kSelectReady = 0, kPressedOnNothing = 1, kRubberBand = 2, kMovePending = 6, kMoving = 7,
        kResizePending = 8, kResizing = 9
    };

    explicit CODController(CODViewport* pViewport = nullptr);
    ~CODController() override;

    // Plugs into the window; a controller made without a viewport serves the visual it is given.
    using MvcController::Create;
    BOOL Create(CWnd* pWnd, CMvcVisualComponent* pVisual) override;
    CODViewport* GetViewport() const { return m_pViewport; }
    CODModel* GetODModel() const;
    int GetState() const { return m_nState; }
    // Ends a gesture under way (outlines erased, capture released) before the state changes: a tool
    // chosen in the middle of a drag leaves nothing behind.
    virtual void SetState(int nState);

    // ---- Selection (no duplicates; the last member is the last selected)
    const CODComponentSet& GetSelection() const { return m_selection; }
    CODComponent* GetLastSelected() const;
    BOOL IsSelected(CODComponent* pComp) const { return m_selection.IndexOf(pComp) >= 0; }
    // Appends a component not selected yet; FALSE when it was.
    BOOL AddToSelection(CODComponent* pComp);
    // Removes every member of the collection from the selection; answers how many went.
    int RemoveFromSelection(const CODComponentSet* pComps);
    // Empties the selection without repainting or telling anyone.
    void ClearSelection();
    // Repaints the changed components (the selection's handles come and go with them).
    virtual void OnSelectionChanged(const CODComponentSet* pChanged);

    // A line or an open curve: its handles are its vertices. (Links join them with the symbols.)
    virtual BOOL IsOpenLine(CODComponent* pComp) const;
    // An open line or a point component: its vertices are edited while Edit Vertices is on.
    virtual BOOL IsVertexComponent(CODComponent* pComp) const;
    BOOL GetEditVertices() const { return m_bEditVertices; }

    // ---- Permissions: the component's (or the model's own) Edit property, defaults without one.
    static BOOL MayMove(CODComponent* pComp);
    static BOOL MayScale(CODComponent* pComp);
    static BOOL MaySelect(CODComponent* pComp);

    // ---- Command factories (CODController.Factories.cpp). Each runs its command through the model's
    // history and answers it (the history owns it), or null when the command failed (it is deleted).
    virtual CODCommand* DoInsertComponents(const CODComponentSet* pComps, BOOL bAddAll);
    virtual CODCommand* DoInsertComponent(CODComponent* pComp, BOOL bAddAll);
    virtual CODCommand* DoDelete(const CODComponentSet* pComps);
    // Takes the images of the collection out of every command of both histories (dropping the commands
    // left without components), removes them from the model for good and out of the collection.
    virtual void PurgeFromHistory(CODComponentSet* pComps);
    virtual CODCommand* DoGroup(const CODComponentSet* pComps);
    virtual CODCommand* DoUngroup(const CODComponentSet* pComps);
    virtual CODCommand* DoLink(CODComponent* pLink, CODPortComponent* pSource, CODPortComponent* pTarget);
    virtual CODCommand* DoLinkWithPoints(CODComponent* pLink, const CArray<CPoint, CPoint>& points,
        CODPortComponent* pSource, CODPortComponent* pTarget);
    virtual CODCommand* DoCreateLink(const CArray<CPoint, CPoint>& points, CODPortComponent* pSource,
        CODPortComponent* pTarget, CODEndpoint* pTail, CODEndpoint* pHead);
    virtual CODCommand* DoOrder(const CODComponentSet* pComps, int nKind);
    virtual CODCommand* DoMove(const CODComponentSet* pComps, int dx, int dy);
    virtual CODCommand* DoRotate(const CODComponentSet* pComps, int nAngle);
    virtual CODCommand* DoScale(const CODComponentSet* pComps, float sx, float sy, int nAnchor);
    virtual CODCommand* DoInsertVertex(CODComponent* pComp, int nIndex, int x, int y);
    virtual CODCommand* DoDeleteVertex(CODComponent* pComp, int nIndex);
    virtual CODCommand* DoMoveVertex(CODComponent* pComp, int nIndex, int dx, int dy);
    virtual CODCommand* DoMovePort(CODPortComponent* pPort, int dx, int dy, CODPortComponent* pTarget);
    virtual CODCommand* DoText(const CODComponentSet* pComps, LPCTSTR lpszText);
    virtual CODCommand* DoAlign(const CODComponentSet* pComps, int nKind);
    virtual CODCommand* DoSpaceAcross(const CODComponentSet* pComps);
    virtual CODCommand* DoSpaceDown(const CODComponentSet* pComps);
    virtual CODCommand* DoSameWidth(const CODComponentSet* pComps, int nWidth);
    virtual CODCommand* DoSameHeight(const CODComponentSet* pComps, int nHeight);
    virtual CODCommand* DoSameSize(const CODComponentSet* pComps, const CSize& size);
    // A symbol container (its centre port off) when a member is a symbol, else a plain component.
    virtual CODComponent* CreateGroupComponent(const CODComponentSet* pComps);
    // The selection after a command ran (or ran again), and after one was taken back.
    virtual void OnCommandDone(CODCommand* pCommand);
    virtual void OnCommandUndone(CODCommand* pCommand);

protected:
    // ---- Message handlers (CODController.Mouse.cpp)
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    // Shift and Ctrl re-run the last mouse move with the keys as they now stand, so that constraints
    // follow at once; Page Up and Page Down scroll a page; Tab is swallowed.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Commands 44593 and 44594: in design mode the next (previous) component in the tab order after the
    // tab anchor becomes the anchor and the only selected component.
    void SelectNextTabStop();
    void SelectPreviousTabStop();
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

    // ---- Pressing and clicking
    virtual BOOL OnSelectButtonDown(UINT nFlags, CPoint point, int nButton);
    // A sizing handle of a selected component that may scale: resize pending.
    virtual BOOL HitHandle(UINT nFlags, const CPoint& ptLogical, int nButton);
    virtual BOOL ClickSelect(UINT nFlags, const CPoint& ptLogical, int nButton);
    virtual void EndClick();

    // ---- Rubber band (CODController.Gestures.cpp)
    virtual void BeginRubberBand(UINT nFlags, CPoint point);
    virtual void TrackRubberBand(UINT nFlags, CPoint point);
    virtual void EndRubberBand(UINT nFlags, CPoint point);
    // Both offsets from the button-down point take the larger magnitude, each its own sign.
    virtual void ConstrainSquare(CPoint& point);
    // Not-xor: drawing the same rectangle twice erases it.
    void DrawRubberRect(const CPoint& point);

    // ---- Move and resize through the trackers
    virtual void BeginMove(UINT nFlags, CPoint point);
    virtual void TrackMove(UINT nFlags, CPoint point);
    virtual void EndMove(UINT nFlags, CPoint point);
    virtual void BeginResize(UINT nFlags, CPoint point);
    virtual void TrackResize(UINT nFlags, CPoint point);
    virtual void EndResize(UINT nFlags, CPoint point);
    // Copies of the components, tracked; the real ones change only when the command runs.
    virtual void CreateTrackers(const CODComponentSet& comps);
    virtual void ClearTrackers();

    virtual void CaptureMouse();
    virtual void ReleaseMouse();

    CPoint ToLogical(CPoint point) const;
    void RerunMouseMove();
    void SelectTabStop(BOOL bNext);
    // The selection's members that may move (or scale), in selection order.
    void GetMovableComponents(CODComponentSet& comps) const;
    void GetScalableComponents(CODComponentSet& comps) const;
    // Runs a new command and adapts the selection; deletes it when it fails.
    CODCommand* Run(CODCommand* pCommand, BOOL bAdaptSelection = TRUE);
    // Replaces the selection by the set; the changed list gets the former and the new members.
    void ReplaceSelection(const CODComponentSet& comps, CODComponentSet& changed);
    void ReleaseMembers(CODComponentSet& comps);

    CODViewport* m_pViewport; // not owned
    int m_nState = kSelectReady;
    BOOL m_bEditVertices = FALSE;
    CPoint m_ptButtonDown;  // device
    CPoint m_ptCurrent;     // logical: the press, then the gesture's start
    CPoint m_ptLastMouse;   // device
    CPoint m_ptLastRubber;  // device
    SmartPtr<CODComponent> m_pHitComp;
    BOOL m_bClickOnSelected = FALSE;
    BOOL m_bKeepProportions = FALSE;
    int m_nDx = 0;
    int m_nDy = 0;
    int m_nPressedIndex = 0;
    int m_nHoverHandle = 0;
    int m_nAnchor = 8;
    float m_fTrackedWidth = 0;
    float m_fTrackedHeight = 0;
    float m_fSx = 1.0f;
    float m_fSy = 1.0f;
    CODComponentSetTracker m_tracker;
    CODComponentSet m_mainCopies; // each referenced
    CODComponentSet m_members;    // each referenced
    SmartPtr<CODComponent> m_pTabAnchor;

private:
    CODComponentSet m_selection; // each referenced
};
