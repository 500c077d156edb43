// The component archive that the clipboard, drag and drop and the gesture outlines share.
#include "diagram/edit/CODController.h"
#include "diagram/base/CODListedOnce.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/edit/CODDropTarget.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponent.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/PointerMap.h"
#include <memory>
#include <new>
#include <vector>

namespace {

// The components and everything inside them, all the way down.
PointerMap<bool> WithDescendants(const CODComponentSet& comps)
{
    // Serves as both the result and the visited mark. A component reached twice, or a null entry,
    // is skipped, so its children are not walked again.
    PointerMap<bool> inside;
    std::vector<const CODComponent*> pending(comps.GetData(), comps.GetData() + comps.GetCount());
    while (!pending.empty()) {
        const CODComponent* pComp = pending.back();
        pending.pop_back();
        if (!pComp || !inside.Insert(pComp, true).second)
            continue;
        for (int i = 0; i < pComp->GetChildCount(); ++i)
            pending.push_back(pComp->GetChild(i));
    }
    return inside;
}

// While the components are written, every symbol among them and inside them lists only the
// connections that stay in the stream; afterwards each gets its own list back as it was.
class CConnectionsSetAside {
public:
    CConnectionsSetAside(const CODComponentSet& comps, const PointerMap<bool>& kept)
    {
        for (int i = 0; i < comps.GetCount(); ++i)
            SetAside(comps.GetAt(i), kept);
    }
    // Runs also when writing throws, so the symbols do not keep their shortened lists. After each
    // swap, pConnections holds the shortened list, and releasing its entries balances the AddRef
    // made in SetAside.
    ~CConnectionsSetAside()
    {
        // Last first: a symbol met twice gets back what it had before the first time.
        for (auto it = m_swapped.rbegin(); it != m_swapped.rend(); ++it) {
            auto& [pSymbol, pConnections] = *it;
            pSymbol->SwapOwnConnections(*pConnections);
            for (int i = 0; i < pConnections->GetCount(); ++i)
                pConnections->GetAt(i)->Release();
        }
    }
    CConnectionsSetAside(const CConnectionsSetAside&) = delete;
    CConnectionsSetAside& operator=(const CConnectionsSetAside&) = delete;

private:
    void SetAside(CODComponent* pComp, const PointerMap<bool>& kept)
    {
        // Children come first, so symbols nested in groups are handled at any depth.
        for (int i = 0; i < pComp->GetChildCount(); ++i)
            SetAside(pComp->GetChild(i), kept);
        auto* pSymbol = CODSymbolComponent::AsSymbol(pComp);
        if (!pSymbol)
            return;
        // One reference per entry, as the symbol's own list holds them.
        auto pStaying = std::make_unique<CODConnectionArray>();
        const CODConnectionArray& own = pSymbol->GetOwnConnections();
        for (int i = 0; i < own.GetCount(); ++i) {
            if (kept.Contains(own.GetAt(i))) {
                own.GetAt(i)->AddRef();
                pStaying->Add(own.GetAt(i));
            }
        }
        // After the swap the symbol has the shortened list and pStaying the original one, which
        // m_swapped keeps for the destructor. Example: a symbol lists A, B and C, and only A and C
        // are kept. It is written with A and C and gets all three back afterwards.
        pSymbol->SwapOwnConnections(*pStaying);
        m_swapped.emplace_back(pSymbol, std::move(pStaying));
    }

    std::vector<std::pair<CODSymbolComponent*, std::unique_ptr<CODConnectionArray>>> m_swapped;
};

} // namespace

void CODController::WriteComponents(CArchive& ar, const CODComponentSet& comps)
{
    if (!ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly);
    // The given components go in first, followed by their dependents.
    CODComponentSet written;
    CODListedOnce writing(written);
    for (int i = 0; i < comps.GetCount(); ++i)
        writing.Add(comps.GetAt(i));
    for (int i = 0; i < comps.GetCount(); ++i) {
        // Which dependents come along follows the gesture in progress. In a state outside these
        // six the set stays empty, and only the given components are written.
        CODComponentSet dependents;
        if (m_nState == kRotatePending || m_nState == kRotating)
            comps.GetAt(i)->GetRotateDependents(dependents);
        else if (m_nState == kResizePending || m_nState == kResizing)
            comps.GetAt(i)->GetScaleDependents(dependents);
        else if (m_nState == kMovePending || m_nState == kMoving)
            comps.GetAt(i)->GetDependents(dependents);
        for (int j = 0; j < dependents.GetCount(); ++j)
            writing.Add(dependents.GetAt(j));
    }
    // A connection between two written symbols turns up at both of them. The map lets it in once,
    // and the vector keeps the order in which they were found.
    std::vector<CODConnection*> kept;
    PointerMap<bool> isKept;
    for (int i = 0; i < written.GetCount(); ++i) {
        auto* pSymbol = dynamic_cast<CODSymbolComponent*>(written.GetAt(i));
        if (!pSymbol)
            continue;
        CODConnectionArray connections;
        pSymbol->GetConnections(connections);
        for (int j = 0; j < connections.GetCount(); ++j) {
            if (isKept.Insert(connections.GetAt(j), true).second)
                kept.push_back(connections.GetAt(j));
        }
    }
    // Collects the owners of connected ports that would otherwise be absent from the stream.
    // Example: A is connected to B and only A is written. The connection is kept, so B goes into
    // extra. An owner nested in a written group is already inside and is not added.
    CODComponentSet extra;
    CODListedOnce adding(extra);
    const PointerMap<bool> inside = WithDescendants(written);
    for (CODConnection* pConnection : kept) {
        for (CODPortComponent* pPort : { pConnection->GetFirstPort(), pConnection->GetSecondPort() }) {
            CODComponent* pOwner = pPort ? pPort->GetOwner() : nullptr;
            if (pOwner && !inside.Contains(pOwner))
                adding.Add(pOwner);
        }
    }
    CODComponentSet all;
    all.Copy(extra);
    all.Append(written);
    // Covers the extras too: B may also be connected to C, and that connection is not kept, so B
    // must not list it while it is written. The object has to outlive both calls below.
    CConnectionsSetAside setAside(all, isKept);
    CODDropTarget::SerializeComponents(ar, extra);
    CODDropTarget::SerializeComponents(ar, written);
}

void CODController::ReadComponents(CArchive& ar, CODComponentSet& mainComps, CODComponentSet& extraComps)
{
    if (!ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    // The extras come first, in the order WriteComponents stored them.
    CODDropTarget::SerializeComponents(ar, extraComps);
    CODDropTarget::SerializeComponents(ar, mainComps);
    for (int i = 0; i < mainComps.GetCount(); ++i) {
        if (extraComps.IndexOf(mainComps.GetAt(i)) >= 0)
            AfxThrowArchiveException(CArchiveException::badIndex); // in both lists: two places at once
    }
}

BOOL CODController::ReadPrivateData(CFile* pFile, BOOL bStartPoint, CPoint& ptStart, CODComponentSet& mainComps,
    CODComponentSet& extraComps, CString& strError)
{
    // Reading goes into local sets, so a failure leaves the caller's sets as they were.
    CODComponentSet mainRead, extraRead;
    BOOL bRead = FALSE;
    try {
        // A missing file is reported like one that ended too early, through the same handler.
        if (!pFile)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        CArchive ar(pFile, CArchive::load);
        // The point precedes the components, so bStartPoint must match how the data was written;
        // otherwise the components are read from the wrong position.
        if (bStartPoint)
            ar >> ptStart.x >> ptStart.y;
        ReadComponents(ar, mainRead, extraRead);
        bRead = TRUE;
    } catch (CException& e) {
        strError = e.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        strError = CMemoryException().GetErrorMessage();
    }
    // A failed read may already have filled part of the sets, so those members are released here.
    if (!bRead) {
        ReleaseMembers(mainRead);
        ReleaseMembers(extraRead);
        return FALSE;
    }
    // On success the references pass to the caller's sets and are not released here.
    mainComps.Append(mainRead);
    extraComps.Append(extraRead);
    return TRUE;
}

void CODController::DetachFromExtras(CODComponentSet& mainComps, CODComponentSet& extraComps)
{
    for (int i = 0; i < mainComps.GetCount(); ++i) {
        auto* pLabel = dynamic_cast<CODLabelComponent*>(mainComps.GetAt(i));
        CODSymbolComponent* pOwner = pLabel ? pLabel->GetOwner() : nullptr;
        if (!pOwner)
            continue;
        // The owner is looked for by id among the set's direct members, leaving out the label
        // itself. A label whose owner is not there is set free of it.
        BOOL bOwnerAlong = FALSE;
        for (int j = 0; j < mainComps.GetCount() && !bOwnerAlong; ++j)
            bOwnerAlong = j != i && mainComps.GetAt(j)->GetId() == pOwner->GetId();
        if (!bOwnerAlong)
            pLabel->SetOwner(nullptr);
    }
    // Each main symbol is disconnected from each extra symbol. Members of other kinds are passed
    // over.
    for (int i = 0; i < extraComps.GetCount(); ++i) {
        auto* pExtra = dynamic_cast<CODSymbolComponent*>(extraComps.GetAt(i));
        for (int j = 0; pExtra && j < mainComps.GetCount(); ++j) {
            if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(mainComps.GetAt(j)))
                pSymbol->DisconnectSymbol(pExtra);
        }
    }
    // Has to come last, because the loop above still uses the extras.
    ReleaseMembers(extraComps);
}
