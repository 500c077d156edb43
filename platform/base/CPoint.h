/*
 * A point class laid over the platform's POINT, with the arithmetic that goes with it. SIZE
 * arguments act as distances and POINT arguments as coordinates, and the operator overloads choose
 * the result type from that. The compound operators change the point through Offset, while the
 * plain ones build a new value.
 */
#pragma once
#include "platform/base/CSize.h"

// Adds no data members or virtual functions, so its layout stays that of POINT; CRect::TopLeft and
// BottomRight reinterpret RECT fields as a CPoint and depend on this.
class CPoint : public POINT {
public:
    CPoint() : POINT { 0, 0 } { }
    CPoint(int x, int y) : POINT { x, y } { }
    CPoint(const POINT& p) : POINT(p) { }
    explicit CPoint(const SIZE& s) : POINT { s.cx, s.cy } { }
    // A packed lParam: low word x, high word y, both sign-extended.
    explicit CPoint(LPARAM packed) : POINT { GET_X_LPARAM(packed), GET_Y_LPARAM(packed) } { }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(const POINT& p) { Offset(p.x, p.y); }
    void Offset(const SIZE& s) { Offset(s.cx, s.cy); }
    void SetPoint(int nx, int ny) { x = nx; y = ny; }
    // One symmetric function, so that C++20's reversed candidates are not a second match (!= is rewritten).
    friend bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
    CPoint operator+(const SIZE& s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(const SIZE& s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(const POINT& p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a distance, hence CSize: (10, 20) - (4, 5) gives cx 6, cy
    // 15. Subtracting a SIZE gives a point instead.
    CSize operator-(const POINT& p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(const SIZE& s) { Offset(s); return *this; }
    CPoint& operator-=(const SIZE& s) { Offset(-s.cx, -s.cy); return *this; }
    CPoint& operator+=(const POINT& p) { Offset(p); return *this; }
    CPoint& operator-=(const POINT& p) { Offset(-p.x, -p.y); return *this; }
};
