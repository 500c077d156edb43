#pragma once
// A device context with GDI's semantics: the selected objects, the modes and colours, the eight
// mapping modes with window and viewport origins and extents, clipping, and a stack of saved states.
// CDC does the mapping and the text layout itself and hands device-pixel primitives to a back end
// (CDCBackend.h): a QImage, a QPrinter, an enhanced-metafile recorder or a test double.
#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDCBackend.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/DibTypes.h"
#include "platform/gdi/CRgn.h"

#include <memory>
#include <optional>

class QImage;
class QPrinter;
struct GdiFontMeasures;

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr; // this, once created
    HDC m_hAttribDC = nullptr; // the DC answering GetDeviceCaps and text metrics; this by default

    static CDC* FromHandle(HDC h) { return h; }
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // ---- Creation ----
    // A memory DC like dc (the screen when null): a 1 x 1 surface until a bitmap is selected.
    BOOL CreateCompatibleDC(CDC* dc);
    // Our own: a DC drawing on image (not owned; it must outlive the DC), as a display.
    BOOL CreateForImage(QImage* image, int technology = DT_RASDISPLAY);
    // Our own: a DC drawing on printer (not owned), answering the printer's resolution and page.
    // Drawing starts with StartDoc.
    BOOL CreateForPrinter(QPrinter* printer);
    // Our own: a DC on any back end (takes ownership); for the metafile recorder and test doubles.
    BOOL CreateForBackend(std::unique_ptr<CDCBackend> backend);
    BOOL DeleteDC();
    void SetAttribDC(HDC dc);
    CDCBackend* GetBackend() const { return m_backend.get(); }
    // Our own: the part of the surface this DC may touch at all, in device pixels (a window's client
    // area, the update region of a paint). Like GDI's system region it is not part of the saved state,
    // and every clip selected with SelectClipRgn is intersected with it. nullopt: the whole surface.
    void SetSystemClip(std::optional<QRegion> region);

    BOOL IsPrinting() const { return m_bPrinting; }
    int GetDeviceCaps(int index) const;

    // ---- Printing ----
    int StartDoc(LPCTSTR docName);
    int StartDoc(const DOCINFO* info);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    // ---- State ----
    int SaveDC();
    // level > 0: back to that SaveDC result; level < 0: that many states back. FALSE when no such state.
    BOOL RestoreDC(int level);

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region); // the clip, as SelectClipRgn
    CGdiObject* SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object); // answers the previous handle, or null on failure
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    int SetArcDirection(int direction);
    int GetArcDirection() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
    CPoint GetBrushOrg() const;

    // ---- Mapping ----
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    // Extents change only in MM_ISOTROPIC and MM_ANISOTROPIC; both answer the previous extent.
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetViewportExt() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint GetWindowOrg() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetWindowExt() const;

    // Points (and a rectangle as its two corners) are rounded to the nearest unit, halves upward.
    // Sizes are scaled by the absolute extents, rounded half away from zero.
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(LPSIZE size) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(LPSIZE size) const;

    // ---- Clipping (regions are in device pixels) ----
    // region null removes the clip. Answers the kind of the new clip region, or ERROR.
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int OffsetClipRgn(int dx, int dy);
    // The smallest logical rectangle around the visible area.
    int GetClipBox(LPRECT rect) const;
    // Copies the clip into region; 1 when there is a clip, 0 when there is none, -1 on error.
    int GetClipRgn(CRgn* region) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT rect) const;

    // ---- Lines and curves ----
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count);
    BOOL PolylineTo(const POINT* points, int count);
    BOOL PolyBezier(const POINT* points, int count); // count = 3n + 1
    BOOL PolyBezierTo(const POINT* points, int count); // count = 3n
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT rect, POINT start, POINT end);

    // ---- Shapes (outlined with the pen, filled with the brush) ----
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(LPCRECT rect, POINT corner) { return RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const int* counts, int polygons);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // ---- Paths ----
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();

    // ---- Fills (not affected by the pen or ROP2) ----
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void InvertRect(LPCRECT rect);
    // Drawn in XOR, so a second call erases it.
    void DrawFocusRect(LPCRECT rect);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    BOOL InvertRgn(CRgn* region);
    BOOL PaintRgn(CRgn* region);

    // ---- Pixels ----
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
    BOOL SetPixelV(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // ---- Text (UTF-8; count -1 means up to the terminator) ----
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx)
    {
        return ExtTextOut(x, y, options, rect, text.GetString(), UINT(text.GetLength()), dx);
    }
    // Answers the height of the text in logical units (0 on failure); with DT_CALCRECT only measures
    // and sets the rectangle's right and bottom.
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format) { return DrawText(text.GetString(), text.GetLength(), rect, format); }
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
    CSize GetOutputTextExtent(LPCTSTR text, int count) const { return GetTextExtent(text, count); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextExtentPoint32(LPCTSTR text, int count, LPSIZE size) const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC metrics) const { return GetTextMetrics(metrics); }
    int GetTextFace(int count, LPTSTR faceName) const;
    int GetTextFace(CString& faceName) const;

    // ---- Bitmaps ----
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
        int srcHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // bits and info as for a DIB (DibTypes.h); the caller vouches that bits holds the whole image.
    // Answers the number of scan lines drawn, 0 on failure.
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
        const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
    int SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
        UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);

    // ---- Metafiles ----
    // Plays the picture so that its frame fills rect (logical units).
    BOOL PlayMetaFile(HENHMETAFILE metafile, LPCRECT rect);

    // ---- Internals shared with the metafile player and the font code ----
    // ExtTextOut for UTF-16 text, dx holding one logical advance per UTF-16 unit.
    BOOL ExtTextOutUtf16(int x, int y, UINT options, LPCRECT rect, const QString& text, const int* dx);
    // The selected font as Qt draws it on this device: pixel size in device pixels.
    QFont DeviceFont() const;
    // The selected font's measures on this device, kept per device font.
    const GdiFontMeasures& DeviceMeasures() const;
    // The selected LOGFONT with its height in device pixels.
    LOGFONT DeviceLogFont() const;
    // Logical to device for a floating point position (no rounding).
    QPointF LPtoDPF(double x, double y) const;

protected:
    struct State;
    std::unique_ptr<State> m_state;
    std::vector<std::unique_ptr<State>> m_saved;
    std::unique_ptr<CDCBackend> m_backend;
    BOOL m_bPrinting = FALSE;
    bool m_memoryDC = false;
    bool m_inPath = false; // between BeginPath and EndPath
    bool m_pathReady = false; // EndPath done, the path waits to be drawn
    QPainterPath m_path; // device pixels
    std::optional<QRegion> m_systemClip;
    mutable QRegion m_drawClip; // the selected clip within the system clip, handed to the back end

private:
    GdiDrawState DrawState() const;
    int PenDeviceWidth() const;
    // The measures of the device font last asked for, with the LOGFONT they were looked up by.
    struct FontCache {
        LOGFONT logFont {};
        const GdiFontMeasures* pMeasures = nullptr;
    };
    mutable FontCache m_fontCache;
    void ResetState();
    void AdjustIsotropic();
    QPoint ToDevice(int x, int y) const;
    QRect ToDeviceRect(int left, int top, int right, int bottom) const;
    QPolygon ToDevice(const POINT* points, int count) const;
    int LogicalToDeviceHeight(int height) const;
    int DeviceToLogicalHeight(int height) const;
    int DeviceToLogicalWidth(int width) const;
    QRect DeviceSurface() const;
    QRegion VisibleRegion() const;
    void SetClip(std::optional<QRegion> clip);
    BOOL DrawReadyPath(bool stroke, bool fill);
    bool ArcPath(int kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    friend class CDCStateGuard;
};

// Saves the DC's state on construction and restores it on destruction, so that no drawing function
// leaves a pen, a font or a mapping behind.
class CDCStateGuard {
public:
    explicit CDCStateGuard(CDC* dc) : m_dc(dc), m_level(dc ? dc->SaveDC() : 0) { }
    ~CDCStateGuard() { if (m_dc && m_level > 0) m_dc->RestoreDC(m_level); }
    CDCStateGuard(const CDCStateGuard&) = delete;
    CDCStateGuard& operator=(const CDCStateGuard&) = delete;

private:
    CDC* m_dc;
    int m_level;
};

// The enhanced-metafile functions (CEnhMetaFile.cpp).
BOOL PlayEnhMetaFile(CDC* dc, HENHMETAFILE metafile, LPCRECT rect);
