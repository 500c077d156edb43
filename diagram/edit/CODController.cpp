/*
 * Routes window messages and menu commands of a diagram viewport to the editing gestures, and
 * keeps what those gestures share: selection, gesture state, working members and cursor. The
 * selection is stored twice, as an ordered list that holds a reference to each component and as a
 * hash set that finds duplicates quickly; both must change together. SetState breaks off a gesture
 * by cleaning up after the state being left before it stores the new one. Permissions come from
 * each component's edit properties, and design mode lifts them when components are gathered from
 * the selection. Create has to run after construction to attach the window, clipboard format and
 * drop target.
 */
#include "diagram/edit/CODController.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/edit/CODDropTarget.h"
#include "diagram/edit/ODControllerResources.h"
#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/edit/geometric/CODSavedPositions.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPointComponent.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"
#include "platform/sys/ModuleResource.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/ole/Clipboard.h"
#include "platform/ui/ole/OleTypes.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CODController, MvcController)

namespace {

// The message map routes by number alone, so these command ids must equal the ones the menus send.
// The last two constants name a string and a menu in the resources instead.
constexpr UINT kIdEditUndo = 57643;
constexpr UINT kIdEditRedo = 57644;
constexpr UINT kIdEditDelete = 57632;
constexpr UINT kIdEditCopy = 57634;
constexpr UINT kIdEditCut = 57635;
constexpr UINT kIdEditPaste = 57637;
constexpr UINT kIdNextTabStop = 44593;
constexpr UINT kIdPreviousTabStop = 44594;
constexpr UINT kIdSelect = 44525;
constexpr UINT kIdFreeRotate = 44532;
constexpr UINT kIdImage = 44517;
constexpr UINT kIdLinkTool = 44538;
constexpr UINT kIdProperties = 44546;
constexpr UINT kIdDefaultProperties = 44511;
constexpr UINT kClipboardFormatName = 22127;
constexpr UINT kContextMenu = 22050;

} // namespace

// Gives a run of ids both its command and its update entry, so that the two cannot drift apart.
// Ids with their own handlers are left out of the runs: 44532 lies between 44528-44531 and
// 44533-44536 because it is kIdFreeRotate.
#define KEL_MENU_COMMANDS(first, last)                                                                                 \
    ON_COMMAND_RANGE(first, last, OnMenuCommand) ON_UPDATE_COMMAND_UI_RANGE(first, last, OnUpdateMenuCommand)

// A range with equal ends, such as 44524 to 44524, is used because a range handler receives the
// id, which a plain ON_COMMAND handler does not. Messages without an entry here go on to the map
// of MvcController.
BEGIN_MESSAGE_MAP(CODController, MvcController)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_CONTEXTMENU()
    ON_WM_CTLCOLOR()
    ON_EN_CHANGE(CODTextCompEdit::kControlId, OnTextEditChange)
    ON_NOTIFY(CODTextCompEdit::kNotifyEndEdit, CODTextCompEdit::kControlId, OnTextEditEnd)
    ON_NOTIFY(CODTextCompEdit::kNotifyCancelEdit, CODTextCompEdit::kControlId, OnTextEditCancel)
    ON_COMMAND(kIdSelect, OnSelectTool)
    ON_COMMAND(kIdFreeRotate, OnFreeRotateTool)
    ON_COMMAND(kIdImage, OnImageTool)
    ON_UPDATE_COMMAND_UI(kIdSelect, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI(kIdFreeRotate, OnUpdateToolCommand)
    ON_COMMAND(kIdLinkTool, OnLinkTool)
    ON_UPDATE_COMMAND_UI(kIdLinkTool, OnUpdateLinkTool)
    ON_COMMAND_RANGE(44524, 44524, OnToolCommand)
    ON_COMMAND_RANGE(44518, 44518, OnToolCommand)
    ON_COMMAND_RANGE(44520, 44522, OnToolCommand)
    ON_COMMAND_RANGE(44514, 44514, OnToolCommand)
    ON_COMMAND_RANGE(44516, 44516, OnToolCommand)
    ON_COMMAND_RANGE(44523, 44523, OnToolCommand)
    ON_COMMAND_RANGE(44526, 44526, OnToolCommand)
    ON_COMMAND_RANGE(44553, 44553, OnToolCommand)
    ON_COMMAND_RANGE(44545, 44545, OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44524, 44524, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44518, 44518, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44520, 44522, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44514, 44514, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44516, 44516, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44523, 44523, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44526, 44526, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44553, 44553, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44545, 44545, OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(44517, 44517, OnUpdateToolCommand)
    ON_COMMAND(kIdNextTabStop, SelectNextTabStop)
    ON_COMMAND(kIdPreviousTabStop, SelectPreviousTabStop)
    ON_COMMAND(kIdEditUndo, OnEditUndo)
    ON_COMMAND(kIdEditRedo, OnEditRedo)
    ON_UPDATE_COMMAND_UI(kIdEditUndo, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(kIdEditRedo, OnUpdateEditRedo)
    ON_COMMAND(kIdEditCut, OnEditCut)
    ON_COMMAND(kIdEditCopy, OnEditCopy)
    ON_COMMAND(kIdEditPaste, OnEditPaste)
    ON_COMMAND(kIdEditDelete, OnEditDelete)
    ON_UPDATE_COMMAND_UI(kIdEditCut, OnUpdateEditCutCopy)
    ON_UPDATE_COMMAND_UI(kIdEditCopy, OnUpdateEditCutCopy)
    ON_UPDATE_COMMAND_UI(kIdEditPaste, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(kIdEditDelete, OnUpdateEditDelete)
    ON_COMMAND(kIdProperties, OnProperties)
    ON_UPDATE_COMMAND_UI(kIdProperties, OnUpdateProperties)
    ON_COMMAND(kIdDefaultProperties, OnDefaultProperties)
    // The menu commands' runs of ids (CODController.Menu.cpp holds their table).
    KEL_MENU_COMMANDS(44500, 44508)
    KEL_MENU_COMMANDS(44528, 44531)
    KEL_MENU_COMMANDS(44533, 44536)
    KEL_MENU_COMMANDS(44540, 44544)
    KEL_MENU_COMMANDS(44547, 44550)
    KEL_MENU_COMMANDS(44552, 44552)
    KEL_MENU_COMMANDS(44554, 44558)
    KEL_MENU_COMMANDS(44560, 44561)
    KEL_MENU_COMMANDS(44563, 44570)
    KEL_MENU_COMMANDS(57605, 57605)
END_MESSAGE_MAP()

CODController::CODController(CODViewport* pViewport) : m_pViewport(pViewport) { ODRegisterControllerResources(); }

// The viewport deletes its controller while it is itself being destroyed: nothing here may use it.
CODController::~CODController()
{
    // An edit control left open would outlive its window; the typed text is dropped with it.
    if (m_pEditedText)
        m_pEditedText->EndEdit();
    m_pEditedText = nullptr;
    ClearTrackers();
    ReleaseMembers(m_members);
    // Gives back the selection's references directly. OnSelectionChanged is not called, since it
    // would repaint through the viewport.
    ClearSelection();
}

BOOL CODController::Create(CWnd* pWnd, CMvcVisualComponent* pVisual)
{
    // A viewport passed to the constructor wins; otherwise the visual is taken if it is one.
    if (!m_pViewport)
        m_pViewport = dynamic_cast<CODViewport*>(pVisual);
    if (!MvcController::Create(pWnd, pVisual))
        return FALSE;
    // Windows returns the same number for the same format name in every process, so diagrams can
    // be exchanged between running programs.
    m_nClipboardFormat = RegisterClipboardFormat(CStringTable::Find(kClipboardFormatName));
    if (IsOleInitialized()) {
        // Emptied first because the argument of the second reset is evaluated before the old
        // target goes: the new one would be registered while the old still existed, and a window
        // accepts just one drop target at a time. A null result does not make Create fail.
        m_pDropTarget.reset();
        m_pDropTarget.reset(CreateDropTarget());
    }
    return TRUE;
}

BOOL CODController::IsOleInitialized() { return AfxOleIsInitialized(); }

// The caller owns the result. If registration fails, the unique_ptr deletes the target and null is
// returned.
CODDropTarget* CODController::CreateDropTarget()
{
    auto pTarget = std::make_unique<CODDropTarget>();
    return pTarget->RegisterViewport(m_pViewport) ? pTarget.release() : nullptr;
}

// ---- Cursors and settings

void CODController::SetResourceCursor(UINT nID)
{
    // If loading fails, both the visible cursor and m_hCursor stay as they were. The two change
    // together because OnContextMenu restores the cursor from m_hCursor.
    if (HCURSOR hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nID))) {
        m_hCursor = hCursor;
        ::SetCursor(hCursor);
    }
}

// A null module handle makes LoadCursor look among the system's cursors, such as IDC_ARROW.
void CODController::SetStandardCursor(LPCTSTR lpszID)
{
    if (HCURSOR hCursor = ::LoadCursor(nullptr, lpszID)) {
        m_hCursor = hCursor;
        ::SetCursor(hCursor);
    }
}

void CODController::SetAutoScroll(int nMargin, int nStep, int nInterval, UINT nTimerId)
{
    // Stopped before m_nTimerId is overwritten, while the id of a running timer is still known.
    // The new settings do not start a timer here.
    StopAutoScrollTimer();
    m_nScrollMargin = nMargin;
    m_nScrollStep = nStep;
    m_nScrollInterval = nInterval;
    m_nTimerId = nTimerId;
}

// ---- Context menu and control colours

CMenu* CODController::GetContextMenu()
{
    // Loaded afresh each time, so changes made by CustomizeContextMenu do not carry over to the
    // next menu. The popup returned belongs to m_pContextMenu and is valid only until that is
    // reset.
    m_pContextMenu = std::make_unique<CMenu>();
    if (!m_pContextMenu->LoadMenu(kContextMenu)) {
        m_pContextMenu.reset();
        return nullptr;
    }
    // Popup 0 serves an empty selection and popup 1 a selection of whatever size; customizing
    // needs exactly one selected component.
    CMenu* pPopup = m_pContextMenu->GetSubMenu(m_selection.GetCount() == 0 ? 0 : 1);
    if (pPopup && m_selection.GetCount() == 1)
        CustomizeContextMenu(m_selection.GetAt(0), pPopup);
    return pPopup;
}

void CODController::CustomizeContextMenu(CODComponent*, CMenu*) { }

void CODController::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode() || !m_pViewport || !m_pViewport->GetWindow())
        return;
    // The menu belongs to the nearest window that is not a child window.
    CWnd* pOwner = pWnd ? pWnd : m_pViewport->GetWindow();
    while (pOwner && (pOwner->GetStyle() & WS_CHILD) && pOwner->GetParent())
        pOwner = pOwner->GetParent();
    // Windows sends -1, -1 when the menu is opened from the keyboard. It then appears one pixel
    // inside the client area's top left corner.
    if (point.x == -1 && point.y == -1) {
        point = CPoint(1, 1);
        m_pViewport->GetWindow()->ClientToScreen(&point);
    }
    CMenu* pPopup = GetContextMenu();
    if (!pPopup)
        return;
    const HCURSOR hFormer = m_hCursor;
    SetStandardCursor(IDC_ARROW);
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, pOwner);
    // TrackPopupMenu returns once the menu has closed, so the menu can be destroyed and the cursor
    // of the interrupted state put back.
    m_pContextMenu.reset();
    m_hCursor = hFormer;
    ::SetCursor(hFormer);
}

HBRUSH CODController::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The edited text's control takes the text's own fill.
    if (m_pEditedText && pWnd && m_pEditedText->GetEditControl()
        && pWnd->GetSafeHwnd() == m_pEditedText->GetEditControl()->GetSafeHwnd()) {
        // Without a brush from the text, the control falls through to the system colours below.
        if (HBRUSH hBrush = m_pEditedText->GetEditBrush(pDC))
            return hBrush;
    }
    int nColor;
    switch (nCtlColor) {
    case CTLCOLOR_EDIT:
    case CTLCOLOR_LISTBOX: nColor = COLOR_WINDOW; break;
    case CTLCOLOR_MSGBOX:
    case CTLCOLOR_BTN:
    case CTLCOLOR_DLG:
    case CTLCOLOR_STATIC: nColor = COLOR_BTNFACE; break;
    default: return MvcController::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(GetSysColor(nColor));
    // The text background was set to the same colour as this brush, so characters show no
    // differing boxes behind them. System brushes belong to Windows and must not be deleted.
    return GetSysColorBrush(nColor);
}

CODModel* CODController::GetODModel() const { return m_pViewport ? m_pViewport->GetODModel() : nullptr; }

void CODController::SetState(int nState)
{
    // m_nState still holds the state being left, and the cleanup depends on it. Feedback is erased
    // before the trackers are cleared, the same order EndVertexMove keeps.
    switch (m_nState) {
    case kRotating:
    case kMoving:
    case kResizing:
    case kVertexMoving:
    case kLinkEndDragging: EraseFeedback(); break;
    default:
        if (GetRubberShape() != kRubberNone)
            EraseRubber();
        break;
    }
    m_bRubberShown = FALSE;
    StopAutoScrollTimer();
    ClearTrackers();
    ReleaseMembers(m_members);
    // Before the held link goes, its start port lets go of it.
    if (m_nState == kLinkFirstPort || m_nState == kLinkCollecting || m_nState == kLinkEndPending
        || m_nState == kLinkEndDragging)
        AbandonLinkGestures();
    m_points.RemoveAll();
    m_pHeld = nullptr;
    if (GetCapturedController() == this)
        ReleaseMouse();
    // Stored last, because the tests above must see the old state; set earlier, a broken-off link
    // gesture would not be abandoned.
    m_nState = nState;
}

// ---- Selection

CODComponent* CODController::GetLastSelected() const
{
    return m_selection.GetCount() > 0 ? m_selection.GetAt(m_selection.GetCount() - 1) : nullptr;
}

BOOL CODController::AddToSelection(CODComponent* pComp)
{
    // The insert both tests and records membership. Null or an already selected component returns
    // FALSE with no reference taken and no change counted, so the list holds a component once,
    // with one reference.
    if (!pComp || !m_selected.insert(pComp).second)
        return FALSE;
    pComp->AddRef();
    m_selection.Add(pComp);
    ++m_nSelectionChanges;
    return TRUE;
}

// Returns how many components really left. Unselected entries are ignored and repeated ones count
// once: taking C, A, C from A, B, C, D leaves B, D and returns 2. pComps must not be m_selection
// itself, which is rewritten before the last loop reads pComps.
int CODController::RemoveFromSelection(const CODComponentSet* pComps)
{
    std::unordered_set<CODComponent*> gone;
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        if (m_selected.erase(pComps->GetAt(i)))
            gone.insert(pComps->GetAt(i));
    }
    if (gone.empty())
        return 0;
    // One pass keeps the order of those that stay.
    CODComponentSet kept;
    kept.SetSize(0, m_selection.GetCount());
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        if (!gone.count(m_selection.GetAt(i)))
            kept.Add(m_selection.GetAt(i));
    }
    m_selection.Copy(kept);
    ++m_nSelectionChanges;
    const int nRemoved = int(gone.size());
    // References are given back only after both containers are up to date, so a component
    // destroyed here is no longer listed. Erasing from gone again makes a repeated entry release
    // its one reference once.
    for (int i = 0; i < pComps->GetCount(); ++i) {
        if (gone.erase(pComps->GetAt(i)))
            pComps->GetAt(i)->Release();
    }
    return nRemoved;
}

void CODController::ClearSelection()
{
    // Both containers are emptied before references are released. The change counter rises even if
    // nothing was selected.
    m_selected.clear();
    ReleaseMembers(m_selection);
    ++m_nSelectionChanges;
}

void CODController::ReleaseMembers(CODComponentSet& comps)
{
    // Release may destroy a component, so the list is emptied first and the work done from a copy;
    // code run by a destructor finds no dying entries in it.
    CODComponentSet held;
    held.Copy(comps);
    comps.RemoveAll();
    for (int i = 0; i < held.GetCount(); ++i)
        held.GetAt(i)->Release();
}

void CODController::ReplaceSelection(const CODComponentSet& comps, CODComponentSet& changed)
{
    // The old selection is noted before it is cleared, so that the caller can repaint components
    // that lose their handles as well as those that gain them. The old references go before the
    // new ones are taken, so something else must keep the components in comps alive, and comps
    // must not be m_selection.
    changed.Append(m_selection);
    ClearSelection();
    for (int i = 0; i < comps.GetCount(); ++i) {
        AddToSelection(comps.GetAt(i));
        changed.Add(comps.GetAt(i));
    }
}

void CODController::OnSelectionChanged(const CODComponentSet* pChanged)
{
    CODComponentSet changed;
    if (pChanged)
        changed.Append(*pChanged);
    // A new selection ends the Edit Vertices mode. The selected components are added to the
    // repaint because their handles may change from vertices back to sizing handles.
    if (m_bEditVertices) {
        m_bEditVertices = FALSE;
        changed.Append(m_selection);
    }
    CODComponent* pLast = GetLastSelected();
    int nTabStop = 0;
    // The anchor is the last selected component if its tab stop is not zero. It is set before the
    // early return, so it follows the selection even when nothing needs repainting.
    m_pTabAnchor = pLast && pLast->GetIntValue(OD_PROP_TABSTOP, nTabStop) && nTabStop ? pLast : nullptr;
    if (!m_pViewport || changed.GetCount() == 0)
        return;
    const CRect rc = m_pViewport->RepaintComponents(&changed);
    m_pViewport->InvalidateRect(rc, FALSE, TRUE);
}

BOOL CODController::IsOpenLine(CODComponent* pComp) const
{
    if (dynamic_cast<CODLineComponent*>(pComp) || dynamic_cast<CODLinkComponent*>(pComp))
        return TRUE;
    // The second cast keeps out closed curves, whose last vertex joins the first. HitInsertVertex
    // relies on this difference: four vertices give three segments on an open line and four on a
    // closed shape.
    return dynamic_cast<CODCurveComponent*>(pComp) && !dynamic_cast<CODClosedCurveComponent*>(pComp);
}

BOOL CODController::IsVertexComponent(CODComponent* pComp) const
{
    return IsOpenLine(pComp) || dynamic_cast<CODPointComponent*>(pComp) != nullptr;
}

BOOL CODController::CanEditVertices(CODComponent* pComp) const
{
    // Open lines offer their vertices at any time, other point components just while Edit Vertices
    // is on. HitHandle uses the answer to choose between moving a vertex and resizing.
    return IsOpenLine(pComp) || (IsVertexComponent(pComp) && GetEditVertices());
}

// ---- Permissions

namespace {

// A null component, or one without edit properties of the expected type, gets one shared set of
// defaults. Otherwise the reference leads to the property found through the component, so callers
// read it at once and do not keep it.
const CODEditProperties& EditOf(CODComponent* pComp)
{
    static const CODEditProperties defaults(OD_PROP_EDIT);
    auto* pEdit = pComp ? dynamic_cast<CODEditProperties*>(pComp->FindProperty(OD_PROP_EDIT)) : nullptr;
    return pEdit ? *pEdit : defaults;
}

} // namespace

// These tests look at one component and know nothing of design mode or the model's own settings;
// HitHandle therefore asks for the component and the model separately.
BOOL CODController::MayMove(CODComponent* pComp) { return EditOf(pComp).IsMoveAllowed(); }

BOOL CODController::MayRotate(CODComponent* pComp) { return EditOf(pComp).IsRotateAllowed(); }

BOOL CODController::MayScale(CODComponent* pComp) { return EditOf(pComp).IsScaleAllowed(); }

BOOL CODController::MayEditVertices(CODComponent* pComp) { return EditOf(pComp).IsVertexEditAllowed(); }

BOOL CODController::IsReadOnly(CODComponent* pComp) { return EditOf(pComp).GetEditReadOnly(); }

BOOL CODController::MaySelect(CODComponent* pComp) { return EditOf(pComp).GetCanSelect(); }

void CODController::GetMovableComponents(CODComponentSet& comps) const { GetPermitted(comps, MayMove); }

void CODController::GetRotatableComponents(CODComponentSet& comps) const { GetPermitted(comps, MayRotate); }

// Appends in selection order, without emptying comps or taking references. In design mode the
// whole selection passes, so a component that forbids moving is still gathered for a move there.
void CODController::GetPermitted(CODComponentSet& comps, BOOL (*pMay)(CODComponent*)) const
{
    CODModel* pModel = GetODModel();
    const BOOL bDesign = pModel && pModel->IsDesignMode();
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        if (bDesign || pMay(m_selection.GetAt(i)))
            comps.Add(m_selection.GetAt(i));
    }
}

void CODController::SetMembers(const CODComponentSet& comps)
{
    // The former members are released first, so comps must not be m_members, and its components
    // must be kept alive elsewhere until AddRef is called.
    ReleaseMembers(m_members);
    for (int i = 0; i < comps.GetCount(); ++i) {
        comps.GetAt(i)->AddRef();
        m_members.Add(comps.GetAt(i));
    }
}

void CODController::GetScalableComponents(CODComponentSet& comps) const { GetPermitted(comps, MayScale); }

// The point is passed by value, so converting it leaves the caller's device position untouched.
CPoint CODController::ToLogical(CPoint point) const
{
    m_pViewport->DPtoLPPoints(&point, 1);
    return point;
}

CPoint CODController::ToDevice(CPoint point) const
{
    m_pViewport->LPtoDPPoints(&point, 1);
    return point;
}

CPoint CODController::ClampToModel(CPoint point) const
{
    const CRect rc = GetODModel()->GetBounds();
    // std::clamp needs a lower limit no greater than the upper, which std::max ensures for
    // inverted bounds. With left 0 and right 800, an x of 850 becomes 800; with left 10 and right
    // 5, every x becomes 10.
    point.x = std::clamp<LONG>(point.x, rc.left, std::max(rc.left, rc.right));
    point.y = std::clamp<LONG>(point.y, rc.top, std::max(rc.top, rc.bottom));
    return point;
}

void CODController::CaptureMouse() { SetCapturedController(this); }

void CODController::ReleaseMouse()
{
    // Capture held by another controller is left alone, so this may be called when this one never
    // took the mouse.
    if (GetCapturedController() == this)
        SetCapturedController(nullptr);
}
