#pragma once
// Coordinates read from a file can lie anywhere in the int range: sums and differences of them are
// made in 64 bits and brought back to the nearest int.
#include <algorithm>
#include <climits>

inline int ClampToInt(long long value) { return int(std::clamp<long long>(value, INT_MIN, INT_MAX)); }
