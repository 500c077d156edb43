#pragma once
// The metafile back end: writes each primitive as enhanced-metafile records through libUEMF. The DC
// state is written only when a primitive needs it and it differs from what was last written, so the
// file never depends on how the caller saved and restored its state.
#include "platform/gdi/CDCBackend.h"

#include <QString>
#include <cstdint>
#include <vector>

class CEmfRecorder : public CDCBackend {
public:
    // caps answers GetDeviceCaps for the reference device; TECHNOLOGY is always DT_METAFILE.
    CEmfRecorder(const int* refCaps, const RECT* frame, const QString& description);
    ~CEmfRecorder() override;

    bool IsOpen() const { return !m_bytes.empty() && !m_failed; }
    // Appends the end record, completes the header and answers the bytes (empty on failure).
    std::vector<BYTE> Finish();

    int GetDeviceCaps(int index) const override;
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

    enum { kCapCount = 120 };

private:
    void Append(char* record);
    void SyncState(const GdiDrawState& state, bool pen, bool brush);
    void SyncFont(const LOGFONT& font);
    void SyncClip(const GdiDrawState& state);
    void AddBounds(const QRect& rect, int margin = 0);
    void PolyRecord(int kind, const QPolygon& points, const QRect& bounds);
    void DibRecord(const QRect& dst, const QImage& image, DWORD rop);

    std::vector<BYTE> m_bytes;
    DWORD m_records = 0;
    int m_caps[kCapCount] = {};
    bool m_haveFrame = false;
    RECT m_frame {};
    QRect m_bounds; // device pixels drawn, for the header
    bool m_failed = false;

    // What was last written, so that only changes are recorded.
    bool m_penValid = false, m_brushValid = false, m_fontValid = false;
    bool m_clipValid = true; // a metafile starts without a clip
    LOGPEN m_pen {};
    UINT m_brushStyle = 0;
    COLORREF m_brushColor = 0;
    int m_brushHatch = 0;
    qint64 m_brushPattern = 0;
    LOGFONT m_font {};
    int m_rop2 = R2_COPYPEN, m_bkMode = OPAQUE, m_polyFill = ALTERNATE, m_stretch = BLACKONWHITE;
    COLORREF m_textColor = 0, m_bkColor = RGB(255, 255, 255);
    UINT m_textAlign = 0;
    QPoint m_brushOrg;
    bool m_hasClip = false;
    QRegion m_clip;
};
