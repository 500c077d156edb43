/*
 * Turns the drawing calls that reach a device context's backend into plain records that a test can
 * compare or print. CRecordingDC installs a RecordingBackend in its constructor, and the backend's
 * drawing overrides all go through Add, which copies the points, the rectangle and the drawing
 * state into a RecordedCall. The list of records lives in the backend; Calls, Clear and Log reach
 * it by casting the result of GetBackend, so they need that same backend to be still in place.
 */
#include "tests/support/CRecordingDC.h"

#include <cstdio>

namespace {

class RecordingBackend : public CDCBackend {
public:
    RecordingBackend(int width, int height) : m_width(width), m_height(height) { }
    std::vector<RecordedCall> m_calls;

    int GetDeviceCaps(int index) const override
    {
        switch (index) {
        case TECHNOLOGY: return DT_RASDISPLAY;
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        case HORZRES: return m_width;
        case VERTRES: return m_height;
        // Millimetres at 96 dpi: width * 25.4 / 96, kept in integers. A width of 1000 gives 254000
        // / 960 = 264, rounded down.
        case HORZSIZE: return m_width * 254 / 960;
        case VERTSIZE: return m_height * 254 / 960;
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        default: return 0;
        }
    }
    void Polyline(const QPolygon& points, const GdiDrawState& s) override { Add("Polyline", s, points); }
    void PolyPolygon(const std::vector<QPolygon>& polygons, const GdiDrawState& s) override
    {
        // The polygons are joined into one run of points, so the record does not show where one
        // ends and the next begins.
        QPolygon all;
        for (const QPolygon& p : polygons)
            all += p;
        Add("Polygon", s, all);
    }
    void Rectangle(const QRect& r, const GdiDrawState& s) override { Add("Rectangle", s, {}, r); }
    void RoundRect(const QRect& r, const QSize&, const GdiDrawState& s) override { Add("RoundRect", s, {}, r); }
    void Ellipse(const QRect& r, const GdiDrawState& s) override { Add("Ellipse", s, {}, r); }
    void PolyBezier(const QPolygon& points, const GdiDrawState& s) override { Add("PolyBezier", s, points); }
    void DrawPath(const QPainterPath& path, bool, bool, const GdiDrawState& s) override
    {
        // Curves are flattened into line segments with integer points, and the rectangle is grown
        // outward to whole pixels, so it contains the whole path.
        Add("Path", s, path.toFillPolygon().toPolygon(), path.boundingRect().toAlignedRect());
    }
    void FillRegion(const QRegion& region, const GdiBrushData* brush, const GdiDrawState& s) override
    {
        // The brush comes as an argument and not in the state, so a copy of the state carries it
        // to Add. The null pen makes the record keep its PS_NULL default.
        GdiDrawState state = s;
        state.brush = brush;
        state.pen = nullptr;
        Add("FillRegion", state, {}, region.boundingRect());
    }
    void InvertRegion(const QRegion& region, const GdiDrawState& s) override { Add("InvertRegion", s, {}, region.boundingRect()); }
    void SetPixel(const QPoint& p, COLORREF, const GdiDrawState& s) override { Add("SetPixel", s, QPolygon() << p); }
    COLORREF GetPixel(const QPoint&) const override { return CLR_INVALID; }
    void Text(const GdiTextRun& run, const GdiDrawState& s) override
    {
        // Add returns the record inside the vector, so the text fields can be filled in
        // afterwards. The reference holds only until the next call is added, which may move the
        // records.
        RecordedCall& c = Add("Text", s, QPolygon() << run.baseline, run.rect);
        c.text = run.text;
        c.angle = run.angle;
        c.font = run.logFont;
    }
    void StretchImage(const QRect& dst, const QImage&, const QRect&, DWORD rop, const GdiDrawState& s) override
    {
        Add("StretchImage", s, {}, dst).rop = rop;
    }
    void PatBlt(const QRect& rect, DWORD rop, const GdiDrawState& s) override { Add("PatBlt", s, {}, rect).rop = rop; }

private:
    RecordedCall& Add(const char* op, const GdiDrawState& s, const QPolygon& points, const QRect& rect = QRect())
    {
        RecordedCall c;
        c.op = op;
        c.points.assign(points.begin(), points.end());
        c.rect = rect;
        // Without a pen or brush the record keeps its defaults, PS_NULL and BS_NULL. The width
        // comes from the state, not from the pen object, unlike style and colour.
        if (s.pen) {
            c.penStyle = s.pen->m_style;
            c.penWidth = s.penWidth;
            c.penColor = s.pen->m_color;
        }
        if (s.brush) {
            c.brushStyle = s.brush->m_style;
            c.brushColor = s.brush->m_color;
            c.brushHatch = s.brush->m_hatch;
        }
        c.rop2 = s.rop2;
        c.bkMode = s.bkMode;
        c.textColor = s.textColor;
        c.clipped = s.clip != nullptr;
        m_calls.push_back(c);
        return m_calls.back();
    }
    int m_width, m_height;
};

} // namespace

std::string RecordedCall::Describe() const
{
    // The buffer holds one formatted piece at a time. The text, whose length has no bound, is
    // appended straight to the string and so is never cut off.
    char buffer[256];
    std::string out = op;
    for (const QPoint& p : points) {
        std::snprintf(buffer, sizeof(buffer), " (%d,%d)", p.x(), p.y());
        out += buffer;
    }
    // A QRect is null only when width and height are both zero, as in calls recorded without a
    // rectangle; a rectangle with just one zero side is still printed.
    if (!rect.isNull()) {
        std::snprintf(buffer, sizeof(buffer), " [%d,%d %dx%d]", rect.x(), rect.y(), rect.width(), rect.height());
        out += buffer;
    }
    if (!text.isEmpty())
        out += " \"" + text.toStdString() + "\"";
    // The line leaves out hatch, background mode, text colour, clipping, font, angle and the
    // raster operation of image calls; a test of those must read the fields.
    std::snprintf(buffer, sizeof(buffer), " pen %u/%d/#%06x brush %u/#%06x rop2 %d", unsigned(penStyle), penWidth,
        unsigned(penColor), brushStyle, unsigned(brushColor), rop2);
    return out + buffer;
}

CRecordingDC::CRecordingDC(int width, int height)
{
    CreateForBackend(std::make_unique<RecordingBackend>(width, height));
}

const std::vector<RecordedCall>& CRecordingDC::Calls() const
{
    // The result refers to the live list: later drawing adds to it and Clear empties it, so a test
    // that needs an earlier state must copy it.
    return static_cast<RecordingBackend*>(GetBackend())->m_calls;
}

void CRecordingDC::Clear()
{
    static_cast<RecordingBackend*>(GetBackend())->m_calls.clear();
}

std::string CRecordingDC::Log() const
{
    std::string out;
    for (const RecordedCall& c : Calls())
        out += c.Describe() + "\n";
    return out;
}
