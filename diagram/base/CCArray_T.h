#pragma once
// The class-library array that is also an ICollection_T: elements keep their insertion order and
// may repeat. Positions are indexes (CCIterPos_T<int>).
#include "diagram/base/ICollection_T.h"
#include "platform/base/CArray.h"

template <class T, class ARG = T>
class CCArray_T : public CArray<T, ARG>, public ICollection_T<T> {
    typedef CArray<T, ARG> Array;

public:
    using Array::GetAt;
    using Array::InsertAt;
    using Array::RemoveAt;
    using Array::SetAt;

    // Removes every element equal to the value.
    void Remove(ARG value)
    {
        for (INT_PTR i = Array::GetSize() - 1; i >= 0; --i) {
            if (Array::GetAt(i) == value)
                Array::RemoveAt(i);
        }
    }
    // Searches after nIndex to the end, then from the first element; TRUE and nIndex moved to the
    // element found, or FALSE with nIndex unchanged. Any nIndex is accepted.
    BOOL FindNext(int& nIndex, ARG value) const
    {
        int count = GetCount();
        for (int i = std::max(nIndex + 1, 0); i < count; ++i) {
            if (Array::GetAt(i) == value)
                return nIndex = i, TRUE;
        }
        for (int i = 0; i < count; ++i) {
            if (Array::GetAt(i) == value)
                return nIndex = i, TRUE;
        }
        return FALSE;
    }
    // Searches before nIndex down to the first element, then from the last; as FindNext otherwise.
    // A position past the end searches from the last element (it does not raise).
    BOOL FindPrev(int& nIndex, ARG value) const
    {
        int count = GetCount();
        for (int i = std::min(nIndex, count) - 1; i >= 0; --i) {
            if (Array::GetAt(i) == value)
                return nIndex = i, TRUE;
        }
        for (int i = count - 1; i >= 0; --i) {
            if (Array::GetAt(i) == value)
                return nIndex = i, TRUE;
        }
        return FALSE;
    }
    // The first index holding the value, or -1.
    int IndexOf(ARG value) const
    {
        for (int i = 0; i < GetCount(); ++i) {
            if (Array::GetAt(i) == value)
                return i;
        }
        return -1;
    }

    // ICollection_T
    CCIterPos* NewPosition() const override { return new CCIterPos_T<int>(-1); }
    void MoveFirst(CCIterPos& pos) const override { Index(pos) = 0; }
    void MoveNext(CCIterPos& pos) const override { ++Index(pos); }
    void MovePrev(CCIterPos& pos) const override { --Index(pos); }
    void MoveLast(CCIterPos& pos) const override { Index(pos) = GetCount() - 1; }
    void RemoveAt(CCIterPos& pos) override { Array::RemoveAt(Index(pos)); }
    T GetAt(const CCIterPos& pos) const override { return IsEnd(pos) ? T() : Array::GetAt(Index(pos)); }
    const T* GetAtAddress(const CCIterPos& pos) const override
    {
        return IsEnd(pos) ? nullptr : &Array::GetAt(Index(pos));
    }
    const T& GetAtReference(const CCIterPos& pos) const override
    {
        static const T nullValue {};
        return IsEnd(pos) ? nullValue : Array::GetAt(Index(pos));
    }
    void SetAt(const CCIterPos& pos, const T& value) override { Array::SetAt(Index(pos), value); }
    // A position past the end appends, so that no empty elements are left in between (a null
    // element ends the usual iteration loop early). A negative position raises.
    void InsertAt(CCIterPos& pos, const T& value) override
    {
        int index = Index(pos);
        Array::InsertAt(std::min(index, GetCount()), value);
    }
    BOOL FindNext(CCIterPos& pos, const T& value) const override { return FindNext(Index(pos), value); }
    BOOL FindPrev(CCIterPos& pos, const T& value) const override { return FindPrev(Index(pos), value); }
    int GetCount() const override { return int(Array::GetSize()); }
    void RemoveAll() override { Array::RemoveAll(); }
    BOOL IsEnd(const CCIterPos& pos) const override
    {
        int index = Index(pos);
        return index < 0 || index >= GetCount();
    }

private:
    static int& Index(CCIterPos& pos) { return static_cast<CCIterPos_T<int>&>(pos).m_pos; }
    static int Index(const CCIterPos& pos) { return static_cast<const CCIterPos_T<int>&>(pos).m_pos; }
};
