/*
 * Edits, composes, applies and inverts an affine mapping held in six floats. Translate, Scale and
 * Rotate change the elements in place as steps added after the present mapping, while Multiply
 * puts another transform in front of it, so the order of calls matters. Points are converted to
 * float, mapped and brought back to integers by RoundToInt; the array methods share one helper
 * that does this in either direction. Scale factors and rotation are worked out from the matrix
 * rows, with GetRotation building on the signs GetScale chooses.
 */
#include "diagram/geometry/CODTransform.h"
#include "platform/base/CArchive.h"
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The identity's six elements in storage order.
constexpr float kIdentity[6] = { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };

// pi/180 and 180/pi as stored files were computed with; both differ from the correctly rounded values in
// the last bits, and angles read back from charts depend on them.
constexpr float kRadiansPerDegree = 0.017453279f;
constexpr float kDegreesPerRadian = 57.295826f;

// Source and target may be the same array, since each point is read in full before its slot is
// written. A count of zero or less never enters the loop.
void MapPoints(const CODTransform& t, const POINT* source, POINT* target, int count, bool inverse)
{
    if (!source || !target)
        return;
    for (int i = 0; i < count; ++i) {
        CPoint p = inverse ? t.InverseTransformPoint(source[i].x, source[i].y)
                           : t.TransformPoint(source[i].x, source[i].y);
        target[i] = p;
    }
}

} // namespace

IMPLEMENT_SERIAL(CODTransform, CObject, 0)

CODTransform::CODTransform()
    : CODTransform(kIdentity[0], kIdentity[1], kIdentity[2], kIdentity[3], kIdentity[4], kIdentity[5])
{
}

CODTransform::CODTransform(float m11, float m12, float m21, float m22, float dx, float dy)
    : m_m11(m11)
    , m_m12(m12)
    , m_m21(m21)
    , m_m22(m22)
    , m_dx(dx)
    , m_dy(dy)
{
}

void CODTransform::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_m11 << m_m12 << m_m21 << m_m22 << m_dx << m_dy;
    else
        ar >> m_m11 >> m_m12 >> m_m21 >> m_m22 >> m_dx >> m_dy;
}

void CODTransform::SetIdentity()
{
    *this = CODTransform(kIdentity[0], kIdentity[1], kIdentity[2], kIdentity[3], kIdentity[4], kIdentity[5]);
}

BOOL CODTransform::IsIdentity() const
{
    return m_m11 == kIdentity[0] && m_m12 == kIdentity[1] && m_m21 == kIdentity[2] && m_m22 == kIdentity[3]
        && m_dx == kIdentity[4] && m_dy == kIdentity[5];
}

void CODTransform::GetMatrix(float& m11, float& m12, float& m21, float& m22, float& dx, float& dy) const
{
    m11 = m_m11;
    m12 = m_m12;
    m21 = m_m21;
    m22 = m_m22;
    dx = m_dx;
    dy = m_dy;
}

void CODTransform::GetRow(int row, float& a, float& b) const
{
    switch (row) {
    case 0:
        a = m_m11;
        b = m_m12;
        break;
    case 1:
        a = m_m21;
        b = m_m22;
        break;
    case 2:
        a = m_dx;
        b = m_dy;
        break;
    default:
        break;
    }
}

void CODTransform::Translate(int ox, int oy)
{
    m_dx += static_cast<float>(ox);
    m_dy += static_cast<float>(oy);
}

void CODTransform::TranslateF(float ox, float oy)
{
    m_dx += ox;
    m_dy += oy;
}

void CODTransform::SetTranslation(int x, int y)
{
    m_dx = static_cast<float>(x);
    m_dy = static_cast<float>(y);
}

BOOL CODTransform::HasTranslation() const { return m_dx != 0.0f || m_dy != 0.0f; }

void CODTransform::GetTranslation(int& x, int& y) const
{
    x = RoundToInt(m_dx);
    y = RoundToInt(m_dy);
}

void CODTransform::Scale(float sx, float sy)
{
    if (sx == 1.0f && sy == 1.0f)
        return;
    // The first column and dx feed x', the second column and dy feed y'. Scaling the shift as well
    // makes this a step after the mapping: with sx = 2, a dx of 5 becomes 10.
    m_m11 *= sx;
    m_m21 *= sx;
    m_dx *= sx;
    m_m12 *= sy;
    m_m22 *= sy;
    m_dy *= sy;
}

void CODTransform::ScaleAt(float sx, float sy, float cx, float cy)
{
    // Moving the fixed point to the origin and back keeps it in place: with sx = 2 and cx = 10, a
    // dx of 15 goes to 5, 10 and then 20.
    m_dx -= cx;
    m_dy -= cy;
    Scale(sx, sy);
    m_dx += cx;
    m_dy += cy;
}

void CODTransform::Rotate(int angle)
{
    // Quarter and half turns are exact, so turning a box by them keeps integer coordinates.
    float s, c;
    switch (angle) {
    case -900:
        s = -1.0f;
        c = 0.0f;
        break;
    case 900:
        s = 1.0f;
        c = 0.0f;
        break;
    case 0:
        s = 0.0f;
        c = 1.0f;
        break;
    case 1800:
        s = 0.0f;
        c = -1.0f;
        break;
    default: {
        float theta = static_cast<float>(angle) / 10.0f * kRadiansPerDegree;
        s = static_cast<float>(std::sin(static_cast<double>(theta)));
        c = static_cast<float>(std::cos(static_cast<double>(theta)));
        break;
    }
    }
    // Both results are computed before either is stored, because nv still needs the old u. A turn
    // of 900 takes (1, 0) to (0, 1).
    auto turn = [s, c](float& u, float& v) {
        float nu = u * c - v * s;
        float nv = u * s + v * c;
        u = nu;
        v = nv;
    };
    turn(m_m11, m_m12);
    turn(m_m21, m_m22);
    turn(m_dx, m_dy);
}

void CODTransform::RotateAt(int angle, float cx, float cy, int width, int height)
{
    bool stretch = width != height && width != 0 && height != 0;
    float fx = 1.0f, fy = 1.0f;
    if (stretch) {
        if (width > height)
            fy = static_cast<float>(width) / static_cast<float>(height);
        else
            fx = static_cast<float>(height) / static_cast<float>(width);
    }
    // A 200 by 100 box gets fy = 2: its corner offset (100, 50) becomes (100, 100), a turn of 900
    // makes that (-100, 100), and the reverse scaling gives (-100, 50), again a corner of the same
    // box. Both scalings must happen while the centre is at the origin.
    m_dx -= cx;
    m_dy -= cy;
    if (stretch)
        Scale(fx, fy);
    Rotate(angle);
    if (stretch)
        Scale(1.0f / fx, 1.0f / fy);
    m_dx += cx;
    m_dy += cy;
}

CODTransform CODTransform::Multiply(const CODTransform& o) const
{
    // The shift of o passes through this matrix's 2x2 part before the own shift is added. If this
    // scales by 2 and o shifts x by 5, the result has dx = 10; with the roles exchanged, dx = 5.
    return CODTransform(o.m_m11 * m_m11 + o.m_m12 * m_m21, o.m_m11 * m_m12 + o.m_m12 * m_m22,
        o.m_m21 * m_m11 + o.m_m22 * m_m21, o.m_m21 * m_m12 + o.m_m22 * m_m22,
        o.m_dx * m_m11 + o.m_dy * m_m21 + m_dx, o.m_dx * m_m12 + o.m_dy * m_m22 + m_dy);
}

CODTransform& CODTransform::operator*=(const CODTransform& other)
{
    *this = Multiply(other);
    return *this;
}

CODTransform CODTransform::operator+(const CODTransform& o) const
{
    // Element by element, not a composition: the identity plus itself has m11 = 2 and so doubles
    // coordinates.
    return CODTransform(m_m11 + o.m_m11, m_m12 + o.m_m12, m_m21 + o.m_m21, m_m22 + o.m_m22, m_dx + o.m_dx,
        m_dy + o.m_dy);
}

CODTransform CODTransform::operator-(const CODTransform& o) const
{
    return CODTransform(m_m11 - o.m_m11, m_m12 - o.m_m12, m_m21 - o.m_m21, m_m22 - o.m_m22, m_dx - o.m_dx,
        m_dy - o.m_dy);
}

CODTransform& CODTransform::operator+=(const CODTransform& other)
{
    *this = *this + other;
    return *this;
}

CODTransform& CODTransform::operator-=(const CODTransform& other)
{
    *this = *this - other;
    return *this;
}

bool CODTransform::operator==(const CODTransform& o) const
{
    return m_m11 == o.m_m11 && m_m12 == o.m_m12 && m_m21 == o.m_m21 && m_m22 == o.m_m22 && m_dx == o.m_dx
        && m_dy == o.m_dy;
}

CPoint CODTransform::TransformPoint(int x, int y) const
{
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    TransformFloatPoint(fx, fy);
    return CPoint(RoundToInt(fx), RoundToInt(fy));
}

void CODTransform::TransformPoints(POINT* points, int count) const { MapPoints(*this, points, points, count, false); }

void CODTransform::TransformPointsTo(const POINT* source, POINT* target, int count) const
{
    MapPoints(*this, source, target, count, false);
}

void CODTransform::TransformFloatPoint(float& x, float& y) const
{
    float nx = x * m_m11 + y * m_m21 + m_dx;
    float ny = x * m_m12 + y * m_m22 + m_dy;
    x = nx;
    y = ny;
}

CPoint CODTransform::InverseTransformPoint(int x, int y) const
{
    float det = m_m11 * m_m22 - m_m21 * m_m12;
    if (det == 0.0f || !std::isfinite(det))
        return CPoint(x, y);
    // Takes the shift off, then solves the forward equations. For a scale of 2, dx = 10 and x =
    // 30, det is 4, u = (30 - 10) / 4 = 5 and u * m22 = 10, which maps forward to 30 again.
    float u = (static_cast<float>(x) - m_dx) / det;
    float v = (static_cast<float>(y) - m_dy) / det;
    // A determinant so small that the quotients overflow is singular for our purposes: inf times a zero
    // element would give NaN.
    if (!std::isfinite(u) || !std::isfinite(v))
        return CPoint(x, y);
    return CPoint(RoundToInt(u * m_m22 - v * m_m21), RoundToInt(v * m_m11 - u * m_m12));
}

void CODTransform::InverseTransformPoints(POINT* points, int count) const
{
    MapPoints(*this, points, points, count, true);
}

void CODTransform::InverseTransformPointsTo(const POINT* source, POINT* target, int count) const
{
    MapPoints(*this, source, target, count, true);
}

void CODTransform::GetScale(float& sx, float& sy) const
{
    float sumX = m_m11 * m_m11 + m_m12 * m_m12;
    float sumY = m_m21 * m_m21 + m_m22 * m_m22;
    sx = std::sqrt(sumX);
    sy = std::sqrt(sumY);
    // A root has no sign, so it is taken from the diagonal element. A half turn, with both at -1,
    // therefore reads as a scale of (-1, -1).
    if (m_m11 < 0.0f)
        sx = -sx;
    if (m_m22 < 0.0f)
        sy = -sy;
}

BOOL CODTransform::IsScaled() const
{
    float sx, sy;
    GetScale(sx, sy);
    return !(sx == 1.0f && sy == 1.0f);
}

BOOL CODTransform::IsScaleNonUniform() const
{
    float sx, sy;
    GetScale(sx, sy);
    return sx != sy;
}

int CODTransform::GetRotation() const
{
    float sx, sy;
    GetScale(sx, sy);
    // A collapsed axis has no direction to measure.
    if (sx == 0.0f || sy == 0.0f || !std::isfinite(sx) || !std::isfinite(sy))
        return 0;
    float a = m_m11, b = m_m12;
    float ix = 1.0f / sx, iy = 1.0f / sy;
    if (ix != 1.0f || iy != 1.0f) {
        a = m_m11 * ix;
        b = m_m12 * iy;
    }
    // Rounding can push a normalised element just past +-1, where the arc functions are undefined.
    a = std::clamp(a, -1.0f, 1.0f);
    b = std::clamp(b, -1.0f, 1.0f);
    // acos gives only 0 to pi, so the sign of the turn comes from b. A turn of 1200 has m11 = -0.5
    // and m12 = 0.866; the scales of -1 make them 0.5 and -0.866, and the result is -600.
    float r = static_cast<float>(std::acos(static_cast<double>(a)));
    if (std::asin(static_cast<double>(b)) < 0.0)
        r = -r;
    return RoundToInt(kDegreesPerRadian * r * 10.0f);
}

// Judged after rounding to tenths of a degree, so a smaller turn can count as none. A half turn
// also reads as 0, being held in the scale signs.
BOOL CODTransform::IsRotated() const { return GetRotation() != 0; }
