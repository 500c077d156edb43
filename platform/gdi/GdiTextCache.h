#pragma once
// Text measurement shared by every device context: a font's metrics and a text's advance are measured
// once per device font and kept, since a chart measures the same lines when it builds, lays out and
// draws its boxes, and each measurement shapes the whole text.
#include "platform/gdi/GdiTypes.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct GdiFontMeasures {
    LOGFONT logFont {}; // the device font measured
    int pixelSize = 0; // its Qt font's em size in device pixels
    int ascent = 0;
    int descent = 0;
    int leading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    bool fixedPitch = false;
    // The Qt font of the device font. Only the fonts used last are kept resolved (see GdiResolvedFontCount).
    QFont Font() const;
    // The device width of a text in this font.
    int Advance(const QString& text) const;
    // The same for a text in UTF-8, kept by its bytes: a text measured before needs no conversion.
    int AdvanceUtf8(std::string_view text) const;

private:
    struct BytesHash {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view> {}(bytes); }
    };
    mutable QHash<QString, int> m_advances;
    mutable std::unordered_map<std::string, int, BytesHash, std::equal_to<>> m_utf8Advances;
    // Empty unless the font is among those kept resolved; then its place among them.
    mutable std::optional<QFont> m_font;
    mutable std::list<const GdiFontMeasures*>::iterator m_kept;
};

// The measures of the font a device LOGFONT resolves to. The reference stays valid for the thread's life.
const GdiFontMeasures& GdiMeasuresOf(const LOGFONT& deviceFont);
// How many Qt fonts the measures keep resolved on this thread: the few used last, whatever the number of
// fonts measured. Once Qt's font cache holds a few hundred fonts it looks over every font in use each time
// it takes another, so a font kept for every font measured made a chart's open grow with their square.
int GdiResolvedFontCount();
