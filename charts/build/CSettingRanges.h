#pragma once
// The ranges the lengths of a command file are taken in: box and picture sizes, gaps, line widths and
// positions, in logical units. A length beyond them makes a chart that no coordinate can hold (its sums
// overflow, and the spatial index and the pictures grow without end), so a run given one is refused
// before anything is built, with the key and its range named. Frame widths take the frame dialog's
// range, and the date format the formats there are. The counts a chart takes up to a most
// (generations) are bounded where they are read.
#include "platform/base/CString.h"

class CCommandParser;

class CSettingRanges {
public:
    // Either sign: gaps and positions may be negative.
    static constexpr int kLargestLength = 100000;
    // The box frame dialog's range, 0 to 900.
    static constexpr int kLargestFrameWidth = 900;

    // Empty when every length (and the date format) that the chart type (upper-cased, as [CHART] TYPE
    // names it) reads lies in its range; otherwise the message that names the first one that does not.
    static CString Check(const CCommandParser& parser, const CString& chartType);
};
