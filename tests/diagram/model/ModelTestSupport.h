/*
 * Notes the type, command code and component count of each update a subject sends, then hands the
 * message to an optional callback, so that a test can check the updates in order or act during
 * one.
 */
#pragma once
// An observer that records what a model sends its views.
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/model/CODModel.h"
#include <functional>
#include <vector>

class CRecordingObserver : public IObserver {
public:
    struct Update {
        UINT type;
        int code;
        int components;
    };

    BOOL QueryGuid(REFGUID, void** ppv) override
    {
        *ppv = nullptr;
        return FALSE;
    }
    ULONG AddRef() override { return ULONG(++m_nRefs); }
    // The count is only kept for tests to read: reaching 0 deletes nothing, so the observer may
    // live on the stack.
    ULONG Release() override { return ULONG(--m_nRefs); }
    void OnUpdate(ISubject*, IMessage* pHint) override
    {
        // The cast is unchecked: a subject watched by this observer must send CODCommand messages.
        auto* pCommand = static_cast<CODCommand*>(pHint);
        m_updates.push_back({ pHint->GetTypeID(), pCommand->GetCode(), pCommand->GetComponentArray().GetCount() });
        // Called after the record is added, so the callback already finds its own update in
        // m_updates.
        if (m_onUpdate)
            m_onUpdate(pHint);
    }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Update& u : m_updates)
            codes.push_back(u.code);
        return codes;
    }

    std::vector<Update> m_updates;
    std::function<void(IMessage*)> m_onUpdate;
    int m_nRefs = 0;
};
