// Creation, selections, modes, mapping and clipping of the device context.
#include "platform/gdi/CDC.h"

#include "platform/gdi/CDC.State.h"
#include "platform/gdi/CPainterBackend.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/gdi/GdiMath.h"

#include <QImage>

// Keeps the state of a drawing context and hands it to a back end that does the painting. The
// Create methods go through CreateForBackend, which first tears down whatever was there, and
// DeleteDC returns the context to its empty state. Selections, modes, mapping and clip live in
// m_state, so SaveDC copies that one object and RestoreDC puts it back; the back end and the
// system clip stay outside it. ToDevice and DPtoLP convert coordinates, the clip is held in device
// pixels, and DrawState gathers what drawing needs, partly as pointers into the current state.
CDC::CDC()
    : m_state(std::make_unique<State>())
{
    ResetState();
}

CDC::~CDC()
{
    DeleteDC();
}

// Replaces the whole state, so the bitmap slot ends up empty and saved levels are gone. It doesn't
// clear the bitmap's m_selectedInto; DeleteDC does that before calling here.
void CDC::ResetState()
{
    m_state = std::make_unique<State>();
    m_state->pen = GdiRef<GdiPenData>(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
    m_state->brush = GdiRef<GdiBrushData>(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    m_state->font = GdiRef<GdiFontData>(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    m_state->palette = GdiRef<GdiPaletteData>(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    m_saved.clear();
    m_inPath = false;
    m_pathReady = false;
    m_path = QPainterPath();
}

namespace {

// The one-pixel bitmap every new memory DC starts with; selecting it back releases the caller's bitmap.
GdiBitmapData* StockBitmap()
{
    // Built on first use and shared by the memory contexts. As it can be in several of them at
    // once, the m_selectedInto bookkeeping skips bitmaps marked as stock.
    static GdiBitmapData* stock = [] {
        auto* b = new GdiBitmapData;
        b->m_stock = true;
        b->m_bitsPixel = 1;
        b->m_image = QImage(1, 1, QImage::Format_RGB32);
        b->m_image.fill(Qt::black);
        return b;
    }();
    return stock;
}

// One coordinate from one space into the other, rounded. Equal extents (one unit a pixel, as in
// MM_TEXT) give the offset alone: no wide division.
int64_t MapAxis(int v, int fromOrg, int fromExt, int toOrg, int toExt)
{
    // The subtraction is widened first, since two ints can differ by more than an int holds, and
    // the product needs 128 bits. fromExt must not be 0. With both origins 0, 254 units from
    // extent 254 to extent 96 give 96. Swapping the "from" and "to" arguments gives the reverse
    // mapping.
    const int64_t offset = int64_t(v) - fromOrg;
    return toOrg + (fromExt == toExt ? offset : GdiRoundDiv(__int128(offset) * toExt, fromExt));
}

} // namespace

BOOL CDC::CreateForBackend(std::unique_ptr<CDCBackend> backend)
{
    if (!backend)
        return FALSE;
    // The old back end must go first, while m_state still holds the bitmap whose m_selectedInto
    // has to be cleared.
    DeleteDC();
    GdiEnsureGuiApplication();
    m_backend = std::move(backend);
    // The handle is the object itself, and the attribute context starts out as the same object
    // until SetAttribDC changes it.
    m_hDC = this;
    m_hAttribDC = this;
    // DeleteDC returns early when there was no back end, so modes set before creation are cleared
    // here.
    ResetState();
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    // GDI gives a new memory DC a one-pixel surface until a bitmap is selected.
    auto backend = std::make_unique<CPainterBackend>(nullptr, DT_RASDISPLAY);
    if (!CreateForBackend(std::move(backend)))
        return FALSE;
    // Set after CreateForBackend, whose DeleteDC call would clear the flag again. SelectObject
    // refuses bitmaps while it is false.
    m_memoryDC = true;
    m_state->bitmap = GdiRef<GdiBitmapData>(StockBitmap());
    return TRUE;
}

BOOL CDC::CreateForImage(QImage* image, int technology)
{
    if (!image || image->isNull())
        return FALSE;
    return CreateForBackend(std::make_unique<CPainterBackend>(image, technology));
}

BOOL CDC::CreateForPrinter(QPrinter* printer)
{
    if (!printer)
        return FALSE;
    if (!CreateForBackend(std::make_unique<CPainterBackend>(printer)))
        return FALSE;
    // Must follow CreateForBackend, because tearing down an earlier back end resets m_bPrinting.
    m_bPrinting = TRUE;
    return TRUE;
}

// Releases the context's claim on its bitmaps, flushes and drops the back end, then goes back to
// default state. A second call finds no back end and returns FALSE, so the destructor may run
// after an explicit call.
BOOL CDC::DeleteDC()
{
    if (!m_backend)
        return FALSE;
    if (m_state->bitmap && !m_state->bitmap->m_stock)
        m_state->bitmap->m_selectedInto = nullptr;
    // A bitmap in a saved level may have been deselected since and now be in another context. Its
    // mark is cleared only if it still names this one.
    for (auto& saved : m_saved)
        if (saved->bitmap && saved->bitmap->m_selectedInto == this)
            saved->bitmap->m_selectedInto = nullptr;
    // Flushed while m_state still holds the selected bitmap, because ResetState drops that
    // reference.
    m_backend->Flush();
    m_backend.reset();
    m_saved.clear();
    ResetState();
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    m_bPrinting = FALSE;
    m_memoryDC = false;
    return TRUE;
}

void CDC::SetAttribDC(HDC dc)
{
    // Null goes back to using this context for its own attributes. The pointer is not owned.
    m_hAttribDC = dc ? dc : this;
}

int CDC::GetDeviceCaps(int index) const
{
    if (!m_backend)
        return 0;
    // Queries go to the attribute context, except TECHNOLOGY, which must describe the device drawn
    // on. SetMapMode and DeviceSurface read their resolution and size through here, so they follow
    // the attribute context too.
    if (m_hAttribDC && m_hAttribDC != this && index != TECHNOLOGY)
        return m_hAttribDC->GetDeviceCaps(index);
    return m_backend->GetDeviceCaps(index);
}

// ---- Printing ----

int CDC::StartDoc(LPCTSTR docName)
{
    DOCINFO info { sizeof(DOCINFO), docName, nullptr, nullptr, 0 };
    return StartDoc(&info);
}

int CDC::StartDoc(const DOCINFO* info)
{
    // Without a back end the printing calls answer -1; otherwise the result comes straight from
    // the back end.
    return m_backend ? m_backend->StartDoc(info) : -1;
}

int CDC::StartPage()
{
    return m_backend ? m_backend->StartPage() : -1;
}

int CDC::EndPage()
{
    return m_backend ? m_backend->EndPage() : -1;
}

int CDC::EndDoc()
{
    return m_backend ? m_backend->EndDoc() : -1;
}

int CDC::AbortDoc()
{
    return m_backend ? m_backend->AbortDoc() : -1;
}

// ---- Saved states ----

int CDC::SaveDC()
{
    // Copies the state with its object references and clip; the selected bitmap stays selected.
    // The returned level is 1-based and can be given to RestoreDC.
    m_saved.push_back(std::make_unique<State>(*m_state));
    return int(m_saved.size());
}

BOOL CDC::RestoreDC(int level)
{
    int depth = int(m_saved.size());
    // Positive levels are absolute, negative ones count back from the newest. With three saved
    // levels, -1 gives 3 and -3 gives 1, while 0, 4 and -4 are refused.
    int target = level < 0 ? depth + 1 + level : level; // the 1-based level to bring back
    if (level == 0 || target < 1 || target > depth)
        return FALSE;
    GdiBitmapData* oldBitmap = m_state->bitmap.Get();
    // Restoring consumes the level: it is moved out, and the resize drops it together with those
    // saved after it. Restoring level 1 of 3 leaves nothing saved.
    m_state = std::move(m_saved[size_t(target - 1)]);
    m_saved.resize(size_t(target - 1));
    GdiBitmapData* newBitmap = m_state->bitmap.Get();
    if (newBitmap != oldBitmap) {
        if (oldBitmap && !oldBitmap->m_stock)
            oldBitmap->m_selectedInto = nullptr;
        if (newBitmap && !newBitmap->m_stock)
            newBitmap->m_selectedInto = this;
        if (m_backend)
            m_backend->SetImage(newBitmap && !newBitmap->m_stock ? &newBitmap->m_image : nullptr);
    }
    return TRUE;
}

// ---- Selections ----

namespace {

// Puts a new object in a selection slot and answers the previous one. A previous object that was
// deleted while selected answers null: the slot may have held its last reference, so its handle
// would dangle in the caller's hands.
template <class Data>
HGDIOBJ ReplaceSelection(GdiRef<Data>& slot, Data* object)
{
    HGDIOBJ old = slot.Get();
    // Read before the slot is overwritten, as that assignment may free the old object.
    const bool oldDeleted = old && old->m_deleted;
    slot = GdiRef<Data>(object);
    return oldDeleted ? nullptr : old;
}

} // namespace

// Dispatches on the object's type and answers the object it replaced, which the caller selects
// again when done. Null means nothing was selected, or that the replaced pen, brush or font had
// already been deleted. A region is the exception: it is combined into the clip and answered
// itself.
HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    if (!object || object->m_deleted)
        return nullptr;
    switch (object->m_type) {
    case OBJ_PEN:
        return ReplaceSelection(m_state->pen, static_cast<HPEN>(object));
    case OBJ_BRUSH:
        return ReplaceSelection(m_state->brush, static_cast<HBRUSH>(object));
    case OBJ_FONT:
        return ReplaceSelection(m_state->font, static_cast<HFONT>(object));
    case OBJ_BITMAP: {
        auto* bitmap = static_cast<HBITMAP>(object);
        // Only memory DCs take bitmaps, and a bitmap lives in one DC at a time.
        if (!m_memoryDC || (!bitmap->m_stock && bitmap->m_selectedInto && bitmap->m_selectedInto != this))
            return nullptr;
        HGDIOBJ old = m_state->bitmap.Get();
        // The old mark is cleared before the new one is set, so selecting the bitmap that is
        // already in place leaves it marked as belonging to this context.
        if (m_state->bitmap && !m_state->bitmap->m_stock)
            m_state->bitmap->m_selectedInto = nullptr;
        m_state->bitmap = GdiRef<GdiBitmapData>(bitmap);
        if (!bitmap->m_stock)
            bitmap->m_selectedInto = this;
        // The back end paints straight into the bitmap's image, so it must be switched whenever
        // the slot changes. The stock bitmap stands for having no image.
        m_backend->SetImage(bitmap->m_stock ? nullptr : &bitmap->m_image);
        return old;
    }
    case OBJ_REGION:
        // The clip takes over the region's shape, so there is no previous region to hand back and
        // success is shown by returning the argument.
        return SelectClipRgn(CRgn::FromHandle(static_cast<HRGN>(object))) == ERROR ? nullptr : object;
    default:
        return nullptr;
    }
}

CPen* CDC::SelectObject(CPen* pen)
{
    return pen ? CPen::FromHandle(static_cast<HPEN>(SelectObject(pen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(brush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? CFont::FromHandle(static_cast<HFONT>(SelectObject(font->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(bitmap->m_hObject))) : nullptr;
}

int CDC::SelectObject(CRgn* region)
{
    // Unlike the other overloads this returns the kind of the resulting region, or ERROR, and not
    // the previous object.
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return object ? CGdiObject::FromHandle(SelectObject(object->m_hObject)) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(SelectObject(GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(m_state->pen.Get());
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(m_state->brush.Get());
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(m_state->font.Get());
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(m_state->bitmap.Get());
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL)
{
    if (!palette || !palette->m_hObject)
        return nullptr;
    HPALETTE old = m_state->palette.Get();
    m_state->palette = GdiRef<GdiPaletteData>(static_cast<HPALETTE>(palette->m_hObject));
    return CPalette::FromHandle(old);
}

UINT CDC::RealizePalette()
{
    return 0; // true-colour devices have no system palette to map into
}

// ---- Modes and colours ----

COLORREF CDC::SetTextColor(COLORREF color)
{
    // Keeps the three colour bytes and drops the top one, where PALETTERGB and PALETTEINDEX put
    // their flag.
    return std::exchange(m_state->textColor, color & 0xFFFFFF);
}

COLORREF CDC::GetTextColor() const
{
    return m_state->textColor;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_state->bkColor, color & 0xFFFFFF);
}

COLORREF CDC::GetBkColor() const
{
    return m_state->bkColor;
}

int CDC::SetBkMode(int mode)
{
    // 0 is not a valid mode, so callers can tell a refusal from a previous mode. The other checked
    // setters follow the same rule.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state->bkMode, mode);
}

int CDC::GetBkMode() const
{
    return m_state->bkMode;
}

int CDC::SetROP2(int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(m_state->rop2, mode);
}

int CDC::GetROP2() const
{
    return m_state->rop2;
}

UINT CDC::SetTextAlign(UINT flags)
{
    // Stored unchecked; 0 is a valid value here, meaning left, top and no position update.
    return std::exchange(m_state->textAlign, flags);
}

UINT CDC::GetTextAlign() const
{
    return m_state->textAlign;
}

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_state->polyFillMode, mode);
}

int CDC::GetPolyFillMode() const
{
    return m_state->polyFillMode;
}

int CDC::SetStretchBltMode(int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(m_state->stretchMode, mode);
}

int CDC::GetStretchBltMode() const
{
    return m_state->stretchMode;
}

int CDC::SetArcDirection(int direction)
{
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE)
        return 0;
    return std::exchange(m_state->arcDirection, direction);
}

int CDC::GetArcDirection() const
{
    return m_state->arcDirection;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    return std::exchange(m_state->brushOrg, CPoint(x, y));
}

CPoint CDC::GetBrushOrg() const
{
    return m_state->brushOrg;
}

// ---- Mapping ----
// The fixed modes are defined through the device's pixels per inch (so at 96 dpi one MM_LOMETRIC unit
// is 96/254 pixel); MM_ISOTROPIC starts from MM_LOMETRIC's extents, MM_ANISOTROPIC keeps whatever
// extents the previous mode had, as GDI does.

int CDC::SetMapMode(int mode)
{
    // An unknown mode answers 0 and leaves the mapping as it was. On success the origins are kept
    // and just the mode and extents change.
    if (mode < MM_MIN || mode > MM_MAX)
        return 0;
    int old = m_state->mapMode;
    // Without a back end GetDeviceCaps answers 0. At least 1 is used, since a zero viewport extent
    // would become the divisor when mapping back to logical units.
    int dpiX = std::max(1, GetDeviceCaps(LOGPIXELSX));
    int dpiY = std::max(1, GetDeviceCaps(LOGPIXELSY));
    // "units" is the number of logical units in an inch: 1440 for MM_TWIPS, so at 96 dpi 15 units
    // make a pixel. The negative y extent makes y grow upwards in these modes.
    auto fixed = [&](int units) {
        m_state->windowExt = CSize(units, units);
        m_state->viewportExt = CSize(dpiX, -dpiY);
    };
    switch (mode) {
    case MM_TEXT:
        m_state->windowExt = CSize(1, 1);
        m_state->viewportExt = CSize(1, 1);
        break;
    case MM_LOMETRIC:
    case MM_ISOTROPIC: fixed(254); break;
    case MM_HIMETRIC: fixed(2540); break;
    case MM_LOENGLISH: fixed(100); break;
    case MM_HIENGLISH: fixed(1000); break;
    case MM_TWIPS: fixed(1440); break;
    default: break; // MM_ANISOTROPIC
    }
    m_state->mapMode = mode;
    return old;
}

int CDC::GetMapMode() const
{
    return m_state->mapMode;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return std::exchange(m_state->viewportOrg, CPoint(x, y));
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint old = m_state->viewportOrg;
    m_state->viewportOrg.Offset(dx, dy);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    return m_state->viewportOrg;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return std::exchange(m_state->windowOrg, CPoint(x, y));
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    CPoint old = m_state->windowOrg;
    m_state->windowOrg.Offset(dx, dy);
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    return m_state->windowOrg;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    CSize old = m_state->viewportExt;
    int mode = m_state->mapMode;
    // The extents can be changed in two modes alone. Zero is refused in either direction because
    // both extents serve as divisors. The old extent is returned on refusal as well, so the result
    // doesn't show whether the call took effect.
    if ((mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) || cx == 0 || cy == 0)
        return old;
    m_state->viewportExt = CSize(cx, cy);
    // The stored extent may come out smaller than requested; GetViewportExt tells what was kept.
    if (mode == MM_ISOTROPIC)
        AdjustIsotropic();
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    CSize old = m_state->windowExt;
    int mode = m_state->mapMode;
    if ((mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) || cx == 0 || cy == 0)
        return old;
    m_state->windowExt = CSize(cx, cy);
    // In MM_ISOTROPIC this can shrink the viewport extent, and a later call doesn't grow it back.
    // Set the window extent first and the viewport extent after it.
    if (mode == MM_ISOTROPIC)
        AdjustIsotropic();
    return old;
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize e = m_state->viewportExt;
    if (xDenom == 0 || yDenom == 0)
        return e;
    // Multiplies in 64 bits before dividing, and truncates. An extent that truncates to 0, such as
    // 1 scaled by 1/2, is refused by SetViewportExt and the old one stays.
    return SetViewportExt(int(int64_t(e.cx) * xNum / xDenom), int(int64_t(e.cy) * yNum / yDenom));
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize e = m_state->windowExt;
    if (xDenom == 0 || yDenom == 0)
        return e;
    return SetWindowExt(int(int64_t(e.cx) * xNum / xDenom), int(int64_t(e.cy) * yNum / yDenom));
}

CSize CDC::GetViewportExt() const
{
    return m_state->viewportExt;
}

CSize CDC::GetWindowExt() const
{
    return m_state->windowExt;
}

// MM_ISOTROPIC: one logical unit must be as long along y as along x on the device. The axis whose
// logical unit came out longer has its viewport extent shrunk to match the other; signs are kept.
void CDC::AdjustIsotropic()
{
    // Works on absolute values and puts the signs back at the end, so the direction of each axis
    // is unaffected. Only the viewport extent is written.
    CSize& w = m_state->windowExt;
    CSize& v = m_state->viewportExt;
    int64_t dpiX = std::max(1, GetDeviceCaps(LOGPIXELSX));
    int64_t dpiY = std::max(1, GetDeviceCaps(LOGPIXELSY));
    int64_t wx = std::llabs(w.cx), wy = std::llabs(w.cy), vx = std::llabs(v.cx), vy = std::llabs(v.cy);
    // Length of a logical unit, in inches: x: vx / (dpiX * wx), y: vy / (dpiY * wy). Compare crosswise.
    if (__int128(vx) * dpiY * wy > __int128(vy) * dpiX * wx) {
        // With equal resolutions, a 100 x 100 window and a 200 x 50 viewport, x is the longer
        // unit, and 100 * 50 / 100 shrinks the viewport to 50 x 50. The clamp keeps a strongly
        // shrunk extent from reaching 0.
        int64_t n = GdiRoundDiv(__int128(wx) * vy * dpiX, __int128(wy) * dpiY);
        v.cx = int(std::clamp<int64_t>(n, 1, INT32_MAX)) * (v.cx < 0 ? -1 : 1);
    } else {
        int64_t n = GdiRoundDiv(__int128(wy) * vx * dpiY, __int128(wx) * dpiX);
        v.cy = int(std::clamp<int64_t>(n, 1, INT32_MAX)) * (v.cy < 0 ? -1 : 1);
    }
}

QPoint CDC::ToDevice(int x, int y) const
{
    const State& s = *m_state;
    const int64_t dx = MapAxis(x, s.windowOrg.x, s.windowExt.cx, s.viewportOrg.x, s.viewportExt.cx);
    const int64_t dy = MapAxis(y, s.windowOrg.y, s.windowExt.cy, s.viewportOrg.y, s.viewportExt.cy);
    // Device coordinates stay well inside int, so that sizes and Qt's rectangles never overflow.
    constexpr int64_t kLimit = int64_t(1) << 28;
    return QPoint(int(std::clamp<int64_t>(dx, -kLimit, kLimit)), int(std::clamp<int64_t>(dy, -kLimit, kLimit)));
}

QPointF CDC::LPtoDPF(double x, double y) const
{
    const State& s = *m_state;
    // The same mapping as ToDevice but with neither rounding nor limits, for callers that need
    // fractions of a pixel.
    return QPointF(s.viewportOrg.x + (x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx,
        s.viewportOrg.y + (y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy);
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    // A null array is skipped, and a count of zero or less does nothing.
    for (int i = 0; points && i < count; ++i) {
        QPoint d = ToDevice(points[i].x, points[i].y);
        points[i] = POINT { d.x(), d.y() };
    }
}

void CDC::LPtoDP(LPRECT rect) const
{
    // A RECT is laid out as two consecutive POINTs, so its corners are mapped as such. They aren't
    // reordered: in a y-up mapping top can end up larger than bottom. ToDeviceRect gives a
    // normalised result.
    LPtoDP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::LPtoDP(LPSIZE size) const
{
    const State& s = *m_state;
    // A size has no position or direction, so origins are left out and extents are taken without
    // their signs.
    size->cx = GdiMulDiv(size->cx, std::abs(s.viewportExt.cx), std::abs(s.windowExt.cx));
    size->cy = GdiMulDiv(size->cy, std::abs(s.viewportExt.cy), std::abs(s.windowExt.cy));
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    const State& s = *m_state;
    for (int i = 0; points && i < count; ++i) {
        int64_t x = MapAxis(points[i].x, s.viewportOrg.x, s.viewportExt.cx, s.windowOrg.x, s.windowExt.cx);
        int64_t y = MapAxis(points[i].y, s.viewportOrg.y, s.viewportExt.cy, s.windowOrg.y, s.windowExt.cy);
        // Large window extents can blow a device coordinate up beyond int, so the result is
        // limited rather than wrapped.
        points[i] = POINT { LONG(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)), LONG(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX)) };
    }
}

void CDC::DPtoLP(LPRECT rect) const
{
    DPtoLP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::DPtoLP(LPSIZE size) const
{
    const State& s = *m_state;
    size->cx = GdiMulDiv(size->cx, std::abs(s.windowExt.cx), std::abs(s.viewportExt.cx));
    size->cy = GdiMulDiv(size->cy, std::abs(s.windowExt.cy), std::abs(s.viewportExt.cy));
}

QRect CDC::ToDeviceRect(int left, int top, int right, int bottom) const
{
    QPoint a = ToDevice(left, top);
    QPoint b = ToDevice(right, bottom);
    // Either axis may be mirrored, so the corners are sorted. The right and bottom edges are
    // excluded: (0, 0, 10, 5) in MM_TEXT becomes 10 pixels wide and 5 high, covering columns 0 to
    // 9.
    int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    int t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
    return QRect(l, t, r - l, bt - t);
}

QPolygon CDC::ToDevice(const POINT* points, int count) const
{
    QPolygon poly(count);
    for (int i = 0; i < count; ++i)
        poly[i] = ToDevice(points[i].x, points[i].y);
    return poly;
}

int CDC::LogicalToDeviceHeight(int height) const
{
    const State& s = *m_state;
    // Absolute extents keep a height's own sign, on which font heights rely.
    return GdiMulDiv(height, std::abs(s.viewportExt.cy), std::abs(s.windowExt.cy));
}

int CDC::DeviceToLogicalHeight(int height) const
{
    const State& s = *m_state;
    return GdiMulDiv(height, std::abs(s.windowExt.cy), std::abs(s.viewportExt.cy));
}

int CDC::DeviceToLogicalWidth(int width) const
{
    const State& s = *m_state;
    return GdiMulDiv(width, std::abs(s.windowExt.cx), std::abs(s.viewportExt.cx));
}

// ---- Clipping ----

QRect CDC::DeviceSurface() const
{
    // At least one pixel each way, so the surface is never an empty rectangle, even without a back
    // end.
    return QRect(0, 0, std::max(1, GetDeviceCaps(HORZRES)), std::max(1, GetDeviceCaps(VERTRES)));
}

QRegion CDC::VisibleRegion() const
{
    // The visible area is the caller's clip within the surface, cut further by the system clip if
    // there is one. Without a clip the whole surface counts.
    QRegion visible = m_state->clip ? m_state->clip->intersected(DeviceSurface()) : QRegion(DeviceSurface());
    return m_systemClip ? visible.intersected(*m_systemClip) : visible;
}

void CDC::SetSystemClip(std::optional<QRegion> region)
{
    // Held outside m_state, so SaveDC, RestoreDC and ResetState leave it alone, and no clip the
    // caller selects can draw past it.
    m_systemClip = std::move(region);
}

void CDC::SetClip(std::optional<QRegion> clip)
{
    m_state->clip = std::move(clip);
}

int CDC::SelectClipRgn(CRgn* region)
{
    return SelectClipRgn(region, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    const QRegion* r = region ? region->GetRegion() : nullptr;
    if (!r) {
        // Without a region RGN_COPY removes the clip; the other modes have nothing to combine with
        // and fail.
        if (mode != RGN_COPY)
            return ERROR;
        SetClip(std::nullopt);
        return SIMPLEREGION;
    }
    // Having no clip means the whole surface, so combining needs that rectangle as its starting
    // point: RGN_DIFF then leaves the surface minus the region.
    QRegion current = m_state->clip ? *m_state->clip : QRegion(DeviceSurface());
    switch (mode) {
    // The region is taken as device pixels and isn't mapped, in contrast to the rectangle methods
    // below, which take logical units.
    case RGN_COPY: SetClip(*r); break;
    case RGN_AND: SetClip(current.intersected(*r)); break;
    case RGN_OR: SetClip(current.united(*r)); break;
    case RGN_XOR: SetClip(current.xored(*r)); break;
    case RGN_DIFF: SetClip(current.subtracted(*r)); break;
    default: return ERROR;
    }
    // Describes what can really be seen, after surface and system clip, and not merely the stored
    // clip. A region wholly off the surface is stored but reports as empty.
    return RegionKind(VisibleRegion());
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    QRegion current = m_state->clip ? *m_state->clip : QRegion(DeviceSurface());
    SetClip(current.intersected(ToDeviceRect(left, top, right, bottom)));
    return RegionKind(VisibleRegion());
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    QRegion current = m_state->clip ? *m_state->clip : QRegion(DeviceSurface());
    SetClip(current.subtracted(ToDeviceRect(left, top, right, bottom)));
    return RegionKind(VisibleRegion());
}

int CDC::OffsetClipRgn(int dx, int dy)
{
    if (m_state->clip) {
        // Here the extents keep their signs, so the clip moves the way the axes run: in
        // MM_LOMETRIC at 96 dpi a dy of 254 moves it 96 pixels up. Without a clip there is nothing
        // to move.
        m_state->clip->translate(GdiMulDiv(dx, m_state->viewportExt.cx, m_state->windowExt.cx),
            GdiMulDiv(dy, m_state->viewportExt.cy, m_state->windowExt.cy));
    }
    return RegionKind(VisibleRegion());
}

int CDC::GetClipBox(LPRECT rect) const
{
    if (!rect)
        return ERROR;
    QRegion visible = VisibleRegion();
    if (visible.isEmpty()) {
        *rect = RECT { 0, 0, 0, 0 };
        return NULLREGION;
    }
    QRect b = visible.boundingRect();
    // Back to logical units; in a y-up mapping the corners swap, so normalise.
    POINT corners[2] = { { b.left(), b.top() }, { b.right() + 1, b.bottom() + 1 } };
    // Qt's right() and bottom() name the last pixel inside, while a RECT names the first one
    // outside, hence the + 1 above. Columns 0 to 99 thus give a right edge of 100.
    DPtoLP(corners, 2);
    CRect r(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    r.NormalizeRect();
    *rect = r;
    return RegionKind(visible);
}

int CDC::GetClipRgn(CRgn* region) const
{
    if (!region || !region->m_hObject)
        return -1;
    // 0 says that no clip is set and leaves the region untouched. Otherwise the caller's clip is
    // copied in device pixels, without the system clip.
    if (!m_state->clip)
        return 0;
    static_cast<GdiRgnData*>(region->m_hObject)->m_region = *m_state->clip;
    return 1;
}

BOOL CDC::PtVisible(int x, int y) const
{
    return VisibleRegion().contains(ToDevice(x, y));
}

BOOL CDC::RectVisible(LPCRECT rect) const
{
    // True as soon as part of the rectangle is visible; a null rectangle counts as not visible.
    return rect && VisibleRegion().intersects(ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom));
}

// ---- What the back end draws with ----

int CDC::PenDeviceWidth() const
{
    const GdiPenData* pen = m_state->pen.Get();
    // Width 0 is GDI's cosmetic pen, one pixel wide in whatever mapping.
    if (!pen || pen->m_width <= 0)
        return 1;
    int64_t window = std::max<int64_t>(1, std::llabs(m_state->windowExt.cx));
    // Adding half the divisor rounds to the nearest pixel. A pen of 20 units in MM_LOMETRIC at 96
    // dpi gives (3840 + 254) / 508 = 8. Thin pens that round to 0 are raised to 1.
    int64_t width = (int64_t(pen->m_width) * std::llabs(m_state->viewportExt.cx) * 2 + window) / (2 * window);
    return int(std::clamp<int64_t>(width, 1, 32767)); // the widest pen Qt draws
}

GdiDrawState CDC::DrawState() const
{
    GdiDrawState d;
    // These pointers aren't references of their own: use the result at once, before a selection
    // changes or another state is restored.
    d.pen = m_state->pen.Get();
    d.penWidth = PenDeviceWidth();
    d.brush = m_state->brush.Get();
    d.rop2 = m_state->rop2;
    d.bkMode = m_state->bkMode;
    d.bkColor = m_state->bkColor;
    d.textColor = m_state->textColor;
    // A null clip means that no clipping was asked for. Otherwise the pointer leads into m_state
    // and goes stale when the clip is replaced.
    d.clip = m_state->clip ? &*m_state->clip : nullptr;
    if (m_systemClip) {
        // The structure carries just a pointer, so the combined region is kept in a member. The
        // next DrawState call overwrites it, which would also change the clip seen by a result
        // obtained earlier.
        m_drawClip = m_state->clip ? m_state->clip->intersected(*m_systemClip) : *m_systemClip;
        d.clip = &m_drawClip;
    }
    d.brushOrg = QPoint(m_state->brushOrg.x, m_state->brushOrg.y);
    d.polyFillMode = m_state->polyFillMode;
    d.stretchMode = m_state->stretchMode;
    return d;
}
