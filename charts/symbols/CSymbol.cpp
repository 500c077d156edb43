/*
 * Passes a symbol's moves on to its neighbours: a changed transform runs through
 * UpdateConnectedSymbols to each adjacent CSymbol's OnConnectedSymbolMoved, which does nothing
 * here and is there to be overridden. The resizing flag is static, so setting it through one
 * symbol changes it for all.
 */
#include "charts/symbols/CSymbol.h"
#include "diagram/base/CODNodeArray.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CSymbol, CODSymbolComponent, VERSIONABLE_SCHEMA | 1)

BOOL CSymbol::s_bResizing = FALSE;

CSymbol::CSymbol() { s_bResizing = FALSE; }

CSymbol::CSymbol(const CSymbol& src)
    : CODSymbolComponent(src)
{
    // Clone comes through here, so copying a symbol also ends the resizing state of the others.
    s_bResizing = FALSE;
}

BOOL CSymbol::IsResizing() const { return s_bResizing; }

void CSymbol::SetResizing(BOOL bResizing) { s_bResizing = bResizing; }

void CSymbol::UpdateConnectedSymbols()
{
    CODNodeArray nodes;
    GetAdjacentNodes(&nodes);
    for (int i = 0; i < nodes.GetCount(); ++i) {
        if (auto* pSymbol = dynamic_cast<CSymbol*>(static_cast<IODNode*>(nodes.GetAt(i))))
            pSymbol->OnConnectedSymbolMoved();
    }
}

void CSymbol::OnConnectedSymbolMoved() { }

void CSymbol::OnTransformChanged()
{
    CODSymbolComponent::OnTransformChanged();
    UpdateConnectedSymbols();
}

CODComponent* CSymbol::Clone() const { return new CSymbol(*this); }

void CSymbol::UpdateConnections()
{
    CODConnectionMap map;
    NotifyConnections(&map);
}
