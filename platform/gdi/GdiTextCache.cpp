#include "platform/gdi/GdiTextCache.h"

#include "platform/gdi/CFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <cstring>
#include <map>
#include <string>

namespace {

// A text's advance is kept for this many texts of one font; then the font starts afresh, so that a
// long session does not grow without bound.
constexpr qsizetype kAdvancesKept = 1 << 16;

// The LOGFONT's bytes, its face name cut at its end, so that what follows the name does not matter.
std::string KeyOf(const LOGFONT& lf)
{
    LOGFONT clean = lf;
    const size_t n = strnlen(lf.lfFaceName, LF_FACESIZE);
    std::memset(clean.lfFaceName + n, 0, LF_FACESIZE - n);
    return std::string(reinterpret_cast<const char*>(&clean), sizeof(clean));
}

GdiFontMeasures Measure(const LOGFONT& lf)
{
    GdiFontMeasures m;
    m.font = GdiQtFont(lf);
    const QFontMetrics fm(m.font);
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.leading = fm.leading();
    m.averageCharWidth = fm.averageCharWidth();
    m.maxCharWidth = fm.maxWidth();
    m.fixedPitch = QFontInfo(m.font).fixedPitch();
    return m;
}

} // namespace

int GdiFontMeasures::Advance(const QString& text) const
{
    if (auto it = m_advances.constFind(text); it != m_advances.constEnd())
        return it.value();
    if (m_advances.size() >= kAdvancesKept)
        m_advances.clear();
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    m_advances.insert(text, advance);
    return advance;
}

int GdiFontMeasures::AdvanceUtf8(std::string_view text) const
{
    if (auto it = m_utf8Advances.find(text); it != m_utf8Advances.end())
        return it->second;
    if (m_utf8Advances.size() >= size_t(kAdvancesKept))
        m_utf8Advances.clear();
    const int advance = Advance(QString::fromUtf8(text.data(), qsizetype(text.size())));
    m_utf8Advances.emplace(std::string(text), advance);
    return advance;
}

const GdiFontMeasures& GdiMeasuresOf(const LOGFONT& deviceFont)
{
    // Per thread: fonts are measured on the thread that draws.
    thread_local std::map<std::string, GdiFontMeasures> fonts;
    std::string key = KeyOf(deviceFont);
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.emplace(std::move(key), Measure(deviceFont)).first;
    return it->second;
}
