#pragma once
// The source of component identifiers and the map from identifier to component. The diagram model
// is the generator of every component below it (CODComponent::GetIdGenerator).
#include "platform/base/WinTypes.h"

class CODComponent;

class IODIdGenerator {
public:
    virtual ~IODIdGenerator() = default;
    // A new identifier, never 0 and not in the map.
    virtual DWORD NewId() = 0;
    // Maps id to the component and writes it into the component (CODComponent::SetId). FALSE for id 0
    // and for an id held by another component.
    virtual BOOL Register(DWORD id, CODComponent* pComp) = 0;
    // Removes the entry of the component's identifier; the component keeps it. TRUE when there was one.
    virtual BOOL Unregister(CODComponent* pComp) = 0;
    virtual BOOL UnregisterId(DWORD id) = 0;
    // The registered component, or null.
    virtual CODComponent* FindComponent(DWORD id) const = 0;
};
