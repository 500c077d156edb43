/*
 * Describes the installed fonts to a callback, one call per face, style and size.
 * EnumFontFamiliesEx walks the sorted list from Faces, filters it by name, takes the styles from
 * StylesOf and the sizes from the font database, and lets Report fill the structures and make the
 * call. A zero from the callback ends the whole enumeration at once. EnumFontFamilies wraps a name
 * in a LOGFONT and goes the same way.
 */
#include "platform/ui/dialogs/FontEnumeration.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiGuiApp.h"

#include <QFontDatabase>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The Windows names offered for the stand-ins that GdiQtFont resolves them to.
const struct {
    const char* windowsName;
    const char* family;
} kStandIns[] = {
    { "Arial", "Liberation Sans" },
    { "Times New Roman", "Liberation Serif" },
    { "Courier New", "Liberation Mono" },
};

struct Face {
    QString name; // as offered
    QString family; // in the font database
};

std::vector<Face> Faces()
{
    std::vector<Face> faces;
    QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        if (!QFontDatabase::isPrivateFamily(family))
            faces.push_back({ family, family });
    for (const auto& standIn : kStandIns)
        if (families.contains(QString::fromLatin1(standIn.family)) && !families.contains(QString::fromLatin1(standIn.windowsName)))
            faces.push_back({ QString::fromLatin1(standIn.windowsName), QString::fromLatin1(standIn.family) });
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return faces;
}

// Cuts the text to size - 1 bytes of UTF-8, not characters, and always ends it with a zero. The
// size must be at least 1, since size - 1 would wrap around at 0.
void CopyName(BYTE* out, size_t size, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    size_t n = std::min(size_t(bytes.size()), size - 1);
    std::memcpy(out, bytes.constData(), n);
    out[n] = 0;
}

struct Style {
    QString name;
    bool bold;
    bool italic;
    int weight;
};

std::vector<Style> StylesOf(const QString& family)
{
    std::vector<Style> styles;
    for (const QString& style : QFontDatabase::styles(family)) {
        bool italic = QFontDatabase::italic(family, style);
        // Keeps the weight within the LOGFONT range; QFontDatabase answers -1 for a style it does
        // not know, which becomes 1.
        int weight = std::clamp(QFontDatabase::weight(family, style), 1, 1000);
        styles.push_back({ style, weight >= FW_BOLD, italic, weight });
    }
    // Guarantees at least one style: EnumFontFamiliesEx dereferences the result of min_element,
    // which would be the end of an empty list.
    if (styles.empty())
        styles.push_back({ QStringLiteral("Regular"), false, false, FW_NORMAL });
    return styles;
}

// Reports one face, style and size: its description with the metrics of the font made from it.
int Report(const Face& face, const Style& style, int height, DWORD type, FONTENUMPROC proc, LPARAM lParam)
{
    ENUMLOGFONTEX elf {};
    LOGFONT& lf = elf.elfLogFont;
    lf.lfHeight = height;
    lf.lfWeight = style.weight;
    lf.lfItalic = style.italic;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = type == TRUETYPE_FONTTYPE ? OUT_TT_PRECIS : OUT_RASTER_PRECIS;
    lf.lfPitchAndFamily = QFontDatabase::isFixedPitch(face.family) ? FIXED_PITCH : VARIABLE_PITCH;
    CopyName(reinterpret_cast<BYTE*>(lf.lfFaceName), LF_FACESIZE, face.name);
    CopyName(elf.elfFullName, LF_FULLFACESIZE, face.name + QLatin1Char(' ') + style.name);
    CopyName(elf.elfStyle, LF_FACESIZE, style.name);
    CopyName(elf.elfScript, LF_FACESIZE, QStringLiteral("Western"));

    NEWTEXTMETRICEX ntm {};
    QImage pixel(1, 1, QImage::Format_RGB32);
    CDC dc;
    dc.CreateForImage(&pixel);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.GetTextMetrics(&ntm.ntmTm);
    // The font is destroyed before dc, so it is taken out of the DC first.
    dc.SelectStockObject(SYSTEM_FONT);
    ntm.ntmTm.ntmFlags = (style.bold ? NTM_BOLD : 0) | (style.italic ? NTM_ITALIC : 0)
        | (!style.bold && !style.italic ? NTM_REGULAR : 0);
    ntm.ntmTm.ntmSizeEM = 2048;
    ntm.ntmTm.ntmCellHeight = UINT(ntm.ntmTm.tmHeight);
    ntm.ntmTm.ntmAvgWidth = UINT(ntm.ntmTm.tmAveCharWidth);
    // Both pointers lead to the first member of the larger structure, which lets the callback cast
    // them to ENUMLOGFONTEX and NEWTEXTMETRICEX. They point to locals, so the callback must copy
    // what it wants to keep.
    return proc(&lf, &ntm.ntmTm, type, lParam);
}

} // namespace

int EnumFontFamiliesEx(HDC, const LOGFONT* logFont, FONTENUMPROC proc, LPARAM lParam, DWORD)
{
    if (!proc)
        return 0;
    // Qt's font database needs a running QGuiApplication, so this comes before the first query.
    GdiEnsureGuiApplication();
    QString wanted = logFont ? QString::fromUtf8(logFont->lfFaceName, int(strnlen(logFont->lfFaceName, LF_FACESIZE)))
                             : QString();
    int answer = 1;
    for (const Face& face : Faces()) {
        if (!wanted.isEmpty() && QString::compare(face.name, wanted, Qt::CaseInsensitive) != 0)
            continue;
        bool scalable = QFontDatabase::isSmoothlyScalable(face.family);
        DWORD type = scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
        std::vector<Style> styles = StylesOf(face.family);
        if (wanted.isEmpty()) {
            // A family once, by its most regular style.
            auto regular = std::min_element(styles.begin(), styles.end(), [](const Style& a, const Style& b) {
                // The distance from normal weight, with 1000 added for italics. Weights end at
                // 1000, so an upright style scores at most 600 and beats an italic one: Bold
                // scores 300, Italic at normal weight 1000.
                return std::abs(a.weight - FW_NORMAL) + (a.italic ? 1000 : 0) < std::abs(b.weight - FW_NORMAL) + (b.italic ? 1000 : 0);
            });
            styles = { *regular };
        }
        for (const Style& style : styles) {
            // A scalable face is described once, at 12 points; a raster face at each size it has,
            // or at 12 when it lists none. When listing all families only the first size is kept.
            QList<int> sizes = scalable ? QList<int> { 12 } : QFontDatabase::pointSizes(face.family, style.name);
            if (sizes.isEmpty())
                sizes = { 12 };
            if (wanted.isEmpty())
                sizes.resize(1);
            for (int points : sizes) {
                // Points become pixels at 96 dpi, with 36 added to round to the nearest: 10 points
                // give 996 / 72 = 13, so the height is -13.
                answer = Report(face, style, -(points * 96 + 36) / 72, type, proc, lParam);
                if (!answer)
                    return 0;
            }
        }
    }
    return answer;
}

int EnumFontFamilies(HDC dc, LPCTSTR family, FONTENUMPROC proc, LPARAM lParam)
{
    LOGFONT lf {};
    lf.lfCharSet = DEFAULT_CHARSET;
    if (family)
        std::strncpy(lf.lfFaceName, family, LF_FACESIZE - 1);
    return EnumFontFamiliesEx(dc, &lf, proc, lParam, 0);
}
