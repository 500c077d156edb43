/*
 * Converts sizes between points and logical units; the way back to points measures the size in
 * device pixels first, then scales by pixels per inch.
 */
#include "diagram/properties/ODPropertyUnits.h"
#include "diagram/geometry/ODGeometry.h"
#include "platform/gdi/CDC.h"
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
constexpr int kPointsPerInch = 72;

// numerator / denominator rounded half up; numerator >= 0, denominator > 0.
int RoundedQuotient(long long numerator, long long denominator)
{
    // For 13 pixels at 96 dpi: (936 + 48) / 96 gives 10. Larger results stop at INT_MAX.
    return int(std::min<long long>((numerator + denominator / 2) / denominator, INT_MAX));
}
}

int ODPointsToLogical(int nPoints, CDC* pDC) { return PointsToLogical(nPoints, pDC, TRUE); }

int ODLogicalToPoints(int nLogical, CDC* pDC)
{
    long long pixels = std::llabs(static_cast<long long>(nLogical));
    int pixelsPerInch = kScreenPixelsPerInch;
    if (pDC) {
        POINT logical[2] = { { nLogical, nLogical }, { 0, 0 } };
        pDC->LPtoDP(logical, 2);
        // Subtracting the mapped origin cancels any offset in the mapping, leaving the length
        // alone.
        pixels = std::llabs(static_cast<long long>(logical[0].y) - logical[1].y);
        pixelsPerInch = pDC->GetDeviceCaps(LOGPIXELSY);
        // No resolution, no points (rather than a division by zero).
        if (pixelsPerInch <= 0)
            return 0;
    }
    return RoundedQuotient(pixels * kPointsPerInch, pixelsPerInch);
}
