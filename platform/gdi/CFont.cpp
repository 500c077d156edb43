/*
 * Turns LOGFONT descriptions into font objects and into Qt fonts. The creation calls all end in
 * CreateFontIndirect, which stores a copy of the LOGFONT in a new GdiFontData owned by the CFont;
 * no Qt font is made at that point. GdiQtFont is separate: it takes a LOGFONT with its height
 * already in device pixels, picks a family through ResolveFamily and works out the em size, with
 * CellPerEm turning cell heights into em heights through a cache.
 */
#include "platform/gdi/CFont.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiMath.h"
#include "platform/sys/Utf8Cut.h"

#include <QFontMetricsF>
#include <QHash>
#include <cmath>
#include <cstring>

namespace {

// Looks up the trimmed, lower-cased face name, so the keys of the alias table must be lower case.
// An unlisted name goes to Qt as it is; a blank one is replaced by a family chosen from the family
// bits and the pitch.
QString ResolveFamily(const LOGFONT& lf)
{
    QString face = QString::fromUtf8(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
    static const QHash<QString, QString> aliases = {
        { "arial", "Liberation Sans" }, { "helvetica", "Liberation Sans" },
        { "ms sans serif", "Liberation Sans" }, { "microsoft sans serif", "Liberation Sans" },
        { "ms shell dlg", "Liberation Sans" }, { "ms shell dlg 2", "Liberation Sans" },
        { "tahoma", "Liberation Sans" }, { "verdana", "Liberation Sans" }, { "segoe ui", "Liberation Sans" },
        { "system", "Liberation Sans" }, { "arial narrow", "Liberation Sans Narrow" },
        { "times new roman", "Liberation Serif" }, { "times", "Liberation Serif" },
        { "ms serif", "Liberation Serif" }, { "georgia", "Liberation Serif" },
        { "courier new", "Liberation Mono" }, { "courier", "Liberation Mono" },
        { "lucida console", "Liberation Mono" }, { "consolas", "Liberation Mono" },
        { "fixedsys", "Liberation Mono" }, { "terminal", "Liberation Mono" },
    };
    auto it = aliases.find(face.trimmed().toLower());
    if (it != aliases.end())
        return it.value();
    if (!face.trimmed().isEmpty())
        return face;
    int family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_ROMAN)
        return "Liberation Serif";
    if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH)
        return "Liberation Mono";
    return "Liberation Sans";
}

// Cell height (ascent + descent) per pixel of em size, for turning a GDI cell height into an em size.
double CellPerEm(const QFont& font)
{
    static QHash<QString, double> cache;
    QString key = font.family() + QChar(font.bold() ? 'b' : 'n') + QChar(font.italic() ? 'i' : 'n');
    auto it = cache.find(key);
    if (it != cache.end())
        return it.value();
    QFont probe(font);
    // A large probe keeps the rounding of the metrics small; the ratio is then used for other
    // sizes.
    probe.setPixelSize(200);
    QFontMetricsF m(probe);
    double ratio = (m.ascent() + m.descent()) / 200.0;
    if (!(ratio > 0.1 && ratio < 10))
        ratio = 1.15;
    if (cache.size() > 256)
        cache.clear(); // face names come from files too: keep the cache small
    cache.insert(key, ratio);
    return ratio;
}

} // namespace

QFont GdiQtFont(const LOGFONT& lf)
{
    QFont font(ResolveFamily(lf));
    int family = lf.lfPitchAndFamily & 0xF0;
    font.setStyleHint(family == FF_ROMAN ? QFont::Serif
            : family == FF_MODERN        ? QFont::Monospace
                                         : QFont::SansSerif);
    // Weight and slant must be set before CellPerEm is called below, since its cache key and its
    // probe depend on them.
    LONG weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false); // GDI places characters by their advances alone
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);

    // A negative height is the em size itself, and INT32_MIN is caught because negating it
    // overflows. A positive one is a cell height: 23 with a ratio of 1.15 gives 20. Zero stands
    // for a cell of 16.
    int em;
    if (lf.lfHeight < 0)
        em = lf.lfHeight == INT32_MIN ? INT32_MAX : -lf.lfHeight;
    else
        em = int(std::lround((lf.lfHeight == 0 ? 16 : lf.lfHeight) / CellPerEm(font)));
    em = std::clamp(em, 1, 8192); // larger than any page at printer resolution
    font.setPixelSize(em);

    if (lf.lfWidth > 0) {
        // Measured after the pixel size is set: a wanted width of 6 against a natural 8 gives a
        // stretch of 75 percent.
        double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(int(std::lround(100.0 * lf.lfWidth / natural)), 1, 1000));
    }
    return font;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return FALSE;
    auto* f = new GdiFontData;
    f->m_logFont = *logFont;
    // The caller's name may fill the whole array; this keeps the copy terminated.
    f->m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    return AttachNew(f);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
    BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf {};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        Utf8CopyCut(lf.lfFaceName, LF_FACESIZE, faceName);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT lf {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = pointSize;
    if (faceName)
        Utf8CopyCut(lf.lfFaceName, LF_FACESIZE, faceName);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc)
{
    if (!logFont)
        return FALSE;
    LOGFONT lf = *logFont;
    // lfHeight holds tenths of a point: to device pixels, then to the DC's logical units.
    int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // 720 is 72 points per inch times ten: 120 tenths at 96 dpi give 16 pixels.
    POINT pt { 0, GdiMulDiv(dpi, lf.lfHeight, 720) };
    POINT origin { 0, 0 };
    if (dc) {
        dc->DPtoLP(&pt);
        dc->DPtoLP(&origin);
    }
    // Mapping the origin too and subtracting it removes the offset of the DC's origin and leaves a
    // length. The minus sign marks it as a character height, whatever the direction of the y axis.
    lf.lfHeight = -std::abs(pt.y - origin.y);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const
{
    return GetObject(sizeof(LOGFONT), logFont);
}
