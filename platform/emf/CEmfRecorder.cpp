/*
 * Turns drawing calls into enhanced-metafile records gathered in one byte buffer. The constructor
 * writes a provisional header as the first record; a drawing method then brings the recorded clip,
 * pen, brush and modes up to date, widens the drawn bounds and appends its own records. Finish
 * adds the end record and fills in the header totals that are known only then. Every record passes
 * through Append, which also remembers failure, so one record that could not be made spoils the
 * whole recording.
 */
#include "platform/emf/CEmfRecorder.h"

#include <QImage>
#include <QFontMetrics>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <uemf.h>

namespace {

// Fixed object slots: the recorder keeps one pen, one brush and one font of its own.
constexpr uint32_t kPenSlot = 1, kBrushSlot = 2, kFontSlot = 3, kHandles = 4;

// Copies the inclusive edges of a QRect, whose right() is x + width - 1: a 5 by 5 rectangle at
// (10, 20) gives 10, 20, 14, 24. Use it for bounds; boxes to be drawn are built from x + width
// instead.
U_RECTL Rectl(const QRect& r)
{
    return U_RECTL { r.left(), r.top(), r.right(), r.bottom() };
}

// The bounds of a GDI rectangle (right and bottom exclusive), inclusive as EMF bounds are.
QRect Inclusive(const QRect& r)
{
    return QRect(r.x(), r.y(), std::max(1, r.width()), std::max(1, r.height()));
}

// One point outside the range is enough to send the whole primitive to the 32-bit records. An
// empty polygon fits.
bool Fits16(const QPolygon& points)
{
    for (const QPoint& p : points)
        if (p.x() < INT16_MIN || p.x() > INT16_MAX || p.y() < INT16_MIN || p.y() > INT16_MAX)
            return false;
    return true;
}

// Call only after Fits16 has agreed, as the casts would silently cut larger coordinates.
std::vector<U_POINT16> Points16(const QPolygon& points)
{
    std::vector<U_POINT16> out;
    for (const QPoint& p : points)
        out.push_back(U_POINT16 { int16_t(p.x()), int16_t(p.y()) });
    return out;
}

std::vector<U_POINTL> Points32(const QPolygon& points)
{
    std::vector<U_POINTL> out;
    for (const QPoint& p : points)
        out.push_back(U_POINTL { p.x(), p.y() });
    return out;
}

// A 24-bit bottom-up DIB of image: header and pixel bytes.
void MakeDib(const QImage& image, U_BITMAPINFOHEADER& header, std::vector<char>& pixels)
{
    // Format_RGB32 gives one QRgb per pixel, which the row loop below relies on.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int w = rgb.width(), h = rgb.height();
    // DIB rows are padded to a multiple of four bytes. For w = 5: (120 + 31) / 32 = 4, times 4 is
    // 16 bytes for 15 bytes of colour.
    size_t stride = ((size_t(w) * 24 + 31) / 32) * 4;
    pixels.assign(stride * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        // Output row 0 takes the last image row, because the DIB is stored bottom-up.
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(h - 1 - y));
        char* out = pixels.data() + stride * size_t(y);
        for (int x = 0; x < w; ++x) {
            out[3 * x] = char(qBlue(in[x]));
            out[3 * x + 1] = char(qGreen(in[x]));
            out[3 * x + 2] = char(qRed(in[x]));
        }
    }
    header = bitmapinfoheader_set(w, h, 1, 24, U_BI_RGB, uint32_t(pixels.size()), 3780, 3780, 0, 0);
}

} // namespace

// refCaps must point to at least kCapCount integers, all of which are copied. frame may be null,
// in which case Finish works the frame out from what was drawn.
CEmfRecorder::CEmfRecorder(const int* refCaps, const RECT* frame, const QString& description)
{
    std::memcpy(m_caps, refCaps, sizeof(m_caps));
    m_caps[TECHNOLOGY] = DT_METAFILE;
    if (frame) {
        m_haveFrame = true;
        m_frame = *frame;
    }
    // A metafile description ends with two zeros. "A" becomes A, 0, 0; text that already ends in a
    // zero gets just one more; an empty text stays empty and no description is written.
    std::u16string desc = description.toStdU16String();
    if (!desc.empty() && desc.back() != 0)
        desc.push_back(0);
    if (!desc.empty())
        desc.push_back(0);
    U_SIZEL device { m_caps[HORZRES], m_caps[VERTRES] };
    U_SIZEL millimetres { m_caps[HORZSIZE], m_caps[VERTSIZE] };
    // Bounds and frame are unknown until the drawing is done. Finish overwrites them at the start
    // of the buffer, so this record has to stay the first.
    U_RECTL zero { 0, 0, 0, 0 };
    Append(U_EMRHEADER_set(zero, zero, nullptr, U_CBSTR(desc.size()),
        desc.empty() ? nullptr : reinterpret_cast<uint16_t*>(desc.data()), device, millimetres, 0));
}

CEmfRecorder::~CEmfRecorder() = default;

// Takes ownership of a malloc'd record, copies it to the buffer and frees it. A null record means
// that its maker failed; the flag is not reset afterwards, so IsOpen turns false and Finish
// answers nothing. This lets callers pass on the results of the libUEMF makers unchecked.
void CEmfRecorder::Append(char* record)
{
    if (!record) {
        m_failed = true;
        return;
    }
    // Each EMF record starts with a 32-bit type followed by its 32-bit size in bytes, so the size
    // is read at offset 4.
    uint32_t size;
    std::memcpy(&size, record + 4, 4);
    m_bytes.insert(m_bytes.end(), reinterpret_cast<BYTE*>(record), reinterpret_cast<BYTE*>(record) + size);
    ++m_records;
    std::free(record);
}

// Ends the recording. The buffer is moved out to the caller, which leaves it empty, so a second
// call answers an empty vector.
std::vector<BYTE> CEmfRecorder::Finish()
{
    if (m_bytes.empty() || m_failed)
        return {};
    EMFTRACK track {};
    Append(U_EMREOF_set(0, nullptr, &track));
    // Checked again because making the end record can fail too.
    if (m_failed)
        return {};
    // Only the fixed part of the header is copied out and back; the description behind it in the
    // same record is left as it was.
    U_EMRHEADER header;
    std::memcpy(&header, m_bytes.data(), sizeof(header));
    // With nothing drawn, a single pixel stands in for the empty bounds.
    QRect b = m_bounds.isEmpty() ? QRect(0, 0, 1, 1) : m_bounds;
    header.rclBounds = U_RECTL { b.left(), b.top(), b.right(), b.bottom() };
    if (m_haveFrame) {
        header.rclFrame = U_RECTL { m_frame.left, m_frame.top, m_frame.right, m_frame.bottom };
    } else {
        // The extent of the drawing, from device pixels to .01 mm.
        double sx = 2540.0 / std::max(1, m_caps[LOGPIXELSX]), sy = 2540.0 / std::max(1, m_caps[LOGPIXELSY]);
        // The right and bottom edges are inclusive, hence the + 1. At 96 pixels per inch, sx is
        // about 26.46, so pixels 0 to 95 give a frame from 0 to 2540, which is 25.4 mm.
        header.rclFrame = U_RECTL { int32_t(std::lround(b.left() * sx)), int32_t(std::lround(b.top() * sy)),
            int32_t(std::lround((b.right() + 1) * sx)), int32_t(std::lround((b.bottom() + 1) * sy)) };
    }
    // Both totals must be taken after the end record is appended, since they include it as well as
    // the header.
    header.nBytes = uint32_t(m_bytes.size());
    header.nRecords = m_records;
    // The count includes slot 0, which the format reserves for the metafile itself, besides the
    // pen, brush and font slots.
    header.nHandles = kHandles;
    header.szlMicrometers = U_SIZEL { m_caps[HORZSIZE] * 1000, m_caps[VERTSIZE] * 1000 };
    std::memcpy(m_bytes.data(), &header, sizeof(header));
    return std::move(m_bytes);
}

// An index outside the table answers 0.
int CEmfRecorder::GetDeviceCaps(int index) const
{
    return index >= 0 && index < kCapCount ? m_caps[index] : 0;
}

// Grows the drawn area by rect, widened on each side by margin to allow for the pen. Normalizing
// first lets mirrored rectangles with negative sizes count properly.
void CEmfRecorder::AddBounds(const QRect& rect, int margin)
{
    QRect r = rect.normalized().adjusted(-margin, -margin, margin, margin);
    m_bounds = m_bounds.isEmpty() ? r : m_bounds.united(r);
}

// Writes a clip record if the clip differs from the last one written. A fresh recording counts as
// unclipped, so drawing without a clip writes nothing until one has been set and removed again.
void CEmfRecorder::SyncClip(const GdiDrawState& state)
{
    bool has = state.clip != nullptr;
    if (m_clipValid && has == m_hasClip && (!has || *state.clip == m_clip))
        return;
    m_clipValid = true;
    m_hasClip = has;
    if (!has) {
        // RGN_COPY without region data: back to no clipping. libUEMF makes no such record, so it is
        // written here: type, size, cbRgnData 0, mode.
        auto* record = static_cast<uint32_t*>(std::malloc(16));
        // If malloc failed, the null still goes to Append, which marks the recording as failed.
        if (record) {
            record[0] = U_EMR_EXTSELECTCLIPRGN;
            record[1] = 16;
            record[2] = 0;
            record[3] = U_RGN_COPY;
        }
        Append(reinterpret_cast<char*>(record));
        return;
    }
    m_clip = *state.clip;
    std::vector<U_RECTL> rects;
    // Region rectangles are exclusive at the right and bottom, so a QRect covering 0 to 9 is
    // written as 0 to 10.
    for (const QRect& r : m_clip)
        rects.push_back(U_RECTL { r.left(), r.top(), r.right() + 1, r.bottom() + 1 });
    QRect b = m_clip.boundingRect();
    U_RGNDATAHEADER rdh = rgndataheader_set(U_NUM_RECTL(rects.size()), U_RECTL { b.left(), b.top(), b.right() + 1, b.bottom() + 1 });
    PU_RGNDATA data = rgndata_set(rdh, rects.empty() ? nullptr : rects.data());
    Append(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, data));
    // The record holds its own copy of the region data, so this block is freed separately.
    std::free(data);
}

// Writes the differences between state and what the file last received. pen and brush say whether
// the coming primitive uses them; an unused one is left out, and its change is written when a
// later primitive needs it.
void CEmfRecorder::SyncState(const GdiDrawState& state, bool pen, bool brush)
{
    SyncClip(state);
    if (state.rop2 != m_rop2) {
        Append(U_EMRSETROP2_set(uint32_t(m_rop2 = state.rop2)));
    }
    if (state.bkMode != m_bkMode)
        Append(U_EMRSETBKMODE_set(uint32_t(m_bkMode = state.bkMode)));
    if (state.bkColor != m_bkColor) {
        m_bkColor = state.bkColor;
        Append(U_EMRSETBKCOLOR_set(U_COLORREF { BYTE(GetRValue(m_bkColor)), BYTE(GetGValue(m_bkColor)), BYTE(GetBValue(m_bkColor)), 0 }));
    }
    if (state.polyFillMode != m_polyFill)
        Append(U_EMRSETPOLYFILLMODE_set(uint32_t(m_polyFill = state.polyFillMode)));
    if (pen && state.pen) {
        // A pen with m_width of 0 or less is recorded with width 0, the thinnest line; other pens
        // take state.penWidth, not their own m_width.
        int width = state.pen->m_width > 0 ? state.penWidth : 0;
        LOGPEN want { UINT(state.pen->m_style), POINT { width, 0 }, state.pen->m_color };
        if (!m_penValid || std::memcmp(&want, &m_pen, sizeof(want)) != 0) {
            // Select a stock pen first so that the slot can be freed while not in use.
            Append(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
            if (m_penValid)
                Append(U_EMRDELETEOBJECT_set(kPenSlot));
            U_COLORREF c { BYTE(GetRValue(want.lopnColor)), BYTE(GetGValue(want.lopnColor)), BYTE(GetBValue(want.lopnColor)), 0 };
            Append(U_EMRCREATEPEN_set(kPenSlot, logpen_set(want.lopnStyle, U_POINT { width, 0 }, c)));
            // Creating a pen does not select it. The order is stock pen, delete, create, select,
            // and the slot is deleted only if an earlier pen filled it.
            Append(U_EMRSELECTOBJECT_set(kPenSlot));
            m_pen = want;
            m_penValid = true;
        }
    }
    if (brush && state.brush) {
        const GdiBrushData* b = state.brush;
        // cacheKey identifies the image contents without comparing pixels; 0 stands for a brush
        // without a picture.
        qint64 pattern = b->m_pattern.isNull() ? 0 : b->m_pattern.cacheKey();
        if (!m_brushValid || b->m_style != m_brushStyle || b->m_color != m_brushColor || b->m_hatch != m_brushHatch
            || pattern != m_brushPattern) {
            // As with the pen, a stock brush is selected so that the slot is not in use when it is
            // deleted.
            Append(U_EMRSELECTOBJECT_set(U_WHITE_BRUSH));
            if (m_brushValid)
                Append(U_EMRDELETEOBJECT_set(kBrushSlot));
            U_COLORREF c { BYTE(GetRValue(b->m_color)), BYTE(GetGValue(b->m_color)), BYTE(GetBValue(b->m_color)), 0 };
            // A pattern brush whose picture is null goes to the other branch and is written as a
            // solid brush in its colour.
            if ((b->m_style == BS_PATTERN || b->m_style == BS_DIBPATTERN) && !b->m_pattern.isNull()) {
                U_BITMAPINFOHEADER header;
                std::vector<char> pixels;
                MakeDib(b->m_pattern, header, pixels);
                PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
                Append(U_EMRCREATEDIBPATTERNBRUSHPT_set(kBrushSlot, U_DIB_RGB_COLORS, info, uint32_t(pixels.size()), pixels.data()));
                std::free(info);
            } else {
                U_LOGBRUSH lb { b->m_style == BS_HATCHED ? uint32_t(U_BS_HATCHED) : b->m_style == BS_NULL ? uint32_t(U_BS_NULL) : uint32_t(U_BS_SOLID),
                    c, uint32_t(b->m_hatch) };
                Append(U_EMRCREATEBRUSHINDIRECT_set(kBrushSlot, lb));
            }
            Append(U_EMRSELECTOBJECT_set(kBrushSlot));
            m_brushStyle = b->m_style;
            m_brushColor = b->m_color;
            m_brushHatch = b->m_hatch;
            m_brushPattern = pattern;
            m_brushValid = true;
        }
        // The origin is compared apart from the brush, so moving it does not create the brush
        // again. It starts at (0, 0), as a new metafile does.
        if (state.brushOrg != m_brushOrg) {
            m_brushOrg = state.brushOrg;
            Append(U_EMRSETBRUSHORGEX_set(U_POINTL { m_brushOrg.x(), m_brushOrg.y() }));
        }
    }
}

// Replaces the font in its slot when any byte of the LOGFONT differs. Leftover bytes behind the
// face name count too, which at worst writes an equal font again.
void CEmfRecorder::SyncFont(const LOGFONT& font)
{
    if (m_fontValid && std::memcmp(&font, &m_font, sizeof(LOGFONT)) == 0)
        return;
    Append(U_EMRSELECTOBJECT_set(U_SYSTEM_FONT));
    if (m_fontValid)
        Append(U_EMRDELETEOBJECT_set(kFontSlot));
    // strnlen keeps the read inside the array when the name fills it without a terminating zero.
    std::u16string face = QString::fromUtf8(font.lfFaceName, int(strnlen(font.lfFaceName, LF_FACESIZE))).toStdU16String();
    // Cuts or zero-pads the name so that, with the final zero, the buffer holds exactly
    // U_LF_FACESIZE units.
    face.resize(U_LF_FACESIZE - 1);
    face.push_back(0);
    U_LOGFONT lf = logfont_set(font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight,
        font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision, font.lfClipPrecision,
        font.lfQuality, font.lfPitchAndFamily, reinterpret_cast<uint16_t*>(face.data()));
    Append(U_EMREXTCREATEFONTINDIRECTW_set(kFontSlot, reinterpret_cast<const char*>(&lf), nullptr));
    Append(U_EMRSELECTOBJECT_set(kFontSlot));
    m_font = font;
    m_fontValid = true;
}

// kind: 0 polyline, 1 polygon, 2 polybezier.
void CEmfRecorder::PolyRecord(int kind, const QPolygon& points, const QRect& bounds)
{
    U_RECTL rb = Rectl(bounds);
    uint32_t n = uint32_t(points.size());
    // The 16-bit form needs 4 bytes a point instead of 8.
    if (Fits16(points)) {
        auto pts = Points16(points);
        Append(kind == 0 ? U_EMRPOLYLINE16_set(rb, n, pts.data())
                : kind == 1 ? U_EMRPOLYGON16_set(rb, n, pts.data())
                            : U_EMRPOLYBEZIER16_set(rb, n, pts.data()));
    } else {
        auto pts = Points32(points);
        Append(kind == 0 ? U_EMRPOLYLINE_set(rb, n, pts.data())
                : kind == 1 ? U_EMRPOLYGON_set(rb, n, pts.data())
                            : U_EMRPOLYBEZIER_set(rb, n, pts.data()));
    }
}

void CEmfRecorder::Polyline(const QPolygon& points, const GdiDrawState& state)
{
    SyncState(state, true, false);
    QRect b = points.boundingRect();
    // Half the pen width lies on either side of the line, and one more pixel covers rounding: a
    // pen of 5 gives a margin of 3.
    AddBounds(b, state.penWidth / 2 + 1);
    PolyRecord(0, points, b);
}

// Joins all polygons into one point list with a count for each, as the record wants: two triangles
// give six points and the counts 3, 3. They stay one primitive so that the fill mode applies to
// their overlaps. A single polygon gets the simpler polygon record.
void CEmfRecorder::PolyPolygon(const std::vector<QPolygon>& polygons, const GdiDrawState& state)
{
    SyncState(state, true, true);
    QPolygon all;
    std::vector<uint32_t> counts;
    for (const QPolygon& p : polygons) {
        all += p;
        counts.push_back(uint32_t(p.size()));
    }
    QRect b = all.boundingRect();
    AddBounds(b, state.penWidth / 2 + 1);
    if (polygons.size() == 1) {
        PolyRecord(1, all, b);
    } else if (Fits16(all)) {
        auto pts = Points16(all);
        Append(U_EMRPOLYPOLYGON16_set(Rectl(b), uint32_t(counts.size()), counts.data(), uint32_t(pts.size()), pts.data()));
    } else {
        auto pts = Points32(all);
        Append(U_EMRPOLYPOLYGON_set(Rectl(b), uint32_t(counts.size()), counts.data(), uint32_t(pts.size()), pts.data()));
    }
}

void CEmfRecorder::Rectangle(const QRect& rect, const GdiDrawState& state)
{
    SyncState(state, true, true);
    AddBounds(Inclusive(rect), state.penWidth / 2);
    // The box is passed with x + width, one more than the inclusive edge that goes into the
    // bounds.
    Append(U_EMRRECTANGLE_set(U_RECTL { rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height() }));
}

void CEmfRecorder::RoundRect(const QRect& rect, const QSize& corner, const GdiDrawState& state)
{
    SyncState(state, true, true);
    AddBounds(Inclusive(rect), state.penWidth / 2);
    Append(U_EMRROUNDRECT_set(U_RECTL { rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height() },
        U_SIZEL { corner.width(), corner.height() }));
}

void CEmfRecorder::Ellipse(const QRect& rect, const GdiDrawState& state)
{
    SyncState(state, true, true);
    AddBounds(Inclusive(rect), state.penWidth / 2);
    Append(U_EMRELLIPSE_set(U_RECTL { rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height() }));
}

// The bounding rectangle includes the control points. A Bezier curve stays within their hull, so
// the bounds may be too large but do not cut the curve.
void CEmfRecorder::PolyBezier(const QPolygon& points, const GdiDrawState& state)
{
    SyncState(state, true, false);
    QRect b = points.boundingRect();
    AddBounds(b, state.penWidth / 2 + 1);
    PolyRecord(2, points, b);
}

void CEmfRecorder::DrawPath(const QPainterPath& path, bool stroke, bool fill, const GdiDrawState& state)
{
    // Must come before the path is begun, so that the state records stay outside the path bracket.
    SyncState(state, stroke, fill);
    if (path.isEmpty())
        return;
    QRect b = path.boundingRect().toAlignedRect();
    AddBounds(b, state.penWidth / 2 + 1);
    Append(U_EMRBEGINPATH_set());
    // Rounds to the nearest pixel, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    auto point = [](const QPointF& p) { return QPoint(int(std::lround(p.x())), int(std::lround(p.y()))); };
    // The branches advance i themselves, since a run of lines or curves takes several elements at
    // once.
    for (int i = 0; i < path.elementCount();) {
        QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            QPoint p = point(e);
            Append(U_EMRMOVETOEX_set(U_POINTL { p.x(), p.y() }));
            ++i;
        } else if (e.isLineTo()) {
            QPolygon pts;
            while (i < path.elementCount() && path.elementAt(i).isLineTo())
                pts << point(path.elementAt(i++));
            for (const U_POINTL& p : Points32(pts))
                Append(U_EMRLINETO_set(p));
        } else { // a curve: its two control points follow
            QPolygon pts;
            // A curve takes three elements, so i + 2 must still be inside the path. Consecutive
            // curves share one record.
            while (i + 2 < path.elementCount() && path.elementAt(i).isCurveTo()) {
                pts << point(path.elementAt(i)) << point(path.elementAt(i + 1)) << point(path.elementAt(i + 2));
                i += 3;
            }
            if (pts.isEmpty()) {
                ++i; // a malformed curve element; skip it
                continue;
            }
            if (Fits16(pts)) {
                auto p16 = Points16(pts);
                Append(U_EMRPOLYBEZIERTO16_set(Rectl(pts.boundingRect()), uint32_t(p16.size()), p16.data()));
            } else {
                auto p32 = Points32(pts);
                Append(U_EMRPOLYBEZIERTO_set(Rectl(pts.boundingRect()), uint32_t(p32.size()), p32.data()));
            }
        }
        // Filled figures are closed, as GDI closes them for filling.
        bool figureEnds = i >= path.elementCount() || path.elementAt(i).isMoveTo();
        // A figure ends at the next move or at the end of the path, not where lines turn into
        // curves. When only stroking, open figures stay open.
        if (figureEnds && fill)
            Append(U_EMRCLOSEFIGURE_set());
    }
    // The path must be ended before a stroke or fill record can use it.
    Append(U_EMRENDPATH_set());
    U_RECTL rb = Rectl(b);
    if (stroke && fill)
        Append(U_EMRSTROKEANDFILLPATH_set(rb));
    else if (fill)
        Append(U_EMRFILLPATH_set(rb));
    else
        Append(U_EMRSTROKEPATH_set(rb));
}

void CEmfRecorder::FillRegion(const QRegion& region, const GdiBrushData* brush, const GdiDrawState& state)
{
    // A fill ignores the pen and ROP2: recorded as null-pen rectangles, which cover one pixel less to the
    // right and below, hence the rectangles grow by one.
    GdiDrawState fillState = state;
    fillState.pen = static_cast<const GdiPenData*>(GetStockObject(NULL_PEN));
    fillState.brush = brush;
    fillState.rop2 = R2_COPYPEN;
    // The recorder now remembers the null pen and R2_COPYPEN as last written, so the next
    // primitive that needs the caller's own pen and mode writes them again.
    SyncState(fillState, true, true);
    for (const QRect& r : region) {
        AddBounds(r);
        // right() is inclusive: one is added to make it exclusive and one for the null pen. A
        // region rectangle covering 0 to 9 is written as 0 to 11.
        Append(U_EMRRECTANGLE_set(U_RECTL { r.left(), r.top(), r.right() + 2, r.bottom() + 2 }));
    }
}

// The rectangles of a QRegion do not overlap, so no pixel is inverted twice and thereby restored.
void CEmfRecorder::InvertRegion(const QRegion& region, const GdiDrawState& state)
{
    SyncClip(state);
    for (const QRect& r : region)
        PatBlt(QRect(r.x(), r.y(), r.width(), r.height()), DSTINVERT, state);
}

// The colour comes with the record, so the clip is the only state to bring up to date.
void CEmfRecorder::SetPixel(const QPoint& point, COLORREF color, const GdiDrawState& state)
{
    SyncClip(state);
    AddBounds(QRect(point, QSize(1, 1)));
    Append(U_EMRSETPIXELV_set(U_POINTL { point.x(), point.y() }, U_COLORREF { BYTE(GetRValue(color)), BYTE(GetGValue(color)), BYTE(GetBValue(color)), 0 }));
}

COLORREF CEmfRecorder::GetPixel(const QPoint&) const
{
    return CLR_INVALID; // a recording has no pixels to read
}

// Records one run with its baseline origin and one advance per UTF-16 unit. The font is written
// before the text that uses it, and bounds are estimated from the Qt metrics of run.font.
void CEmfRecorder::Text(const GdiTextRun& run, const GdiDrawState& state)
{
    SyncState(state, false, false);
    SyncFont(run.logFont);
    if (state.textColor != m_textColor) {
        m_textColor = state.textColor;
        Append(U_EMRSETTEXTCOLOR_set(U_COLORREF { BYTE(GetRValue(m_textColor)), BYTE(GetGValue(m_textColor)), BYTE(GetBValue(m_textColor)), 0 }));
    }
    // The origin passed on is the baseline, whatever alignment the caller had. The remembered
    // value starts at 0, so this record is written once, with the first text.
    if (m_textAlign != (TA_BASELINE | TA_LEFT)) {
        m_textAlign = TA_BASELINE | TA_LEFT;
        Append(U_EMRSETTEXTALIGN_set(m_textAlign));
    }
    std::u16string text = run.text.toStdU16String();
    // Each character's advance, so that a player places the characters where they were measured.
    std::vector<uint32_t> dx;
    QFontMetrics fm(run.font);
    // dx needs as many entries as text has units. Advances given by the caller are used as they
    // are, with 0 for missing ones; otherwise they are measured. A surrogate pair 12 wide gives
    // 12, 0, so both units have an entry.
    for (qsizetype i = 0; i < run.text.size(); ++i) {
        if (!run.dx.empty())
            dx.push_back(uint32_t(size_t(i) < run.dx.size() ? run.dx[size_t(i)] : 0));
        else if (run.text[i].isHighSurrogate() && i + 1 < run.text.size()) {
            dx.push_back(uint32_t(fm.horizontalAdvance(run.text.mid(i, 2))));
            dx.push_back(0);
            ++i;
        } else
            dx.push_back(uint32_t(fm.horizontalAdvance(run.text[i])));
    }
    // Advances are stored unsigned but may be negative: 0xFFFFFFFF counts as -1 here.
    int64_t sum = 0;
    for (uint32_t d : dx)
        sum += int32_t(d);
    // The limit keeps the sum within an int with room left for adding the position.
    int width = int(std::clamp<int64_t>(sum, 0, 1 << 28));
    QRect b(run.baseline.x(), run.baseline.y() - fm.ascent(), std::max(1, width), fm.ascent() + fm.descent());
    // Turns the box about the baseline origin. Qt rotates clockwise on a y-down surface, hence the
    // minus sign; mapRect answers the upright rectangle around the turned box.
    if (run.angle != 0) {
        QTransform t;
        t.translate(run.baseline.x(), run.baseline.y());
        t.rotate(-run.angle);
        t.translate(-run.baseline.x(), -run.baseline.y());
        b = t.mapRect(b);
    }
    AddBounds(b);
    // Without options no rectangle applies, and an empty one is written.
    U_RECTL rcl = run.options ? U_RECTL { run.rect.x(), run.rect.y(), run.rect.x() + run.rect.width(), run.rect.y() + run.rect.height() }
                              : U_RECTL { 0, 0, -1, -1 };
    char* emrtext = emrtext_set(U_POINTL { run.baseline.x(), run.baseline.y() }, U_NUM_STR(text.size()), 2,
        text.data(), run.options, rcl, dx.empty() ? nullptr : dx.data());
    Append(U_EMREXTTEXTOUTW_set(Rectl(b), U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(emrtext)));
    std::free(emrtext);
}

void CEmfRecorder::DibRecord(const QRect& dst, const QImage& image, DWORD rop)
{
    U_BITMAPINFOHEADER header;
    std::vector<char> pixels;
    MakeDib(image, header, pixels);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    AddBounds(dst);
    // Bounds use the normalized rectangle, while the destination keeps its signed width and
    // height, so that a mirrored picture stays mirrored.
    Append(U_EMRSTRETCHDIBITS_set(Rectl(dst.normalized()), U_POINTL { dst.x(), dst.y() }, U_POINTL { dst.width(), dst.height() },
        U_POINTL { 0, 0 }, U_POINTL { image.width(), image.height() }, U_DIB_RGB_COLORS, rop, info,
        uint32_t(pixels.size()), pixels.data()));
    std::free(info);
}

void CEmfRecorder::StretchImage(const QRect& dst, const QImage& src, const QRect& srcRect, DWORD rop,
    const GdiDrawState& state)
{
    SyncState(state, false, false);
    if (state.stretchMode != m_stretch)
        Append(U_EMRSETSTRETCHBLTMODE_set(uint32_t(m_stretch = state.stretchMode)));
    // The whole picture is shared, not copied.
    QImage part = srcRect == src.rect() ? src : src.copy(srcRect);
    // A null picture adds no drawing record and does not make the recording fail.
    if (!part.isNull())
        DibRecord(dst, part, rop);
}

void CEmfRecorder::PatBlt(const QRect& rect, DWORD rop, const GdiDrawState& state)
{
    // PATCOPY and PATINVERT are the operations here that bring the brush up to date; DSTINVERT, as
    // InvertRegion uses it, needs none.
    SyncState(state, false, rop == PATCOPY || rop == PATINVERT);
    AddBounds(rect);
    U_XFORM identity { 1, 0, 0, 1, 0, 0 };
    // A blit record without a source bitmap, which is why the bitmap arguments are null and zero.
    Append(U_EMRBITBLT_set(Rectl(rect), U_POINTL { rect.x(), rect.y() }, U_POINTL { rect.width(), rect.height() },
        U_POINTL { 0, 0 }, identity, U_COLORREF { 0, 0, 0, 0 }, U_DIB_RGB_COLORS, rop, nullptr, 0, nullptr));
}
