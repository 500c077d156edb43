#include "diagram/edit/geometric/CODSavedPositions.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/edit/geometric/ODAttachedComponents.h"
#include <algorithm>

// Compared in place: an undo of the whole chart asks this of every port.
bool CODSavedPositions::HasProperties(const Saved& saved) const
{
    const auto& list = saved.pComp->GetPropertyList();
    return list.size() == saved.nProperties && SameAsListed(list, saved.nFirstProperty);
}

bool CODSavedPositions::SameAsListed(const std::vector<SmartPtr<CODProperty>>& list, size_t nFirst) const
{
    auto listed = m_properties.begin() + std::ptrdiff_t(nFirst);
    for (const SmartPtr<CODProperty>& pProp : list) {
        if (!(*listed++ == pProp))
            return false;
    }
    return true;
}

// The property objects as they were, in their order. Only a list that a reshape changed (a person box's
// sizes) is touched; nothing is notified, as nothing is when a position is put back.
void CODSavedPositions::RestoreProperties(const Saved& saved) const
{
    if (saved.nProperties == kAsBefore || HasProperties(saved))
        return;
    CODComponent* pComp = saved.pComp;
    while (pComp->GetPropertyListCount() > 0 && pComp->RemoveProperty(pComp->GetPropertyAt(0)->GetId()))
        ;
    for (size_t i = saved.nProperties; i-- > 0;)
        pComp->AddProperty(m_properties[saved.nFirstProperty + i]);
}

CODSavedPositions::Listed CODSavedPositions::ListProperties(CODComponent* pComp)
{
    const auto& list = pComp->GetPropertyList();
    auto [pLast, bNew] = m_lastListed.Insert(pComp->GetRuntimeClass(), Listed { 0, 0 });
    if (!bNew && pLast->nCount == list.size() && SameAsListed(list, pLast->nFirst))
        return *pLast;
    *pLast = Listed { m_properties.size(), list.size() };
    m_properties.insert(m_properties.end(), list.begin(), list.end());
    return *pLast;
}

void CODSavedPositions::Take(CODComponent* pComp, CODComponent* pSaved)
{
    const Listed listed = ListProperties(pComp);
    Saved& saved = m_saved.emplace_back(Saved { pComp, pSaved, {}, listed.nFirst, listed.nCount });
    pComp->GetPosition(saved.position);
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
    const auto [pDeep, bNew] = m_kept.Insert(pComp, bDeep);
    if (bNew) {
        Take(pComp, pComp);
        if (bDeep)
            TakeParts(pComp, pComp);
        return;
    }
    if (*pDeep || !bDeep)
        return;
    // Came along with another one first: now its parts too.
    *pDeep = true;
    TakeParts(pComp, pComp);
}

void CODSavedPositions::Save(CODComponent* pComp, bool bParts)
{
    const bool* pDeep = m_kept.Find(pComp);
    if (!pComp || (pDeep && (*pDeep || !bParts)))
        return;
    Keep(pComp, bParts);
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

// Whether the components are the whole top level of a model: a set holds each component once.
static bool IsWholeTopLevel(const CODComponentSet& comps)
{
    CODComponent* pRoot = comps.GetCount() > 0 ? comps.GetAt(0)->GetParent() : nullptr;
    if (!pRoot || pRoot->GetParent() || pRoot->GetChildCount() != comps.GetCount())
        return false;
    for (int i = 0; i < comps.GetCount(); ++i) {
        if (comps.GetAt(i)->GetParent() != pRoot)
            return false;
    }
    return true;
}

void CODSavedPositions::SaveEach(const CODComponentSet& comps, bool bParts)
{
    if (!IsWholeTopLevel(comps)) {
        for (int i = 0; i < comps.GetCount(); ++i)
            Save(comps.GetAt(i), bParts);
        return;
    }
    // Without parts, the links (they re-route) and the labels still go all the way down, as Save keeps
    // them when it meets them attached to another.
    m_kept.Reserve(m_kept.Size() + size_t(comps.GetCount()));
    for (int i = 0; i < comps.GetCount(); ++i) {
        CODComponent* pComp = comps.GetAt(i);
        Keep(pComp, bParts || dynamic_cast<CODLinkComponent*>(pComp) || dynamic_cast<CODLabelComponent*>(pComp));
    }
}

void CODSavedPositions::Forget(CODComponent* pComp)
{
    if (!m_kept.Erase(pComp))
        return;
    m_saved.erase(std::remove_if(m_saved.begin(), m_saved.end(), [pComp](const Saved& s) { return s.pSaved == pComp; }),
        m_saved.end());
}

void CODSavedPositions::Clear()
{
    m_saved.clear();
    m_properties.clear();
    m_lastListed.Clear();
    m_kept.Clear();
}

void CODSavedPositions::SaveAgain(const CODSavedPositions& other)
{
    // The very components, in their order: a scale changes where parts are, never which parts there are.
    Clear();
    m_kept = other.m_kept;
    for (const Saved& saved : other.m_saved) {
        if (!other.HasProperties(saved)) {
            Take(saved.pComp, saved.pSaved);
            continue;
        }
        // Property objects as the other has them are found so again when these are put back: they are
        // not held a second time, which would touch every property object of a whole chart.
        Saved& again = m_saved.emplace_back(Saved { saved.pComp, saved.pSaved, {}, 0, kAsBefore });
        saved.pComp->GetPosition(again.position);
    }
}

void CODSavedPositions::RestoreAll()
{
    // The parts are placed first, their regions left alone: the component's own restore then builds its
    // region once from parts and ports in their places, rather than once for each part.
    for (const bool bParts : { true, false }) {
        for (Saved& saved : m_saved) {
            if ((saved.pComp != saved.pSaved) != bParts)
                continue;
            RestoreProperties(saved);
            if (bParts)
                saved.pComp->PlacePosition(saved.position);
            else
                saved.pComp->RestorePosition(&saved.position);
        }
    }
    CODLinkComponent::DeferredRoutes routes;
    CODConnectionMap map;
    for (Saved& saved : m_saved) {
        // Parts are passed over before the cast, which is dear across a whole chart's parts.
        if (saved.pComp != saved.pSaved)
            continue;
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(static_cast<CODComponent*>(saved.pComp)))
            pSymbol->NotifyConnections(&map);
    }
}
