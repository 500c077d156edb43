#include "diagram/edit/geometric/CODSavedPositions.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/edit/geometric/ODAttachedComponents.h"
#include <algorithm>

namespace {

std::vector<SmartPtr<CODProperty>> PropertiesOf(const CODComponent* pComp)
{
    std::vector<SmartPtr<CODProperty>> properties;
    properties.reserve(size_t(pComp->GetPropertyListCount()));
    for (int i = 0; i < pComp->GetPropertyListCount(); ++i)
        properties.emplace_back(pComp->GetPropertyAt(i));
    return properties;
}

// Compared in place: an undo of the whole chart asks this of every port.
bool HasProperties(const CODComponent* pComp, const std::vector<SmartPtr<CODProperty>>& saved)
{
    if (size_t(pComp->GetPropertyListCount()) != saved.size())
        return false;
    for (size_t i = 0; i < saved.size(); ++i) {
        if (!(saved[i] == pComp->GetPropertyAt(int(i))))
            return false;
    }
    return true;
}

// The property objects as they were, in their order. Only a list that a reshape changed (a person box's
// sizes) is touched; nothing is notified, as nothing is when a position is put back.
void RestoreProperties(CODComponent* pComp, const std::vector<SmartPtr<CODProperty>>& saved)
{
    if (HasProperties(pComp, saved))
        return;
    while (pComp->GetPropertyListCount() > 0 && pComp->RemoveProperty(pComp->GetPropertyAt(0)->GetId()))
        ;
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        pComp->AddProperty(*it);
}

} // namespace

void CODSavedPositions::Take(CODComponent* pComp, CODComponent* pSaved)
{
    m_saved.push_back(
        Saved { pComp, pSaved, std::unique_ptr<CODComponentPosition>(pComp->SavePosition()), PropertiesOf(pComp) });
}

void CODSavedPositions::TakeParts(CODComponent* pComp, CODComponent* pSaved)
{
    for (int i = 0; i < pComp->GetChildCount(); ++i) {
        CODComponent* pPart = pComp->GetChild(i);
        Take(pPart, pSaved);
        TakeParts(pPart, pSaved);
    }
    if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp)) {
        const CODPortArray& ports = pSymbol->GetOwnPorts();
        for (int i = 0; i < ports.GetCount(); ++i)
            Take(ports.GetAt(i), pSaved);
        if (CODPortComponent* pCentre = pSymbol->GetCenterPort())
            Take(pCentre, pSaved);
    }
}

void CODSavedPositions::Keep(CODComponent* pComp, bool bDeep)
{
    auto kept = m_kept.find(pComp);
    if (kept != m_kept.end() && (kept->second || !bDeep))
        return;
    // Came along with another one first: now its parts too.
    if (kept != m_kept.end()) {
        kept->second = true;
        TakeParts(pComp, pComp);
        return;
    }
    m_kept[pComp] = bDeep;
    Take(pComp, pComp);
    if (bDeep)
        TakeParts(pComp, pComp);
}

void CODSavedPositions::Save(CODComponent* pComp)
{
    if (!pComp || (m_kept.count(pComp) && m_kept[pComp]))
        return;
    Keep(pComp, true);
    auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp);
    if (!pSymbol)
        return;
    for (int i = 0; i < pSymbol->GetLabelCount(); ++i) {
        if (CODLabelComponent* pLabel = pSymbol->GetLabelAt(i))
            Keep(pLabel, true);
    }
    // What is attached and changes with it: the links all the way down (they re-route), the symbols
    // that follow with their own places only.
    CODComponentSet members, changing;
    members.Add(pComp);
    ODAppendAttached(members, changing, false);
    for (int i = 0; i < changing.GetCount(); ++i) {
        CODComponent* pChanging = changing.GetAt(i);
        if (pChanging != pComp)
            Keep(pChanging, dynamic_cast<CODLinkComponent*>(pChanging) != nullptr);
    }
}

void CODSavedPositions::Forget(CODComponent* pComp)
{
    if (!m_kept.erase(pComp))
        return;
    m_saved.erase(std::remove_if(m_saved.begin(), m_saved.end(), [pComp](const Saved& s) { return s.pSaved == pComp; }),
        m_saved.end());
}

void CODSavedPositions::Clear()
{
    m_saved.clear();
    m_kept.clear();
}

void CODSavedPositions::SaveAgain(const CODSavedPositions& other)
{
    Clear();
    for (const Saved& saved : other.m_saved) {
        if (saved.pComp == saved.pSaved)
            Keep(saved.pComp, other.m_kept.at(saved.pComp));
    }
}

void CODSavedPositions::RestoreAll()
{
    // The parts first: a component then builds its region from parts and ports in their places (a
    // port tells its owner nothing when it moves).
    for (const bool bParts : { true, false }) {
        for (Saved& saved : m_saved) {
            if ((saved.pComp != saved.pSaved) != bParts)
                continue;
            RestoreProperties(saved.pComp, saved.properties);
            saved.pComp->RestorePosition(saved.pPosition.get());
        }
    }
    CODConnectionMap map;
    for (Saved& saved : m_saved) {
        auto* pSymbol = dynamic_cast<CODSymbolComponent*>(static_cast<CODComponent*>(saved.pComp));
        if (pSymbol && saved.pComp == saved.pSaved)
            pSymbol->NotifyConnections(&map);
    }
}
