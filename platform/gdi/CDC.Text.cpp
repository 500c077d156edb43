// Fonts, text output, DrawText and text measurement of the device context.
#include "platform/gdi/CDC.h"

#include "platform/gdi/CDC.State.h"
#include "platform/gdi/GdiMath.h"
#include "platform/gdi/GdiTextCache.h"
#include "platform/sys/Utf8Cut.h"

#include <QFontMetrics>
#include <cmath>
#include <cstring>

namespace {

// Turns UTF-8 text at logical positions into device-pixel runs for the back end, and turns
// measured pixels back into logical units. TextOut and ExtTextOut decode their bytes and meet in
// ExtTextOutUtf16, which applies alignment, escapement and the current position; DrawText does its
// own line layout and sends one run per non-empty line. Both paths, like the metric queries, rest
// on DeviceMeasures, whose cache is keyed by the selected font scaled to the device, so a new font
// or mapping is noticed on the next call. Without a back end the drawing methods fail.
constexpr double kPi = 3.14159265358979323846;

QString FromUtf8(LPCTSTR text, int count)
{
    if (!text)
        return QString();
    // count is in bytes, not characters; a negative count means the text ends at its NUL.
    size_t n = count < 0 ? std::strlen(text) : size_t(count);
    return QString::fromUtf8(text, qsizetype(n));
}

} // namespace

LOGFONT CDC::DeviceLogFont() const
{
    LOGFONT lf = m_state->font ? m_state->font->m_logFont : LOGFONT {};
    // Scaling uses absolute extents, so the sign of lfHeight survives a y-up mapping. GDI reads
    // that sign: negative is the em height, positive the cell height.
    lf.lfHeight = LogicalToDeviceHeight(lf.lfHeight);
    // Width 0 asks for the font's natural proportions and must stay 0. A real width is kept at 1
    // or more, or rounding would turn it into that request: width 1 in MM_LOMETRIC at 96 dpi is
    // 96/254 pixel.
    if (lf.lfWidth)
        lf.lfWidth = std::max(1, GdiMulDiv(lf.lfWidth, std::abs(m_state->viewportExt.cx), std::abs(m_state->windowExt.cx)));
    return lf;
}

const GdiFontMeasures& CDC::DeviceMeasures() const
{
    LOGFONT lf = DeviceLogFont();
    // The key is the scaled font, so selecting a font, changing extents or restoring a state needs
    // no explicit invalidation. The whole structure is compared, so differing bytes behind the
    // face name's NUL merely cost another lookup. The entry is kept as a pointer, which relies on
    // GdiMeasuresOf returning a reference that stays valid.
    if (!m_fontCache.pMeasures || std::memcmp(&lf, &m_fontCache.logFont, sizeof(LOGFONT)) != 0) {
        m_fontCache.logFont = lf;
        m_fontCache.pMeasures = &GdiMeasuresOf(lf);
    }
    return *m_fontCache.pMeasures;
}

QFont CDC::DeviceFont() const { return DeviceMeasures().Font(); }

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    if (!tm)
        return FALSE;
    const GdiFontMeasures& m = DeviceMeasures();
    LOGFONT lf = m_state->font ? m_state->font->m_logFont : LOGFONT {};
    *tm = TEXTMETRIC {};
    int ascent = m.ascent, descent = m.descent;
    tm->tmAscent = DeviceToLogicalHeight(ascent);
    tm->tmDescent = DeviceToLogicalHeight(descent);
    // The sum is converted in one go, so in a scaled mapping tmHeight can differ by a unit from
    // tmAscent + tmDescent.
    tm->tmHeight = DeviceToLogicalHeight(ascent + descent);
    // Internal leading is the part of the cell height beyond the em size: ascent 13, descent 3 and
    // em 13 leave 3 pixels.
    tm->tmInternalLeading = DeviceToLogicalHeight(std::max(0, ascent + descent - m.pixelSize));
    tm->tmExternalLeading = DeviceToLogicalHeight(std::max(0, m.leading));
    tm->tmAveCharWidth = DeviceToLogicalWidth(m.averageCharWidth);
    tm->tmMaxCharWidth = DeviceToLogicalWidth(m.maxCharWidth);
    // A weight of 0 means "don't care" in a LOGFONT, so the metrics report the normal weight for
    // it.
    tm->tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    tm->tmDigitizedAspectX = std::max(1, GetDeviceCaps(LOGPIXELSX));
    tm->tmDigitizedAspectY = std::max(1, GetDeviceCaps(LOGPIXELSY));
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic ? 1 : 0;
    tm->tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // GDI's pitch bits: 1 means variable pitch (sic), 2 vector, 4 TrueType.
    tm->tmPitchAndFamily = BYTE((m.fixedPitch ? 0 : 1) | 2 | 4 | (lf.lfPitchAndFamily & 0xF0));
    // DEFAULT_CHARSET is a request rather than a real character set, so a concrete one is
    // reported.
    tm->tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
    return TRUE;
}

BOOL CDC::GetTextExtentPoint32(LPCTSTR text, int count, LPSIZE size) const
{
    // Null text passes when count is zero or negative and then measures as empty: width 0, but
    // still the full line height.
    if (!size || (!text && count > 0))
        return FALSE;
    const GdiFontMeasures& m = DeviceMeasures();
    const size_t n = !text ? 0 : count < 0 ? std::strlen(text) : size_t(count);
    size->cx = DeviceToLogicalWidth(m.AdvanceUtf8(std::string_view(text ? text : "", n)));
    size->cy = DeviceToLogicalHeight(m.ascent + m.descent);
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    SIZE s { 0, 0 };
    // A failed measurement leaves the zeros in place, so callers see an empty size rather than an
    // error.
    GetTextExtentPoint32(text, count, &s);
    return CSize(s);
}

int CDC::GetTextFace(int count, LPTSTR faceName) const
{
    if (!faceName || count <= 0 || !m_state->font)
        return 0;
    Utf8CopyCut(faceName, size_t(count), m_state->font->m_logFont.lfFaceName);
    // The result is the length in bytes without the terminator, after any cut to the buffer size.
    return int(std::strlen(faceName));
}

int CDC::GetTextFace(CString& faceName) const
{
    // The zeroed buffer makes faceName empty when no font is selected, since the inner call then
    // returns without writing.
    char buffer[LF_FACESIZE + 1] = {};
    int n = GetTextFace(sizeof(buffer), buffer);
    faceName = buffer;
    return n;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!text && count != 0)
        return FALSE;
    return ExtTextOutUtf16(x, y, 0, nullptr, FromUtf8(text, count), nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* dx)
{
    if (!text && count != 0)
        return FALSE;
    QString s = FromUtf8(text, int(count));
    if (!dx)
        return ExtTextOutUtf16(x, y, options, rect, s, nullptr);
    // dx holds one advance per byte; a character takes the advances of all its bytes.
    std::vector<int> perUnit;
    // Advances are regrouped from bytes to UTF-16 units. For "aé" (bytes 61 C3 A9) with dx 7, 5, 4
    // the result is 7, 9. The lead byte tells the length, and the inner loop stops at count so
    // that a truncated last character reads no advance past the array.
    for (UINT i = 0; i < count;) {
        auto lead = static_cast<unsigned char>(text[i]);
        UINT len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        int advance = 0;
        for (UINT k = 0; k < len && i + k < count; ++k)
            advance += dx[i + k];
        perUnit.push_back(advance);
        if (len == 4)
            perUnit.push_back(0); // the second half of a surrogate pair
        i += len;
    }
    // ExtTextOutUtf16 reads one advance for each unit of s. Malformed UTF-8 can decode to a
    // different number of units than the lead bytes suggest, so the sizes are forced to agree.
    perUnit.resize(size_t(s.size()), 0);
    return ExtTextOutUtf16(x, y, options, rect, s, perUnit.data());
}

BOOL CDC::ExtTextOutUtf16(int x, int y, UINT options, LPCRECT rect, const QString& text, const int* dx)
{
    if (!m_backend)
        return FALSE;
    const GdiFontMeasures& m = DeviceMeasures();
    GdiTextRun run;
    run.font = m.Font();
    run.logFont = DeviceLogFont();
    run.text = text;
    // Opaque filling and clipping both need the rectangle; without one the options are dropped,
    // and without either option the rectangle is ignored.
    run.options = options & (ETO_OPAQUE | ETO_CLIPPED);
    if (rect && run.options)
        run.rect = ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    else
        run.options = 0;
    int width = 0;
    if (dx) {
        int64_t sum = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Each advance is scaled by itself and limited to 2^20 pixels, and the sum to 2^28,
            // which keeps the later position arithmetic inside int.
            int d = std::clamp(GdiMulDiv(dx[i], std::abs(m_state->viewportExt.cx), std::abs(m_state->windowExt.cx)), -(1 << 20), 1 << 20);
            run.dx.push_back(d);
            sum += d;
        }
        width = int(std::clamp<int64_t>(sum, -(1 << 28), 1 << 28));
    } else {
        width = m.Advance(text);
    }

    UINT align = m_state->textAlign;
    bool updateCP = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the text starts at the current position and the x and y arguments are
    // ignored.
    QPoint ref = updateCP ? ToDevice(m_state->position.x, m_state->position.y) : ToDevice(x, y);
    // Escapement turns the base line counter-clockwise as seen on the device.
    run.angle = (m_state->font ? m_state->font->m_logFont.lfEscapement : 0) / 10.0;
    // lfEscapement is in tenths of a degree. "along" points in the reading direction and "down"
    // from the base line towards the descent, with device y growing downwards. At 900 (90 degrees)
    // along is (0, -1), up the surface, and down is (1, 0).
    double a = run.angle * kPi / 180.0;
    QPointF along(std::cos(a), -std::sin(a));
    QPointF down(std::sin(a), std::cos(a));
    double h = 0;
    // TA_CENTER contains the TA_RIGHT bit, so it must be tested first and as a whole; TA_BASELINE
    // and TA_BOTTOM below are related the same way.
    if ((align & TA_CENTER) == TA_CENTER)
        h = width / 2.0;
    else if (align & TA_RIGHT)
        h = width;
    double v = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        v = 0;
    else if (align & TA_BOTTOM)
        v = -m.descent;
    else
        v = m.ascent;
    // Moves from the reference point to the left end of the base line. With TA_TOP, ascent 12 and
    // no rotation, the base line lies 12 pixels below the reference point.
    QPointF start = QPointF(ref) - h * along + v * down;
    run.ascent = m.ascent;
    run.descent = m.descent;
    run.width = width;
    // floor(v + 0.5) rounds halves in the same direction on both sides of zero, so text doesn't
    // shift when it crosses the origin.
    run.baseline = QPoint(int(std::floor(start.x() + 0.5)), int(std::floor(start.y() + 0.5)));
    m_backend->Text(run, DrawState());

    // Left-aligned text moves the position forward by its width, right-aligned text moves it back,
    // and centred text leaves it. In MM_TEXT a 40 pixel run from (10, 20) ends at (50, 20).
    if (updateCP) {
        QPointF end = QPointF(ref);
        if ((align & TA_CENTER) == TA_CENTER)
            end = QPointF(ref);
        else if (align & TA_RIGHT)
            end = QPointF(ref) - width * along;
        else
            end = QPointF(ref) + width * along;
        POINT p { int(std::floor(end.x() + 0.5)), int(std::floor(end.y() + 0.5)) };
        DPtoLP(&p);
        m_state->position = CPoint(p);
    }
    return TRUE;
}

// ---- DrawText ----
// The layout is done in device pixels, so that it works the same in every mapping mode.

namespace {

struct TextLine {
    QString text;
    int underline = -1; // index of the character a prefix '&' marks
};

// Removes the prefix characters: "&x" underlines x, "&&" is one '&'.
TextLine StripPrefix(const QString& line, UINT format)
{
    TextLine out;
    if (format & DT_NOPREFIX) {
        out.text = line;
        return out;
    }
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '&' && i + 1 < line.size()) {
            ++i;
            // The index refers to the stripped text, so it is taken before the character is
            // appended, and the first mark wins. "S&ave && &Close" becomes "Save & Close" with
            // underline 1.
            if (line[i] != '&' && out.underline < 0 && !(format & DT_HIDEPREFIX))
                out.underline = int(out.text.size());
        } else if (line[i] == '&') {
            continue; // a lone '&' at the end shows nothing
        }
        out.text += line[i];
    }
    return out;
}

QString ExpandTabs(const QString& line, int tabChars)
{
    QString out;
    for (QChar c : line) {
        if (c == '\t') {
            // Fills up to the next multiple of tabChars, which must be at least 1. With 8, "ab\tc"
            // gets 6 spaces; a tab already on a stop gets 8.
            int spaces = tabChars - int(out.size() % tabChars);
            out += QString(spaces, ' ');
        } else {
            out += c;
        }
    }
    return out;
}

// Greedy word wrap: a line breaks after the last space that keeps it within width; a single word wider
// than the width stays whole on its own line.
QStringList WrapLine(const QString& line, const QFontMetrics& fm, int width)
{
    QStringList out;
    qsizetype start = 0;
    while (start < line.size()) {
        qsizetype lastBreak = -1;
        qsizetype i = start;
        while (i < line.size()) {
            qsizetype wordEnd = i;
            while (wordEnd < line.size() && line[wordEnd] != ' ')
                ++wordEnd;
            // The lastBreak test lets the first word through whatever its width, so each pass
            // makes progress. With room for "one two", the text "one two three" yields "one two"
            // and "three".
            if (fm.horizontalAdvance(line.mid(start, wordEnd - start)) > width && lastBreak >= 0)
                break;
            lastBreak = wordEnd;
            i = wordEnd;
            while (i < line.size() && line[i] == ' ')
                ++i;
            if (wordEnd == line.size())
                lastBreak = wordEnd;
        }
        qsizetype end = lastBreak < 0 ? line.size() : lastBreak;
        out << line.mid(start, end - start);
        start = end;
        while (start < line.size() && line[start] == ' ')
            ++start;
    }
    // A blank line must still yield one entry, or it would take no height in the layout.
    if (out.isEmpty())
        out << QString();
    return out;
}

} // namespace

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    if (!rect || (!text && count != 0) || !m_backend)
        return 0;
    QString all = FromUtf8(text, count);
    QFont font = DeviceFont();
    QFontMetrics fm(font);
    QRect box = ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    int lineHeight = fm.ascent() + fm.descent() + ((format & DT_EXTERNALLEADING) ? std::max(0, fm.leading()) : 0);
    int tabChars = (format & DT_TABSTOP) ? std::max(1, int((format >> 8) & 0xFF)) : 8;

    QStringList raw;
    if (format & DT_SINGLELINE) {
        QString one = all;
        one.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
        raw << one;
    } else {
        QString normalised = all;
        // The pair is replaced before the single characters, so "a\r\nb" gives two lines and not
        // three.
        normalised.replace("\r\n", "\n").replace('\r', '\n');
        raw = normalised.split('\n');
    }
    std::vector<TextLine> lines;
    for (QString line : raw) {
        if (format & DT_EXPANDTABS)
            line = ExpandTabs(line, tabChars);
        TextLine stripped = StripPrefix(line, format);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && stripped.underline < 0) {
            for (const QString& piece : WrapLine(stripped.text, fm, box.width()))
                lines.push_back(TextLine { piece, -1 });
        } else {
            lines.push_back(stripped);
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
        Qt::TextElideMode mode = (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight;
        for (TextLine& line : lines) {
            if (fm.horizontalAdvance(line.text) > box.width()) {
                // Eliding changes the characters, so the underline index might no longer point at
                // the marked one.
                line.text = fm.elidedText(line.text, mode, box.width());
                line.underline = -1;
            }
        }
    }

    int total = lineHeight * int(lines.size());
    int widest = 0;
    for (const TextLine& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line.text));

    if (format & DT_CALCRECT) {
        POINT corners[2] = { { box.x(), box.y() }, { box.x() + widest, box.y() + total } };
        DPtoLP(corners, 2);
        // Remembers which way round the caller's rectangle ran, so a y-up rectangle, whose top is
        // the larger value, comes back in the same order.
        bool xUp = rect->left <= rect->right, yUp = rect->top <= rect->bottom;
        LONG l = std::min(corners[0].x, corners[1].x), r = std::max(corners[0].x, corners[1].x);
        LONG t = std::min(corners[0].y, corners[1].y), b = std::max(corners[0].y, corners[1].y);
        rect->left = xUp ? l : r;
        rect->right = xUp ? r : l;
        rect->top = yUp ? t : b;
        rect->bottom = yUp ? b : t;
        return DeviceToLogicalHeight(total);
    }

    int y = box.y();
    if (format & DT_SINGLELINE) {
        // A 16 pixel line in a 30 pixel box starts 7 pixels down. A line taller than the box
        // starts above it.
        if (format & DT_VCENTER)
            y = box.y() + (box.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = box.y() + box.height() - lineHeight;
    }
    // One state serves the whole loop: it points into this context's selections and clip, which
    // nothing below changes.
    GdiDrawState state = DrawState();
    for (const TextLine& line : lines) {
        int w = fm.horizontalAdvance(line.text);
        int x = box.x();
        if (format & DT_CENTER)
            x = box.x() + (box.width() - w) / 2;
        else if (format & DT_RIGHT)
            x = box.x() + box.width() - w;
        GdiTextRun run;
        run.font = font;
        run.logFont = DeviceLogFont();
        // Lines are placed horizontally here, so the font's escapement must not reach the back
        // end.
        run.logFont.lfEscapement = run.logFont.lfOrientation = 0;
        run.text = line.text;
        run.baseline = QPoint(x, y + fm.ascent());
        run.ascent = fm.ascent();
        run.descent = fm.descent();
        run.width = w;
        if (!(format & DT_NOCLIP)) {
            run.options = ETO_CLIPPED;
            run.rect = box;
        }
        if (!line.text.isEmpty())
            m_backend->Text(run, state);
        // The mark is a one-pixel bar just below the base line, as wide as the marked character
        // and starting after the text before it.
        if (line.underline >= 0 && line.underline < line.text.size()) {
            int ux = x + fm.horizontalAdvance(line.text.left(line.underline));
            int uw = fm.horizontalAdvance(line.text.at(line.underline));
            GdiBrushData brush;
            brush.m_color = m_state->textColor;
            QRegion mark(QRect(ux, y + fm.ascent() + 1, uw, 1));
            if (!(format & DT_NOCLIP))
                mark = mark.intersected(box);
            m_backend->FillRegion(mark, &brush, state);
        }
        y += lineHeight;
    }
    // For a single line the result runs from the top of the box to the bottom of the text,
    // including the DT_VCENTER or DT_BOTTOM offset: 7 + 16 = 23 in a 30 pixel box.
    return DeviceToLogicalHeight((format & DT_SINGLELINE) ? y - box.y() : total);
}
