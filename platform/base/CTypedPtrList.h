/*
 * Puts typed signatures over a pointer list. Pointers go in by implicit conversion and come out
 * through static_cast, while nodes and positions stay the business of BASE_CLASS.
 */
#pragma once
#include "platform/base/CList.h"

// A list of TYPE pointers stored in a CPtrList or CObList.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    using BASE_CLASS::BASE_CLASS;
    // Unchecked cast: whatever is added through a BASE_CLASS reference must be a TYPE too.
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    POSITION AddHead(TYPE ptr) { return BASE_CLASS::AddHead(ptr); }
    POSITION AddTail(TYPE ptr) { return BASE_CLASS::AddTail(ptr); }
    // rPosition is handed on by reference, so the step made by the base reaches the caller's loop
    // variable.
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION position, TYPE ptr) { BASE_CLASS::SetAt(position, ptr); }
    POSITION InsertBefore(POSITION position, TYPE ptr) { return BASE_CLASS::InsertBefore(position, ptr); }
    POSITION InsertAfter(POSITION position, TYPE ptr) { return BASE_CLASS::InsertAfter(position, ptr); }
};
