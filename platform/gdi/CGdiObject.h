#pragma once
// The C++ face of a GDI object. The object owns its handle (the handle's first reference) and deletes
// it when destroyed, unless the handle was detached. FromHandle gives a temporary C++ object for a
// handle made elsewhere; it lives as long as the handle.
#include "platform/gdi/GdiObjectData.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    static CGdiObject* FromHandle(HGDIOBJ h);

    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    int GetObjectType() const;
    // Copies the LOGPEN, LOGBRUSH, LOGFONT or BITMAP of the object; answers the bytes copied, 0 on failure.
    int GetObject(int count, LPVOID buffer) const;

protected:
    // Takes a freshly made handle (one reference) and makes this object its owner.
    BOOL AttachNew(GdiObjectData* data);
};
