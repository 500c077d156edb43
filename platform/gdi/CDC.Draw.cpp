// Lines, shapes, paths, fills and pixels of the device context.
#include "platform/gdi/CDC.h"

#include "platform/gdi/CDC.State.h"
#include "platform/gdi/GdiMath.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Angle of p seen from c, in degrees counter-clockwise on the device (y down).
double AngleOf(const QPointF& c, const QPoint& p)
{
    // Device y grows downwards, so its difference is negated: a point straight above the centre
    // gives 90. This is the sense in which QPainterPath measures its arcs.
    return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180.0 / kPi;
}

} // namespace

CPoint CDC::GetCurrentPosition() const
{
    return m_state->position;
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = m_state->position;
    m_state->position = CPoint(x, y);
    // In a path the move also starts a new subpath, so the next line does not join on to the
    // previous figure.
    if (m_inPath)
        m_path.moveTo(ToDevice(x, y));
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    // Sent through PolylineTo as a single point, which also moves the current position and extends
    // a path being recorded.
    POINT p { x, y };
    return PolylineTo(&p, 1);
}

// Stands apart from the current position: it neither starts there nor moves it, and in a path it
// begins its own subpath. PolylineTo does the opposite on each count.
BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!points || count < 2 || !m_backend)
        return FALSE;
    QPolygon poly = ToDevice(points, count);
    if (m_inPath) {
        m_path.moveTo(poly[0]);
        for (int i = 1; i < count; ++i)
            m_path.lineTo(poly[i]);
        return TRUE;
    }
    m_backend->Polyline(poly, DrawState());
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count)
{
    if (!points || count < 1 || !m_backend)
        return FALSE;
    // The extra first point is the current position, which has to be converted before the last new
    // point replaces it.
    QPolygon poly(count + 1);
    poly[0] = ToDevice(m_state->position.x, m_state->position.y);
    for (int i = 0; i < count; ++i)
        poly[i + 1] = ToDevice(points[i].x, points[i].y);
    m_state->position = CPoint(points[count - 1].x, points[count - 1].y);
    if (m_inPath) {
        // Without a starting point Qt would begin the line at (0, 0).
        if (m_path.elementCount() == 0)
            m_path.moveTo(poly[0]);
        for (int i = 1; i <= count; ++i)
            m_path.lineTo(poly[i]);
        return TRUE;
    }
    m_backend->Polyline(poly, DrawState());
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* points, int count)
{
    // One start point and three more for each curve: 4, 7 or 10 points pass, 5 or 6 are refused.
    if (!points || count < 4 || (count - 1) % 3 != 0 || !m_backend)
        return FALSE;
    QPolygon poly = ToDevice(points, count);
    if (m_inPath) {
        m_path.moveTo(poly[0]);
        for (int i = 1; i + 2 < count; i += 3)
            m_path.cubicTo(poly[i], poly[i + 1], poly[i + 2]);
        return TRUE;
    }
    m_backend->PolyBezier(poly, DrawState());
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count)
{
    // The current position serves as the start, so the count is a plain multiple of three: 6
    // points make two curves.
    if (!points || count < 3 || count % 3 != 0 || !m_backend)
        return FALSE;
    QPolygon poly(count + 1);
    poly[0] = ToDevice(m_state->position.x, m_state->position.y);
    for (int i = 0; i < count; ++i)
        poly[i + 1] = ToDevice(points[i].x, points[i].y);
    m_state->position = CPoint(points[count - 1].x, points[count - 1].y);
    if (m_inPath) {
        if (m_path.elementCount() == 0)
            m_path.moveTo(poly[0]);
        // poly holds count + 1 points, hence <= here where PolyBezier has <. With count 6 the
        // curves start at i = 1 and i = 4, the last ending at poly[6].
        for (int i = 1; i + 2 <= count; i += 3)
            m_path.cubicTo(poly[i], poly[i + 1], poly[i + 2]);
        return TRUE;
    }
    m_backend->PolyBezier(poly, DrawState());
    return TRUE;
}

// kind 0: arc, 1: pie, 2: chord. The arc runs from the radial through (x3, y3) to the one through
// (x4, y4), in the DC's arc direction.
bool CDC::ArcPath(int kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!m_backend)
        return false;
    QRect box = ToDeviceRect(x1, y1, x2, y2);
    // The outline runs through the first and last pixels, so a box 10 pixels wide gives a width of
    // 9. The max keeps an empty box from turning negative.
    QRectF outline(box.x(), box.y(), std::max(0, box.width() - 1), std::max(0, box.height() - 1));
    QPointF c = outline.center();
    double a0 = AngleOf(c, ToDevice(x3, y3));
    double a1 = AngleOf(c, ToDevice(x4, y4));
    bool counterClockwise = m_state->arcDirection == AD_COUNTERCLOCKWISE;
    // A mapping that turns one axis over turns the direction over on the device.
    if ((m_state->viewportExt.cx < 0) != (m_state->windowExt.cx < 0))
        counterClockwise = !counterClockwise;
    // Tested separately from x because turning both axes over is a half turn, which leaves the
    // direction as it was: the two flips cancel.
    if ((m_state->viewportExt.cy < 0) != (m_state->windowExt.cy < 0))
        counterClockwise = !counterClockwise;
    // AngleOf jumps at 180 degrees, so the difference may have the wrong sign for the direction.
    // From 170 to -170 it is -340: counter-clockwise that becomes 20, clockwise it stays -340.
    // Equal angles give a full turn of 360 or -360, not an empty arc.
    double sweep = a1 - a0;
    if (counterClockwise) {
        while (sweep <= 0)
            sweep += 360;
    } else {
        while (sweep >= 0)
            sweep -= 360;
    }
    QPainterPath path;
    if (kind == 1) {
        // Starting at the centre makes arcTo add the first radial itself, and closing the subpath
        // adds the second.
        path.moveTo(c);
        path.arcTo(outline, a0, sweep);
        path.closeSubpath();
    } else {
        // Moves to the start of the arc first; otherwise arcTo would draw a line to it from the
        // path's origin. Closing then gives the chord its straight side.
        path.arcMoveTo(outline, a0);
        path.arcTo(outline, a0, sweep);
        if (kind == 2)
            path.closeSubpath();
    }
    if (m_inPath) {
        m_path.addPath(path);
        return true;
    }
    // An open arc (kind 0) is only stroked; pie and chord are filled as well.
    m_backend->DrawPath(path, true, kind != 0, DrawState());
    return true;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcPath(0, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end)
{
    return rect && Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcPath(1, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcPath(2, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!m_backend)
        return FALSE;
    QRect r = ToDeviceRect(left, top, right, bottom);
    if (m_inPath) {
        // One pixel less each way, as in ArcPath: a box 10 pixels wide from x = 10 gives lines at
        // 10 and 19. The back end gets the whole box instead.
        m_path.addRect(QRectF(r.x(), r.y(), std::max(0, r.width() - 1), std::max(0, r.height() - 1)));
        return TRUE;
    }
    m_backend->Rectangle(r, DrawState());
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    if (!m_backend)
        return FALSE;
    QRect r = ToDeviceRect(left, top, right, bottom);
    SIZE corner { width, height };
    LPtoDP(&corner);
    if (m_inPath) {
        // The corner is given as the full width and height of its ellipse, while Qt wants radii
        // here: 20 becomes 10. The back end receives the full size. A mapping may turn the sign
        // over, hence the abs.
        m_path.addRoundedRect(QRectF(r.x(), r.y(), std::max(0, r.width() - 1), std::max(0, r.height() - 1)),
            std::abs(corner.cx) / 2.0, std::abs(corner.cy) / 2.0);
        return TRUE;
    }
    m_backend->RoundRect(r, QSize(std::abs(corner.cx), std::abs(corner.cy)), DrawState());
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!m_backend)
        return FALSE;
    QRect r = ToDeviceRect(left, top, right, bottom);
    if (m_inPath) {
        m_path.addEllipse(QRectF(r.x(), r.y(), std::max(0, r.width() - 1), std::max(0, r.height() - 1)));
        return TRUE;
    }
    m_backend->Ellipse(r, DrawState());
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    // The count parameter itself serves as a list of one.
    return PolyPolygon(points, &count, 1);
}

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygons)
{
    if (!points || !counts || polygons < 1 || !m_backend)
        return FALSE;
    std::vector<QPolygon> polys;
    const POINT* p = points;
    // All polygons are checked and converted before any is used, so a bad count in the middle
    // leaves both the picture and the path untouched.
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 2)
            return FALSE;
        polys.push_back(ToDevice(p, counts[i]));
        p += counts[i];
    }
    if (m_inPath) {
        for (const QPolygon& poly : polys) {
            m_path.addPolygon(poly);
            // addPolygon leaves its figure open; without this a stroke would miss the edge from
            // the last point back to the first.
            m_path.closeSubpath();
        }
        return TRUE;
    }
    m_backend->PolyPolygon(polys, DrawState());
    return TRUE;
}

// ---- Paths ----

BOOL CDC::BeginPath()
{
    // m_inPath sends the drawing calls into m_path, and m_pathReady lets the finished path be
    // painted. The path methods here never leave both set. Beginning again drops an earlier path,
    // painted or not.
    m_inPath = true;
    m_pathReady = false;
    m_path = QPainterPath();
    // A LineTo straight after BeginPath then starts from the current position.
    m_path.moveTo(ToDevice(m_state->position.x, m_state->position.y));
    return TRUE;
}

BOOL CDC::EndPath()
{
    if (!m_inPath)
        return FALSE;
    m_inPath = false;
    m_pathReady = true;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    m_inPath = false;
    m_pathReady = false;
    m_path = QPainterPath();
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    if (!m_inPath)
        return FALSE;
    m_path.closeSubpath();
    return TRUE;
}

// Paints the finished path and uses it up, so StrokePath after FillPath returns FALSE;
// StrokeAndFillPath is the way to get both. Nothing is painted before EndPath.
BOOL CDC::DrawReadyPath(bool stroke, bool fill)
{
    if (!m_pathReady || !m_backend)
        return FALSE;
    // The fill mode counts as it stands now, not as it was while the path was recorded.
    m_path.setFillRule(m_state->polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    m_backend->DrawPath(m_path, stroke, fill, DrawState());
    AbortPath();
    return TRUE;
}

BOOL CDC::StrokePath() { return DrawReadyPath(true, false); }
BOOL CDC::FillPath() { return DrawReadyPath(false, true); }
BOOL CDC::StrokeAndFillPath() { return DrawReadyPath(true, true); }

// ---- Fills ----

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    // The fills do not look at m_inPath: they paint at once, even between BeginPath and EndPath.
    if (!rect || !brush || !brush->m_hObject || !m_backend)
        return;
    QRect r = ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    m_backend->FillRegion(QRegion(r), static_cast<HBRUSH>(brush->m_hObject), DrawState());
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!rect || !m_backend)
        return;
    // This brush lives on the stack, so the back end must not keep its address after the call.
    GdiBrushData brush;
    brush.m_color = color;
    QRect r = ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    m_backend->FillRegion(QRegion(r), &brush, DrawState());
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT r { x, y, x + cx, y + cy };
    FillSolidRect(&r, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush || !brush->m_hObject || !m_backend)
        return;
    QRect r = ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    SIZE unit { 1, 1 };
    LPtoDP(&unit);
    // The border is one logical unit thick but at least one pixel, so it does not vanish when a
    // unit is smaller than a pixel.
    int w = std::max(1, int(unit.cx)), h = std::max(1, int(unit.cy));
    // With a border of 1 a 10 x 10 box loses its inner 8 x 8 and keeps 36 pixels. A box too thin
    // to have an inside is filled whole, as an empty rectangle gives an empty region.
    QRegion frame = QRegion(r).subtracted(QRegion(r.adjusted(w, h, -w, -h)));
    m_backend->FillRegion(frame, static_cast<HBRUSH>(brush->m_hObject), DrawState());
}

void CDC::InvertRect(LPCRECT rect)
{
    if (!rect || !m_backend)
        return;
    m_backend->InvertRegion(QRegion(ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom)), DrawState());
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    if (!rect || !m_backend)
        return;
    QRect r = ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    // Every other pixel of the border, inverted: drawing it again restores the pixels.
    QRegion dots;
    // The last column and row inside the rectangle, not the edges beyond it.
    int right = r.x() + r.width() - 1, bottom = r.y() + r.height() - 1;
    for (int x = r.x(); x <= right; x += 2) {
        dots += QRect(x, r.y(), 1, 1);
        if (bottom != r.y() && ((x - r.x()) + (bottom - r.y())) % 2 == 0)
            dots += QRect(x, bottom, 1, 1);
    }
    // Begins two rows down because the top row, corner included, is already done.
    for (int y = r.y() + 2; y < bottom; y += 2) {
        dots += QRect(r.x(), y, 1, 1);
        if (right != r.x() && ((right - r.x()) + (y - r.y())) % 2 == 0)
            dots += QRect(right, y, 1, 1);
    }
    // One call with the union of the dots: a pixel added twice is still inverted once.
    m_backend->InvertRegion(dots, DrawState());
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // Both top-left lines stop one pixel short, leaving the top-right and bottom-left corners to
    // the other colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // A width of -1 runs back from the outer edge: with x = 10 and cx = 20 it spans 30 to 29, the
    // last column inside. This counts on ToDeviceRect to put the edges in order.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (!region || !region->GetRegion() || !brush || !brush->m_hObject || !m_backend)
        return FALSE;
    // The region is taken as device pixels: unlike FillRect, no mapping is applied. The same holds
    // for the other region methods below.
    m_backend->FillRegion(*region->GetRegion(), static_cast<HBRUSH>(brush->m_hObject), DrawState());
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region)
{
    if (!region || !region->GetRegion() || !m_backend)
        return FALSE;
    m_backend->FillRegion(*region->GetRegion(), m_state->brush.Get(), DrawState());
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    if (!region || !region->GetRegion() || !brush || !brush->m_hObject || !m_backend || width < 1 || height < 1)
        return FALSE;
    const QRegion& r = *region->GetRegion();
    // A pixel is inner when the region also holds the pixels width to its left and right and
    // height above and below. For a 10 x 10 square with both at 1, columns and rows 1 to 8 remain,
    // leaving a frame of 36 pixels.
    QRegion inner = r.intersected(r.translated(width, 0))
                        .intersected(r.translated(-width, 0))
                        .intersected(r.translated(0, height))
                        .intersected(r.translated(0, -height));
    m_backend->FillRegion(r.subtracted(inner), static_cast<HBRUSH>(brush->m_hObject), DrawState());
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* region)
{
    if (!region || !region->GetRegion() || !m_backend)
        return FALSE;
    m_backend->InvertRegion(*region->GetRegion(), DrawState());
    return TRUE;
}

// ---- Pixels ----

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!m_backend)
        return CLR_INVALID;
    QPoint p = ToDevice(x, y);
    // A pixel that is clipped away counts as a failure, which SetPixelV passes on as FALSE.
    if (!VisibleRegion().contains(p))
        return CLR_INVALID;
    m_backend->SetPixel(p, color & 0xFFFFFF, DrawState());
    // Without its top byte the colour can never equal CLR_INVALID, so SetPixelV cannot take a
    // drawn pixel for a failure.
    return color & 0xFFFFFF;
}

BOOL CDC::SetPixelV(int x, int y, COLORREF color)
{
    return SetPixel(x, y, color) != CLR_INVALID;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!m_backend)
        return CLR_INVALID;
    QPoint p = ToDevice(x, y);
    // Reading obeys the clipping too: a pixel that exists but is clipped away gives CLR_INVALID.
    if (!VisibleRegion().contains(p))
        return CLR_INVALID;
    return m_backend->GetPixel(p);
}
