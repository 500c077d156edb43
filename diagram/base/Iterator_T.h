#pragma once
// Walks any ICollection_T through a position of its own. The usual loop:
//     for (it.First(); (p = it.Current()) != nullptr; it.Next()) ...
// First, Next, Prev and Last stop at an end or at an element Accept takes; Current is null at an end.
// The iterator reads through one collection and changes through the same one, unless it was made
// or switched read-only with a const collection: then the changing operations raise
// CNotSupportedException.
#include "diagram/base/ICollection_T.h"
#include "platform/base/CException.h"

template <class T>
class Iterator_T {
public:
    explicit Iterator_T(ICollection_T<T>* pCollection) { SetCollection(pCollection); }
    explicit Iterator_T(const ICollection_T<T>* pCollection) { SetConstCollection(pCollection); }
    Iterator_T(const Iterator_T&) = delete;
    Iterator_T& operator=(const Iterator_T&) = delete;
    virtual ~Iterator_T() { delete m_pPos; }

    // Reads through pCollection from now on. Changes still go to the collection changed through
    // only when that is the same collection: a position of one collection must never change
    // another, so otherwise the iterator becomes read-only.
    void SetConstCollection(const ICollection_T<T>* pCollection)
    {
        if (pCollection == m_pConstColl)
            return;
        if (m_pColl != pCollection)
            m_pColl = nullptr;
        m_pConstColl = pCollection;
        ResetPosition();
    }
    // Reads and changes through pCollection from now on.
    void SetCollection(ICollection_T<T>* pCollection)
    {
        if (pCollection == m_pColl && pCollection == m_pConstColl)
            return;
        m_pColl = pCollection;
        m_pConstColl = pCollection;
        ResetPosition();
    }

    // The filter: whether the element at the position counts. Every element does here.
    virtual BOOL Accept() { return TRUE; }

    BOOL First()
    {
        if (!m_pPos)
            return TRUE;
        m_pConstColl->MoveFirst(*m_pPos);
        if (AtEnd() || Accept())
            return TRUE;
        return Next();
    }
    BOOL Next()
    {
        if (!m_pPos)
            return TRUE;
        do
            m_pConstColl->MoveNext(*m_pPos);
        while (!AtEnd() && !Accept());
        return TRUE;
    }
    BOOL Prev()
    {
        if (!m_pPos)
            return TRUE;
        do
            m_pConstColl->MovePrev(*m_pPos);
        while (!AtEnd() && !Accept());
        return TRUE;
    }
    BOOL Last()
    {
        if (!m_pPos)
            return TRUE;
        m_pConstColl->MoveLast(*m_pPos);
        if (AtEnd() || Accept())
            return TRUE;
        return Prev();
    }
    BOOL FindNext(const T& value) { return m_pPos && m_pConstColl->FindNext(*m_pPos, value); }
    BOOL FindPrev(const T& value) { return m_pPos && m_pConstColl->FindPrev(*m_pPos, value); }

    T Current() const { return m_pPos ? m_pConstColl->GetAt(*m_pPos) : T(); }
    const T* CurrentAddress() const { return m_pPos ? m_pConstColl->GetAtAddress(*m_pPos) : nullptr; }
    const T& CurrentReference() const
    {
        static const T nullValue {};
        return m_pPos ? m_pConstColl->GetAtReference(*m_pPos) : nullValue;
    }
    T NextCurrent() { return Next(), Current(); }
    const T* NextCurrentAddress() { return Next(), CurrentAddress(); }
    const T& NextCurrentReference() { return Next(), CurrentReference(); }
    T PrevCurrent() { return Prev(), Current(); }
    const T* PrevCurrentAddress() { return Prev(), CurrentAddress(); }
    const T& PrevCurrentReference() { return Prev(), CurrentReference(); }
    T LastCurrent() { return Last(), Current(); }
    const T* LastCurrentAddress() { return Last(), CurrentAddress(); }
    const T& LastCurrentReference() { return Last(), CurrentReference(); }

    void SetCurrent(const T& value) { Changing().SetAt(*m_pPos, value); }
    // The position then designates the element that followed the removed one.
    void RemoveCurrent() { Changing().RemoveAt(*m_pPos); }
    void InsertCurrent(const T& value) { Changing().InsertAt(*m_pPos, value); }
    BOOL AtEnd() const { return !m_pPos || m_pConstColl->IsEnd(*m_pPos); }

private:
    void ResetPosition()
    {
        delete m_pPos;
        m_pPos = m_pConstColl ? m_pConstColl->NewPosition() : nullptr;
    }
    ICollection_T<T>& Changing()
    {
        if (!m_pColl || !m_pPos)
            AfxThrowNotSupportedException();
        return *m_pColl;
    }

    CCIterPos* m_pPos = nullptr;
    ICollection_T<T>* m_pColl = nullptr;
    const ICollection_T<T>* m_pConstColl = nullptr;
};
