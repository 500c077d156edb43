#pragma once
// The subject of the MVC layer: an ordered list of observers, each holding one reference while it is
// registered. Its own count does nothing (AddRef and Release answer 1): whoever made the model owns it.
#include "diagram/model/IObserver.h"
#include <vector>

class CMvcModel : public ISubject {
public:
    CMvcModel() = default;
    CMvcModel(const CMvcModel&) = delete;
    CMvcModel& operator=(const CMvcModel&) = delete;
    // Releases the observers, the last first.
    ~CMvcModel() override;

    // Answers ISubject, IQueryGuid and IRefCount with the subject face.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    // A null observer is ignored; the same observer may be added twice.
    void AddObserver(IObserver* pObserver) override;
    // Removes every occurrence, releasing one reference for each.
    void RemoveObserver(IObserver* pObserver) override;
    // In list order. Observers may remove themselves (or others) while being told: each observer is
    // held for its call, and one removed before its turn is not called.
    void UpdateAllObservers(IObserver* pSender, IMessage* pHint) override;
    int GetObserverCount() const { return int(m_observers.size()); }
    // How many times the observers were told of a change: what was worked out from the model before
    // the count moved on may be stale.
    unsigned long GetUpdateCount() const { return m_nUpdates; }

    virtual BOOL IsModified() const { return FALSE; }
    virtual void Reset() { }

private:
    std::vector<IObserver*> m_observers;
    unsigned long m_nUpdates = 0;
};
