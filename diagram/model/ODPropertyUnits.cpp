/*
 * Converts between points and logical units at the fixed kScreenPixelsPerInch; the device context
 * parameter is unnamed and does not affect either result.
 */
#include "diagram/model/ODPropertyUnits.h"
#include "diagram/model/ODGeometry.h"

namespace {
constexpr int kPointsPerInch = 72;

// numerator / denominator rounded half away from zero; denominator > 0.
int RoundedQuotient(long long numerator, long long denominator)
{
    // Integer division cuts toward zero, so half is added first and negatives are mirrored: 5 / 2
    // gives 3 and -5 / 2 gives -3.
    long long half = denominator / 2;
    return int(numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator));
}
}

int ODPointsToLogical(int nPoints, CDC*) { return PointsToPixels(nPoints, kScreenPixelsPerInch); }

int ODLogicalToPoints(int nLogical, CDC*)
{
    // Widened before multiplying, because a large nLogical times 72 would overflow an int.
    return RoundedQuotient(static_cast<long long>(nLogical) * kPointsPerInch, kScreenPixelsPerInch);
}
