// The component archive that the clipboard, drag and drop and the gesture outlines share.
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponent.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include <algorithm>
#include <vector>

namespace {

void AddOnce(CODComponentSet& set, CODComponent* pComp)
{
    if (pComp && set.IndexOf(pComp) < 0)
        set.Add(pComp);
}

BOOL IsInside(const CODComponentSet& set, CODComponent* pComp)
{
    for (int i = 0; i < set.GetCount(); ++i) {
        if (set.GetAt(i) == pComp || set.GetAt(i)->HasDescendant(pComp))
            return TRUE;
    }
    return FALSE;
}

// One entry: the object, then its ancestors' transform. A symbol's connections that lead outside
// the stream are taken off while it is written.
void WriteEntry(CArchive& ar, CODComponent* pComp, const std::vector<CODConnection*>& kept)
{
    std::vector<CODConnection*> setAside;
    auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp);
    if (pSymbol) {
        CODConnectionArray all;
        pSymbol->GetAllConnections(all);
        for (int i = 0; i < all.GetCount(); ++i) {
            if (std::find(kept.begin(), kept.end(), all.GetAt(i)) == kept.end())
                setAside.push_back(all.GetAt(i));
        }
        for (CODConnection* pConnection : setAside) {
            pConnection->AddRef();
            pSymbol->RemoveConnection(pConnection);
        }
    }
    ar.WriteObject(pComp);
    CODTransform ancestors;
    pComp->GetAncestorTransform(ancestors);
    ancestors.Serialize(ar);
    for (CODConnection* pConnection : setAside) {
        pSymbol->AddConnection(pConnection);
        pConnection->Release();
    }
}

void ReadSection(CArchive& ar, CODComponentSet& comps)
{
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; ++i) {
        const DWORD nLoaded = ar.GetLoadCount();
        CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CODComponent));
        // Each entry is a component of its own: null, or one read before, is no entry.
        if (!pObject || ar.GetLoadCount() == nLoaded)
            AfxThrowArchiveException(CArchiveException::badIndex);
        auto* pComp = static_cast<CODComponent*>(pObject);
        pComp->AddRef();
        comps.Add(pComp);
        CODTransform ancestors;
        ancestors.Serialize(ar);
        const CODTransform own = pComp->GetTransform() ? *pComp->GetTransform() : CODTransform();
        pComp->AssignTransform(ancestors.Multiply(own));
        pComp->UpdateRegion(FALSE);
    }
}

} // namespace

void CODController::WriteComponents(CArchive& ar, const CODComponentSet& comps)
{
    if (!ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly);
    CODComponentSet written;
    for (int i = 0; i < comps.GetCount(); ++i)
        AddOnce(written, comps.GetAt(i));
    for (int i = 0; i < comps.GetCount(); ++i) {
        CODComponentSet dependents;
        if (m_nState == kRotatePending || m_nState == kRotating)
            comps.GetAt(i)->GetRotateDependents(dependents);
        else if (m_nState == kResizePending || m_nState == kResizing)
            comps.GetAt(i)->GetScaleDependents(dependents);
        else if (m_nState == kMovePending || m_nState == kMoving)
            comps.GetAt(i)->GetDependents(dependents);
        for (int j = 0; j < dependents.GetCount(); ++j)
            AddOnce(written, dependents.GetAt(j));
    }
    std::vector<CODConnection*> kept;
    for (int i = 0; i < written.GetCount(); ++i) {
        auto* pSymbol = dynamic_cast<CODSymbolComponent*>(written.GetAt(i));
        if (!pSymbol)
            continue;
        CODConnectionArray connections;
        pSymbol->GetConnections(connections);
        for (int j = 0; j < connections.GetCount(); ++j) {
            if (std::find(kept.begin(), kept.end(), connections.GetAt(j)) == kept.end())
                kept.push_back(connections.GetAt(j));
        }
    }
    CODComponentSet extra;
    for (CODConnection* pConnection : kept) {
        for (CODPortComponent* pPort : { pConnection->GetFirstPort(), pConnection->GetSecondPort() }) {
            CODComponent* pOwner = pPort ? pPort->GetOwner() : nullptr;
            if (pOwner && !IsInside(written, pOwner))
                AddOnce(extra, pOwner);
        }
    }
    ar << extra.GetCount();
    for (int i = 0; i < extra.GetCount(); ++i)
        WriteEntry(ar, extra.GetAt(i), kept);
    ar << written.GetCount();
    for (int i = 0; i < written.GetCount(); ++i)
        WriteEntry(ar, written.GetAt(i), kept);
}

void CODController::ReadComponents(CArchive& ar, CODComponentSet& mainComps, CODComponentSet& extraComps)
{
    if (!ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    ReadSection(ar, extraComps);
    ReadSection(ar, mainComps);
}
