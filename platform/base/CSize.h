#pragma once
#include "platform/base/WinTypes.h"

class CSize : public SIZE {
public:
    CSize() : SIZE { 0, 0 } { }
    CSize(int x, int y) : SIZE { x, y } { }
    CSize(const SIZE& s) : SIZE(s) { }
    // One symmetric function, so that C++20's reversed candidates are not a second match (!= is rewritten).
    friend bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
    CSize operator+(const SIZE& o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(const SIZE& o) const { return CSize(cx - o.cx, cy - o.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CSize& operator+=(const SIZE& o) { cx += o.cx; cy += o.cy; return *this; }
    CSize& operator-=(const SIZE& o) { cx -= o.cx; cy -= o.cy; return *this; }
};
