#pragma once
// A chart that would reach farther from 0 than a chart file may hold. It is refused before anything of
// it is written: its file could not be opened again, and beyond that reach the sums of its widths, its
// pictures and its spatial index leave the int range. Builders throw it where their boxes are put in
// place; the command-file run catches it, says why and takes the chart away.
#include "platform/base/CString.h"

#include <exception>

class CChartTooFar : public std::exception {
public:
    // Every coordinate of a chart file lies within this distance of 0: no chart the program builds or
    // opens reaches farther. A file that does is damaged (one flipped bit makes 10 into 1,073,741,834).
    static constexpr int kLargestCoordinate = 1 << 29;

    // The coordinate (an edge) that lies too far.
    explicit CChartTooFar(long long reach)
        : m_reach(reach)
    {
    }
    // Throws when the coordinate lies farther from 0 than kLargestCoordinate.
    static void Check(long long coordinate);
    static bool IsBeyond(long long coordinate);

    long long GetReach() const { return m_reach; }
    // One line: how far the chart would reach, the farthest a chart file holds, and the outcome ("it was
    // not built ...").
    CString GetMessage(const char* outcome) const;
    const char* what() const noexcept override { return "The chart reaches farther than a chart file holds."; }

private:
    long long m_reach;
};
