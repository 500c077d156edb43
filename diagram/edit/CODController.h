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
#include "diagram/edit/tracking/CODTrackingScope.h"
#include "diagram/view/mvc/MvcController.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/base/PointerMap.h"
#include <memory>
#include <unordered_set>

class CArchive;
class CCmdUI;
class CFile;
class CMenu;
class COleDataObject;
class CODDropSource;
class CODDropTarget;
class CODCommand;
class CODCompPropSheet;
class CODComponent;
class CODConnection;
class CODEndpoint;
class CODInsertCommand;
class CODLinkCommand;
class CODLinkComponent;
class CODMacroCommand;
class CODModel;
class CODPortComponent;
class CODSavedPositions;
class CODSymbolComponent;
class CODTextComponent;
class CODViewport;

class CODController : public MvcController {
    DECLARE_DYNAMIC(CODController)
    DECLARE_MESSAGE_MAP()

public:
    // Mouse states. A tool's states are ready, pressed and dragging (or collecting points); 41 is not
    // used, and a derived controller may use states above 50 for tools of its own.
    enum {
        kSelectReady = 0, kPressedOnNothing = 1, kRubberBand = 2, kRotateReady = 3, kRotatePending = 4,
        kRotating = 5, kMovePending = 6, kMoving = 7, kResizePending = 8, kResizing = 9,
        kRectReady = 10, kRectPressed = 11, kRectDragging = 12, kLineReady = 13, kLinePressed = 14,
        kLineDragging = 15, kPolylineReady = 16, kPolylinePressed = 17, kPolylineCollecting = 18,
        kPolygonReady = 19, kPolygonPressed = 20, kPolygonCollecting = 21, kPolycurveReady = 22,
        kPolycurvePressed = 23, kPolycurveCollecting = 24, kClosedCurveReady = 25, kClosedCurvePressed = 26,
        kClosedCurveCollecting = 27, kEllipseReady = 28, kEllipsePressed = 29, kEllipseDragging = 30,
        kPlaceText = 31, kPlaceImage = 32, kPlacePort = 33, kPlaceByClick = 34, kPlaceRectReady = 35,
        kPlaceRectPressed = 36, kPlaceRectDragging = 37, kVertexPending = 38, kVertexMoving = 39,
        kLinkFirstPort = 40, kLinkCollecting = 42, kZoomReady = 43, kZoomPressed = 44, kZoomRect = 45,
        kPanReady = 46, kPanPressed = 47, kPanning = 48, kLinkEndPending = 49, kLinkEndDragging = 50,
        kLastState = 50
    };
    // The program's cursors, by resource id.
    enum {
        kCursorInsertVertex = 1011, kCursorPanning = 1012, kCursorPan = 1013, kCursorRotateHover = 1014,
        kCursorZoom = 1015, kCursorZoomRect = 1016, kCursorPlace = 1017, kCursorText = 1018, kCursorPort = 1019,
        kCursorImage = 1020, kCursorRotating = 1021, kCursorDraw = 1022, kCursorMoveHover = 1023,
        kCursorVertex = 1024, kCursorVertexDelete = 1025, kCursorMoving = 1026, kCursorCopying = 1027,
        kCursorOnPort = 1029
    };

    explicit CODController(CODViewport* pViewport = nullptr);
    ~CODController() override;

    // Plugs into the window (a controller made without a viewport serves the visual it is given),
    // registers the private clipboard format and, with OLE initialised, the viewport's drop target.
    using MvcController::Create;
    BOOL Create(CWnd* pWnd, CMvcVisualComponent* pVisual) override;
    // The private clipboard format's id (0 before Create).
    UINT GetClipboardFormat() const { return m_nClipboardFormat; }
    CODDropTarget* GetDropTarget() const { return m_pDropTarget.get(); }
    virtual BOOL IsOleInitialized();
    virtual CODDropTarget* CreateDropTarget();

    // ---- Component archives (CODController.Archive.cpp): the extra components (those the connections
    // of the main ones lead to), then the main ones, each followed by its ancestors' transform. While a
    // gesture is under way the members' dependents for it are written too. Reading gives each
    // component a reference; data that does not fit the layout raises CArchiveException.
    void WriteComponents(CArchive& ar, const CODComponentSet& comps);
    static void ReadComponents(CArchive& ar, CODComponentSet& mainComps, CODComponentSet& extraComps);
    // The private data of the clipboard and of drags: for a drag the start point (logical) comes
    // first. The one reader of it for the paste and the drop: the lists receive what was read, or,
    // when the data is refused, nothing, and the error says why.
    static BOOL ReadPrivateData(CFile* pFile, BOOL bStartPoint, CPoint& ptStart, CODComponentSet& mainComps,
        CODComponentSet& extraComps, CString& strError);
    // Before components that were read enter a model: a label keeps its owner only when the owner came
    // along, the symbols let go of their connections to the extra components, and the extra components
    // are released (the list is emptied).
    static void DetachFromExtras(CODComponentSet& mainComps, CODComponentSet& extraComps);
    // Empties the collection and lets go of the reference it held on each member.
    static void ReleaseMembers(CODComponentSet& comps);

    // ---- Clipboard and drag and drop (CODController.Clipboard.cpp)
    // Whether plain text may be pasted or dropped as a text component; whether copies and drags offer
    // an enhanced metafile too, and one may be pasted or dropped. Both on at first.
    BOOL AcceptsText() const { return m_bAcceptText; }
    void SetAcceptText(BOOL bAccept) { m_bAcceptText = bAccept; }
    BOOL AcceptsMetafile() const { return m_bAcceptMetafile; }
    void SetAcceptMetafile(BOOL bAccept) { m_bAcceptMetafile = bAccept; }
    // What data from the clipboard or a drop gave.
    enum { kTransferNone, kTransferComponents, kTransferText, kTransferMetafile, kTransferRefused };
    // Reads the first kind the data offers that the controller takes: its private format, else text,
    // else an enhanced metafile (each a new component, referenced, in the main list).
    virtual int ReadTransferData(COleDataObject* pData, BOOL bStartPoint, CPoint& ptStart, CODComponentSet& mainComps,
        CODComponentSet& extraComps, CString& strError);
    // Puts the components on the clipboard in the private format (and as a metafile). FALSE when they
    // could not be put there: none given, or a clipboard that cannot be opened (another program holds it).
    virtual BOOL CopyToClipboard(const CODComponentSet* pComps);
    // Appends what the clipboard offers, ready to be inserted (each referenced). FALSE, after telling
    // the user, when its private data is refused.
    virtual BOOL ReadClipboardComponents(CODComponentSet& comps);
    // Drags the movable members of the selection to another window or program; a move to elsewhere
    // deletes them here as one undoable step.
    virtual void StartDragDrop();
    virtual CODDropSource* CreateDropSource();
    // The user is told why dropped data was refused once the drag's events have been handled: a
    // window timer of its own (kTimerTransferRefused) brings the message.
    void PostTransferRefused(const CString& strError);
    static constexpr UINT kTimerTransferRefused = 1002;

    // ---- Auto-scroll while a drag is near the viewport's edge (CODController.Scroll.cpp)
    BOOL StartAutoScrollTimer();
    void StopAutoScrollTimer();
    BOOL IsInAutoScrollZone(const CPoint& ptDevice);
    // Scrolls the view by a step toward each edge the point is near; TRUE when the view moved.
    virtual BOOL GetAutoScrollDelta(const CPoint& ptDevice, CSize& delta);

    CPoint ToLogical(CPoint point) const;
    CPoint ToDevice(CPoint point) const;

    // ---- Cursors: the current one is shown while the pointer is inside the viewport.
    // A cursor of the program's resources (or a system cursor) becomes the current one and is shown;
    // one that cannot be loaded leaves the current cursor.
    void SetResourceCursor(UINT nID);
    void SetStandardCursor(LPCTSTR lpszID);
    HCURSOR GetCurrentCursor() const { return m_hCursor; }

    // ---- Settings
    void SetPortTolerance(int nTolerance) { m_nPortTolerance = nTolerance; }
    // A margin of 0 or less switches auto-scroll off.
    void SetAutoScroll(int nMargin, int nStep, int nInterval, UINT nTimerId);

    // ---- Context menu (resource 22050): the viewport popup with nothing selected, else the
    // component popup. The controller owns the menu until the next call.
    virtual CMenu* GetContextMenu();
    virtual void CustomizeContextMenu(CODComponent* pComp, CMenu* pPopup);
    CODViewport* GetViewport() const { return m_pViewport; }
    CODModel* GetODModel() const;
    int GetState() const { return m_nState; }
    // Ends a gesture under way (outlines erased, capture released) before the state changes: a tool
    // chosen in the middle of a drag leaves nothing behind.
    virtual void SetState(int nState);
    // A painting of the window (a model change, a zoom, a scroll) covered the rubber shape where it
    // painted: drawn once more with the painting's DC, limited to what it painted, the shape shows
    // whole again and the next drawing still erases it.
    void RestoreRubber(CDC* pPaintDC);

    // ---- Selection (no duplicates; the last member is the last selected)
    const CODComponentSet& GetSelection() const { return m_selection; }
    CODComponent* GetLastSelected() const;
    BOOL IsSelected(CODComponent* pComp) const { return m_selected.count(pComp) > 0; }
    // Appends a component not selected yet; FALSE when it was.
    BOOL AddToSelection(CODComponent* pComp);
    // Removes every member of the collection from the selection; answers how many went.
    int RemoveFromSelection(const CODComponentSet* pComps);
    // Empties the selection without repainting or telling anyone.
    void ClearSelection();
    // Repaints the changed components (the selection's handles come and go with them).
    virtual void OnSelectionChanged(const CODComponentSet* pChanged);

    // A line, a link or an open curve: its handles are its vertices.
    virtual BOOL IsOpenLine(CODComponent* pComp) const;
    // An open line or a point component: its vertices are edited while Edit Vertices is on.
    virtual BOOL IsVertexComponent(CODComponent* pComp) const;
    BOOL GetEditVertices() const { return m_bEditVertices; }
    // Open lines always offer their vertices; other vertex components only while Edit Vertices is on.
    virtual BOOL CanEditVertices(CODComponent* pComp) const;

    // ---- In-place text editing (CODController.TextEdit.cpp). One text at a time is edited in an edit
    // control over it; the controller holds a reference to it meanwhile.
    // The text under the logical point starts its editing: a text itself, or a symbol's first label (a
    // symbol without one gets a label "Text", inserted as a command). Nothing in a read-only component
    // or model. Whether editing started.
    virtual BOOL BeginTextEdit(UINT nFlags, const CPoint& ptLogical);
    // Ends the editing under way and records the new text as a command. When the text did not change
    // there is no step to undo, and the text and what it belongs to go back where the editing found
    // them (the text grows to fit what is typed, and a turned text is turned upright meanwhile).
    virtual void EndTextEdit();
    // After a zoom: the edit control takes the new magnification.
    virtual void UpdateTextEdit();
    CODTextComponent* GetEditedText() const { return m_pEditedText; }

    // ---- The link tool (CODController.Links.cpp): the link handed over is drawn from a port through
    // the points pressed to a port or to a double click, or dragged from its first press to the port it
    // is let go over; the controller holds it until then.
    virtual void BeginLink(CODLinkComponent* pLink);
    virtual void PressLink(UINT nFlags, CPoint point);
    virtual void AddLinkPoint(UINT nFlags, CPoint point);
    virtual void TrackLink(UINT nFlags, CPoint point);
    // Links the points collected (two at least, else the link is given up) and ends the tool.
    virtual void FinishLink();
    virtual void CancelLink();

    // ---- Permissions: the component's (or the model's own) Edit property, defaults without one.
    static BOOL MayMove(CODComponent* pComp);
    static BOOL MayRotate(CODComponent* pComp);
    static BOOL MayScale(CODComponent* pComp);
    static BOOL MayEditVertices(CODComponent* pComp);
    static BOOL IsReadOnly(CODComponent* pComp);
    static BOOL MaySelect(CODComponent* pComp);
    static BOOL MayEditProps(CODComponent* pComp);

    // ---- The menu commands' enabling rules (CODController.Menu.cpp). n is the number of selected
    // components; writable: the model's EditReadOnly is off.
    enum MenuRule {
        kRuleNone, // always enabled
        kRuleDesign,
        kRuleDesignWritable,
        kRuleOneWritable, // design mode, writable, n >= 1
        kRuleTwoWritable, // design mode, writable, n >= 2
        // Writable, n > 0 (n >= 2 to arrange), a selected component that may move (rotate), and outside
        // design mode the model itself may move (rotate): enabled exactly when the command has
        // something to act on.
        kRuleMove,
        kRuleNudge, // the move rule, or a text typed in place (the arrows then move its caret)
        kRuleArrange,
        kRuleRotate,
        // Design mode and n > 0; outside it the model and a selected component allow property editing.
        kRuleProperties,
        kRuleUngroup, // design mode, writable, a selected "Group" that has children
        kRuleEditVertices, // design mode, one selected, a vertex component
        kRuleZoomToFit, // design mode, the model has a top-level component
        kRuleZoomNormal, // design mode, the magnification not 100 percent on both axes
    };
    virtual BOOL IsRuleMet(int nRule);
    // The viewport's switches that the view commands toggle.
    enum { kSwitchGrid, kSwitchSnap, kSwitchAngleSnap, kSwitchPageBounds };

    // ---- Command factories (CODController.Factories.cpp). Each runs its command through the model's
    // history and answers it (the history owns it), or null when the command failed (it is deleted).
    // A move, turn, scale or vertex move by nothing makes no command: no step to undo.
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
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnTimer(UINT_PTR nIDEvent);
    // Shift and Ctrl re-run the last mouse move with the keys as they now stand, so that constraints
    // follow at once; Page Up and Page Down scroll a page; Esc gives up the link being drawn; Tab is
    // swallowed.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A link being drawn holds the mouse; when the window loses the mouse or the keyboard to another
    // window (a dialog, another program) the link is given up, so that no rubber line is left behind.
    void OnCaptureChanged(CWnd* pWnd);
    void OnKillFocus(CWnd* pNewWnd);
    // A press beyond the drawing area while a link is drawn was aimed at something else (a ruler, a
    // scroll bar, a tool bar button, a menu, another window): the link is given up as Esc gives it up,
    // and the mouse is let go, so that the press goes on to what it was aimed at. Whether it was given up.
    BOOL GiveUpLinkOnPressOutside(CPoint point);
    // Commands 44593 and 44594: in design mode the next (previous) component in the tab order after the
    // tab anchor becomes the anchor and the only selected component; outside it the focus goes from the
    // window component that has it to the next (previous) one.
    virtual void SelectNextTabStop();
    virtual void SelectPreviousTabStop();
    // The top-level component whose window has the keyboard focus (or holds the window that has it),
    // where tab navigation outside design mode starts; none here, so it starts before the first tab
    // stop. A diagram with window components finds theirs.
    virtual CODComponent* FindFocusComponent();
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // The edit control's change and end notifications.
    void OnTextEditChange();
    void OnTextEditEnd(NMHDR* pNotify, LRESULT* pResult);
    // Esc in the edit control: the editing ends with the text as it was.
    void OnTextEditCancel(NMHDR* pNotify, LRESULT* pResult);
    // Opens the text's edit control and makes it the edited text, keeping where the text and the
    // component it belongs to stand (for EndTextEdit). FALSE when the control cannot be made.
    BOOL OpenTextEdit(CODTextComponent* pText);
    // A label for a symbol that has none, put on the chart outside the history to be typed in: the
    // typing's end makes it, with its text, one step (MakeNewLabel); Esc takes it away again.
    BOOL BeginNewLabel(CODSymbolComponent* pSymbol);
    void MakeNewLabel(const CString& strText);
    // The chart as it was before the label, modified or not.
    void TakeAwayNewLabel(CODInsertCommand& put);
    // Cut, Copy, Paste and Delete (CODController.Clipboard.cpp) go to the edit control while a text
    // is edited in place, else to the selection.
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditDelete();
    void OnUpdateEditCutCopy(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditDelete(CCmdUI* pCmdUI);
    void ShowTransferRefused();
    // Moves the pasted components (and what depends on them) to the paste point; FALSE, after telling
    // the user, when they cannot fit the model.
    BOOL PlacePasted(const CODComponentSet& comps);
    // A delete with Shift held drops the images from the history for good; a drag's move to elsewhere
    // never does, so that its delete stays undoable.
    CODCommand* DeleteComponents(const CODComponentSet* pComps, BOOL bPurge);
    // The move under way leaves the view: it goes on as a drag to another window.
    void HandOverToDrag();
    // The end of a move: the members move (and their free ports link up), or, with Ctrl held, copies
    // of them are inserted where the outline shows them.
    void MoveMembers();
    void InsertMovedCopies();
    // Sends the message to the edited text's edit control; FALSE when there is none.
    BOOL SendToTextEdit(UINT message);

    // ---- Property sheets (CODController.Properties.cpp). Command 44546: the component property sheet
    // over the selection, enabled in design mode with a selection, otherwise when the model and a
    // selected component let properties be edited. Command 44511: the default property sheet.
    void OnProperties();
    void OnUpdateProperties(CCmdUI* pCmdUI);
    void OnDefaultProperties();
    // Called with the component property sheet before it is shown; nothing here.
    virtual void PrepareComponentSheet(CODCompPropSheet* pSheet);

    // ---- Menu commands (CODController.Menu.cpp): one table gives each command's handler and its
    // parameter, its enabling rule and its tick mark; a command whose rule fails is not run.
    struct MenuCommand;
    static const MenuCommand* FindMenuCommand(UINT nID);
    void OnMenuCommand(UINT nID);
    void OnUpdateMenuCommand(CCmdUI* pCmdUI);
    // Arrangement (CODController.Arrange.cpp). Rotation works on the selected components that may
    // rotate, the others on those that may move; nothing runs when there are none.
    void OnRotate(int nDirection); // -1 left (counter-clockwise on the screen), 1 right
    void OnFlip(int nVertical);
    void OnNudge(int nDirection); // kNudgeUp ...: one logical unit, five with Shift
    void OnAlign(int nKind); // as on the screen: 0 top, 1 middle, 2 bottom, 3 left, 4 centre, 5 right
    void OnSpace(int nVertical);
    void OnSameSize(int nWhat); // 0 width, 1 height, 2 both, of the last selected
    void OnOrder(int nKind);
    void OnGroup(int);
    void OnUngroup(int);
    enum { kNudgeUp, kNudgeDown, kNudgeLeft, kNudgeRight };
    // Runs the command on the components as the gesture members, released afterwards; nothing runs
    // without components.
    template <class RUN> void WithMembers(const CODComponentSet& comps, RUN run);
    // Zoom and view switches (CODController.View.cpp).
    void OnZoomPercent(int nPercent);
    void OnZoomCustom(int);
    void OnZoomToFit(int);
    void OnZoomToSelection(int);
    // After a zoom: the edit control follows, the viewport repaints.
    void ZoomChanged();
    void OnToggleSwitch(int nSwitch);
    void OnEditVertices(int);
    void OnGridProperties(int);
    BOOL IsZoomedTo(int nPercent);
    BOOL IsSwitchOn(int nSwitch);
    BOOL IsEditingVertices(int);
    // Dialogs of the diagram (CODController.Dialogs.cpp).
    void OnComponents(int);
    void OnMeasurements(int);
    void OnPageSetup(int);
    void OnExport(int);
    // A file-save dialog titled and filtered by the strings: FALSE on Cancel; otherwise the path and the
    // filter chosen (from 1).
    virtual BOOL PromptSaveFileName(CString& strPath, int& nFilterIndex, UINT nTitleId, UINT nFilterId);
    // The viewport's drawing written as a BMP file or an enhanced metafile through a temporary file
    // beside the path; FALSE (the former file kept) when it could not be made or written.
    virtual BOOL ExportBitmap(LPCTSTR lpszPath);
    virtual BOOL ExportMetafile(LPCTSTR lpszPath);

    // ---- Cursors while hovering in the select states (CODController.Cursors.cpp)
    virtual void SetHoverCursor(UINT nFlags, CPoint point);
    virtual BOOL SetHandleCursor(UINT nFlags, const CPoint& ptLogical);
    virtual BOOL SetVertexCursor(UINT nFlags, const CPoint& ptLogical);
    virtual BOOL SetComponentCursor(UINT nFlags, const CPoint& ptLogical);

    // ---- Tool commands: each ends what is under way and arms its state (CODController.Tools.cpp)
    void OnSelectTool();
    void OnFreeRotateTool();
    void OnToolCommand(UINT nID);
    void OnUpdateToolCommand(CCmdUI* pCmdUI);
    // Command 44517: a picture or metafile chosen in the file dialog waits to be placed by a click.
    void OnImageTool();
    // The file chosen in an open-file dialog (its default extension and filter from the string table)
    // becomes the component to place by the next click; nothing on Cancel or when it does not load.
    void PickImageToPlace(UINT nDefaultExtId, UINT nFilterId);
    // A new image component for a metafile (".emf") or a picture file; null when it does not load.
    virtual CODComponent* LoadImageFile(const CString& strPath, const CString& strExt);
    // Right button up in the tool states.
    virtual void CancelTool(UINT nFlags, CPoint point);
    // Line, rectangle and ellipse: ready, pressed, dragging; a click without a drag keeps the tool.
    virtual void PressLine(UINT nFlags, CPoint point);
    virtual void BeginLine(UINT nFlags, CPoint point);
    virtual void TrackLine(UINT nFlags, CPoint point);
    virtual void EndLine(UINT nFlags, CPoint point);
    virtual void ReleaseLine(UINT nFlags, CPoint point);
    // Polyline, polygon, polycurve and closed curve (CODController.Shapes.cpp): a press takes the first
    // point, the first move starts collecting, each press adds a point, a double click makes the shape
    // and a right click gives it up. Too few points give it up too; the tool stays armed.
    virtual void PressPolyline(UINT nFlags, CPoint point);
    virtual void BeginPolyline(UINT nFlags, CPoint point);
    virtual void AddPolylinePoint(UINT nFlags, CPoint point);
    virtual void TrackPolyline(UINT nFlags, CPoint point);
    virtual void EndPolyline(UINT nFlags, CPoint point);
    virtual void CancelPolyline(UINT nFlags, CPoint point);
    virtual void PressPolygon(UINT nFlags, CPoint point);
    virtual void BeginPolygon(UINT nFlags, CPoint point);
    virtual void AddPolygonPoint(UINT nFlags, CPoint point);
    virtual void TrackPolygon(UINT nFlags, CPoint point);
    virtual void EndPolygon(UINT nFlags, CPoint point);
    virtual void CancelPolygon(UINT nFlags, CPoint point);
    virtual void PressPolycurve(UINT nFlags, CPoint point);
    virtual void BeginPolycurve(UINT nFlags, CPoint point);
    virtual void AddPolycurvePoint(UINT nFlags, CPoint point);
    virtual void TrackPolycurve(UINT nFlags, CPoint point);
    virtual void EndPolycurve(UINT nFlags, CPoint point);
    virtual void CancelPolycurve(UINT nFlags, CPoint point);
    virtual void PressClosedCurve(UINT nFlags, CPoint point);
    virtual void BeginClosedCurve(UINT nFlags, CPoint point);
    virtual void AddClosedCurvePoint(UINT nFlags, CPoint point);
    virtual void TrackClosedCurve(UINT nFlags, CPoint point);
    virtual void EndClosedCurve(UINT nFlags, CPoint point);
    virtual void CancelClosedCurve(UINT nFlags, CPoint point);
    virtual void PressRect(UINT nFlags, CPoint point);
    virtual void BeginRect(UINT nFlags, CPoint point);
    virtual void TrackRect(UINT nFlags, CPoint point);
    virtual void EndRect(UINT nFlags, CPoint point);
    virtual void ReleaseRect(UINT nFlags, CPoint point);
    virtual void PressEllipse(UINT nFlags, CPoint point);
    virtual void BeginEllipse(UINT nFlags, CPoint point);
    virtual void TrackEllipse(UINT nFlags, CPoint point);
    virtual void EndEllipse(UINT nFlags, CPoint point);
    virtual CODComponent* CreateEllipse(const CRect& rc);
    virtual void ReleaseEllipse(UINT nFlags, CPoint point);
    // An image (CODController.Place.cpp), a text or a port placed where the button comes up.
    virtual void PlaceImage(UINT nFlags, CPoint point);
    virtual void CancelImage(UINT nFlags, CPoint point);
    virtual void PlaceText(UINT nFlags, CPoint point);
    virtual void CancelText(UINT nFlags, CPoint point);
    virtual void PlacePort(UINT nFlags, CPoint point);
    virtual void CancelPort(UINT nFlags, CPoint point);

public:
    // A component the caller made, placed by the next click (centred on it) or fitted into a dragged
    // rectangle, then inserted (CODController.Place.cpp). The controller holds a reference until then;
    // a right click gives it up. FALSE outside design mode.
    virtual BOOL BeginPlaceComponent(CODComponent* pComp);
    virtual BOOL BeginDragPlaceComponent(CODComponent* pComp);

protected:
    virtual void PressPlaceRect(UINT nFlags, CPoint point);
    virtual void BeginPlaceRect(UINT nFlags, CPoint point);
    virtual void TrackPlaceRect(UINT nFlags, CPoint point);
    virtual void EndPlaceRect(UINT nFlags, CPoint point);
    virtual void EndPlaceComponent(UINT nFlags, CPoint point);
    virtual void CancelPlaceComponent(UINT nFlags, CPoint point);
    // Zoom tool: a click zooms in a step about the point, a right click out, a dragged rectangle to it.
    virtual void ZoomInAtPoint(UINT nFlags, CPoint point);
    virtual void ZoomOutAtPoint(UINT nFlags, CPoint point);
    virtual void PressZoom(UINT nFlags, CPoint point);
    virtual void BeginZoomRect(UINT nFlags, CPoint point);
    virtual void TrackZoomRect(UINT nFlags, CPoint point);
    virtual void EndZoomRect(UINT nFlags, CPoint point);
    // A port near the logical point (within the port tolerance, or the tolerance given in device units)
    // that accepts the link port and that it accepts.
    CODPortComponent* FindAcceptingPort(const CPoint& ptLogical);
    CODPortComponent* FindAcceptingPort(const CPoint& ptLogical, int nTolerance);
    // Where the link tool attaches at the logical point: a port near it as above (in a box, a third as
    // near), else, when the point lies in a box, the box's accepting port nearest to it, and the box is
    // given back too (a group's boxes count one by one). None in the box the link starts from, its ports
    // included.
    CODPortComponent* FindLinkToolPort(const CPoint& ptLogical, CODSymbolComponent** ppBox = nullptr);
    // The box's port, accepting the link's end, on the side of the box that faces the other end (a
    // box's or a point's logical rectangle), and of those the nearest to the other end's middle.
    static CODPortComponent* FindFacingPort(CODSymbolComponent* pBox, const CRect& toward, CODPortComponent* pLinkEnd);
    // A link started by a press in a box, away from its ports, leaves from the box's port that faces the
    // other end; the rubber line is erased meanwhile.
    void SettleLinkSource(const CRect& toward);
    // The release of the link's first press: after a click the link goes on, after a drag it ends where
    // the drag ends, or, where no port takes it, it is given up.
    void ReleaseLink(UINT nFlags, CPoint point);
    // Command 44538: the link tool with a new straight link; ticked while it draws.
    void OnLinkTool();
    void OnUpdateLinkTool(CCmdUI* pCmdUI);
    // A tool change in the middle of a link or a link-end drag: the held link goes, a set-aside
    // connection comes back.
    void AbandonLinkGestures();
    // Pan tool: the drawing follows the pointer.
    virtual void PressPan(UINT nFlags, CPoint point);
    virtual void TrackPan(UINT nFlags, CPoint point);
    virtual void EndPan(UINT nFlags, CPoint point);
    // Snaps a device point to the grid (through logical units) when snapping is on.
    CPoint SnapDevicePoint(CPoint point);
    // Inserts a new component made by a tool (the controller's reference goes), then ends the tool.
    void InsertNew(CODComponent* pComp);
    // The first move of a rectangle drag: the snapped start point kept in the model, the state's rubber
    // shape drawn there.
    void BeginRubberDrag(int nState);
    // The logical end of a rectangle drag at the release point: square with Shift, snapped, kept in
    // the model.
    CPoint RubberEndPoint(UINT nFlags, CPoint point);
    // The steps shared by the multi-point tools (CODController.Shapes.cpp).
    void PressPoints(CPoint point, int nPressed);
    void BeginPoints(BOOL bClamp, int nCollecting);
    void TrackPoints(UINT nFlags, CPoint point);
    void AddPoint(UINT nFlags, CPoint point);
    // Releases the mouse; TRUE, with the rubber shape erased, when enough points were collected.
    BOOL TakePoints(int nMinPoints);
    void CancelPoints(int nReady);
    // Inserts a component made from the collected points (FALSE from its maker drops it).
    void InsertFromPoints(CODComponent* pComp, BOOL bMade);
    // The steps shared by the ways of placing a held component (CODController.Place.cpp).
    BOOL BeginPlacing(CODComponent* pComp, int nState);
    void CentreHeldOn(const CPoint& ptLogical);
    // The paste point one grid step right and down of the held component, which is inserted and let go.
    void InsertHeld();

    // ---- Pressing and clicking
    virtual BOOL OnSelectButtonDown(UINT nFlags, CPoint point, int nButton);
    // A handle of a selected component (CODController.Vertices.cpp). A vertex handle: with Ctrl the
    // vertex goes at once, else a vertex move (or, at a link's end, a link-end drag) is pending. A
    // sizing handle of a component that may scale: resize pending.
    virtual BOOL HitHandle(UINT nFlags, const CPoint& ptLogical, int nButton);
    // Ctrl on a segment of a selected component: a vertex where the perpendicular from the point meets it.
    virtual BOOL HitInsertVertex(UINT nFlags, const CPoint& ptLogical, int nButton);
    virtual BOOL ClickSelect(UINT nFlags, const CPoint& ptLogical, int nButton);
    // A double click on a component that does not handle it itself edits its text in place.
    virtual void OnComponentDblClick(UINT nFlags, CPoint point);
    virtual void EndClick();

    // ---- Rubber band (CODController.Gestures.cpp)
    virtual void BeginRubberBand(UINT nFlags, CPoint point);
    virtual void TrackRubberBand(UINT nFlags, CPoint point);
    virtual void EndRubberBand(UINT nFlags, CPoint point);
    // Both offsets from the button-down point take the larger magnitude, each its own sign.
    virtual void ConstrainSquare(CPoint& point);
    // Rubber shapes from the button-down point to the point (device units), the point kept inside the
    // model. Not-xor: drawing the same shape twice erases it.
    void DrawRubberRect(const CPoint& point);
    void DrawRubberEllipse(const CPoint& point);
    void DrawRubberLine(const CPoint& point);
    // Through the collected points (device units) on to the point; the polygon closes back to the
    // first, the curve adds the Bezier of its complete cubic segments.
    void DrawRubberPolyline(const CPoint& point);
    void DrawRubberPolygon(const CPoint& point);
    void DrawRubberCurve(const CPoint& point);
    enum { kRubberNone = -1, kRubberRect, kRubberEllipse, kRubberLine, kRubberPolyline, kRubberPolygon, kRubberCurve };
    // Each drawing shows the shape or takes it off again: the shown flag follows it.
    void DrawRubberShape(int nShape, const CPoint& point);
    // The drawing itself, on a DC in device units.
    void PaintRubberShape(CDC* pDC, int nShape, const CPoint& point);
    // The one path of every rubber shape: the state says which shape shows; the last rubber point is
    // where it was drawn, so drawing there again erases it.
    virtual int GetRubberShape() const;
    void DrawRubber(const CPoint& point);
    void StartRubber(const CPoint& point);
    void TrackRubber(const CPoint& point);
    void EraseRubber();
    // Keeps only the larger offset from the start; on a tie the line becomes vertical.
    virtual void ConstrainOrthogonal(const CPoint& ptStart, CPoint& point);
    // Moves the component so that its handle's point lies on the grid.
    virtual void SnapComponentToGrid(CODComponent* pComp, int nHandle);
    // Moves the component into the model's area, its left and top edges winning.
    virtual void KeepInCanvas(CODComponent* pComp);
    // The viewport's default properties for a new component.
    virtual void ApplyDefaultProperties(CODComponent* pComp);

    // ---- Move, rotate and resize through the trackers
    virtual void BeginMove(UINT nFlags, CPoint point);
    virtual void TrackMove(UINT nFlags, CPoint point);
    virtual void EndMove(UINT nFlags, CPoint point);
    // The links a move would make: each free port of a moved symbol that lands on another free port
    // that accepts it is joined to it. The joins go into the macro, to run and be undone with the move.
    void AddPortLinks(CODMacroCommand* pMacro, int dx, int dy);
    virtual void BeginRotate(UINT nFlags, CPoint point);
    virtual void TrackRotate(UINT nFlags, CPoint point);
    virtual void EndRotate(UINT nFlags, CPoint point);
    virtual void BeginResize(UINT nFlags, CPoint point);
    virtual void TrackResize(UINT nFlags, CPoint point);
    virtual void EndResize(UINT nFlags, CPoint point);
    // Whether the union of the selection scaled by the factors about its centre stays in the model.
    BOOL ScaledSelectionFits(float sx, float sy) const;
    // Whether the members stay in the model scaled by the factors about the anchor, as far as their
    // bounds tell; members that lay beyond its edge at the start are not held to it.
    BOOL ScaledMembersStayInModel(float sx, float sy, int nAnchor);
    // ---- Vertices and link ends through the trackers (CODController.Vertices.cpp)
    virtual void BeginVertexMove(UINT nFlags, CPoint point);
    virtual void TrackVertexMove(UINT nFlags, CPoint point);
    virtual void EndVertexMove(UINT nFlags, CPoint point);
    // The end's connection is set aside while it is dragged, so that the end accepts other ports.
    virtual void BeginLinkEndDrag(UINT nFlags, CPoint point);
    virtual void TrackLinkEndDrag(UINT nFlags, CPoint point);
    // The end joins the port it is dropped on, or stays free where it is dropped.
    virtual void EndLinkEndDrag(UINT nFlags, CPoint point);
    virtual void EndLinkEndClick(UINT nFlags, CPoint point);
    // The pressed vertex's outline moved by the offset, or by as much of it as the vertex takes.
    // The one component's vertex outline at the vertex pressed, where the gesture starts.
    void StartVertexOutline(CODComponent* pComp);
    void TrackVertexOutline(int dx, int dy);
    // Where a dragged link end goes: onto a port near the point that accepts it, else the point
    // snapped (logical units).
    CPoint LinkEndPoint(UINT nFlags, CPoint point, CODPortComponent*& pPort);
    // The set-aside connection goes back to the link.
    void GiveBackSetAside();
    // Copies of the components, tracked; the real ones change only when the command runs.
    virtual void CreateTrackers(const CODComponentSet& comps);
    virtual void ClearTrackers();
    // A scale or a turn tracks copies of the members its outline may show in the view (CODTrackingScope):
    // FollowView copies those that the step brings into it, and tells whether it did.
    void StartScopedTrackers();
    BOOL FollowView(const CODTrackingScope::Predict& predict);
    BOOL FollowViewScaled(float sx, float sy, int nHandle);
    // Where a member of a scale gesture goes at the factors, from its bounds.
    CODTrackingScope::Predict PredictScaled(float sx, float sy, int nHandle);
    BOOL FollowViewTurned();
    // Around an auto-scroll step: the rubber shape or the outlines are taken off and drawn again.
    virtual void EraseFeedback();
    virtual void DrawFeedback();

    virtual void AutoScroll();

    virtual void CaptureMouse();
    virtual void ReleaseMouse();

    // The logical point moved into the model's area.
    CPoint ClampToModel(CPoint point) const;
    void RerunMouseMove();
    void SelectTabStop(BOOL bNext);
    // The selection's members that may move (rotate, scale), in selection order: in design mode all.
    void GetMovableComponents(CODComponentSet& comps) const;
    void GetRotatableComponents(CODComponentSet& comps) const;
    void GetScalableComponents(CODComponentSet& comps) const;
    void GetPermitted(CODComponentSet& comps, BOOL (*pMay)(CODComponent*)) const;
    // The gesture's members become these (each referenced).
    void SetMembers(const CODComponentSet& comps);
    // Runs a new command and adapts the selection; deletes it when it fails.
    CODCommand* Run(CODCommand* pCommand, BOOL bAdaptSelection = TRUE);
    // Replaces the selection by the set; the changed list gets the former and the new members.
    void ReplaceSelection(const CODComponentSet& comps, CODComponentSet& changed);
    // Takes those of the components that are selected out of the selection and appends them to changed.
    void Deselect(const CODComponentSet& comps, CODComponentSet& changed);

    CODViewport* m_pViewport; // not owned
    int m_nState = kSelectReady;
    BOOL m_bEditVertices = FALSE;
    CPoint m_ptButtonDown;  // device
    CPoint m_ptCurrent;     // logical: the press, then the gesture's start
    CPoint m_ptLastMouse;   // device
    CPoint m_ptLastRubber;  // device
    BOOL m_bRubberShown = FALSE;
    CArray<CPoint, CPoint> m_points; // logical: the points of the shape being drawn
    SmartPtr<CODComponent> m_pHeld;  // a component waiting to be placed, or the link being drawn
    SmartPtr<CODComponent> m_pHitComp;
    BOOL m_bClickOnSelected = FALSE;
    BOOL m_bDefaultProperties = TRUE;
    BOOL m_bKeepProportions = FALSE;
    int m_nDx = 0;
    int m_nDy = 0;
    int m_nPressedIndex = 0;
    int m_nHoverHandle = 0;
    int m_nAnchor = 8;
    CSize m_szResizeGrip; // logical: from the press to the handle's point
    float m_fTrackedWidth = 0;
    float m_fTrackedHeight = 0;
    float m_fSx = 1.0f;
    float m_fSy = 1.0f;
    CODComponentSetTracker m_tracker;
    CODTrackingScope m_scope;
    // Whether each member of a scale gesture may stretch, asked once: the outline predicts where every
    // member goes at each move of the mouse.
    PointerMap<bool> m_canStretch;
    CODComponentSet m_mainCopies;  // each referenced
    CODComponentSet m_extraCopies; // each referenced
    CODComponentSet m_members;     // each referenced
    SmartPtr<CODComponent> m_pTabAnchor;
    SmartPtr<CODTextComponent> m_pEditedText;
    std::unique_ptr<CODSavedPositions> m_pEditStart; // where the edited text stood, while it is edited
    // The insert that put the label being typed on the chart, outside the history (BeginNewLabel).
    std::unique_ptr<CODInsertCommand> m_pLabelPut;
    BOOL m_bModifiedBeforeLabel = FALSE;
    HCURSOR m_hCursor = nullptr;
    std::unique_ptr<CMenu> m_pContextMenu;
    UINT m_nClipboardFormat = 0;
    std::unique_ptr<CODDropTarget> m_pDropTarget;
    BOOL m_bAcceptText = TRUE;
    BOOL m_bAcceptMetafile = TRUE;
    CString m_strRefusal; // waits to be shown (PostTransferRefused)
    int m_nStartAngle = 0;
    int m_nAngle = 0;
    CPoint m_ptRotateCentre;
    int m_nPortTolerance = 10;
    int m_nScrollMargin = 20;
    int m_nScrollStep = 10;
    UINT m_nTimerId = 1001;
    int m_nScrollInterval = 100;
    // Vertex and link editing and the link tool
    SmartPtr<CODPortComponent> m_pLinkPort;   // the end of the link being drawn or dragged
    SmartPtr<CODPortComponent> m_pLinkSource; // the ports at the first and last point of a link
    SmartPtr<CODPortComponent> m_pLinkTarget;
    // The box a link started from by a press in it, until the port it leaves from is settled.
    SmartPtr<CODSymbolComponent> m_pLinkSourceBox;
    BOOL m_bLinkPressHeld = FALSE; // the press that started the link is not yet released
    SmartPtr<CODConnection> m_pSetAside;      // a dragged link end's connection

private:
    void ReleaseCopies();

    CODComponentSet m_selection; // each referenced
    // The members of m_selection, for the question whether one is among them: searching the array
    // instead makes selecting or deleting the whole chart cost the square of its components.
    std::unordered_set<CODComponent*> m_selected;
    unsigned long m_nSelectionChanges = 0;
    // Whether a selected component is a group with members: asked at every idle update, across a
    // selection that may be a whole wall chart, it is worked out again only once the selection or the
    // model changed.
    struct GroupAnswer {
        const CODModel* pModel = nullptr;
        unsigned long nSelectionChanges = 0;
        unsigned long nModelUpdates = 0;
        BOOL bAny = FALSE;
    };
    GroupAnswer m_groupAnswer;
    BOOL SelectionHoldsFilledGroup();
};
