#pragma once
// Integer geometry shared by the diagram layer, the chart builders and the editing controller.
// Angles are in tenths of a degree: 0 along +x, positive toward +y (clockwise on screen).
// Products of coordinates are formed wide enough that charts far larger than 46,341 units (where a
// 32-bit square overflows) give exact answers.
#include "platform/base/CRect.h"
#include "platform/sys/ModuleResource.h"

class CDC;
class CODRgn;

// Sizing handles of a rectangle, clockwise from the top-left corner; any other number means the centre.
enum {
    ODHandleTopLeft = 0,
    ODHandleTopCenter = 1,
    ODHandleTopRight = 2,
    ODHandleRightMiddle = 3,
    ODHandleBottomRight = 4,
    ODHandleBottomCenter = 5,
    ODHandleBottomLeft = 6,
    ODHandleLeftMiddle = 7,
};

// 1 when (x3, y3) lies on the positive side of the line (x1, y1) -> (x2, y2), else -1 (a point on the line
// gets -1).
int PointSide(int x1, int y1, int x2, int y2, int x3, int y3);

// The middles use integer division toward zero.
CPoint GetHandlePoint(const RECT& rect, int handle);
// The same with the middles kept as floats (11 / 2 = 5.5).
void GetHandlePointF(const RECT& rect, int handle, float& x, float& y);
// The handle that ends where the given one was after a scaling by (sx, sy); a negative factor mirrors.
int MirrorHandle(float sx, float sy, int handle);

// Direction of (x1, y1) -> (x2, y2) in -900..2700; equal points give 900.
int GetLineAngle(int x1, int y1, int x2, int y2);
int GetDistance(int x1, int y1, int x2, int y2);
// Foot of the perpendicular from (px, py) on the infinite line through the two points. When the two points
// coincide the line has collapsed to that point, which is then the answer.
CPoint ProjectPointOntoLine(int x1, int y1, int x2, int y2, int px, int py);

// TRUE when p1-p2 and p3-p4 cross. An end touching the other segment counts only when its partner lies on
// the positive side (see PointSide); collinear segments never intersect.
BOOL SegmentsIntersect(const POINT& p1, const POINT& p2, const POINT& p3, const POINT& p4);
// When the segments intersect, the crossing point (measured from p1 along p1 -> p2, offsets cut toward zero)
// goes to out and the answer is TRUE; otherwise out is left alone.
BOOL SegmentIntersection(const POINT& p1, const POINT& p2, const POINT& p3, const POINT& p4, POINT& out);
// A unit step (cx, cy) saying through which side a line from the rectangle's centre toward the point leaves
// it; a tie goes vertical.
CSize GetExitDirection(const POINT& point, const RECT& rect);

// a + b clamped to the int range: coordinates read from a file may lie anywhere.
int AddClamped(int a, int b);
// v rounded half away from zero, clamped to the int range.
LONG RoundClamped(double v);

// Each polygon of the region drawn as a polygon: how a curved outline goes into a picture, which keeps
// the flattened outline.
void DrawRgnPolygons(CDC* pDC, const CODRgn& rgn);

BOOL PtInBox(int x, int y, int x1, int y1, int x2, int y2);
BOOL RectInRect(const RECT& a, const RECT& b);
// Edges included: rectangles sharing a corner overlap.
BOOL RectsOverlap(const RECT& a, const RECT& b);
// Right and bottom are the largest coordinates themselves; all zero when there are no points.
CRect GetPointsBounds(const POINT* points, int count);
RECT& NormalizeBounds(RECT& rect);
// A rectangle of four zeros counts as empty.
CRect UnionBounds(const RECT& a, const RECT& b);

// Sizes in points (1/72 inch) and in device pixels at a resolution; integer product first, then division
// toward zero. A resolution of 0 or less has no pixels to convert: the answer is 0.
int PointsToPixels(int points, int pixelsPerInch);
int PixelsToPoints(int pixels, int pixelsPerInch);

// The screen's resolution, always: stored charts keep sizes converted through it.
constexpr int kScreenPixelsPerInch = 96;

// Points and logical units of the screen (a memory context compatible with it, one logical unit per
// pixel), for callers that have no device context. The forms taking a device context run the pixel
// amount through that context's mapping.
int PointsToLogical(int points, BOOL vertical);
int LogicalToPoints(int size, BOOL vertical);
// Through dc's pixels per inch along the axis and its mapping (the screen forms when dc is null). Sizes,
// not offsets: the answers are never negative, also where the mapping turns an axis round.
int PointsToLogical(int points, CDC* dc, BOOL vertical);
int LogicalToPoints(int size, CDC* dc, BOOL vertical);

// TRUE when logical y grows up the device: the viewport and window y extents have opposite signs (an
// extent of zero counts as neither sign). FALSE without a context.
BOOL IsYAxisInverted(CDC* dc);

// Marks where a system call failed (resource loaders name the failed step); the system's text for the error is
// neither shown nor logged.
void TraceLastError(LPCTSTR context);
// The bytes of the module's resource of that id and type (their count in nSize), found, sized, loaded
// and locked; null, with the failed step traced, when it is missing or empty.
const BYTE* LockResourceBytes(HINSTANCE hModule, UINT nId, LPCTSTR lpszType, DWORD& nSize);
