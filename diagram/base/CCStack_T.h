#pragma once
// A stack of bounded capacity kept in a ring buffer: pushing onto a full stack overwrites the
// oldest element and hands it back to the caller, who must dispose of it. The command history
// keeps its undo and redo commands in two of these.
#include "platform/base/CArray.h"

template <class T, class ARG = T>
class CCStack_T : protected CArray<T, ARG> {
    typedef CArray<T, ARG> Array;

public:
    explicit CCStack_T(int nCapacity) { SetCapacity(nCapacity); }

    // Answers the element the push overwrote: null unless the stack was full. With a capacity of 0
    // nothing can be kept, and the item itself comes back.
    T Push(ARG item)
    {
        if (m_nCapacity == 0)
            return item;
        if (Array::GetSize() < m_nCapacity)
            Array::SetSize(m_nCapacity);
        m_nTop = (m_nTop + 1) % m_nCapacity;
        T evicted = std::move(Array::ElementAt(m_nTop));
        Array::ElementAt(m_nTop) = item;
        if (m_nCount < m_nCapacity)
            ++m_nCount;
        return evicted;
    }
    // The top element, or null when the stack is empty.
    T Peek() const { return m_nCount > 0 ? Array::GetAt(m_nTop) : T(); }
    // Takes the top element off, or answers null when the stack is empty.
    T Pop()
    {
        if (m_nCount == 0)
            return T();
        T top = std::move(Array::ElementAt(m_nTop));
        Array::ElementAt(m_nTop) = T();
        m_nTop = (m_nTop == 0 ? m_nCapacity : m_nTop) - 1;
        --m_nCount;
        return top;
    }
    // Changes the capacity of an empty stack. A stack that still holds elements is left as it is
    // (answering FALSE): cutting its ring would lose elements the caller must dispose of.
    BOOL SetCapacity(int nCapacity)
    {
        if (m_nCount > 0 || nCapacity < 0)
            return FALSE;
        m_nCapacity = nCapacity;
        Array::RemoveAll();
        m_nTop = -1;
        return TRUE;
    }

    int GetCapacity() const { return m_nCapacity; }
    // How many elements the stack holds (at most the capacity).
    int GetElementCount() const { return m_nCount; }
    // The ring buffer's slots in buffer order, not stack order; empty slots hold null. The ring takes its
    // room at the first push: a history never used (that of a model nested in another) costs nothing.
    T GetSlot(int nIndex) const { return nIndex < Array::GetSize() ? Array::GetAt(nIndex) : T(); }

private:
    int m_nTop = -1;
    int m_nCapacity = 0;
    int m_nCount = 0;
};
