// The model's structure: construction and reset, identifiers, names, tab order, the canvas and the
// child operations of the root component.
#include "diagram/model/CODModel.h"
#include "diagram/base/ClampToInt.h"
#include "diagram/base/IODEdge.h"
#include "diagram/base/IODNode.h"
#include "diagram/components/windows/CODWndComponent.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/sys/Rand15.h"
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CODModel, CODComponent, VERSIONABLE_SCHEMA | 3)

namespace {

constexpr int kCanvasSize = 1000;
constexpr COLORREF kWhite = 0xFFFFFF;

// Handed out to every window component attached directly to any model, in attachment order.
int g_nNextTabIndex = 0;

// The next tab index to a child that has one.
void NumberTabIndex(CODComponent* pChild)
{
    const CODProperty* pIndex = pChild->FindProperty(OD_PROP_TABINDEX);
    if (!pIndex)
        return;
    // A loaded record may hold the id as another kind of property, which cannot take a number: the
    // child gets a tab index of the right kind in its place, and in the place of any second one the
    // record holds, which would otherwise be found in its stead.
    if (!dynamic_cast<const CODIntValueProperty*>(pIndex)) {
        while (pChild->RemoveProperty(OD_PROP_TABINDEX)) {
        }
        CODIntProperty index(OD_PROP_TABINDEX, g_nNextTabIndex++);
        pChild->AddProperty(&index);
        return;
    }
    pChild->SetIntValue(OD_PROP_TABINDEX, g_nNextTabIndex++);
}

BOOL IsLabel(const CODComponent* pComp)
{
    // Looked up by name until found: classes are registered once and never leave the registry.
    static const CRuntimeClass* s_pLabel = nullptr;
    if (!s_pLabel)
        s_pLabel = CRuntimeClass::FromName("CODLabelComponent");
    const CRuntimeClass* pLabel = s_pLabel;
    return pLabel && pComp->IsKindOf(pLabel);
}

// The Tabindex of a top-level component that is a tab stop.
bool TabIndexOf(CODComponent* pComp, int& nIndex)
{
    int nStop = 0;
    return pComp->FindProperty(OD_PROP_TABSTOP) && pComp->FindProperty(OD_PROP_TABINDEX)
        && pComp->GetIntValue(OD_PROP_TABSTOP, nStop) && nStop && pComp->GetIntValue(OD_PROP_TABINDEX, nIndex);
}

} // namespace

ULONG CODGraphFace::AddRef() { return GetGraphRoot()->AddRef(); }

ULONG CODGraphFace::Release() { return GetGraphRoot()->Release(); }

CODModel::CODModel()
{
    SetTransactionModel(&m_history);
    CODBoolProperty designMode(OD_PROP_DESIGN_MODE, TRUE);
    AddProperty(&designMode);
    CODDWordProperty background(OD_PROP_BACKGROUND_COLOR, kWhite);
    AddProperty(&background);
    SeedRand15(unsigned(std::time(nullptr)));
    ResetModel();
}

CODModel::~CODModel()
{
    while (m_sinks.GetCount() > 0) {
        IPropertyNotifySink* pSink = m_sinks.GetAt(m_sinks.GetCount() - 1);
        m_sinks.RemoveAt(m_sinks.GetCount() - 1);
        pSink->Release();
    }
    DropBackground();
    // Nobody can look at a dying model's bookkeeping: the index and the id map are emptied at once,
    // and the children are let go without the removal hooks that keep a live diagram consistent
    // (connections told and detached at their far ends, labels taken out with their owners). Each
    // dying child breaks its own connections at both ends, so one held elsewhere is left joined to
    // nothing that died here.
    m_bspTree.Initialize(CRect(), 2);
    m_ids.Clear();
    ReleaseAllChildren();
    m_history.Reset();
}

BOOL CODModel::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (CODComponent::QueryGuid(guid, ppvObj) || CMvcModel::QueryGuid(guid, ppvObj))
        return TRUE;
    if (guid == IID_IODGraph) {
        *ppvObj = static_cast<IODGraph*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

// ---- Model-wide state

void CODModel::ResetModel()
{
    // Everything goes: the index is emptied at once, not component by component (which cost as much
    // as every entry of every component, at every removal).
    m_bspTree.Initialize(CRect(), 2);
    while (GetChildCount() > 0)
        RemoveChild(GetChildCount() - 1);
    if (MvcTransactionModel* pHistory = GetTransactionModel())
        pHistory->Reset();
    DropBackground();
    m_rcBounds.right = ClampToInt(static_cast<long long>(m_rcBounds.left) + kCanvasSize);
    m_rcBounds.bottom = ClampToInt(static_cast<long long>(m_rcBounds.top) + kCanvasSize);
    SetDWordValue(OD_PROP_BACKGROUND_COLOR, kWhite);
    SetModified(TRUE);
    m_bDragSourceActive = FALSE;
    m_bDropReceived = FALSE;
    SetModified(FALSE);
    ResetDefaultEditProperties();
    SendUpdate(nullptr, CODCommand::kModelEmptied);
    ResetSpatialIndex();
    SetModified(FALSE);
}

void CODModel::ResetDefaultEditProperties()
{
    RemoveProperty(OD_PROP_EDIT);
    CODEditProperties edit(OD_PROP_EDIT);
    edit.SetCanContain(TRUE);
    AddProperty(&edit);
    RemoveProperty(OD_PROP_MODEL_EDIT);
    CODEditProperties labels(OD_PROP_MODEL_EDIT);
    labels.SetCanSelect(TRUE);
    AddProperty(&labels);
}

void CODModel::ResetSpatialIndex()
{
    m_bspTree.Reset(m_rcBounds.left, m_rcBounds.top, m_rcBounds.right, m_rcBounds.bottom);
    m_bspTree.AddComponents(GetChildren());
}

void CODModel::MakeUniqueName(LPCTSTR lpszBase, CString& strName)
{
    CString strBase(lpszBase ? lpszBase : "");
    CString strText = strBase;
    int nBlank = strText.ReverseFind(' ');
    if (nBlank >= 0 && nBlank < strText.GetLength() - 1)
        strText = strText.Mid(nBlank + 1);
    unsigned nNumber = 1;
    CString strCandidate;
    strCandidate.Format("%s%u", strText.GetString(), nNumber);
    // A match restarts the walk at the first component, and later candidates are built from the base
    // as given (a base "New Box" goes Box1, then New Box2): stored names rely on this sequence.
    for (bool bMatched = m_bUniqueNameCheck; bMatched;) {
        bMatched = false;
        for (int i = 0; i < GetChildCount(); ++i) {
            if (GetChild(i)->GetName() == strCandidate) {
                strCandidate.Format("%s%u", strBase.GetString(), ++nNumber);
                bMatched = true;
                break;
            }
        }
    }
    strName = strCandidate;
}

BOOL CODModel::IsDesignMode()
{
    int nValue = 0;
    GetIntValue(OD_PROP_DESIGN_MODE, nValue);
    return nValue != 0;
}

void CODModel::SetDesignMode(BOOL bDesignMode) { SetIntValue(OD_PROP_DESIGN_MODE, bDesignMode); }

CODEditProperties* CODModel::GetEditProperty(int nId)
{
    return dynamic_cast<CODEditProperties*>(FindProperty(nId));
}

BOOL CODModel::GetEditReadOnly()
{
    CODEditProperties* pEdit = GetEditProperty(OD_PROP_EDIT);
    return pEdit ? pEdit->GetEditReadOnly() : FALSE;
}

BOOL CODModel::GetCanSelect()
{
    CODEditProperties* pEdit = GetEditProperty(OD_PROP_EDIT);
    return pEdit ? pEdit->GetCanSelect() : TRUE;
}

BOOL CODModel::GetCanEditProps()
{
    CODEditProperties* pEdit = GetEditProperty(OD_PROP_EDIT);
    return pEdit ? pEdit->GetCanEditProps() : TRUE;
}

void CODModel::ChangeEditFlag(DWORD dwMask, BOOL bValue)
{
    CODEditProperties edit(OD_PROP_EDIT);
    edit.SetEditReadOnly(bValue);
    edit.SetCanSelect(bValue);
    edit.SetCanEditProps(bValue);
    ChangeProperty(&edit, dwMask);
}

void CODModel::SetEditReadOnly(BOOL bValue) { ChangeEditFlag(1, bValue); }

void CODModel::SetCanSelect(BOOL bValue) { ChangeEditFlag(2, bValue); }

void CODModel::SetCanEditProps(BOOL bValue) { ChangeEditFlag(64, bValue); }

void CODModel::SetCanSelectLabels(BOOL bValue)
{
    CODEditProperties labels(OD_PROP_MODEL_EDIT);
    if (CODEditProperties* pEdit = GetEditProperty(OD_PROP_MODEL_EDIT))
        labels = *pEdit;
    labels.SetCanSelect(bValue);
    SetProperty(&labels);
}

BOOL CODModel::GetCanSelectLabels()
{
    CODEditProperties* pEdit = GetEditProperty(OD_PROP_MODEL_EDIT);
    return pEdit ? pEdit->GetCanSelect() : TRUE;
}

COLORREF CODModel::GetBackgroundColor()
{
    DWORD color = kWhite;
    GetDWordValue(OD_PROP_BACKGROUND_COLOR, color);
    return color;
}

void CODModel::SetBackgroundColor(COLORREF color)
{
    SetDWordValue(OD_PROP_BACKGROUND_COLOR, color);
    SetModified(TRUE);
}

void CODModel::DropBackground()
{
    CODComponent* pOld = std::exchange(m_pBackground, nullptr);
    if (pOld && m_bBackgroundShared)
        pOld->Release();
    else
        delete pOld;
}

void CODModel::SetBackgroundComponent(CODComponent* pComp, BOOL bShared)
{
    // The new one is held before the old one goes: they may be the same object.
    if (pComp && bShared && !(pComp == m_pBackground && m_bBackgroundShared))
        pComp->AddRef();
    if (pComp != m_pBackground)
        DropBackground();
    m_pBackground = pComp;
    m_bBackgroundShared = bShared;
    SendUpdate(nullptr, CODCommand::kRepaintAll);
    SetModified(TRUE);
}

// ---- Canvas

CSize CODModel::SetCanvasSize(const CSize& size)
{
    CSize oldSize = m_rcBounds.Size();
    m_rcBounds.right = m_rcBounds.left + size.cx;
    m_rcBounds.bottom = m_rcBounds.top + size.cy;
    SendUpdate(nullptr, CODCommand::kCanvasChanged);
    ResetSpatialIndex();
    SetModified(TRUE);
    return oldSize;
}

CPoint CODModel::SetCanvasOrigin(const CPoint& origin)
{
    CSize oldSize = m_rcBounds.Size();
    CPoint oldOrigin = SetOrigin(origin.x, origin.y);
    SendUpdate(nullptr, CODCommand::kCanvasChanged);
    m_bspTree.Reset(origin.x, origin.y, origin.x + oldSize.cx, origin.y + oldSize.cy);
    m_bspTree.AddComponents(GetChildren());
    SetModified(TRUE);
    return oldOrigin;
}

CPoint CODModel::SetOrigin(int x, int y) { return CMvcVisualComponent::SetOrigin(x, y); }

CPoint CODModel::OffsetOrigin(int dx, int dy)
{
    m_rcBounds.OffsetRect(dx, dy);
    return m_rcBounds.TopLeft();
}

// ---- Page settings

void CODModel::GetPageSetup(PAGESETUPDLG& psd)
{
    if (!m_pageSettings.ValidatePrinter())
        SetModified(TRUE);
    m_pageSettings.GetPageSetup(psd);
}

void CODModel::SetPageSetup(const PAGESETUPDLG& psd)
{
    m_pageSettings.SetPageSetup(psd);
    SendUpdate(nullptr, CODCommand::kPageChanged);
    SetModified(TRUE);
}

void CODModel::SetupPrintInfo(PRINTDLG& pd)
{
    if (!m_pageSettings.ValidatePrinter())
        SetModified(TRUE);
    m_pageSettings.SetupPrintInfo(pd);
}

void CODModel::ConvertPageUnits(WORD nMeasureUnit)
{
    m_pageSettings.ConvertUnits(CODPageSettings::GetUnitFlag(nMeasureUnit));
}

// ---- Identifiers

DWORD CODModel::NewId()
{
    for (;;) {
        DWORD id = DWORD(unsigned(Rand15())) * DWORD(unsigned(Rand15()));
        if (id != 0 && !m_ids.Contains(id))
            return id;
    }
}

BOOL CODModel::Register(DWORD id, CODComponent* pComp)
{
    if (id == 0 || !pComp)
        return FALSE;
    auto [pHolder, bNew] = m_ids.Insert(id, pComp);
    if (!bNew)
        return *pHolder == pComp;
    // The component's number before, if it held one, is free again.
    if (const DWORD oldId = pComp->GetId(); oldId != 0 && oldId != id) {
        if (CODComponent** pOld = m_ids.Find(oldId); pOld && *pOld == pComp)
            m_ids.Erase(oldId);
    }
    pComp->SetId(id);
    return TRUE;
}

BOOL CODModel::Unregister(CODComponent* pComp)
{
    CODComponent** pHolder = pComp ? m_ids.Find(pComp->GetId()) : nullptr;
    if (!pHolder || *pHolder != pComp)
        return FALSE;
    m_ids.Erase(pComp->GetId());
    return TRUE;
}

BOOL CODModel::UnregisterId(DWORD id) { return m_ids.Erase(id); }

CODComponent* CODModel::FindComponent(DWORD id) const
{
    CODComponent* const* pHolder = m_ids.Find(id);
    return pHolder ? *pHolder : nullptr;
}

IODNode* CODModel::GetNode(DWORD id)
{
    CODComponent* pComp = FindComponent(id);
    void* pv = nullptr;
    if (!pComp || !pComp->QueryGuid(IID_IODNode, &pv) || !pv)
        return nullptr;
    IODNode* pNode = static_cast<IODNode*>(pv);
    pNode->AddRef();
    return pNode;
}

IODEdge* CODModel::GetEdge(DWORD id)
{
    CODComponent* pComp = FindComponent(id);
    void* pv = nullptr;
    if (!pComp || !pComp->QueryGuid(IID_IODEdge, &pv) || !pv)
        return nullptr;
    IODEdge* pEdge = static_cast<IODEdge*>(pv);
    pEdge->AddRef();
    return pEdge;
}

// ---- Tab order

CODComponent* CODModel::GetNextTabComponent(int nTabIndex)
{
    CODComponent *pNext = nullptr, *pWrap = nullptr;
    int nNext = 0, nWrap = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        CODComponent* pComp = GetChild(i);
        int n;
        if (!TabIndexOf(pComp, n))
            continue;
        if (n > nTabIndex && (!pNext || n < nNext)) {
            pNext = pComp;
            nNext = n;
        } else if (n <= nTabIndex && (!pWrap || n <= nWrap)) {
            pWrap = pComp;
            nWrap = n;
        }
    }
    return pNext ? pNext : pWrap;
}

CODComponent* CODModel::GetPrevTabComponent(int nTabIndex)
{
    CODComponent *pPrev = nullptr, *pWrap = nullptr;
    int nPrev = 0, nWrap = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        CODComponent* pComp = GetChild(i);
        int n;
        if (!TabIndexOf(pComp, n))
            continue;
        if (n < nTabIndex && n >= 0) {
            if (!pPrev || n > nPrev) {
                pPrev = pComp;
                nPrev = n;
            }
        } else if (n >= nTabIndex && (!pWrap || n >= nWrap)) {
            pWrap = pComp;
            nWrap = n;
        }
    }
    return pPrev ? pPrev : pWrap;
}

CODWndComponent* CODModel::FindWndComponent(HWND hWnd)
{
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* pComp = CODWndComponent::AsWndComponent(GetChild(i));
        if (pComp && pComp->GetHwnd() && (pComp->GetHwnd() == hWnd || pComp->IsChildWindow(hWnd)))
            return pComp;
    }
    return nullptr;
}

// ---- Root component

IODIdGenerator* CODModel::GetIdGenerator() const { return const_cast<CODModel*>(this); }

CODBspTree* CODModel::GetBspTree() const { return &m_bspTree; }

void CODModel::OnChildGeometryChanged(CODComponent* pChild)
{
    CRect rcFiled;
    if (m_bspTree.GetFiledBounds(pChild, rcFiled))
        m_boundsChanges.Note(pChild, rcFiled);
    CODComponent::OnChildGeometryChanged(pChild);
}

void CODModel::UpdateAllObservers(IObserver* pSender, IMessage* pHint)
{
    // A view told in the middle of another notification sees the same changes as the others.
    struct Depth {
        int& n;
        explicit Depth(int& nDepth) : n(nDepth) { ++n; }
        ~Depth() { --n; }
    };
    {
        Depth depth(m_nNotifying);
        MvcPresentationModel_T<CODComponent>::UpdateAllObservers(pSender, pHint);
    }
    if (m_nNotifying == 0) {
        // The index files each component under the bounds the views were told of, so that the next
        // change notes those as the bounds to repaint.
        m_bspTree.Refresh();
        m_boundsChanges.Clear();
    }
}

int CODModel::InsertChild(CODComponent* pChild, int nIndex)
{
    int nResult = CODComponent::InsertChild(pChild, nIndex);
    if (nResult) {
        pChild->ShareProperties();
        SetModified(TRUE);
    }
    return nResult;
}

BOOL CODModel::AppendChildren(const CODComponentSet* pChildren)
{
    if (!pChildren)
        return FALSE;
    CODComponent::AppendChildren(pChildren);
    UpdateRegion(FALSE);
    return TRUE;
}

int CODModel::RemoveChild(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetChildCount())
        AfxThrowInvalidArgException();
    if (!GetChild(nIndex))
        return FALSE;
    int nResult = CODComponent::RemoveChild(nIndex);
    if (nResult)
        SetModified(TRUE);
    return nResult;
}

BOOL CODModel::RemoveChildComponent(CODComponent* pComp)
{
    int nIndex = GetChildIndex(pComp);
    return nIndex >= 0 && pComp ? RemoveChild(nIndex) : FALSE;
}

void CODModel::OnChildAdded(CODComponent* pChild)
{
    CODComponent::OnChildAdded(pChild);
    void* pv = nullptr;
    if (pChild->QueryGuid(IID_IPropertyNotifySink, &pv) && pv) {
        IPropertyNotifySink* pSink = static_cast<IPropertyNotifySink*>(pv);
        pSink->AddRef();
        m_sinks.Add(pSink);
    }
    NumberTabIndex(pChild);
}

void CODModel::OnChildRemoved(CODComponent* pChild)
{
    CODComponent::OnChildRemoved(pChild);
    m_boundsChanges.Forget(pChild);
    void* pv = nullptr;
    if (pChild->QueryGuid(IID_IPropertyNotifySink, &pv) && pv) {
        IPropertyNotifySink* pSink = static_cast<IPropertyNotifySink*>(pv);
        int nIndex = m_sinks.IndexOf(pSink);
        if (nIndex >= 0) {
            m_sinks.RemoveAt(nIndex);
            pSink->Release();
        }
    }
}

void CODModel::InitChildEditProperties(CODComponent* pChild)
{
    auto* pEdit = dynamic_cast<CODEditProperties*>(pChild->FindProperty(OD_PROP_EDIT));
    if (!pEdit || IsLabel(pChild))
        return;
    CODEditProperties edit(*pEdit);
    edit.SetCanSelect(TRUE);
    pChild->SetProperty(&edit);
}

void CODModel::OnPropertyChanged(CODProperty* pProp)
{
    if (!pProp)
        return;
    // A copy, each sink held for its call: a sink may answer by changing the model's children.
    std::vector<IPropertyNotifySink*> sinks(m_sinks.GetData(), m_sinks.GetData() + m_sinks.GetCount());
    for (IPropertyNotifySink* pSink : sinks)
        pSink->AddRef();
    for (IPropertyNotifySink* pSink : sinks)
        pSink->OnChanged(pProp->GetId());
    for (IPropertyNotifySink* pSink : sinks)
        pSink->Release();
}

int CODModel::CollectAtPoint(const CPoint& pt, CODComponentSet& comps, int nTolerance)
{
    int nCount = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        nCount += GetChild(i)->CollectAtPoint(pt, comps, nTolerance);
    return nCount;
}

void CODModel::BuildRegion(CODRgn& rgn)
{
    const CRect& rc = m_rcBounds;
    const POINT corners[4] = { { rc.left, rc.top }, { rc.right, rc.top }, { rc.right, rc.bottom },
        { rc.left, rc.bottom } };
    rgn.CreatePolygonRgn(corners, 4);
}
