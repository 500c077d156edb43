#pragma once
// Integer arithmetic with GDI's rounding, shared by the device context and the metafile code.
#include <cstdint>
#include <cstdlib>

// a * b / c rounded half away from zero, computed without overflow; -1 for a zero divisor (as MulDiv).
inline int GdiMulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    int64_t p = int64_t(a) * b;
    int64_t q = (std::llabs(p) * 2 + std::llabs(c)) / (int64_t(std::llabs(c)) * 2);
    return int((p < 0) != (c < 0) ? -q : q);
}

// floor(n / d + 1/2) for d != 0: the nearest integer, halves going up (towards +infinity).
inline int64_t GdiRoundDiv(int64_t n, int64_t d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    int64_t twice = 2 * n + d; // floor((2n + d) / 2d)
    int64_t q = twice / (2 * d);
    if (twice % (2 * d) != 0 && twice < 0)
        --q;
    return q;
}
