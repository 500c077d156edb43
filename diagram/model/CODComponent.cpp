// Component tree, identity, interfaces and counting.
#include "diagram/model/CODComponent.h"
#include "diagram/model/CODBspTree.h"
#include "diagram/model/CODModel.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/IODIdGenerator.h"
#include "diagram/base/IODNode.h"
#include "diagram/base/IODPoints.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CODComponent, CCmdTarget, VERSIONABLE_SCHEMA | 2)

namespace {
// The count of a counted object, or null for an object that is owned outright.
IRefCount* CountOf(CObject* pOb)
{
    if (pOb && pOb->IsKindOf(RUNTIME_CLASS(CODProperty)))
        return static_cast<CODProperty*>(pOb);
    if (pOb && pOb->IsKindOf(RUNTIME_CLASS(CODComponent)))
        return static_cast<CMvcVisualComponent*>(static_cast<CODComponent*>(pOb)); // one count for every face
    return nullptr;
}

// The places of children before a run of removals: a child's place now is its first place less the
// removed ones before it, counted in a Fenwick tree. No child is read, only compared.
class CChildPlaces {
public:
    explicit CChildPlaces(const CODComponentSet& children) { Reset(children); }
    void Reset(const CODComponentSet& children)
    {
        m_first.clear();
        m_removed.assign(size_t(children.GetCount()) + 1, 0);
        for (int i = 0; i < children.GetCount(); ++i)
            m_first.emplace(children.GetAt(i), i);
    }
    // The child's place now, or -1.
    int Find(const CODComponent* pChild) const
    {
        auto it = m_first.find(pChild);
        if (it == m_first.end())
            return -1;
        int nBefore = 0;
        for (int i = it->second; i > 0; i -= i & -i)
            nBefore += m_removed[size_t(i)];
        return it->second - nBefore;
    }
    void Removed(const CODComponent* pChild)
    {
        auto it = m_first.find(pChild);
        if (it == m_first.end())
            return;
        for (size_t i = size_t(it->second) + 1; i < m_removed.size(); i += i & -i)
            ++m_removed[i];
        m_first.erase(it);
    }

private:
    std::unordered_map<const CODComponent*, int> m_first;
    std::vector<int> m_removed; // 1-based
};

} // namespace

CODComponent::CODComponent()
{
    AddDefaultProperties();
    RegisterProperties();
}

CODComponent::CODComponent(const CODComponent& src)
    : CCmdTarget()
    , CMvcVisualComponent()
    , foundation::CPropertyContainer<IODPropertyContainer, CPropertyNoopAccessor>()
{
    *this = src;
    RegisterProperties();
}

CODComponent::~CODComponent()
{
    // A turn kept for this component ends with it: another component made later at the same address
    // must not be taken for it and turned while a model is stored.
    CODModel::SetPassingTurn(this, 0);
    RemoveAllChildren();
    delete m_pTransform;
    SetAttached(nullptr);
    delete m_pDrawObject;
    m_properties.clear();
}

BOOL CODComponent::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IODPropertyContainer || guid == IID_IPropertyContainer) {
        *ppvObj = static_cast<IODPropertyContainer*>(this);
        return TRUE;
    }
    if (guid == IID_IVisual) {
        *ppvObj = static_cast<IVisual*>(this);
        return TRUE;
    }
    if (guid == IID_IBounds2D || guid == IID_ISize2D || guid == IID_IQueryGuid || guid == IID_IRefCount) {
        *ppvObj = static_cast<IBounds2D*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

ULONG CODComponent::AddRef() { return ULONG(++m_nRefs); }

ULONG CODComponent::Release()
{
    LONG count = --m_nRefs;
    if (count == 0)
        delete this;
    return ULONG(count);
}

void CODComponent::SetAttached(CObject* pAttached)
{
    if (IRefCount* pCount = CountOf(pAttached))
        pCount->AddRef();
    CObject* pOld = std::exchange(m_pAttached, pAttached);
    if (IRefCount* pCount = CountOf(pOld))
        pCount->Release();
    else
        delete pOld;
}

void CODComponent::ReadAttached(CArchive& ar)
{
    CObject* pAttached = ar.ReadNewObject(nullptr);
    // Deleted outright by this holder alone: a later record may not name it for another.
    if (!CountOf(pAttached))
        ar.HoldAlone(pAttached);
    SetAttached(pAttached);
}

// ---- Tree

int CODComponent::GetChildCount() const { return m_children.GetCount(); }

void CODComponent::SetParent(CODComponent* pParent) { m_pParent = pParent; }

CODComponent* CODComponent::GetParent() const { return m_pParent; }

int CODComponent::GetChildIndex(const CODComponent* pChild) const
{
    // The search starts where the last one ended: a run of removals in child order (deleting a whole
    // chart) finds each next child at once. The child itself is never read: it may be gone.
    const int nCount = m_children.GetCount();
    const int nFrom = std::min(m_nSearchFrom, nCount);
    for (int i = nFrom; i < nCount; ++i) {
        if (m_children.GetAt(i) == pChild)
            return m_nSearchFrom = i;
    }
    for (int i = 0; i < nFrom; ++i) {
        if (m_children.GetAt(i) == pChild)
            return m_nSearchFrom = i;
    }
    return -1;
}

int CODComponent::GetIndexInParent() const
{
    if (m_pParent)
        m_pParent->SyncChildIndexes();
    return m_nChildIndex;
}

CODComponent* CODComponent::GetChild(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_children.GetCount())
        return nullptr;
    return m_children.GetAt(nIndex);
}

bool CODComponent::CanAdopt(const CODComponent* pChild) const
{
    if (!pChild || pChild->m_pParent)
        return false;
    for (const CODComponent* p = this; p; p = p->m_pParent) {
        if (p == pChild)
            return false;
    }
    return true;
}

int CODComponent::AppendChild(CODComponent* pChild)
{
    return InsertChild(pChild, m_children.GetCount());
}

BOOL CODComponent::AppendChildren(const CODComponentSet* pChildren)
{
    if (!pChildren)
        return TRUE;
    BOOL bAll = TRUE;
    // A copy: appending may not change the caller's set, but a hook could.
    CODComponentSet members;
    members.Copy(*pChildren);
    for (int i = 0; i < members.GetCount(); ++i) {
        if (!AppendChild(members.GetAt(i)))
            bAll = FALSE;
    }
    return bAll;
}

int CODComponent::InsertChild(CODComponent* pChild, int nIndex)
{
    if (nIndex < 0 || nIndex > m_children.GetCount() || !CanAdopt(pChild))
        return 0;
    m_children.InsertAt(nIndex, pChild);
    pChild->AddRef();
    pChild->m_nChildIndex = nIndex;
    pChild->OnAdded(this);
    pChild->SetParent(this);
    InitChildEditProperties(pChild);
    OnChildAdded(pChild);
    RenumberChildren(nIndex);
    if (CODBspTree* pTree = GetBspTree())
        pTree->AddComponent(pChild);
    return 1;
}

int CODComponent::InsertChildAt(CODComponent* pChild, int nIndex, int x, int y)
{
    if (!pChild || GetChildIndex(pChild) >= 0)
        return 0;
    pChild->MoveTo(x, y);
    return InsertChild(pChild, nIndex);
}

int CODComponent::RemoveChild(int nIndex)
{
    if (nIndex < 0)
        return 0;
    if (nIndex >= m_children.GetCount())
        AfxThrowInvalidArgException();
    CODComponent* pChild = m_children.GetAt(nIndex);
    if (!pChild) {
        // Never stored by the tree operations; erased so that loops removing "until none is left"
        // end.
        m_children.RemoveAt(nIndex);
        RenumberChildren(nIndex);
        return 1;
    }
    // Out of the index before anything can delete it.
    if (CODBspTree* pTree = GetBspTree())
        pTree->RemoveComponent(pChild);
    OnChildRemoved(pChild);
    pChild->SetParent(nullptr);
    m_children.RemoveAt(nIndex);
    pChild->OnRemoved(this);
    pChild->Release();
    RenumberChildren(nIndex);
    return 1;
}

int CODComponent::RemoveDirectChild(CODComponent* pChild)
{
    int nIndex = GetChildIndex(pChild);
    return nIndex < 0 || !pChild ? 0 : RemoveChild(nIndex);
}

void CODComponent::RenumberChildren(int nIndex) { m_nRenumberFrom = std::min(m_nRenumberFrom, std::max(nIndex, 0)); }

void CODComponent::SyncChildIndexes()
{
    for (int i = m_nRenumberFrom; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            pChild->m_nChildIndex = i;
    }
    m_nRenumberFrom = INT_MAX;
}

void CODComponent::RemoveAllChildren()
{
    while (m_children.GetCount() > 0)
        RemoveChild(m_children.GetCount() - 1);
}

void CODComponent::ReleaseAllChildren()
{
    while (m_children.GetCount() > 0) {
        CODComponent* pChild = m_children.GetAt(m_children.GetCount() - 1);
        m_children.RemoveAt(m_children.GetCount() - 1);
        if (pChild) {
            pChild->SetParent(nullptr);
            pChild->Release();
        }
    }
}

void CODComponent::RemoveChildren(const CODComponentSet* pChildren)
{
    if (!pChildren)
        return;
    if (pChildren == &m_children) {
        RemoveAllChildren();
        return;
    }
    // Found by place, not searched: the members may come in any order (a rubber band gives them in the
    // order of the canvas), and thousands of them. The index lets go of them all at once first.
    CChildPlaces places(m_children);
    if (CODBspTree* pTree = GetBspTree()) {
        CODComponentSet found;
        for (int i = 0; i < pChildren->GetCount(); ++i) {
            CODComponent* pChild = pChildren->GetAt(i);
            if (pChild && places.Find(pChild) >= 0)
                found.Add(pChild);
        }
        pTree->RemoveComponents(&found);
    }
    for (int i = 0; i < pChildren->GetCount(); ++i) {
        CODComponent* pChild = pChildren->GetAt(i);
        int nIndex = pChild ? places.Find(pChild) : -1;
        if (nIndex >= 0 && m_children.GetAt(nIndex) != pChild) {
            places.Reset(m_children);
            nIndex = places.Find(pChild);
        }
        if (nIndex < 0)
            continue;
        const int nBefore = m_children.GetCount();
        RemoveChild(nIndex);
        // A hook that took out or added children of its own (a symbol takes its labels with it) moved
        // the places.
        if (m_children.GetCount() == nBefore - 1)
            places.Removed(pChild);
        else
            places.Reset(m_children);
    }
}

BOOL CODComponent::HasDescendant(const CODComponent* pComp) const
{
    for (int i = 0; i < m_children.GetCount(); ++i) {
        const CODComponent* pChild = m_children.GetAt(i);
        if (pChild && (pChild == pComp || pChild->HasDescendant(pComp)))
            return TRUE;
    }
    return FALSE;
}

CODComponent* CODComponent::FindParentOf(const CODComponent* pComp)
{
    if (GetChildIndex(pComp) >= 0)
        return this;
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i)) {
            if (CODComponent* pFound = pChild->FindParentOf(pComp))
                return pFound;
        }
    }
    return nullptr;
}

void CODComponent::SortByChildIndex(CODComponentSet& comps)
{
    for (int i = 0; i < comps.GetCount(); ++i) {
        if (CODComponent* pParent = comps.GetAt(i) ? comps.GetAt(i)->m_pParent : nullptr)
            pParent->SyncChildIndexes();
    }
    CODComponent** first = comps.GetData();
    std::stable_sort(first, first + comps.GetCount(), [](const CODComponent* a, const CODComponent* b) {
        return a->m_nChildIndex < b->m_nChildIndex;
    });
}

void CODComponent::OnAdded(CODComponent*) { }

void CODComponent::OnRemoved(CODComponent*) { }

void CODComponent::OnChildAdded(CODComponent* pChild) { pChild->AssignIds(GetIdGenerator()); }

void CODComponent::OnChildRemoved(CODComponent* pChild) { pChild->ReleaseIds(GetIdGenerator()); }

int CODComponent::CanGroup(CODComponentSet*) { return 1; }

void CODComponent::OnGroup(CODComponent*) { }

void CODComponent::OnUngroup(CODComponent*) { }

int CODComponent::SetFocus() { return 0; }

int CODComponent::OnDoubleClick() { return 0; }

void CODComponent::AttachLoadedChild(CODComponent* pChild)
{
    pChild->AddRef();
    m_children.Add(pChild);
    pChild->SetParent(this);
    pChild->m_nChildIndex = m_children.GetCount() - 1;
    OnChildAdded(pChild);
}

// ---- Identity

IODIdGenerator* CODComponent::GetIdGenerator() const { return m_pParent ? m_pParent->GetIdGenerator() : nullptr; }

DWORD CODComponent::AssignIds(IODIdGenerator* pGen)
{
    if (!pGen)
        return 0;
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            pChild->AssignIds(pGen);
    }
    return AssignOwnId(pGen);
}

DWORD CODComponent::AssignOwnId(IODIdGenerator* pGen)
{
    if (!pGen)
        return 0;
    // The own number kept where it is free or already this component's (one lookup: every component
    // of a chart opened comes here); a new one where another holds it.
    if (m_dwId != 0 && pGen->Register(m_dwId, this))
        return m_dwId;
    const DWORD id = pGen->NewId();
    pGen->Register(id, this);
    return id;
}

BOOL CODComponent::ReleaseIds(IODIdGenerator* pGen)
{
    if (!pGen)
        return FALSE;
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            pChild->ReleaseIds(pGen);
    }
    return pGen->Unregister(this);
}

CString CODComponent::GetType()
{
    CString str;
    GetStringValue(340, str);
    return str;
}

void CODComponent::SetType(LPCTSTR lpszType) { SetStringValue(340, lpszType); }

CString CODComponent::GetName()
{
    CString str;
    GetStringValue(350, str);
    return str;
}

void CODComponent::SetName(LPCTSTR lpszName) { SetStringValue(350, lpszName); }

void CODComponent::FinishCreate(UINT nStringId)
{
    UpdateRegion(FALSE);
    SetTypeAndName(nStringId);
}

BOOL CODComponent::IsVisible()
{
    int nVisible = 1;
    try {
        GetIntValue(380, nVisible);
    } catch (CODPropertyConversionException&) {
        // A property 380 of another kind (a damaged file) says nothing: the component is shown.
        return TRUE;
    }
    return nVisible != 0;
}

IODNode* QueryNodeInterface(CODComponent* pComp)
{
    void* pv = nullptr;
    return pComp && pComp->QueryGuid(IID_IODNode, &pv) ? static_cast<IODNode*>(pv) : nullptr;
}

IODPoints* QueryPointsInterface(CODComponent* pComp)
{
    void* pv = nullptr;
    return pComp && pComp->QueryGuid(IID_IODPoints, &pv) ? static_cast<IODPoints*>(pv) : nullptr;
}
