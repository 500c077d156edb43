#pragma once
// The viewport's drop target, made by its controller when OLE is initialised and registered for the
// viewport's window. It answers the drags over the window for its controller; until it takes a kind
// of data it answers every drag with no effect.
#include "platform/ui/ole/COleDropTarget.h"

class CODController;

class CODDropTarget : public COleDropTarget {
public:
    explicit CODDropTarget(CODController* pController) : m_pController(pController) { }
    CODController* GetController() const { return m_pController; }

private:
    CODController* m_pController; // not owned; it owns the target
};
