#pragma once
// The QPainter back end of a device context: a QImage (windows, memory DCs, export to pictures) or a
// QPrinter (a PDF file or a CUPS printer). On a QImage nothing is antialiased except text, and the
// raster operations of ROP2 and BitBlt work on the pixels, so that a shape drawn twice with
// R2_NOTXORPEN leaves the image as it was.
#include "platform/gdi/CDCBackend.h"

#include <QPainter>
#include <optional>

class QPrinter;

class CPainterBackend : public CDCBackend {
public:
    // image (not owned) null: a private one-pixel surface, as a new memory DC has.
    CPainterBackend(QImage* image, int technology);
    explicit CPainterBackend(QPrinter* printer);
    ~CPainterBackend() override;

    int GetDeviceCaps(int index) const override;
    QImage* GetImage() override { return m_printer ? nullptr : m_image; }
    void SetImage(QImage* image) override;
    void Flush() override;

    void Polyline(const QPolygon& points, const GdiDrawState& state) override;
    void PolyPolygon(const std::vector<QPolygon>& polygons, const GdiDrawState& state) override;
    void Rectangle(const QRect& rect, const GdiDrawState& state) override;
    void RoundRect(const QRect& rect, const QSize& corner, const GdiDrawState& state) override;
    void Ellipse(const QRect& rect, const GdiDrawState& state) override;
    void PolyBezier(const QPolygon& points, const GdiDrawState& state) override;
    void DrawPath(const QPainterPath& path, bool stroke, bool fill, const GdiDrawState& state) override;
    void FillRegion(const QRegion& region, const GdiBrushData* brush, const GdiDrawState& state) override;
    void InvertRegion(const QRegion& region, const GdiDrawState& state) override;
    void SetPixel(const QPoint& point, COLORREF color, const GdiDrawState& state) override;
    COLORREF GetPixel(const QPoint& point) const override;
    void Text(const GdiTextRun& run, const GdiDrawState& state) override;
    void StretchImage(const QRect& dst, const QImage& src, const QRect& srcRect, DWORD rop,
        const GdiDrawState& state) override;
    void PatBlt(const QRect& rect, DWORD rop, const GdiDrawState& state) override;

    int StartDoc(const DOCINFO* info) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    int AbortDoc() override;

private:
    // The painter, begun and set to the state's clip; null when nothing can be drawn now.
    QPainter* Begin(const GdiDrawState& state);
    // Pen, brush and raster operation for a shape; false when ROP2 says to draw nothing.
    bool SetUpShape(QPainter* p, const GdiDrawState& state, bool withPen, bool withBrush);
    QBrush MakeBrush(const GdiBrushData* brush, const GdiDrawState& state) const;
    QRectF ShapeRect(const QRect& rect, const GdiDrawState& state) const;
    // A plain polygon that is a rectangle inside the image (a solid one-pixel pen or none, a solid
    // brush or none, drawn over the pixels) filled directly with the pixels Qt's path drawing gives
    // it, at a fraction of the cost. False, with nothing drawn, for any other.
    bool FillPlainRectangle(QPainter* p, const QPolygon& polygon, const GdiDrawState& state);
    // A solid one-pixel pen drawn over the pixels, on a raster.
    bool IsPlainPen(const GdiDrawState& state) const;
    // A polyline of alternately level and upright steps of two pixels or more inside the image, in
    // such a pen, filled directly with the pixels Qt's drawing gives it. False, with nothing drawn,
    // for any other.
    bool FillPlainSteps(QPainter* p, const QPolygon& points, const GdiDrawState& state);
    // Text too large for Qt's glyph cache, filled as outlines.
    bool IsOutlineText(const GdiTextRun& run) const;
    // Text that the clip may cut, drawn through an image of the clip's rows alone (the same pixels):
    // for a clipped glyph Qt sets up a table as high as the surface, and the band of a tall picture
    // stands for the whole picture. False when the text is drawn the usual way instead.
    bool DrawCutText(const GdiTextRun& run, const GdiDrawState& state);
    // The text with its background at baseline, in p's current clip.
    void DrawRun(QPainter* p, const GdiTextRun& run, const GdiDrawState& state, QPoint baseline) const;

    QImage* m_image = nullptr;
    QImage m_ownImage;
    QPrinter* m_printer = nullptr;
    int m_technology = DT_RASDISPLAY;
    QPainter m_painter;
    std::optional<QRegion> m_appliedClip;
    bool m_clipApplied = false;
    bool m_docOpen = false;
    bool m_pageEnded = false;
};
