#pragma once
// A port symbol that keeps itself in the middle of the far ends of the links meeting it. Nothing in the
// program makes one; it exists when a chart file holding one is loaded.
#include "charts/symbols/CSymbol.h"

class CDynamicPort : public CSymbol {
    DECLARE_SERIAL(CDynamicPort)

public:
    CDynamicPort() = default;
    CDynamicPort(const CDynamicPort& src);

    // Centres the symbol on the box of the far ends of its links, when it has more than one link and
    // every one of them has both ends connected. Re-entry (through the moves the centring posts) is
    // ignored.
    virtual void CenterOnConnections();

    void OnConnect(CODConnection* pConnection) override;
    void OnDisconnect(CODConnection* pConnection) override;
    BOOL OnPortMoved(CODConnection* pConnection) override;
    void OnConnectedSymbolMoved() override;
    // FALSE: a point where lines meet, as the charts' connection point.
    BOOL LinksEndOnOutline() const override { return FALSE; }
    // Nothing: a dynamic port is never scaled.
    void Scale(float sx, float sy, float cx, float cy) override;
    CODComponent* Clone() const override;
    // The symbol record only.
    void Serialize(CArchive& ar) override;

private:
    bool m_bCentering = false;
};
