/*
 * Draws the device context's primitives with a QPainter, on a QImage or on a QPrinter. On an image
 * Begin opens the painter when a primitive needs it, and it stays open until Flush or SetImage; on
 * a printer it lives from StartDoc to EndDoc or AbortDoc. A drawing call asks Begin for the
 * painter, which brings the clip up to date and resets the modes, and shapes then take pen, brush
 * and raster operation from SetUpShape. Plain one-pixel lines, plain rectangles and text cut by
 * the clip have shortcuts that are tried first. On a printer raster operations are left out.
 */
#include "platform/gdi/CPainterBackend.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <cmath>

namespace {

QColor ToColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// R2_ codes as Qt raster operations; R2_BLACK, R2_WHITE and R2_NOP are handled by the caller.
QPainter::CompositionMode Rop2Mode(int rop2)
{
    // The source in Qt's names is the pen or brush colour. R2_NOTMASKPEN, not (pen and target), is
    // written as not pen or not target, which is the same.
    switch (rop2) {
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QPainter::CompositionMode Rop3Mode(DWORD rop)
{
    switch (rop) {
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case SRCERASE: return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCERASE: return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT: return QPainter::RasterOp_NotSourceOrDestination;
    // DSna: the target is kept where the source is 0.
    case 0x00220326:
        return QPainter::RasterOp_NotSourceAndDestination;
    default: return QPainter::CompositionMode_SourceOver; // SRCCOPY and the rest
    }
}

// GDI's dash patterns for one-pixel pens, in pixels.
QList<qreal> CosmeticDashes(int style)
{
    switch (style) {
    case PS_DASH: return { 18, 6 };
    case PS_DOT: return { 3, 3 };
    case PS_DASHDOT: return { 9, 6, 3, 6 };
    case PS_DASHDOTDOT: return { 9, 3, 3, 3, 3, 3 };
    case PS_ALTERNATE: return { 1, 1 };
    default: return {};
    }
}

QImage HatchTile(int hatch, COLORREF color, const GdiDrawState& state)
{
    // Qt repeats the tile over the filled area. Its gaps hold the background colour in OPAQUE mode
    // and transparent pixels otherwise, so that the target shows through.
    QImage tile(8, 8, QImage::Format_ARGB32);
    QRgb back = state.bkMode == OPAQUE ? QColor(ToColor(state.bkColor)).rgb() : qRgba(0, 0, 0, 0);
    QRgb fore = ToColor(color).rgb();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (hatch) {
            case HS_HORIZONTAL: on = y == 7; break;
            case HS_VERTICAL: on = x == 7; break;
            case HS_FDIAGONAL: on = x == y; break;
            case HS_BDIAGONAL: on = x == 7 - y; break;
            case HS_CROSS: on = x == 7 || y == 7; break;
            default: on = x == y || x == 7 - y; break; // HS_DIAGCROSS
            }
            tile.setPixel(x, y, on ? fore : back);
        }
    }
    return tile;
}

} // namespace

CPainterBackend::CPainterBackend(QImage* image, int technology)
    : m_image(image)
    , m_technology(technology)
{
    // Without a bitmap the back end draws on a one-pixel image of its own, so m_image is set in
    // either case. An image passed in is not owned and must outlive its use here.
    if (!m_image) {
        m_ownImage = QImage(1, 1, QImage::Format_RGB32);
        m_ownImage.fill(Qt::black);
        m_image = &m_ownImage;
    }
}

CPainterBackend::CPainterBackend(QPrinter* printer)
    : m_printer(printer)
    , m_technology(DT_RASPRINTER)
{
}

// Ends painting before the members are destroyed, since the painter may still be open on
// m_ownImage.
CPainterBackend::~CPainterBackend()
{
    if (m_painter.isActive())
        m_painter.end();
}

void CPainterBackend::Flush()
{
    // A printer is left out because ending its painter would end the document.
    if (!m_printer && m_painter.isActive())
        m_painter.end();
}

void CPainterBackend::SetImage(QImage* image)
{
    // The painter is bound to the old image and must let go of it before the pointer changes; the
    // next Begin opens it on the new one.
    Flush();
    if (!image) {
        m_ownImage = QImage(1, 1, QImage::Format_RGB32);
        m_ownImage.fill(Qt::black);
        image = &m_ownImage;
    }
    m_image = image;
}

int CPainterBackend::GetDeviceCaps(int index) const
{
    int dpiX = 96, dpiY = 96;
    QRect page, paper;
    QSizeF pageMm;
    if (m_printer) {
        dpiX = dpiY = m_printer->resolution();
        QPageLayout layout = m_printer->pageLayout();
        page = layout.paintRectPixels(dpiX);
        paper = layout.fullRectPixels(dpiX);
        pageMm = layout.paintRect(QPageLayout::Millimeter).size();
    } else {
        // An image counts as printable area and paper at once, at 96 dpi: 960 pixels give 254 mm.
        page = paper = m_image ? m_image->rect() : QRect(0, 0, 1, 1);
        pageMm = QSizeF(page.width() * 25.4 / dpiX, page.height() * 25.4 / dpiY);
    }
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return m_technology;
    case HORZSIZE: return int(std::lround(pageMm.width()));
    case VERTSIZE: return int(std::lround(pageMm.height()));
    case HORZRES: return page.width();
    case VERTRES: return page.height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case CLIPCAPS: return 1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB | RC_SCALING;
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of ASPECTX and ASPECTY: the square root of 36 * 36 * 2 is about 50.9, rounded
    // to 51.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    // Only printers have a sheet of paper around the printable area.
    case PHYSICALWIDTH: return m_printer ? paper.width() : 0;
    case PHYSICALHEIGHT: return m_printer ? paper.height() : 0;
    case PHYSICALOFFSETX: return m_printer ? page.x() - paper.x() : 0;
    case PHYSICALOFFSETY: return m_printer ? page.y() - paper.y() : 0;
    default: return 0;
    }
}

// Answers null when there is nothing to draw on or the clip is empty, so callers must test the
// result. The painter keeps its settings between primitives, which is why the modes are put back
// here.
QPainter* CPainterBackend::Begin(const GdiDrawState& state)
{
    if (state.clip && state.clip->isEmpty())
        return nullptr; // a clip that holds nothing leaves nothing to draw
    if (!m_painter.isActive()) {
        if (m_printer || !m_image || m_image->isNull())
            return nullptr; // a printer paints only between StartDoc and EndDoc
        if (!m_painter.begin(m_image))
            return nullptr;
        // A painter just opened has no clip, so the remembered one no longer counts.
        m_clipApplied = false;
    }
    if (!m_printer)
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    // An empty optional means no clip at all. Comparing it with the last one set saves setting the
    // same region for primitive after primitive.
    std::optional<QRegion> wanted;
    if (state.clip)
        wanted = *state.clip;
    if (!m_clipApplied || wanted != m_appliedClip) {
        if (wanted)
            m_painter.setClipRegion(*wanted);
        else
            m_painter.setClipping(false);
        m_appliedClip = wanted;
        m_clipApplied = true;
    }
    // A raster operation left by the last primitive, such as the inversion of InvertRegion, would
    // otherwise act on this one.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    return &m_painter;
}

// A pattern brush without a picture falls through to its plain colour. Plain colours return early,
// as they have no pattern to align.
QBrush CPainterBackend::MakeBrush(const GdiBrushData* brush, const GdiDrawState& state) const
{
    if (!brush || brush->m_style == BS_NULL)
        return Qt::NoBrush;
    QBrush out;
    if (brush->m_style == BS_HATCHED)
        out = QBrush(HatchTile(brush->m_hatch, brush->m_color, state));
    else if ((brush->m_style == BS_PATTERN || brush->m_style == BS_DIBPATTERN) && !brush->m_pattern.isNull())
        out = QBrush(brush->m_pattern);
    else
        return QBrush(ToColor(brush->m_color));
    // Patterns are aligned to the device origin moved by the brush origin.
    if (!state.brushOrg.isNull())
        out.setTransform(QTransform::fromTranslate(state.brushOrg.x(), state.brushOrg.y()));
    return out;
}

// Sets composition mode, pen, brush and background for one shape. False means that nothing is to
// be drawn, and the caller must then skip its drawing call.
bool CPainterBackend::SetUpShape(QPainter* p, const GdiDrawState& state, bool withPen, bool withBrush)
{
    if (state.rop2 == R2_NOP)
        return false;
    const GdiPenData* pen = state.pen;
    int style = pen ? int(pen->m_style & PS_STYLE_MASK) : PS_NULL;
    COLORREF penColor = pen ? pen->m_color : 0;
    QBrush brush = withBrush ? MakeBrush(state.brush, state) : QBrush(Qt::NoBrush);
    // These two ignore the pen and brush colours: a hatched brush becomes a solid black or white
    // fill, while a missing brush still fills nothing. Rop2Mode then answers plain painting for
    // them.
    if (state.rop2 == R2_BLACK || state.rop2 == R2_WHITE) {
        penColor = state.rop2 == R2_BLACK ? RGB(0, 0, 0) : RGB(255, 255, 255);
        if (brush.style() != Qt::NoBrush)
            brush = QBrush(ToColor(penColor));
    }
    if (!m_printer)
        p->setCompositionMode(Rop2Mode(state.rop2));
    if (!withPen || style == PS_NULL) {
        p->setPen(Qt::NoPen);
    } else {
        QPen qpen(ToColor(penColor));
        bool geometric = (pen->m_style & PS_TYPE_MASK) == PS_GEOMETRIC;
        qpen.setWidth(state.penWidth);
        if (state.penWidth <= 1 && !geometric) {
            qpen.setCapStyle(Qt::FlatCap); // a one-pixel line leaves out its last pixel, as GDI's does
            qpen.setJoinStyle(Qt::MiterJoin);
        } else {
            DWORD cap = pen->m_style & PS_ENDCAP_MASK, join = pen->m_style & PS_JOIN_MASK;
            qpen.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
            qpen.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
        }
        // Wide cosmetic pens are always solid in GDI; geometric ones keep their dashes.
        QList<qreal> dashes = CosmeticDashes(style);
        // Dash lengths count in pen widths, so at width 1 they are pixels. Wider pens take Qt's
        // own styles.
        if (!dashes.isEmpty() && (state.penWidth <= 1 || geometric)) {
            if (state.penWidth > 1)
                qpen.setStyle(style == PS_DASH ? Qt::DashLine : style == PS_DOT ? Qt::DotLine : style == PS_DASHDOT ? Qt::DashDotLine : Qt::DashDotDotLine);
            else
                qpen.setDashPattern(dashes);
        }
        // setDashPattern has given the pen a custom style, so the test below treats it as not
        // solid.
        p->setPen(qpen);
        // The gaps of styled lines take the background colour in OPAQUE mode.
        if (state.bkMode == OPAQUE && qpen.style() != Qt::SolidLine)
            p->setBackground(ToColor(state.bkColor)), p->setBackgroundMode(Qt::OpaqueMode);
        else
            p->setBackgroundMode(Qt::TransparentMode);
    }
    if (brush.style() == Qt::TexturePattern && state.bkMode == OPAQUE)
        p->setBackgroundMode(Qt::TransparentMode); // the tile already holds the background
    p->setBrush(brush);
    return true;
}

// A GDI rectangle over x 10..29 gives an outline from 10 to 29, 19 wide. An inside-frame pen 4
// pixels wide moves the sides in by 2, so that the wide line stays within the rectangle.
QRectF CPainterBackend::ShapeRect(const QRect& rect, const GdiDrawState& state) const
{
    // The outline runs through the outermost pixels: left..right-1, top..bottom-1.
    QRectF r(rect.x(), rect.y(), std::max(0, rect.width() - 1), std::max(0, rect.height() - 1));
    if (state.pen && (state.pen->m_style & PS_STYLE_MASK) == PS_INSIDEFRAME && state.penWidth > 1) {
        double inset = state.penWidth / 2.0;
        r.adjust(inset, inset, -inset, -inset);
    }
    return r;
}

void CPainterBackend::Polyline(const QPolygon& points, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (p && !FillPlainSteps(p, points, state) && SetUpShape(p, state, true, false))
        p->drawPolyline(points);
}

// The pen condition of FillPlainSteps and FillPlainRectangle: a solid one-pixel line that just
// replaces the target's pixels, on an image.
bool CPainterBackend::IsPlainPen(const GdiDrawState& state) const
{
    const GdiPenData* pen = state.pen;
    return !m_printer && state.rop2 == R2_COPYPEN && pen && (pen->m_style & PS_STYLE_MASK) == PS_SOLID
        && state.penWidth == 1 && (pen->m_style & PS_TYPE_MASK) != PS_GEOMETRIC;
}

// Draws a line of right-angled steps with fillRect. The first loop checks all points before a
// pixel is painted, so a false answer leaves the image untouched for the usual drawing.
bool CPainterBackend::FillPlainSteps(QPainter* p, const QPolygon& points, const GdiDrawState& state)
{
    if (!IsPlainPen(state) || points.size() < 2)
        return false;
    const QRect image = m_image->rect();
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (!image.contains(points[i]))
            return false;
        if (i == 0)
            continue;
        const QPoint step = points[i] - points[i - 1];
        if ((step.x() != 0 && step.y() != 0) || step.manhattanLength() < 2)
            return false;
        if (i >= 2 && (step.x() == 0) == (points[i - 1].x() == points[i - 2].x()))
            return false; // two steps the same way: Qt's joins differ there
    }
    // The pixels Qt's drawing gives: each side from its lower end up to before its higher one, and
    // every corner.
    const QColor color = ToColor(state.pen->m_color);
    // For (2,5), (6,5), (6,9) the first side fills x 2..5, the corner fills (6,5) and the second
    // side fills y 5..8; the last point stays out.
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPoint& a = points[i - 1];
        const QPoint& b = points[i];
        QRect side(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        if (a.x() == b.x())
            side.setBottom(side.bottom() - 1);
        else
            side.setRight(side.right() - 1);
        p->fillRect(side, color);
        if (i + 1 < points.size())
            p->fillRect(QRect(b, QSize(1, 1)), color);
    }
    return true;
}

// The polygons go into one path so that the fill rule sees them together: with ALTERNATE, the part
// where two overlap stays unfilled.
void CPainterBackend::PolyPolygon(const std::vector<QPolygon>& polygons, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (!p || (polygons.size() == 1 && FillPlainRectangle(p, polygons[0], state)) || !SetUpShape(p, state, true, true))
        return;
    QPainterPath path;
    path.setFillRule(state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    for (const QPolygon& poly : polygons) {
        path.addPolygon(poly);
        path.closeSubpath();
    }
    p->drawPath(path);
}

// Like FillPlainSteps, it makes its tests before it paints. The four points may run around either
// way and may repeat the first as a fifth.
bool CPainterBackend::FillPlainRectangle(QPainter* p, const QPolygon& polygon, const GdiDrawState& state)
{
    if (m_printer || state.rop2 != R2_COPYPEN)
        return false;
    const qsizetype n = polygon.size() == 5 && polygon[4] == polygon[0] ? 4 : polygon.size();
    if (n != 4)
        return false;
    const QPoint& a = polygon[0];
    const QPoint& b = polygon[1];
    const QPoint& c = polygon[2];
    const QPoint& d = polygon[3];
    const bool rectangle = (a.y() == b.y() && b.x() == c.x() && c.y() == d.y() && d.x() == a.x())
        || (a.x() == b.x() && b.y() == c.y() && c.x() == d.x() && d.y() == a.y());
    const QRect bounds = polygon.boundingRect(); // its right and bottom are the corners' own
    if (!rectangle || bounds.width() < 2 || bounds.height() < 2 || !m_image->rect().contains(bounds))
        return false;
    const GdiPenData* pen = state.pen;
    const bool outline = pen && (pen->m_style & PS_STYLE_MASK) != PS_NULL;
    if (outline && !IsPlainPen(state))
        return false;
    const GdiBrushData* brush = state.brush;
    const bool fill = brush && brush->m_style != BS_NULL;
    if (fill && brush->m_style != BS_SOLID)
        return false;
    // The pixels Qt's path drawing gives: the inside left of and above the right and bottom corners,
    // then a one-pixel line through each side, corners included.
    const int l = bounds.left(), t = bounds.top(), r = bounds.right(), btm = bounds.bottom();
    // With corners (2,2) and (6,5) the fill covers x 2..5 and y 2..4. The outline comes after, out
    // to x 6 and y 5, and must stay on top.
    if (fill)
        p->fillRect(QRect(QPoint(l, t), QPoint(r - 1, btm - 1)), ToColor(brush->m_color));
    if (outline) {
        const QColor color = ToColor(pen->m_color);
        p->fillRect(QRect(QPoint(l, t), QPoint(r, t)), color);
        p->fillRect(QRect(QPoint(l, btm), QPoint(r, btm)), color);
        p->fillRect(QRect(QPoint(l, t), QPoint(l, btm)), color);
        p->fillRect(QRect(QPoint(r, t), QPoint(r, btm)), color);
    }
    return true;
}

void CPainterBackend::Rectangle(const QRect& rect, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (p && SetUpShape(p, state, true, true))
        p->drawRect(ShapeRect(rect, state));
}

void CPainterBackend::RoundRect(const QRect& rect, const QSize& corner, const GdiDrawState& state)
{
    // GDI gives the full width and height of the corner ellipse, Qt wants the radii: 10 by 6
    // becomes 5 and 3.
    QPainter* p = Begin(state);
    if (p && SetUpShape(p, state, true, true))
        p->drawRoundedRect(ShapeRect(rect, state), corner.width() / 2.0, corner.height() / 2.0);
}

void CPainterBackend::Ellipse(const QRect& rect, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (p && SetUpShape(p, state, true, true))
        p->drawEllipse(ShapeRect(rect, state));
}

void CPainterBackend::PolyBezier(const QPolygon& points, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (!p || !SetUpShape(p, state, true, false) || points.isEmpty())
        return;
    QPainterPath path(points[0]);
    // Points left over after the last full group of three are ignored: of 8 points, the first 7
    // make two curves and the last is dropped.
    for (int i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    p->drawPath(path);
}

void CPainterBackend::DrawPath(const QPainterPath& path, bool stroke, bool fill, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (p && SetUpShape(p, state, stroke, fill))
        p->drawPath(path);
}

void CPainterBackend::FillRegion(const QRegion& region, const GdiBrushData* brush, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (!p)
        return;
    QBrush b = MakeBrush(brush, state);
    if (b.style() == Qt::NoBrush)
        return;
    // The rectangles of a QRegion do not overlap, so no pixel is painted twice.
    for (const QRect& r : region)
        p->fillRect(r, b);
}

// The operation flips the target's bits and ignores the colour given, so black serves as well as
// another. A second call on the same region restores it.
void CPainterBackend::InvertRegion(const QRegion& region, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (!p || m_printer)
        return;
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect& r : region)
        p->fillRect(r, Qt::black);
}

// Goes through the painter, not straight to the image, so that the clip holds.
void CPainterBackend::SetPixel(const QPoint& point, COLORREF color, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (p)
        p->fillRect(QRect(point, QSize(1, 1)), ToColor(color));
}

COLORREF CPainterBackend::GetPixel(const QPoint& point) const
{
    if (m_printer || !m_image || !m_image->valid(point))
        return CLR_INVALID;
    QRgb c = m_image->pixel(point);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

void CPainterBackend::Text(const GdiTextRun& run, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (!p || DrawCutText(run, state))
        return;
    // DrawRun moves and turns the coordinate system, and ETO_CLIPPED narrows the clip. Restoring
    // both keeps m_appliedClip true for the next Begin.
    p->save();
    if ((run.options & ETO_OPAQUE) && !run.rect.isEmpty())
        p->fillRect(run.rect, ToColor(state.bkColor));
    if ((run.options & ETO_CLIPPED) && !run.rect.isEmpty())
        p->setClipRect(run.rect, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    DrawRun(p, run, state, run.baseline);
    p->restore();
}

bool CPainterBackend::IsOutlineText(const GdiTextRun& run) const
{
    // Large text on a raster is filled as outlines: Qt's glyph cache would keep a bitmap of every
    // glyph at that size.
    int stretch = run.font.stretch() > 0 ? run.font.stretch() : 100;
    // A stretch below 100 does not lower the size: 200 pixels at 150 count as 300 and pass the
    // limit, 200 at 50 count as 200.
    return !m_printer && int64_t(run.font.pixelSize()) * std::max(100, stretch) / 100 > 256;
}

// Draws text that the clip cuts through on a strip of the image that holds the clip's rows. True
// means the text is done with; on false nothing has been drawn and Text goes on.
bool CPainterBackend::DrawCutText(const GdiTextRun& run, const GdiDrawState& state)
{
    if (m_printer || run.angle != 0 || run.options != 0 || !state.clip || state.clip->rectCount() != 1
        || m_image->depth() != 32 || m_image->devicePixelRatio() != 1.0 || IsOutlineText(run))
        return false;
    const QRect clip = state.clip->boundingRect() & m_image->rect();
    // Where the glyphs fall, with room for their bearings. Glyphs beyond it are still cut right,
    // only more slowly.
    const int pad = 1 + run.font.pixelSize() / 4;
    const QRect ink(
        run.baseline.x() - pad, run.baseline.y() - run.ascent, run.width + 2 * pad, run.ascent + run.descent);
    if (clip.contains(ink))
        return false; // nothing is cut
    if (clip.isEmpty())
        return true;
    // The same pixels, not a copy; constScanLine does not detach.
    QImage strip(const_cast<uchar*>(m_image->constScanLine(clip.top())), m_image->width(), clip.height(),
        m_image->bytesPerLine(), m_image->format());
    strip.setDotsPerMeterX(m_image->dotsPerMeterX());
    strip.setDotsPerMeterY(m_image->dotsPerMeterY());
    // A second painter is possible because the strip is a paint device of its own. It is declared
    // after the strip, so it ends before the strip goes.
    QPainter painter;
    if (!painter.begin(&strip))
        return false;
    // The text must look as it would through m_painter, so its settings are carried over.
    painter.setRenderHints(m_painter.renderHints());
    painter.setLayoutDirection(m_painter.layoutDirection());
    painter.setBackgroundMode(m_painter.backgroundMode());
    painter.setBackground(m_painter.background());
    // Row 0 of the strip is the clip's top row: with the clip at rows 40..59, a base line at 52
    // becomes 12.
    painter.setClipRect(clip.translated(0, -clip.top()));
    DrawRun(&painter, run, state, run.baseline - QPoint(0, clip.top()));
    return true;
}

// Draws at the origin after moving it to the base line, so p is left with a changed transform,
// font and pen; callers save and restore it or throw it away.
void CPainterBackend::DrawRun(QPainter* p, const GdiTextRun& run, const GdiDrawState& state, QPoint baseline) const
{
    p->setFont(run.font);
    p->translate(baseline);
    // Qt's positive angles turn clockwise, the run's counter-clockwise.
    if (run.angle != 0)
        p->rotate(-run.angle);
    if (state.bkMode == OPAQUE && !(run.options & ETO_OPAQUE)) {
        // Measured only for the background that needs it: measuring shapes the whole text.
        QFontMetrics fm(run.font);
        // Summed in 64 bits and clamped, so that large advances cannot overflow the int width.
        int64_t sum = 0;
        for (int d : run.dx)
            sum += d;
        int width
            = run.dx.empty() ? fm.horizontalAdvance(run.text) : int(std::clamp<int64_t>(sum, -(1 << 28), 1 << 28));
        p->fillRect(QRect(0, -fm.ascent(), width, fm.ascent() + fm.descent()), ToColor(state.bkColor));
    }
    p->setPen(ToColor(state.textColor));
    if (IsOutlineText(run)) {
        QPainterPath outline;
        if (run.dx.empty()) {
            outline.addText(QPointF(0, 0), run.font, run.text);
        } else {
            int64_t x = 0;
            for (qsizetype i = 0; i < run.text.size(); ++i) {
                outline.addText(QPointF(double(x), 0), run.font, run.text.mid(i, 1));
                if (size_t(i) < run.dx.size())
                    x += run.dx[size_t(i)];
            }
        }
        p->fillPath(outline, ToColor(state.textColor));
        return;
    }
    if (run.dx.empty()) {
        p->drawText(QPoint(0, 0), run.text);
    } else {
        int64_t x = 0;
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            // Both halves of a surrogate pair are drawn as one character and both their advances
            // count: with dx 8, 10, 0 for a letter and a pair, the pair starts at 8 and the next
            // character at 18.
            qsizetype n = run.text[i].isHighSurrogate() && i + 1 < run.text.size() ? 2 : 1;
            p->drawText(QPointF(double(x), 0), run.text.mid(i, n));
            for (qsizetype k = 0; k < n && size_t(i + k) < run.dx.size(); ++k)
                x += run.dx[size_t(i + k)];
            i += n - 1;
        }
    }
}

void CPainterBackend::StretchImage(const QRect& dst, const QImage& src, const QRect& srcRect, DWORD rop,
    const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (!p || dst.width() == 0 || dst.height() == 0 || src.isNull())
        return;
    // The whole picture is shared, not copied.
    QImage part = srcRect == src.rect() ? src : src.copy(srcRect);
    // The sign of the target size is turned into a flipped picture, after which the target itself
    // can be made positive.
    bool mirrorX = dst.width() < 0, mirrorY = dst.height() < 0;
    if (mirrorX || mirrorY)
        part = part.mirrored(mirrorX, mirrorY);
    QRect target = dst.normalized();
    if (!m_printer)
        p->setCompositionMode(Rop3Mode(rop));
    // Pixels are smoothed in HALFTONE mode; other modes repeat or drop whole pixels.
    p->setRenderHint(QPainter::SmoothPixmapTransform, state.stretchMode == HALFTONE);
    p->drawImage(QRectF(target), part, QRectF(part.rect()));
}

void CPainterBackend::PatBlt(const QRect& rect, DWORD rop, const GdiDrawState& state)
{
    QPainter* p = Begin(state);
    if (!p)
        return;
    // Begin has set plain painting, which is what BLACKNESS, WHITENESS and PATCOPY need. On a
    // printer DSTINVERT draws nothing and PATINVERT fills as PATCOPY does.
    switch (rop) {
    case BLACKNESS: p->fillRect(rect, Qt::black); break;
    case WHITENESS: p->fillRect(rect, Qt::white); break;
    case DSTINVERT:
        if (!m_printer) {
            p->setCompositionMode(QPainter::RasterOp_NotDestination);
            p->fillRect(rect, Qt::black);
        }
        break;
    case PATINVERT:
        if (!m_printer)
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->fillRect(rect, MakeBrush(state.brush, state));
        break;
    default: p->fillRect(rect, MakeBrush(state.brush, state)); break; // PATCOPY
    }
}

// ---- Printing ----

int CPainterBackend::StartDoc(const DOCINFO* info)
{
    if (!m_printer || m_docOpen)
        return -1;
    // Name, format and file must be set before the painter begins, as QPrinter does not change
    // them while it is printing.
    if (info && info->lpszDocName)
        m_printer->setDocName(QString::fromUtf8(info->lpszDocName));
    if (info && info->lpszOutput) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(QString::fromUtf8(info->lpszOutput));
    }
    // Opening the painter also starts the first page, so m_pageEnded begins as false and the first
    // StartPage needs no newPage.
    if (!m_painter.begin(m_printer))
        return -1;
    m_clipApplied = false;
    m_docOpen = true;
    m_pageEnded = false;
    return 1;
}

int CPainterBackend::StartPage()
{
    if (!m_docOpen)
        return -1;
    // The new page is asked for here and not in EndPage, so that no blank page follows the last
    // one.
    if (m_pageEnded && !m_printer->newPage())
        return -1;
    m_pageEnded = false;
    return 1;
}

int CPainterBackend::EndPage()
{
    if (!m_docOpen)
        return -1;
    m_pageEnded = true;
    return 1;
}

int CPainterBackend::EndDoc()
{
    if (!m_docOpen)
        return -1;
    m_docOpen = false;
    return m_painter.end() ? 1 : -1;
}

int CPainterBackend::AbortDoc()
{
    if (!m_docOpen)
        return -1;
    m_docOpen = false;
    // Aborted before the painter ends, since ending it would finish the job.
    m_printer->abort();
    m_painter.end();
    return 1;
}
