/*
 * Manages the lifetime of GDI handles and ties them to their C++ objects. A handle counts its
 * references: the creator holds the first, DeleteObject gives it up, and the data goes when the
 * last holder releases it. A handle may point to an owner, a C++ object that deletes it, and may
 * hold a temporary wrapper made by FromHandle, which goes with the handle. Stock objects stay
 * outside of this: they are built once, are not counted and outlast DeleteObject.
 */
#include "platform/gdi/CGdiObject.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"

#include <array>
#include <cstring>

void GdiWrapperDeleter::operator()(CGdiObject* object) const
{
    delete object;
}

GdiObjectData::~GdiObjectData()
{
    // The temporary C++ object goes with the handle; it must not try to delete the handle again.
    if (m_wrapper)
        m_wrapper->m_hObject = nullptr;
}

void GdiAddRef(HGDIOBJ h)
{
    if (h && !h->m_stock)
        ++h->m_refs;
}

// Pairs with GdiAddRef and with the reference a new handle starts with. After the last release h
// is gone, so a caller must not use it again.
void GdiRelease(HGDIOBJ h)
{
    if (!h || h->m_stock)
        return;
    if (--h->m_refs == 0)
        delete h;
}

namespace {

GdiObjectData* MakeStock(int index)
{
    auto pen = [](DWORD style, COLORREF color) {
        auto* p = new GdiPenData;
        p->m_style = style;
        p->m_color = color;
        return p;
    };
    auto brush = [](UINT style, COLORREF color) {
        auto* b = new GdiBrushData;
        b->m_style = style;
        b->m_color = color;
        return b;
    };
    auto font = [](const char* face, LONG height, BYTE pitch) {
        auto* f = new GdiFontData;
        f->m_logFont.lfHeight = height;
        f->m_logFont.lfWeight = FW_NORMAL;
        f->m_logFont.lfCharSet = ANSI_CHARSET;
        f->m_logFont.lfPitchAndFamily = pitch;
        std::strncpy(f->m_logFont.lfFaceName, face, LF_FACESIZE - 1);
        return f;
    };
    switch (index) {
    case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return pen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return font("Courier New", 16, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return font("Arial", 16, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_GUI_FONT: return font("Arial", -11, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_PALETTE: {
        auto* p = new GdiPaletteData;
        p->m_entries = { { 0, 0, 0, 0 }, { 255, 255, 255, 0 } };
        return p;
    }
    default: return nullptr;
    }
}

} // namespace

// Builds the whole table on the first call and hands out the same pointers from then on. Marking
// them as stock makes GdiAddRef, GdiRelease and DeleteObject leave them alone.
HGDIOBJ GetStockObject(int index)
{
    static std::array<GdiObjectData*, DEFAULT_GUI_FONT + 1> stock = [] {
        std::array<GdiObjectData*, DEFAULT_GUI_FONT + 1> made {};
        for (int i = 0; i <= DEFAULT_GUI_FONT; ++i) {
            made[size_t(i)] = MakeStock(i);
            if (made[size_t(i)])
                made[size_t(i)]->m_stock = true;
        }
        return made;
    }();
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    return stock[size_t(index)];
}

// With a second reference still held, the count drops from 2 to 1: the data stays for that holder,
// but m_deleted makes GetObjectType answer 0 and a repeated delete fail.
BOOL DeleteObject(HGDIOBJ h)
{
    if (!h || h->m_deleted)
        return FALSE;
    if (h->m_stock)
        return TRUE;
    h->m_deleted = true;
    // The owner must forget the handle before the release, which may free it.
    if (h->m_owner) {
        h->m_owner->m_hObject = nullptr;
        h->m_owner = nullptr;
    }
    GdiRelease(h); // the creator's reference
    return TRUE;
}

int GetObjectType(HGDIOBJ h)
{
    return h && !h->m_deleted ? h->m_type : 0;
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// The owner comes first, then a wrapper made earlier, so repeated calls answer the same object. A
// new wrapper gets the class that fits the handle's type, which the cast in CFont::FromHandle
// relies on.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    if (h->m_owner)
        return h->m_owner;
    if (!h->m_wrapper) {
        std::unique_ptr<CGdiObject, GdiWrapperDeleter> wrapper;
        switch (h->m_type) {
        case OBJ_PEN: wrapper = decltype(wrapper)(new CPen); break;
        case OBJ_BRUSH: wrapper = decltype(wrapper)(new CBrush); break;
        case OBJ_FONT: wrapper = decltype(wrapper)(new CFont); break;
        case OBJ_REGION: wrapper = decltype(wrapper)(new CRgn); break;
        case OBJ_BITMAP: wrapper = decltype(wrapper)(new CBitmap); break;
        case OBJ_PAL: wrapper = decltype(wrapper)(new CPalette); break;
        default: wrapper = decltype(wrapper)(new CGdiObject); break;
        }
        // The temporary object does not own the handle: its m_hObject is set, but it is not the owner,
        // and the handle's destructor destroys it.
        wrapper->m_hObject = h;
        h->m_wrapper = std::move(wrapper);
    }
    return h->m_wrapper.get();
}

BOOL CGdiObject::AttachNew(GdiObjectData* data)
{
    DeleteObject();
    m_hObject = data;
    data->m_owner = this;
    return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    if (!h || m_hObject)
        return FALSE;
    if (h->m_owner)
        return FALSE; // owned by another C++ object
    m_hObject = h;
    // A stock object gets no owner, so several C++ objects can hold it at once.
    if (!h->m_stock)
        h->m_owner = this;
    return TRUE;
}

// Clearing the owner hands the duty to delete the handle over to the caller.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h && h->m_owner == this)
        h->m_owner = nullptr;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    HGDIOBJ h = m_hObject;
    if (!h)
        return FALSE;
    // The pointer is cleared and the wrapper released first, so that neither the handle's
    // destructor nor the delete below destroys something twice. The caller's pointer to this
    // object is dead after the call.
    if (h->m_wrapper.get() == this) {
        // A temporary object made by FromHandle: deleting through it deletes the handle,
        // but this object itself belongs to the handle and must not be destroyed here.
        m_hObject = nullptr;
        h->m_wrapper.release();
        BOOL ok = ::DeleteObject(h);
        delete this;
        return ok;
    }
    if (h->m_owner != this) {
        m_hObject = nullptr; // attached stock object or foreign handle: forget it
        return h->m_stock ? TRUE : FALSE;
    }
    return ::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int index)
{
    HGDIOBJ h = GetStockObject(index);
    if (!h)
        return FALSE;
    // Done after the lookup, so that a bad index leaves the current object in place.
    DeleteObject();
    m_hObject = h;
    return TRUE;
}

int CGdiObject::GetObjectType() const
{
    return ::GetObjectType(m_hObject);
}

int CGdiObject::GetObject(int count, LPVOID buffer) const
{
    HGDIOBJ h = m_hObject;
    if (!h || count <= 0 || !buffer)
        return 0;
    // A buffer too small for the whole structure gets nothing, not a part of it.
    auto copy = [&](const auto& value) {
        int n = int(sizeof(value));
        if (count < n)
            return 0;
        std::memcpy(buffer, &value, size_t(n));
        return n;
    };
    switch (h->m_type) {
    case OBJ_PEN: {
        auto* p = static_cast<GdiPenData*>(h);
        return copy(LOGPEN { UINT(p->m_style), POINT { p->m_width, 0 }, p->m_color });
    }
    case OBJ_BRUSH: {
        auto* b = static_cast<GdiBrushData*>(h);
        return copy(LOGBRUSH { b->m_style, b->m_color, ULONG(b->m_hatch) });
    }
    case OBJ_FONT: return copy(static_cast<GdiFontData*>(h)->m_logFont);
    case OBJ_BITMAP: {
        BITMAP bm {};
        static_cast<const CBitmap*>(FromHandle(h))->GetBitmap(&bm);
        return copy(bm);
    }
    case OBJ_PAL: {
        // For a palette the answer is the number of entries, as a two-byte WORD.
        WORD n = WORD(static_cast<GdiPaletteData*>(h)->m_entries.size());
        return copy(n);
    }
    default: return 0;
    }
}
