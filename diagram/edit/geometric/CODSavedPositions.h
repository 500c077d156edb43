#pragma once
// The positions of a command's components, taken when they are added, and put back by its undo; each
// saved component is referenced while its position is kept.
#include "diagram/base/CODComponentSet.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/properties/CODProperty.h"
#include "platform/base/PointerMap.h"
#include <cstddef>
#include <deque>
#include <vector>

class CODComponent;

class CODSavedPositions {
public:
    CODSavedPositions() = default;
    CODSavedPositions(const CODSavedPositions&) = delete;
    CODSavedPositions& operator=(const CODSavedPositions&) = delete;

    // Nothing when the component has a saved position already. The component is kept all the way down:
    // its parts and ports (the centre port too) with their property objects, since a reshape may lay
    // them out anew (a person box does). Its labels come along, and so do the components attached to it
    // that change with it (ODAppendAttached, without dependents): the links all the way down (they
    // re-route), the symbols that follow with their own places only.
    // Without its parts for an edit that changes the component's own transform alone (a rotation).
    void Save(CODComponent* pComp, bool bParts = true);
    // Each component as Save does. Every top-level component of a model is saved as deep as Save would
    // save it and nothing more: what is attached to one is another of them, so nothing is looked for
    // beyond.
    void SaveEach(const CODComponentSet& comps, bool bParts = true);
    // The component and its parts; what came along with it stays. Their property objects stay held until
    // Clear.
    void Forget(CODComponent* pComp);
    void Clear();
    // The components the other one saved, taken as they are now, each as deep as it was there. For an
    // edit that moves parts but neither adds nor removes any (a scale): the other's list is walked as it is.
    // These are put back over what the other put back: property objects that are as the other saved
    // them are left as they are then.
    void SaveAgain(const CODSavedPositions& other);
    // Every saved component gets its position back; the moved symbols then deliver their connection
    // events, so that their links follow.
    void RestoreAll();

private:
    struct Saved {
        SmartPtr<CODComponent> pComp;
        CODComponent* pSaved; // the component saved on its own that this one is (or is a part of)
        CODComponentPosition position; // in place: a whole chart saves hundreds of thousands
        size_t nFirstProperty; // its property objects in m_properties
        size_t nProperties; // kAsBefore: as the other saved them (SaveAgain)
    };
    static constexpr size_t kAsBefore = size_t(-1);
    void Take(CODComponent* pComp, CODComponent* pSaved);
    // A run of property objects in m_properties.
    struct Listed {
        size_t nFirst;
        size_t nCount;
    };
    // Where the component's property objects are listed: the list the last component of its class
    // had, when it holds the very same ones, else a new one.
    Listed ListProperties(CODComponent* pComp);
    void TakeParts(CODComponent* pComp, CODComponent* pSaved);
    void Keep(CODComponent* pComp, bool bDeep);
    bool HasProperties(const Saved& saved) const;
    // Whether the list holds the very objects listed from nFirst on (as many as it holds).
    bool SameAsListed(const std::vector<SmartPtr<CODProperty>>& list, size_t nFirst) const;
    void RestoreProperties(const Saved& saved) const;

    // A whole chart saves hundreds of thousands of parts and millions of property references: deques
    // grow without moving what they hold, and the property objects of all the parts share one list.
    std::deque<Saved> m_saved;
    std::deque<SmartPtr<CODProperty>> m_properties;
    // The property list of the last component of each class, in m_properties: the many parts of one
    // kind mostly hold the very same (shared) property objects, which are then listed once.
    PointerMap<Listed> m_lastListed;
    // The components saved on their own, and whether with their parts.
    PointerMap<bool> m_kept;
};
