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

// floor(n / d + 1/2) for d != 0: the nearest integer, halves going up (towards +infinity). Worked in
// 128 bits, so that a coordinate times an extent (each up to 32 bits) never overflows.
inline int64_t GdiRoundDiv(__int128 n, __int128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 twice = 2 * n + d; // floor((2n + d) / 2d)
    __int128 q = twice / (2 * d);
    if (twice % (2 * d) != 0 && twice < 0)
        --q;
    constexpr __int128 kMax = __int128(1) << 62; // room left for adding an origin
    return int64_t(q > kMax ? kMax : q < -kMax ? -kMax : q);
}
