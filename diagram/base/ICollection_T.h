#pragma once
// The collection interface of the diagram layer: elements are reached through position objects
// that the collection makes (NewPosition) and moves. A position "at an end" designates no element.
#include "platform/base/WinTypes.h"

// A position object; the caller of NewPosition owns it.
class CCIterPos {
public:
    virtual ~CCIterPos() = default;
};

// The position of an array collection: an index.
template <class T>
class CCIterPos_T : public CCIterPos {
public:
    explicit CCIterPos_T(T pos) : m_pos(pos) { }
    T m_pos;
};

template <class T>
class ICollection_T {
public:
    virtual ~ICollection_T() = default;

    // A new position, at an end until it is first moved.
    virtual CCIterPos* NewPosition() const = 0;
    virtual void MoveFirst(CCIterPos& pos) const = 0;
    virtual void MoveNext(CCIterPos& pos) const = 0;
    virtual void MovePrev(CCIterPos& pos) const = 0;
    virtual void MoveLast(CCIterPos& pos) const = 0;
    // Removes the element at pos; pos then designates the element that followed it.
    virtual void RemoveAt(CCIterPos& pos) = 0;
    // The element, or a null (value-initialised) value at an end.
    virtual T GetAt(const CCIterPos& pos) const = 0;
    // The element's address, or null at an end.
    virtual const T* GetAtAddress(const CCIterPos& pos) const = 0;
    // The element, or at an end a shared null value (never another element).
    virtual const T& GetAtReference(const CCIterPos& pos) const = 0;
    // Replaces the element at pos; raises CInvalidArgException at an end.
    virtual void SetAt(const CCIterPos& pos, const T& value) = 0;
    // Inserts before the element at pos; a position past the end appends.
    virtual void InsertAt(CCIterPos& pos, const T& value) = 0;
    // Search onwards (backwards) from pos and wrap around; on success pos moves to the element found.
    virtual BOOL FindNext(CCIterPos& pos, const T& value) const = 0;
    virtual BOOL FindPrev(CCIterPos& pos, const T& value) const = 0;
    virtual int GetCount() const = 0;
    virtual void RemoveAll() = 0;
    virtual BOOL IsEnd(const CCIterPos& pos) const = 0;
};
