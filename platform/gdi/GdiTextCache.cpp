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
// Fonts kept resolved, the most recently used first: well below the few hundred at which Qt's font cache
// starts to look over all it holds at every new font.
constexpr size_t kFontsKept = 64;

std::list<const GdiFontMeasures*>& KeptFonts()
{
    thread_local std::list<const GdiFontMeasures*> kept;
    return kept;
}

// The LOGFONT's bytes, its face name cut at its end, so that what follows the name does not matter.
std::string KeyOf(const LOGFONT& lf)
{
    LOGFONT clean = lf;
    const size_t n = strnlen(lf.lfFaceName, LF_FACESIZE);
    std::memset(clean.lfFaceName + n, 0, LF_FACESIZE - n);
    return std::string(reinterpret_cast<const char*>(&clean), sizeof(clean));
}

void Measure(const LOGFONT& lf, GdiFontMeasures& m)
{
    m.logFont = lf;
    const QFont font = GdiQtFont(lf);
    m.pixelSize = font.pixelSize();
    const QFontMetrics fm(font);
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.leading = fm.leading();
    m.averageCharWidth = fm.averageCharWidth();
    m.maxCharWidth = fm.maxWidth();
    m.fixedPitch = QFontInfo(font).fixedPitch();
}

} // namespace

QFont GdiFontMeasures::Font() const
{
    std::list<const GdiFontMeasures*>& kept = KeptFonts();
    if (m_font) {
        kept.splice(kept.begin(), kept, m_kept);
        return *m_font;
    }
    if (kept.size() >= kFontsKept) {
        kept.back()->m_font.reset();
        kept.pop_back();
    }
    m_font = GdiQtFont(logFont);
    kept.push_front(this);
    m_kept = kept.begin();
    return *m_font;
}

int GdiFontMeasures::Advance(const QString& text) const
{
    if (auto it = m_advances.constFind(text); it != m_advances.constEnd())
        return it.value();
    if (m_advances.size() >= kAdvancesKept)
        m_advances.clear();
    const int advance = QFontMetrics(Font()).horizontalAdvance(text);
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
    if (it == fonts.end()) {
        it = fonts.emplace(std::move(key), GdiFontMeasures {}).first;
        Measure(deviceFont, it->second);
    }
    return it->second;
}

int GdiResolvedFontCount() { return int(KeptFonts().size()); }
