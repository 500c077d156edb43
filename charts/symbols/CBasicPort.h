#pragma once
// The connection point of the charts: a tiny symbol holding a hidden rectangle, a small cross and four
// round ports at the cross's ends. Links attach to its centre port. The builders place invisible ones
// at every join of their connecting lines; the controller's "Insert a Connection Point" a visible one.
// It is never scaled, and it passes on the moves of its neighbours to its links.
#include "charts/symbols/CSymbol.h"

class CBasicPort : public CSymbol {
    DECLARE_SERIAL(CBasicPort)

public:
    // Empty: BuildSymbol must come next.
    CBasicPort() = default;
    CBasicPort(const CBasicPort& src) = default;

    // The rectangle, the cross and the four ports (visible with bShowPorts), Type "DynamicPort", the
    // centre port enabled, CanScale cleared. TRUE.
    BOOL BuildSymbol(BOOL bShowPorts);
    // Clears CanScale in the own Edit properties (nothing when it is already clear, so drawing does not
    // touch the property list on every paint).
    void DisableScaling();

    void OnConnect(CODConnection* pConnection) override;
    void OnDisconnect(CODConnection* pConnection) override;
    BOOL OnPortMoved(CODConnection* pConnection) override;
    void OnConnectedSymbolMoved() override;
    // FALSE: the lines that meet here meet at the point itself, not on the outline of the hidden
    // rectangle that only makes the point easy to pick.
    BOOL LinksEndOnOutline() const override { return FALSE; }
    // The properties, then DisableScaling.
    void ApplyProperties(const CODPropertySet* pProps) override;
    // Only DisableScaling: a connection point keeps its size.
    void Scale(float sx, float sy, float cx, float cy) override;
    void DrawContents(CDC* pDC) override;
    CODComponent* Clone() const override;
    // The symbol record only.
    void Serialize(CArchive& ar) override;
};
