// Plays an enhanced metafile on any device context. The metafile's own mapping (world transform,
// mapping mode, window and viewport) and the frame-to-rectangle stretch are combined into one affine
// transform to the target's logical units; pens, brushes and fonts are made for the target as the
// records select them. Every field is read through a check against its record's size, and records
// this player does not know are skipped.
#include "platform/emf/CEnhMetaFile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDib.h"
#include "platform/sys/Utf8Cut.h"

#include <QTransform>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <uemf.h>
#include <unordered_map>

namespace {

// Limits that keep a hostile file from asking for absurd work.
constexpr uint32_t kMaxHandles = 65535;
// Also keeps point counts well inside an int, which is what the drawing calls take.
constexpr uint32_t kMaxPoints = 1u << 22;
constexpr uint32_t kMaxChars = 1u << 14; // per text record
constexpr int kMaxSaveDepth = 1000;

// A view of one record that does not own its bytes. Offsets count from the record's start, type
// and size included, so the first field of a record lies at 8.
class Record {
public:
    Record(const BYTE* data, size_t size) : m_data(data), m_size(size) { }
    size_t Size() const { return m_size; }
    // The length is compared with what is left after the offset, so no sum can wrap: in a record
    // of 100 bytes, offset 96 with length 8 fails because only 4 remain.
    bool Has(uint64_t offset, uint64_t length) const { return offset <= m_size && length <= m_size - offset; }
    // Copies instead of casting, as a field need not be aligned for T. On failure out keeps its
    // old value, which Text relies on for an optional field.
    template<typename T>
    bool Get(uint64_t offset, T& out) const
    {
        if (!Has(offset, sizeof(T)))
            return false;
        std::memcpy(&out, m_data + offset, sizeof(T));
        return true;
    }
    // Does no check of its own: callers must have passed the same range to Has first.
    const BYTE* At(uint64_t offset) const { return m_data + offset; }

private:
    const BYTE* m_data;
    size_t m_size;
};

// A pen, brush or font as its record describes it, in metafile units. The kind tells which member
// counts; Realise turns it into an object for the target when something is drawn.
struct Object {
    int kind = 0; // 0 none, OBJ_PEN, OBJ_BRUSH, OBJ_FONT
    LOGPEN pen {};
    LOGBRUSH brush {};
    // A pattern brush is made for the target once, when its record is read, and every selection and
    // saved state shares it: a copy of the pattern for each drawing took the pattern's size each time.
    std::shared_ptr<CBrush> pattern;
    LOGFONT font {};
};

// What a SAVEDC record saves on the player's side. The position is kept in metafile logical units,
// unmapped, so that a later change of the mapping applies to it as well.
struct PlayState {
    int mapMode = MM_TEXT;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt { 1, 1 }, viewportExt { 1, 1 };
    QTransform world;
    Object pen, brush, font;
    QPointF position;
};

// Walks the records once and turns them into calls on the target. Handlers change m_state or draw
// from it; whoever changes the mapping must call UpdateTransform, since drawing uses only the
// combined m_transform.
class Player {
public:
    Player(CDC* dc, const BYTE* data, size_t size) : m_dc(dc), m_data(data), m_size(size) { }
    bool Play(const RECT& rect);

private:
    void Dispatch(uint32_t type, const Record& r);
    void UpdateTransform();
    QPoint Map(double x, double y) const;
    QPoint Map(const QPointF& p) const { return Map(p.x(), p.y()); }
    // Holds for scaling and mirroring. A quarter turn also yields upright boxes, but its m12 and
    // m21 are not zero, so it counts as turned.
    bool AxisAligned() const { return m_transform.m12() == 0 && m_transform.m21() == 0; }
    // One factor for lengths without a direction, the root of the area factor: scales of 2 across
    // and 8 down give a determinant of 16 and a factor of 4.
    double Scale() const { return std::sqrt(std::abs(m_transform.determinant())); }
    void Realise(bool pen, bool brush, bool font);
    void FixedExtents(int units);
    void AdjustIsotropic();
    bool ReadPoints(const Record& r, uint64_t offset, uint32_t count, bool wide, std::vector<POINT>& out) const;
    void Poly(uint32_t type, const Record& r, bool wide);
    void PolyPoly(uint32_t type, const Record& r, bool wide);
    void Box(uint32_t type, const Record& r);
    void Text(const Record& r);
    void Dib(const Record& r, uint64_t offBmi, uint32_t cbBmi, uint64_t offBits, uint32_t cbBits, uint32_t usage,
        int x, int y, int cx, int cy, int xs, int ys, int cxs, int cys, DWORD rop);
    void ClipRegion(const Record& r);
    void ClipRect(const Record& r, bool intersect);
    void CreateObject(uint32_t type, const Record& r);

    CDC* m_dc;
    const BYTE* m_data;
    size_t m_size;
    ENHMETAHEADER m_header {};
    double m_dpiX = 96, m_dpiY = 96;
    QTransform m_deviceToTarget; // metafile device pixels to target logical units
    QTransform m_transform; // metafile logical units to target logical units
    PlayState m_state;
    // Runs in step with the target's SaveDC levels: each push goes with a SaveDC and each pop with
    // a RestoreDC(-1).
    std::vector<PlayState> m_saved;
    // The objects made so far, by index. A header may claim up to 65,535 whatever its records make: room
    // is made as they make objects, not for the claim at every play.
    std::unordered_map<uint32_t, Object> m_objects;
    uint32_t m_nHandles = 1; // indices below this are the file's to use; 0 is the metafile itself
    std::list<std::unique_ptr<CGdiObject>> m_made; // target objects, alive until the play ends
    // The target's clip region as Play found it, in device pixels; without a value the target had
    // none.
    std::optional<QRegion> m_baseClip;
};

// Sets up the mapping and the default objects, then dispatches records until EOF or until fewer
// than 8 bytes are left. False means a record's size did not fit; what was drawn before it stays
// on the target.
bool Player::Play(const RECT& rect)
{
    // Copies no more than the structure, the buffer and the header record's own length allow, the
    // last read from bytes 4 to 7 with the low byte first. Fields beyond that remain zero, which
    // makes an older header fall back to millimetres below.
    std::memcpy(&m_header, m_data, std::min<size_t>(sizeof(m_header), std::min<size_t>(m_size, m_data[4] | (m_data[5] << 8) | (m_data[6] << 16) | (size_t(m_data[7]) << 24))));
    if (m_header.szlDevice.cx > 0 && m_header.szlDevice.cy > 0) {
        // Prefer micrometres (the newer header) for an exact resolution.
        double mmX = m_header.szlMicrometers.cx > 0 ? m_header.szlMicrometers.cx / 1000.0 : m_header.szlMillimeters.cx;
        double mmY = m_header.szlMicrometers.cy > 0 ? m_header.szlMicrometers.cy / 1000.0 : m_header.szlMillimeters.cy;
        if (mmX > 0 && mmY > 0) {
            // Pixels per inch of the recording device: 1920 pixels over 508 mm give 1920 * 25.4 /
            // 508 = 96.
            m_dpiX = m_header.szlDevice.cx * 25.4 / mmX;
            m_dpiY = m_header.szlDevice.cy * 25.4 / mmY;
        }
    }
    // The frame, from .01 mm to the metafile's device pixels, is stretched onto the rectangle.
    double fl = m_header.rclFrame.left * m_dpiX / 2540.0, fr = m_header.rclFrame.right * m_dpiX / 2540.0;
    double ft = m_header.rclFrame.top * m_dpiY / 2540.0, fb = m_header.rclFrame.bottom * m_dpiY / 2540.0;
    // Without a usable frame the bounds stand in. They are inclusive pixels, hence the added 1:
    // left 0 and right 99 make a width of 100.
    if (fr - fl < 1e-9 || fb - ft < 1e-9) {
        fl = m_header.rclBounds.left;
        fr = m_header.rclBounds.right + 1.0;
        ft = m_header.rclBounds.top;
        fb = m_header.rclBounds.bottom + 1.0;
    }
    if (fr - fl < 1e-9 || fb - ft < 1e-9)
        return true; // an empty picture
    // In double: a rectangle may span more than an int holds.
    double sx = (double(rect.right) - rect.left) / (fr - fl), sy = (double(rect.bottom) - rect.top) / (fb - ft);
    // Takes the frame's left edge to rect.left and scales from there. A frame from 0 to 96 pixels
    // on a rectangle from 10 to 202 has sx = 2, so pixel 48 lands at 48 * 2 + 10 = 106.
    m_deviceToTarget = QTransform(sx, 0, 0, sy, rect.left - fl * sx, rect.top - ft * sy);
    // At least 1, so that a header claiming no handles leaves CreateObject no index to accept.
    m_nHandles = std::max<uint32_t>(std::min<uint32_t>(m_header.nHandles, kMaxHandles), 1);

    CDCStateGuard guard(m_dc);
    CRgn clip;
    clip.CreateRectRgn(0, 0, 0, 0);
    if (m_dc->GetClipRgn(&clip) == 1)
        m_baseClip = *clip.GetRegion();
    // The starting state of a fresh device context: a thin black pen, a white brush and a plain
    // font. With the colours and modes set below, the picture does not take on whatever the caller
    // had selected.
    m_state.pen.kind = OBJ_PEN;
    m_state.pen.pen = LOGPEN { PS_SOLID, { 0, 0 }, RGB(0, 0, 0) };
    m_state.brush.kind = OBJ_BRUSH;
    m_state.brush.brush = LOGBRUSH { BS_SOLID, RGB(255, 255, 255), 0 };
    m_state.font.kind = OBJ_FONT;
    m_state.font.font.lfHeight = 16;
    m_dc->SetBkMode(OPAQUE);
    m_dc->SetBkColor(RGB(255, 255, 255));
    m_dc->SetTextColor(RGB(0, 0, 0));
    m_dc->SetTextAlign(TA_LEFT | TA_TOP);
    m_dc->SetROP2(R2_COPYPEN);
    UpdateTransform();

    size_t offset = 0;
    while (offset + 8 <= m_size) {
        uint32_t type, length;
        std::memcpy(&type, m_data + offset, 4);
        std::memcpy(&length, m_data + offset + 4, 4);
        // A length under 8 could not even hold the type and size, and a length of 0 would keep the
        // loop at the same record for good.
        if (length < 8 || length > m_size - offset)
            return false; // walked off the buffer: a broken file
        if (type == U_EMR_EOF)
            break;
        Dispatch(type, Record(m_data + offset, length));
        offset += length;
    }
    // Undoes the SAVEDC records that the file never restored, so that the target's save level is
    // back where it was before the walk.
    while (!m_saved.empty()) {
        m_saved.pop_back();
        m_dc->RestoreDC(-1);
    }
    return true;
}

// The given number of logical units make one inch, and the negative height lets y grow upwards.
// With 254 units at 96 dpi, y = 254 becomes -96 pixels, one inch above the origin.
void Player::FixedExtents(int units)
{
    m_state.windowExt = QSizeF(units, units);
    m_state.viewportExt = QSizeF(m_dpiX, -m_dpiY);
}

// Makes one unit equally long on both axes by shrinking the viewport side with the larger scale,
// keeping its sign. Dividing by the resolution compares physical lengths rather than pixels. At
// equal dpi, a window of 100 x 100 on a viewport of 200 x 100 ends with a viewport of 100 x 100.
void Player::AdjustIsotropic()
{
    QSizeF& w = m_state.windowExt;
    QSizeF& v = m_state.viewportExt;
    double ux = std::abs(v.width() / w.width()) / m_dpiX, uy = std::abs(v.height() / w.height()) / m_dpiY;
    if (ux > uy)
        v.setWidth(std::copysign(std::abs(w.width()) * uy * m_dpiX, v.width()));
    else if (uy > ux)
        v.setHeight(std::copysign(std::abs(w.height()) * ux * m_dpiY, v.height()));
}

// Recomputes m_transform from the current state. The window extents are divisors here and must not
// be zero, which the records that set them are checked for.
void Player::UpdateTransform()
{
    const PlayState& s = m_state;
    double kx = s.viewportExt.width() / s.windowExt.width(), ky = s.viewportExt.height() / s.windowExt.height();
    // Per axis this is (x - window origin) * k + viewport origin: with origins 10 and 5 and k = 2,
    // x = 20 becomes 25.
    QTransform page(kx, 0, 0, ky, s.viewportOrg.x() - s.windowOrg.x() * kx, s.viewportOrg.y() - s.windowOrg.y() * ky);
    // QTransform applies the left factor first: world, then page, then the stretch onto the
    // target.
    m_transform = s.world * page * m_deviceToTarget;
}

// Rounds halves upwards, so 1.5 gives 2 and -1.5 gives -1. The clamp keeps the difference of two
// mapped coordinates within 5e8, so callers may subtract them as int.
QPoint Player::Map(double x, double y) const
{
    QPointF p = m_transform.map(QPointF(x, y));
    auto clampRound = [](double v) { return int(std::clamp(std::floor(v + 0.5), -2.5e8, 2.5e8)); };
    return QPoint(clampRound(p.x()), clampRound(p.y()));
}

// Makes the asked-for objects from the current state and selects them into the target. It runs at
// each drawing rather than at selection, because sizes depend on the transform in force at that
// moment. If making one fails, the target keeps what it had selected.
void Player::Realise(bool pen, bool brush, bool font)
{
    double scale = Scale();
    if (pen) {
        LOGPEN lp = m_state.pen.pen;
        // Width 0 stays 0, the thinnest line at any scale. A positive width never shrinks to that:
        // 3 at a scale of 0.1 rounds to 0 and is raised to 1.
        if (lp.lopnWidth.x > 0)
            lp.lopnWidth.x = std::max(1, int(std::lround(std::min(lp.lopnWidth.x * scale, 1e6))));
        auto p = std::make_unique<CPen>();
        if (p->CreatePenIndirect(&lp))
            m_dc->SelectObject(p.get());
        m_made.push_back(std::move(p));
    }
    if (brush) {
        const Object& o = m_state.brush;
        if (o.pattern) {
            m_dc->SelectObject(o.pattern.get());
        } else {
            auto b = std::make_unique<CBrush>();
            LOGBRUSH lb = o.brush;
            // Styles other than hatched and null are painted solid. This includes a DIB pattern
            // whose picture could not be made, which then shows in the black stored with it.
            if (lb.lbStyle != BS_HATCHED && lb.lbStyle != BS_NULL)
                lb.lbStyle = BS_SOLID;
            if (b->CreateBrushIndirect(&lb))
                m_dc->SelectObject(b.get());
            m_made.push_back(std::move(b));
        }
    }
    if (font) {
        LOGFONT lf = m_state.font.font;
        // The lengths of the mapped unit vectors along y and x, which stay right under a turn
        // where m22 or m11 alone would not.
        double sy = std::hypot(m_transform.m21(), m_transform.m22());
        double sx = std::hypot(m_transform.m11(), m_transform.m12());
        // The sign of the height is kept, as it tells character height from cell height: -12 at sy
        // = 2 gives -24.
        lf.lfHeight = LONG(std::lround(std::clamp(lf.lfHeight * sy, -1e6, 1e6)));
        lf.lfWidth = LONG(std::lround(std::clamp(std::abs(lf.lfWidth * sx), 0.0, 1e6)));
        if (!AxisAligned()) {
            // The x axis's angle in tenths of a degree. Fonts count counterclockwise while the
            // target's y grows downwards, hence the minus: m11 = 0 and m12 = 1, an axis pointing
            // down, gives -900.
            int turn = int(std::lround(-std::atan2(m_transform.m12(), m_transform.m11()) * 1800.0 / M_PI));
            // Added in 64 bits because the file's escapement may be near the end of the int range;
            // the remainder brings it back within one full turn.
            lf.lfEscapement = LONG((int64_t(lf.lfEscapement) + turn) % 3600);
            lf.lfOrientation = lf.lfEscapement;
        }
        auto f = std::make_unique<CFont>();
        if (f->CreateFontIndirect(&lf))
            m_dc->SelectObject(f.get());
        m_made.push_back(std::move(f));
    }
}

// Reads count points, pairs of 32-bit values when wide and of 16-bit values otherwise, and gives
// them mapped to the target. A count of 0 is a failure, so a caller that goes on has at least one
// point.
bool Player::ReadPoints(const Record& r, uint64_t offset, uint32_t count, bool wide, std::vector<POINT>& out) const
{
    if (count == 0 || count > kMaxPoints || !r.Has(offset, uint64_t(count) * (wide ? 8 : 4)))
        return false;
    // Sized only after the record was shown to hold the points, so a false count costs no memory.
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        double x, y;
        if (wide) {
            int32_t p[2];
            std::memcpy(p, r.At(offset + uint64_t(i) * 8), 8);
            x = p[0];
            y = p[1];
        } else {
            int16_t p[2];
            std::memcpy(p, r.At(offset + uint64_t(i) * 4), 4);
            x = p[0];
            y = p[1];
        }
        QPoint m = Map(x, y);
        out[i] = POINT { m.x(), m.y() };
    }
    return true;
}

// Handles the records with one list of points: the bounds at 8, the count at 24 and the points
// from 28. Only the polygon is filled and so needs a brush.
void Player::Poly(uint32_t type, const Record& r, bool wide)
{
    uint32_t count;
    std::vector<POINT> pts;
    if (!r.Get(24, count) || !ReadPoints(r, 28, count, wide, pts))
        return;
    int n = int(pts.size());
    switch (type) {
    case U_EMR_POLYLINE:
    case U_EMR_POLYLINE16: Realise(true, false, false); m_dc->Polyline(pts.data(), n); break;
    case U_EMR_POLYGON:
    case U_EMR_POLYGON16: Realise(true, true, false); m_dc->Polygon(pts.data(), n); break;
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYBEZIER16: Realise(true, false, false); m_dc->PolyBezier(pts.data(), n); break;
    case U_EMR_POLYLINETO:
    case U_EMR_POLYLINETO16: Realise(true, false, false); m_dc->PolylineTo(pts.data(), n); break;
    default: Realise(true, false, false); m_dc->PolyBezierTo(pts.data(), n); break; // POLYBEZIERTO
    }
    // The metafile's current position follows the last point.
    if (type == U_EMR_POLYLINETO || type == U_EMR_POLYLINETO16 || type == U_EMR_POLYBEZIERTO || type == U_EMR_POLYBEZIERTO16) {
        // The last point is read again from the record, since pts holds target coordinates and the
        // position is kept in metafile units.
        QPointF last;
        if (wide) {
            int32_t p[2];
            std::memcpy(p, r.At(28 + uint64_t(count - 1) * 8), 8);
            last = QPointF(p[0], p[1]);
        } else {
            int16_t p[2];
            std::memcpy(p, r.At(28 + uint64_t(count - 1) * 4), 4);
            last = QPointF(p[0], p[1]);
        }
        m_state.position = last;
    }
}

// Handles several lists in one record: the number of lists at 24, the points in total at 28, the
// length of each list from 32, then all points. Two lists of 3 and 4 points have a total of 7, and
// their points start at 32 + 2 * 4 = 40.
void Player::PolyPoly(uint32_t type, const Record& r, bool wide)
{
    uint32_t polys, total;
    if (!r.Get(24, polys) || !r.Get(28, total) || polys == 0 || polys > kMaxPoints || !r.Has(32, uint64_t(polys) * 4))
        return;
    std::vector<int> counts(polys);
    uint64_t sum = 0;
    for (uint32_t i = 0; i < polys; ++i) {
        uint32_t c = 0;
        r.Get(32 + uint64_t(i) * 4, c);
        if (c > kMaxPoints)
            return;
        counts[i] = int(c);
        sum += c;
    }
    std::vector<POINT> pts;
    // The lists must add up to exactly the points read; a larger sum would send the drawing calls
    // below past the end of pts.
    if (sum != total || !ReadPoints(r, 32 + uint64_t(polys) * 4, total, wide, pts))
        return;
    if (type == U_EMR_POLYPOLYGON || type == U_EMR_POLYPOLYGON16) {
        Realise(true, true, false);
        m_dc->PolyPolygon(pts.data(), counts.data(), int(polys));
    } else {
        Realise(true, false, false);
        // Walks through the shared point array, each list starting where the one before it ended.
        size_t at = 0;
        for (int c : counts) {
            m_dc->Polyline(pts.data() + at, c);
            at += size_t(c);
        }
    }
}

// Handles the shapes given by a bounding box at 8, with further fields from 24 for the round
// rectangle and the arcs.
void Player::Box(uint32_t type, const Record& r)
{
    RECTL box;
    if (!r.Get(8, box))
        return;
    QPoint a = Map(box.left, box.top), b = Map(box.right, box.bottom);
    if (type == U_EMR_RECTANGLE && !AxisAligned()) {
        // A turned rectangle no longer fits two corners, so it is drawn as a polygon. The order a,
        // c, b, d goes round the outline; a, b, c, d would cross it.
        QPoint c = Map(box.right, box.top), d = Map(box.left, box.bottom);
        POINT pts[4] = { { a.x(), a.y() }, { c.x(), c.y() }, { b.x(), b.y() }, { d.x(), d.y() } };
        Realise(true, true, false);
        m_dc->Polygon(pts, 4);
        return;
    }
    switch (type) {
    case U_EMR_RECTANGLE: Realise(true, true, false); m_dc->Rectangle(a.x(), a.y(), b.x(), b.y()); break;
    case U_EMR_ELLIPSE: Realise(true, true, false); m_dc->Ellipse(a.x(), a.y(), b.x(), b.y()); break;
    case U_EMR_ROUNDRECT: {
        SIZEL corner;
        if (!r.Get(24, corner))
            return;
        // The corner is a size, not a point, so it is scaled by a single factor and never shifted
        // by the origins.
        double s = Scale();
        Realise(true, true, false);
        m_dc->RoundRect(a.x(), a.y(), b.x(), b.y(), int(std::lround(std::clamp(corner.cx * s, -1e6, 1e6))),
            int(std::lround(std::clamp(corner.cy * s, -1e6, 1e6))));
        break;
    }
    default: { // ARC, CHORD, PIE
        POINTL start, end;
        if (!r.Get(24, start) || !r.Get(32, end))
            return;
        QPoint s = Map(start.x, start.y), e = Map(end.x, end.y);
        // An arc encloses no area, so it gets no brush, unlike a chord or a pie.
        Realise(true, type != U_EMR_ARC, false);
        if (type == U_EMR_ARC)
            m_dc->Arc(a.x(), a.y(), b.x(), b.y(), s.x(), s.y(), e.x(), e.y());
        else if (type == U_EMR_CHORD)
            m_dc->Chord(a.x(), a.y(), b.x(), b.y(), s.x(), s.y(), e.x(), e.y());
        else
            m_dc->Pie(a.x(), a.y(), b.x(), b.y(), s.x(), s.y(), e.x(), e.y());
        break;
    }
    }
}

// Draws a UTF-16 string with its optional box and character distances. The string and the
// distances are found by offsets from the record's start, so each is checked against the record
// separately.
void Player::Text(const Record& r)
{
    // The text block follows the record's fixed part (bounds, graphics mode, two scales).
    const uint64_t t = offsetof(U_EMREXTTEXTOUTW, emrtext);
    POINTL ref;
    uint32_t chars, offString, options;
    if (!r.Get(t, ref) || !r.Get(t + 8, chars) || !r.Get(t + 12, offString) || !r.Get(t + 16, options))
        return;
    if (chars == 0 || chars > kMaxChars || !r.Has(offString, uint64_t(chars) * 2))
        return;
    uint64_t next = t + 20;
    RECTL rcl { 0, 0, 0, 0 };
    // With the no-rectangle option the 16 bytes of the box are absent and the offset of the
    // distances moves up to t + 20; otherwise it lies at t + 36.
    if (!(options & U_ETO_NO_RECT)) {
        if (!r.Get(next, rcl))
            return;
        next += 16;
    }
    uint32_t offDx = 0;
    // If the field is missing, offDx stays 0 and the text is drawn with the font's own distances.
    r.Get(next, offDx);
    std::u16string units(chars, u'\0');
    std::memcpy(units.data(), r.At(offString), size_t(chars) * 2);
    QString text = QString::fromStdU16String(units);
    std::vector<int> dx;
    // Distances that do not fit the record are dropped and the text is still drawn. Each is a
    // length along the x axis, so it is scaled but not shifted, one for each UTF-16 unit.
    if (offDx && r.Has(offDx, uint64_t(chars) * 4)) {
        double sx = std::hypot(m_transform.m11(), m_transform.m12());
        for (uint32_t i = 0; i < chars; ++i) {
            int32_t d;
            std::memcpy(&d, r.At(offDx + uint64_t(i) * 4), 4);
            dx.push_back(int(std::lround(std::clamp(d * sx, -1e6, 1e6))));
        }
    }
    Realise(false, false, true);
    QPoint p = Map(ref.x, ref.y);
    RECT box {};
    // Only the opaque and clipped options go on, and only with a box in the record, since both
    // refer to it.
    UINT opts = options & (ETO_OPAQUE | ETO_CLIPPED);
    if (opts && !(options & U_ETO_NO_RECT)) {
        QPoint a = Map(rcl.left, rcl.top), b = Map(rcl.right, rcl.bottom);
        box = RECT { a.x(), a.y(), b.x(), b.y() };
    } else {
        opts = 0;
    }
    // In this alignment mode text starts at the current position instead of the reference point,
    // so the target's position is first set from the player's own under the present transform.
    if (m_dc->GetTextAlign() & TA_UPDATECP) {
        QPoint cp = Map(m_state.position);
        m_dc->MoveTo(cp.x(), cp.y());
    }
    m_dc->ExtTextOutUtf16(p.x(), p.y(), opts, opts ? &box : nullptr, text, dx.empty() ? nullptr : dx.data());
}

// Draws a bitmap held in the record, stretched from its source rectangle to the destination. Both
// parts must lie within the record before either is read.
void Player::Dib(const Record& r, uint64_t offBmi, uint32_t cbBmi, uint64_t offBits, uint32_t cbBits, uint32_t usage,
    int x, int y, int cx, int cy, int xs, int ys, int cxs, int cys, DWORD rop)
{
    if (!r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits))
        return;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(r.At(offBmi));
    // Checked here against the record, so that the DC may take the DIB as sound.
    if (GdiDibSize(info, cbBmi, r.At(offBits), cbBits, usage).isEmpty())
        return;
    // The far corner is added in double because x + cx may exceed an int. Under a mirrored mapping
    // b lies before a, and the differences below are passed on as negative sizes.
    QPoint a = Map(x, y), b = Map(double(x) + cx, double(y) + cy);
    // The DIB header is not aligned inside the record; the DC reads it through a copy.
    std::vector<BYTE> infoCopy(r.At(offBmi), r.At(offBmi) + cbBmi);
    std::vector<BYTE> bitsCopy(r.At(offBits), r.At(offBits) + cbBits);
    m_dc->StretchDIBits(a.x(), a.y(), b.x() - a.x(), b.y() - a.y(), xs, ys, cxs, cys, bitsCopy.data(),
        reinterpret_cast<const BITMAPINFO*>(infoCopy.data()), usage, rop);
}

void Player::ClipRect(const Record& r, bool intersect)
{
    RECTL box;
    if (!r.Get(8, box))
        return;
    // Through Map, which keeps the corners in range; a turned rectangle clips by its bounding box.
    QPolygon corners;
    corners << Map(box.left, box.top) << Map(box.right, box.top) << Map(box.right, box.bottom) << Map(box.left, box.bottom);
    QRect mapped = corners.boundingRect();
    // The bounding box counts its last pixel, while the clip calls take the edge after it. Corners
    // at 10 and 30 give a width of 21, and 10 + 21 - 1 brings back 30.
    int right = mapped.x() + mapped.width() - 1, bottom = mapped.y() + mapped.height() - 1;
    if (intersect)
        m_dc->IntersectClipRect(mapped.x(), mapped.y(), right, bottom);
    else
        m_dc->ExcludeClipRect(mapped.x(), mapped.y(), right, bottom);
}

// Combines a list of rectangles with the target's clip. The data starts at 16 with a 32-byte
// header whose count lies at 24, and the rectangles follow from 48. Whatever the mode, the result
// stays inside the clip that Play found.
void Player::ClipRegion(const Record& r)
{
    uint32_t cb, mode;
    if (!r.Get(8, cb) || !r.Get(12, mode) || mode < RGN_AND || mode > RGN_COPY)
        return;
    CRgn base;
    base.CreateRectRgn(0, 0, 0, 0);
    // Puts back the clip that Play found, or removes clipping when there was none. The region is
    // already in device pixels, so it is stored directly without being mapped.
    auto resetToBase = [&] {
        if (m_baseClip) {
            static_cast<GdiRgnData*>(base.m_hObject)->m_region = *m_baseClip;
            m_dc->SelectClipRgn(&base);
        } else {
            m_dc->SelectClipRgn(nullptr);
        }
    };
    uint32_t count = 0;
    // Without rectangles to read, a copy means a return to the starting clip; the other modes then
    // leave the clip as it is.
    if (cb < 32 || !r.Has(16, cb) || !r.Get(24, count) || count == 0) {
        if (mode == RGN_COPY)
            resetToBase();
        return;
    }
    // The subtraction cannot wrap, as cb is at least 32 here. A cb of 64 leaves 32 bytes, room for
    // two rectangles.
    if (count > kMaxPoints || uint64_t(count) * 16 > cb - 32)
        return;
    // Region rectangles are in the metafile's device pixels: to target logical units, then to the
    // target's device pixels, where clip regions live.
    QRegion region;
    for (uint32_t i = 0; i < count; ++i) {
        RECTL rc;
        r.Get(16 + 32 + uint64_t(i) * 16, rc);
        QRectF target = m_deviceToTarget.mapRect(QRectF(QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom)));
        POINT corners[2] = { { LONG(std::lround(std::clamp(target.left(), -1e9, 1e9))), LONG(std::lround(std::clamp(target.top(), -1e9, 1e9))) },
            { LONG(std::lround(std::clamp(target.right(), -1e9, 1e9))), LONG(std::lround(std::clamp(target.bottom(), -1e9, 1e9))) } };
        m_dc->LPtoDP(corners, 2);
        // QRect takes its last pixel as a corner, hence the 1 taken off: edges at 10 and 30 cover
        // the pixels 10 to 29. Normalizing handles axes that run backwards on the target.
        region += QRect(QPoint(corners[0].x, corners[0].y), QPoint(corners[1].x - 1, corners[1].y - 1)).normalized();
    }
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    static_cast<GdiRgnData*>(rgn.m_hObject)->m_region = region;
    // A copy would replace the caller's clip, so the starting clip is selected first and the new
    // region only narrows it.
    if (mode == RGN_COPY) {
        resetToBase();
        m_dc->SelectClipRgn(&rgn, RGN_AND);
    } else {
        m_dc->SelectClipRgn(&rgn, int(mode));
        // A union, for example, may add areas outside the starting clip, so the result is cut by
        // it once more.
        if (m_baseClip) {
            static_cast<GdiRgnData*>(base.m_hObject)->m_region = *m_baseClip;
            m_dc->SelectClipRgn(&base, RGN_AND);
        }
    }
}

// Reads an object record and stores it under the index at 8, which must lie from 1 to m_nHandles -
// 1. A record too short for its fields returns before the store, so an object already at that
// index stays.
void Player::CreateObject(uint32_t type, const Record& r)
{
    uint32_t index;
    if (!r.Get(8, index) || index == 0 || index >= m_nHandles)
        return;
    Object o;
    switch (type) {
    case U_EMR_CREATEPEN: {
        uint32_t style, color;
        int32_t width;
        if (!r.Get(12, style) || !r.Get(16, width) || !r.Get(24, color))
            return;
        o.kind = OBJ_PEN;
        // The width is a point whose y, at 20, is not used. The mask keeps the three colour bytes
        // and drops the flag byte above them: 0x02FF0000 becomes 0xFF0000.
        o.pen = LOGPEN { style, { std::max(0, width), 0 }, color & 0xFFFFFF };
        break;
    }
    case U_EMR_EXTCREATEPEN: {
        uint32_t style, width, brushStyle, color;
        if (!r.Get(28, style) || !r.Get(32, width) || !r.Get(36, brushStyle) || !r.Get(40, color))
            return;
        o.kind = OBJ_PEN;
        // The cap applies before the conversion to int, so 0xFFFFFFFF becomes 1048576 rather than
        // a negative width. A null brush style makes a pen that draws nothing.
        o.pen = LOGPEN { brushStyle == BS_NULL ? UINT(PS_NULL) : style, { int(std::min<uint32_t>(width, 1u << 20)), 0 }, color & 0xFFFFFF };
        break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        uint32_t style, color, hatch;
        if (!r.Get(12, style) || !r.Get(16, color) || !r.Get(20, hatch))
            return;
        o.kind = OBJ_BRUSH;
        o.brush = LOGBRUSH { style, color & 0xFFFFFF, hatch <= HS_DIAGCROSS ? hatch : 0 };
        break;
    }
    case U_EMR_CREATEDIBPATTERNBRUSHPT: {
        uint32_t usage, offBmi, cbBmi, offBits, cbBits;
        if (!r.Get(12, usage) || !r.Get(16, offBmi) || !r.Get(20, cbBmi) || !r.Get(24, offBits) || !r.Get(28, cbBits))
            return;
        o.kind = OBJ_BRUSH;
        o.brush = LOGBRUSH { BS_DIBPATTERN, RGB(0, 0, 0), 0 };
        // If the picture lies outside the record or cannot be made, the brush is still stored,
        // only without a pattern, so that selecting it does not leave the earlier brush in use.
        if (r.Has(offBmi, cbBmi) && r.Has(offBits, cbBits)) {
            auto pattern = std::make_shared<CBrush>();
            if (pattern->CreatePatternBrush(GdiDibToImage(
                    reinterpret_cast<const BITMAPINFO*>(r.At(offBmi)), cbBmi, r.At(offBits), cbBits, usage)))
                o.pattern = std::move(pattern);
        }
        break;
    }
    default: { // EXTCREATEFONTINDIRECTW: five LONGs, eight BYTEs, then 32 UTF-16 face name units
        o.kind = OBJ_FONT;
        // 28 bytes of numbers and flags plus 64 of face name make 92, from 12 up to 104; the name
        // therefore starts at 40.
        if (!r.Has(12, 92))
            return;
        std::memcpy(&o.font, r.At(12), 28);
        std::u16string face(32, u'\0');
        std::memcpy(face.data(), r.At(40), 64);
        // Cuts the name at its first zero. A name that fills all 32 units has none, and the
        // string's own terminator ends it.
        face.resize(std::char_traits<char16_t>::length(face.c_str()));
        QByteArray utf8 = QString::fromStdU16String(face).toUtf8();
        std::memset(o.font.lfFaceName, 0, LF_FACESIZE);
        // The limit leaves one byte of the cleared field as the terminating zero.
        std::memcpy(o.font.lfFaceName, utf8.constData(), Utf8CutLength(utf8.constData(), size_t(utf8.size()), LF_FACESIZE - 1));
        break;
    }
    }
    m_objects[index] = std::move(o);
}

// Sends one record to its handler or carries it out here. A record too short for its fields is
// dropped without ending the play. The simple variables at the top are scratch space that the
// cases share.
void Player::Dispatch(uint32_t type, const Record& r)
{
    uint32_t u = 0;
    int32_t i = 0;
    POINTL pt;
    SIZEL sz;
    switch (type) {
    case U_EMR_SETMAPMODE:
        if (!r.Get(8, u) || u < MM_MIN || u > MM_MAX)
            return;
        switch (u) {
        case MM_TEXT: m_state.windowExt = m_state.viewportExt = QSizeF(1, 1); break;
        // The isotropic mode starts like the low metric one, a tenth of a millimetre per unit, and
        // unlike it lets later records change the extents.
        case MM_LOMETRIC:
        case MM_ISOTROPIC: FixedExtents(254); break;
        case MM_HIMETRIC: FixedExtents(2540); break;
        case MM_LOENGLISH: FixedExtents(100); break;
        case MM_HIENGLISH: FixedExtents(1000); break;
        case MM_TWIPS: FixedExtents(1440); break;
        // The anisotropic mode lands here and keeps the extents in force until records set new
        // ones.
        default: break;
        }
        m_state.mapMode = int(u);
        UpdateTransform();
        return;
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETVIEWPORTEXTEX:
        // Only the isotropic and anisotropic modes have free extents; in the others the record is
        // ignored. Zero is refused because the extents are divided by in UpdateTransform and
        // AdjustIsotropic.
        if (!r.Get(8, sz) || sz.cx == 0 || sz.cy == 0 || (m_state.mapMode != MM_ISOTROPIC && m_state.mapMode != MM_ANISOTROPIC))
            return;
        (type == U_EMR_SETWINDOWEXTEX ? m_state.windowExt : m_state.viewportExt) = QSizeF(sz.cx, sz.cy);
        if (m_state.mapMode == MM_ISOTROPIC)
            AdjustIsotropic();
        UpdateTransform();
        return;
    case U_EMR_SCALEWINDOWEXTEX:
    case U_EMR_SCALEVIEWPORTEXTEX: {
        int32_t v[4];
        // Zero numerators are refused along with zero divisors, as they would make an extent zero.
        // With 3 and 2, a width of 100 becomes 150.
        if (!r.Get(8, v) || !v[1] || !v[3] || !v[0] || !v[2] || (m_state.mapMode != MM_ISOTROPIC && m_state.mapMode != MM_ANISOTROPIC))
            return;
        QSizeF& e = type == U_EMR_SCALEWINDOWEXTEX ? m_state.windowExt : m_state.viewportExt;
        e = QSizeF(e.width() * v[0] / v[1], e.height() * v[2] / v[3]);
        if (m_state.mapMode == MM_ISOTROPIC)
            AdjustIsotropic();
        UpdateTransform();
        return;
    }
    case U_EMR_SETWINDOWORGEX:
    case U_EMR_SETVIEWPORTORGEX:
        if (!r.Get(8, pt))
            return;
        (type == U_EMR_SETWINDOWORGEX ? m_state.windowOrg : m_state.viewportOrg) = QPointF(pt.x, pt.y);
        UpdateTransform();
        return;
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM: {
        float f[6];
        if (!r.Get(8, f))
            return;
        // One infinite or undefined factor would spread to every coordinate mapped later, so such
        // a record is dropped whole and the old transform stays.
        for (float v : f)
            if (!std::isfinite(v) || std::abs(v) > 1e6f)
                return;
        QTransform x(f[0], f[1], f[2], f[3], f[4], f[5]);
        if (type == U_EMR_SETWORLDTRANSFORM) {
            m_state.world = x;
        } else {
            if (!r.Get(32, u))
                return;
            // The order matters: if the old transform doubles and x shifts by 10, multiplying from
            // the left takes 1 to (1 + 10) * 2 = 22, and from the right to 1 * 2 + 10 = 12.
            if (u == U_MWT_IDENTITY)
                m_state.world = QTransform();
            else if (u == U_MWT_LEFTMULTIPLY)
                m_state.world = x * m_state.world;
            else if (u == U_MWT_RIGHTMULTIPLY)
                m_state.world = m_state.world * x;
            else if (u == 4)
                m_state.world = x; // set
        }
        UpdateTransform();
        return;
    }
    case U_EMR_SAVEDC:
        if (int(m_saved.size()) >= kMaxSaveDepth)
            return;
        m_saved.push_back(m_state);
        m_dc->SaveDC();
        return;
    case U_EMR_RESTOREDC: {
        if (!r.Get(8, i))
            return;
        int depth = int(m_saved.size());
        // Negative numbers count back from the newest state, positive ones from the oldest. With
        // three states saved, -1 leaves 2 and 1 leaves 0; both 0 and -4 come out as -1 and are
        // refused.
        int target = i < 0 ? depth + i : i - 1; // how many saved states remain afterwards
        if (target < 0 || target >= depth)
            return;
        // States newer than the wanted one are discarded on both sides; the wanted one is then
        // loaded below.
        while (int(m_saved.size()) > target + 1) {
            m_saved.pop_back();
            m_dc->RestoreDC(-1);
        }
        m_state = m_saved.back();
        m_saved.pop_back();
        m_dc->RestoreDC(-1);
        // The mapping came back with the state, so the combined transform has to follow.
        UpdateTransform();
        return;
    }
    case U_EMR_SETBKMODE: if (r.Get(8, u)) m_dc->SetBkMode(int(u)); return;
    case U_EMR_SETPOLYFILLMODE: if (r.Get(8, u)) m_dc->SetPolyFillMode(int(u)); return;
    case U_EMR_SETROP2: if (r.Get(8, u)) m_dc->SetROP2(int(u)); return;
    case U_EMR_SETSTRETCHBLTMODE: if (r.Get(8, u)) m_dc->SetStretchBltMode(int(u)); return;
    case U_EMR_SETTEXTALIGN: if (r.Get(8, u)) m_dc->SetTextAlign(u); return;
    case U_EMR_SETTEXTCOLOR: if (r.Get(8, u)) m_dc->SetTextColor(u & 0xFFFFFF); return;
    case U_EMR_SETBKCOLOR: if (r.Get(8, u)) m_dc->SetBkColor(u & 0xFFFFFF); return;
    case U_EMR_SETARCDIRECTION: if (r.Get(8, u)) m_dc->SetArcDirection(int(u)); return;
    case U_EMR_SETBRUSHORGEX:
        if (r.Get(8, pt)) {
            // The brush origin is given in device pixels, so the world and page mapping are left
            // out.
            QPointF d = m_deviceToTarget.map(QPointF(pt.x, pt.y));
            m_dc->SetBrushOrg(int(std::lround(std::clamp(d.x(), -1e9, 1e9))), int(std::lround(std::clamp(d.y(), -1e9, 1e9))));
        }
        return;
    case U_EMR_MOVETOEX:
        if (r.Get(8, pt)) {
            m_state.position = QPointF(pt.x, pt.y);
            QPoint p = Map(m_state.position);
            m_dc->MoveTo(p.x(), p.y());
        }
        return;
    case U_EMR_LINETO:
        if (r.Get(8, pt)) {
            // The start is mapped now and not taken from the target, since the mapping may have
            // changed after the last move.
            QPoint from = Map(m_state.position);
            m_state.position = QPointF(pt.x, pt.y);
            QPoint to = Map(m_state.position);
            Realise(true, false, false);
            m_dc->MoveTo(from.x(), from.y());
            m_dc->LineTo(to.x(), to.y());
        }
        return;
    case U_EMR_SELECTOBJECT:
        if (!r.Get(8, u))
            return;
        // The high bit marks a stock object and the other bits give its number: 0x80000007 is
        // number 7, the black pen.
        if (u & U_STOCK_OBJECT) {
            int stock = int(u & 0x7FFFFFFF);
            Object o;
            switch (stock) {
            case WHITE_BRUSH: case LTGRAY_BRUSH: case GRAY_BRUSH: case DKGRAY_BRUSH: case BLACK_BRUSH: case NULL_BRUSH: {
                // Indexed by the stock number itself, as these brushes are numbered 0 to 5 in this
                // order.
                static const COLORREF colors[] = { RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64), RGB(0, 0, 0), 0 };
                o.kind = OBJ_BRUSH;
                o.brush = LOGBRUSH { stock == NULL_BRUSH ? UINT(BS_NULL) : UINT(BS_SOLID), colors[stock], 0 };
                m_state.brush = o;
                break;
            }
            case WHITE_PEN: case BLACK_PEN: case NULL_PEN:
                o.kind = OBJ_PEN;
                o.pen = LOGPEN { stock == NULL_PEN ? UINT(PS_NULL) : UINT(PS_SOLID), { 0, 0 }, stock == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0) };
                m_state.pen = o;
                break;
            default:
                // The stock fonts are numbered in one run, with the default palette in the middle
                // of it, which is not a font.
                if (stock >= OEM_FIXED_FONT && stock <= DEFAULT_GUI_FONT && stock != DEFAULT_PALETTE) {
                    o.kind = OBJ_FONT;
                    static_cast<const CGdiObject*>(CGdiObject::FromHandle(GetStockObject(stock)))->GetObject(sizeof(LOGFONT), &o.font);
                    m_state.font = o;
                }
                break;
            }
            return;
        }
        // The state takes a copy, and an index with no object leaves the selection unchanged.
        // Nothing reaches the target until Realise runs.
        if (auto found = m_objects.find(u); found != m_objects.end()) {
            const Object& o = found->second;
            if (o.kind == OBJ_PEN)
                m_state.pen = o;
            else if (o.kind == OBJ_BRUSH)
                m_state.brush = o;
            else if (o.kind == OBJ_FONT)
                m_state.font = o;
        }
        return;
    case U_EMR_DELETEOBJECT:
        if (r.Get(8, u))
            m_objects.erase(u); // what is selected keeps its copy
        return;
    case U_EMR_CREATEPEN:
    case U_EMR_EXTCREATEPEN:
    case U_EMR_CREATEBRUSHINDIRECT:
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_EXTCREATEFONTINDIRECTW: CreateObject(type, r); return;
    case U_EMR_POLYLINE: case U_EMR_POLYGON: case U_EMR_POLYBEZIER: case U_EMR_POLYLINETO: case U_EMR_POLYBEZIERTO:
        Poly(type, r, true);
        return;
    case U_EMR_POLYLINE16: case U_EMR_POLYGON16: case U_EMR_POLYBEZIER16: case U_EMR_POLYLINETO16: case U_EMR_POLYBEZIERTO16:
        Poly(type, r, false);
        return;
    case U_EMR_POLYPOLYLINE: case U_EMR_POLYPOLYGON: PolyPoly(type, r, true); return;
    case U_EMR_POLYPOLYLINE16: case U_EMR_POLYPOLYGON16: PolyPoly(type, r, false); return;
    case U_EMR_RECTANGLE: case U_EMR_ELLIPSE: case U_EMR_ROUNDRECT: case U_EMR_ARC: case U_EMR_CHORD: case U_EMR_PIE:
        Box(type, r);
        return;
    case U_EMR_SETPIXELV:
        if (r.Get(8, pt) && r.Get(16, u)) {
            QPoint p = Map(pt.x, pt.y);
            m_dc->SetPixel(p.x(), p.y(), u & 0xFFFFFF);
        }
        return;
    case U_EMR_BEGINPATH: {
        // The target's position is set under the present transform before the path opens, so that
        // the path starts at the metafile's position.
        QPoint p = Map(m_state.position);
        m_dc->MoveTo(p.x(), p.y());
        m_dc->BeginPath();
        return;
    }
    case U_EMR_ENDPATH: m_dc->EndPath(); return;
    case U_EMR_ABORTPATH: m_dc->AbortPath(); return;
    case U_EMR_CLOSEFIGURE: m_dc->CloseFigure(); return;
    case U_EMR_STROKEPATH: Realise(true, false, false); m_dc->StrokePath(); return;
    case U_EMR_FILLPATH: Realise(false, true, false); m_dc->FillPath(); return;
    case U_EMR_STROKEANDFILLPATH: Realise(true, true, false); m_dc->StrokeAndFillPath(); return;
    case U_EMR_INTERSECTCLIPRECT: ClipRect(r, true); return;
    case U_EMR_EXCLUDECLIPRECT: ClipRect(r, false); return;
    case U_EMR_EXTSELECTCLIPRGN: ClipRegion(r); return;
    case U_EMR_EXTTEXTOUTW: Text(r); return;
    case U_EMR_STRETCHDIBITS: {
        int32_t at[6]; // xDest, yDest, xSrc, ySrc, cxSrc, cySrc
        uint32_t dib[6]; // offBmi, cbBmi, offBits, cbBits, usage, rop
        int32_t cDest[2];
        if (!r.Get(24, at) || !r.Get(48, dib) || !r.Get(72, cDest))
            return;
        // The record keeps the destination size apart, at 72, after the source rectangle and the
        // bitmap's offsets, hence the mixed order here.
        Dib(r, dib[0], dib[1], dib[2], dib[3], dib[4], at[0], at[1], cDest[0], cDest[1], at[2], at[3], at[4], at[5], dib[5]);
        return;
    }
    // The destination lies at 24, the raster operation at 40, the source corner at 44 and the
    // bitmap's fields from 80 to 100. The source transform and background colour between them are
    // not read.
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT: {
        int32_t d[4];
        uint32_t rop;
        int32_t src[2];
        uint32_t tail[5]; // usage, offBmi, cbBmi, offBits, cbBits
        if (!r.Get(24, d) || !r.Get(40, rop) || !r.Get(44, src) || !r.Get(80, tail))
            return;
        QPoint a = Map(d[0], d[1]), b = Map(double(d[0]) + d[2], double(d[1]) + d[3]);
        if (tail[2] == 0) { // no source: a pattern operation
            Realise(false, true, false);
            m_dc->PatBlt(a.x(), a.y(), b.x() - a.x(), b.y() - a.y(), rop);
            return;
        }
        // A plain copy has no source size of its own and uses the destination's; the stretching
        // record adds one at 100.
        int32_t csrc[2] = { d[2], d[3] };
        if (type == U_EMR_STRETCHBLT && !r.Get(100, csrc))
            return;
        Dib(r, tail[1], tail[2], tail[3], tail[4], tail[0], d[0], d[1], d[2], d[3], src[0], src[1], csrc[0], csrc[1], rop);
        return;
    }
    default: return; // records this player does not draw (comments, palettes, colour management ...)
    }
}

} // namespace

// Plays the metafile into rect, given in the target's logical units. The bytes are checked again
// here because Play reads the header's fixed fields without a size check. The player works on the
// metafile's own buffer, so the handle must stay alive and unchanged during the call.
BOOL PlayEnhMetaFile(CDC* dc, HENHMETAFILE metafile, LPCRECT rect)
{
    if (!dc || !dc->GetSafeHdc() || !metafile || !rect)
        return FALSE;
    const auto& bytes = metafile->m_bytes;
    if (!EmfIsSound(bytes.data(), bytes.size()))
        return FALSE;
    Player player(dc, bytes.data(), bytes.size());
    return player.Play(*rect) ? TRUE : FALSE;
}
