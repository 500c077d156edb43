/*
 * Puts typed signatures over a pointer map, converting keys and values at the boundary.
 */
#pragma once
#include "platform/base/CMap.h"

// A map from KEY to VALUE pointers stored in one of the pointer maps of Collections.h.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
public:
    using BASE_CLASS::BASE_CLASS;
    BOOL Lookup(KEY key, VALUE& rValue) const
    {
        // A VALUE& cannot bind to the base's own value type, so the result lands in a local first.
        // On a miss rValue keeps its old content.
        typename BASE_CLASS::BASE_VALUE value;
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        // Locals again for the same reason, cast back afterwards.
        typename BASE_CLASS::BASE_KEY key;
        typename BASE_CLASS::BASE_VALUE value;
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};
