/*
 * Tells a list of observers about changes, holding one reference for each list entry. Adding takes
 * that reference; removal or destruction gives it back. Updates walk a copy of the list, so a
 * callback may change the real one.
 */
#include "diagram/model/CMvcModel.h"
#include <algorithm>

CMvcModel::~CMvcModel()
{
    while (!m_observers.empty()) {
        IObserver* pObserver = m_observers.back();
        m_observers.pop_back();
        pObserver->Release();
    }
}

BOOL CMvcModel::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_ISubject || guid == IID_IQueryGuid) {
        *ppvObj = static_cast<ISubject*>(this);
        return TRUE;
    }
    if (guid == IID_IRefCount) {
        *ppvObj = static_cast<IRefCount*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

void CMvcModel::AddObserver(IObserver* pObserver)
{
    if (!pObserver)
        return;
    pObserver->AddRef();
    m_observers.push_back(pObserver);
}

void CMvcModel::RemoveObserver(IObserver* pObserver)
{
    if (!pObserver)
        return;
    // An observer added twice gives nRemoved = 2 and two releases. The entries go first, so a
    // Release that calls back in finds them gone.
    auto it = std::remove(m_observers.begin(), m_observers.end(), pObserver);
    int nRemoved = int(m_observers.end() - it);
    m_observers.erase(it, m_observers.end());
    for (int i = 0; i < nRemoved; ++i)
        pObserver->Release();
}

void CMvcModel::UpdateAllObservers(IObserver* pSender, IMessage* pHint)
{
    ++m_nUpdates;
    std::vector<IObserver*> observers = m_observers;
    // This second reference keeps an observer alive until the last loop, even if another's
    // OnUpdate removes it.
    for (IObserver* pObserver : observers)
        pObserver->AddRef();
    for (IObserver* pObserver : observers) {
        bool bRegistered = std::find(m_observers.begin(), m_observers.end(), pObserver) != m_observers.end();
        if (pObserver != pSender && bRegistered)
            pObserver->OnUpdate(this, pHint);
    }
    for (IObserver* pObserver : observers)
        pObserver->Release();
}
