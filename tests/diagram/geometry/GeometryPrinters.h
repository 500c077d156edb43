/*
 * Prints points, sizes and rectangles as plain tuples in test failures, for the Win32 structures
 * and their class wrappers alike.
 */
#pragma once
// Readable failure messages for the Win32 geometry structures.
#include "platform/base/CRect.h"
#include <ostream>

inline void PrintTo(const POINT& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
// The cast selects the POINT overload; without it this function would call itself forever.
inline void PrintTo(const CPoint& p, std::ostream* os) { PrintTo(static_cast<const POINT&>(p), os); }
inline void PrintTo(const SIZE& s, std::ostream* os) { *os << "(" << s.cx << ", " << s.cy << ")"; }
inline void PrintTo(const CSize& s, std::ostream* os) { PrintTo(static_cast<const SIZE&>(s), os); }
inline void PrintTo(const RECT& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CRect& r, std::ostream* os) { PrintTo(static_cast<const RECT&>(r), os); }
