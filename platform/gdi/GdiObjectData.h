#pragma once
// What a GDI handle points to. Each object is reference counted: the CGdiObject that created it holds
// one reference and every device context (and every saved state) that has it selected holds another,
// so deleting a pen that is still selected somewhere never leaves that context with a dangling pointer.
#include "platform/gdi/GdiTypes.h"

#include <QImage>
#include <QRegion>
#include <memory>
#include <vector>

class CGdiObject;
struct GdiWrapperDeleter {
    void operator()(CGdiObject* object) const;
};

struct GdiObjectData {
    explicit GdiObjectData(int type) : m_type(type) { }
    virtual ~GdiObjectData();
    GdiObjectData(const GdiObjectData&) = delete;
    GdiObjectData& operator=(const GdiObjectData&) = delete;

    int m_type; // OBJ_PEN, OBJ_BRUSH ...
    int m_refs = 1;
    bool m_stock = false; // stock objects live for the whole run and are never freed
    bool m_deleted = false; // DeleteObject was called; the data lives on while still selected
    CGdiObject* m_owner = nullptr; // the permanent C++ object, if any
    std::unique_ptr<CGdiObject, GdiWrapperDeleter> m_wrapper; // temporary C++ object made by FromHandle
};

struct GdiPenData : GdiObjectData {
    GdiPenData() : GdiObjectData(OBJ_PEN) { }
    DWORD m_style = PS_SOLID; // style, end cap, join and type bits
    int m_width = 0; // logical units; 0 = one device pixel
    COLORREF m_color = 0;
};

struct GdiBrushData : GdiObjectData {
    GdiBrushData() : GdiObjectData(OBJ_BRUSH) { }
    UINT m_style = BS_SOLID;
    COLORREF m_color = 0;
    int m_hatch = 0;
    QImage m_pattern; // BS_PATTERN / BS_DIBPATTERN
};

struct GdiFontData : GdiObjectData {
    GdiFontData() : GdiObjectData(OBJ_FONT) { }
    LOGFONT m_logFont {};
};

struct GdiRgnData : GdiObjectData {
    GdiRgnData() : GdiObjectData(OBJ_REGION) { }
    QRegion m_region;
};

struct GdiBitmapData : GdiObjectData {
    GdiBitmapData() : GdiObjectData(OBJ_BITMAP) { }
    QImage m_image;
    int m_bitsPixel = 32; // what the bitmap was created with; the image itself is always 32-bit
    CDC* m_selectedInto = nullptr; // a bitmap is selected into at most one memory DC
};

struct GdiPaletteData : GdiObjectData {
    GdiPaletteData() : GdiObjectData(OBJ_PAL) { }
    std::vector<PALETTEENTRY> m_entries;
};

void GdiAddRef(HGDIOBJ h);
void GdiRelease(HGDIOBJ h);

// A counted reference to object data, for the selections of a device context.
template<typename T>
class GdiRef {
public:
    GdiRef() = default;
    explicit GdiRef(T* p) : m_p(p) { if (m_p) GdiAddRef(m_p); }
    GdiRef(const GdiRef& o) : GdiRef(o.m_p) { }
    GdiRef(GdiRef&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    GdiRef& operator=(const GdiRef& o) { GdiRef(o).Swap(*this); return *this; }
    GdiRef& operator=(GdiRef&& o) noexcept { GdiRef(std::move(o)).Swap(*this); return *this; }
    ~GdiRef() { if (m_p) GdiRelease(m_p); }
    void Swap(GdiRef& o) noexcept { std::swap(m_p, o.m_p); }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// The stock objects (WHITE_BRUSH ... DEFAULT_GUI_FONT); null for an unknown index.
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ h);
int GetObjectType(HGDIOBJ h);
