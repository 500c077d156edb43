#pragma once
// The base of every symbol the program defines (person boxes, port symbols, the fan chart's container,
// the controller's arrow): the diagram's symbol with a process-wide resizing flag and a notification
// that runs to the symbols next to it whenever its transform changes, so that port symbols attached
// to it can re-route their links.
#include "diagram/components/graph/CODSymbolComponent.h"

class CSymbol : public CODSymbolComponent {
    DECLARE_SERIAL(CSymbol)

public:
    // Clears the resizing flag: whatever is built while a handle resize runs starts from a clean state.
    CSymbol();
    CSymbol(const CSymbol& src);
    CSymbol& operator=(const CSymbol& src) = default;

    // One flag for every symbol of the process: set by the chart controller while the user resizes the
    // selection by a handle, so a person box scales as a plain symbol until the button is released.
    virtual BOOL IsResizing() const;
    virtual void SetResizing(BOOL bResizing);
    // Tells every adjacent symbol of the graph that this one moved.
    virtual void UpdateConnectedSymbols();
    // Called by a neighbour that moved; nothing here.
    virtual void OnConnectedSymbolMoved();

    // The base behaviour (region, port-moved events), then the neighbours are told.
    void OnTransformChanged() override;
    CODComponent* Clone() const override;

protected:
    // Delivers the pending events of the symbol's connections once, in a delivery round of their own.
    void UpdateConnections();

private:
    static BOOL s_bResizing;
};
