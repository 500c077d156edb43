#pragma once
// A component with a second face, IPropertyNotifySink, through which the model tells it of a change of
// one of the model's own properties (design mode). The face counts on the component's count, so a
// holder of the face keeps the component alive.
#include "diagram/model/IPropertyNotifySink.h"

template <class TBase>
class CODPropertyNotifySink : public TBase, public IPropertyNotifySink {
public:
    CODPropertyNotifySink() = default;
    CODPropertyNotifySink(const CODPropertyNotifySink& src) : TBase(src), IPropertyNotifySink() { }

    // The component's own interfaces first, then the sink face.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override
    {
        if (TBase::QueryGuid(guid, ppvObj))
            return TRUE;
        if (guid == IID_IPropertyNotifySink) {
            *ppvObj = static_cast<IPropertyNotifySink*>(this);
            return TRUE;
        }
        *ppvObj = nullptr;
        return FALSE;
    }
    ULONG AddRef() override { return TBase::AddRef(); }
    ULONG Release() override { return TBase::Release(); }

    LONG OnChanged(LONG nDispId) override
    {
        this->OnContainerPropertyChanged(int(nDispId));
        return 0;
    }
    LONG OnRequestEdit(LONG) override { return 0; }
};
