#pragma once
// Text measurement shared by every device context: a font's metrics and a text's advance are measured
// once per device font and kept, since a chart measures the same lines when it builds, lays out and
// draws its boxes, and each measurement shapes the whole text.
#include "platform/gdi/GdiTypes.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

struct GdiFontMeasures {
    QFont font;
    int ascent = 0;
    int descent = 0;
    int leading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    bool fixedPitch = false;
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
};

// The measures of the font a device LOGFONT resolves to. The reference stays valid for the thread's life.
const GdiFontMeasures& GdiMeasuresOf(const LOGFONT& deviceFont);
