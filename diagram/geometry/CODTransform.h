#pragma once
#include "platform/base/CObject.h"
#include "platform/base/CPoint.h"
#include <climits>
#include <cmath>

// The one rule by which the diagram's float coordinates become integers: halves round away from zero
// (2.5 -> 3, -2.5 -> -3). A value beyond the int range clamps to INT_MIN or INT_MAX and NaN gives 0, so a
// transform read from a damaged file still yields defined coordinates.
// Inline and without trunc, which is a library call on the base instruction set: every point of every
// region passes here.
inline int RoundToInt(float x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483648.0f)
        return INT_MAX;
    if (x <= -2147483648.0f)
        return INT_MIN;
    const float a = x < 0 ? -x : x;
    // Exact: a is below 2^31, and the whole part of a float is a float.
    long long r = static_cast<long long>(a);
    if (a - static_cast<float>(r) >= 0.5f)
        ++r;
    return static_cast<int>(x < 0 ? -r : r);
}

// A 2x3 affine matrix of single-precision floats mapping a component's own coordinates into its parent's:
// x' = x*m11 + y*m21 + dx, y' = x*m12 + y*m22 + dy. Arithmetic is done in single precision (the build pins
// the float mode), so results such as IsScaled are the same on every build.
class CODTransform : public CObject {
    DECLARE_SERIAL(CODTransform)
public:
    CODTransform();
    CODTransform(float m11, float m12, float m21, float m22, float dx, float dy);
    CODTransform(const CODTransform& other) = default;
    CODTransform& operator=(const CODTransform& other) = default;

    // Record: the six elements as little-endian single-precision floats, m11, m12, m21, m22, dx, dy
    // (24 bytes, no schema word; the class schema 0 travels in the class tag).
    void Serialize(CArchive& ar) override;

    void SetIdentity();
    BOOL IsIdentity() const;
    void GetMatrix(float& m11, float& m12, float& m21, float& m22, float& dx, float& dy) const;
    // Row 0 = (m11, m12), 1 = (m21, m22), 2 = (dx, dy); any other row leaves the outputs unchanged.
    void GetRow(int row, float& a, float& b) const;

    void Translate(int ox, int oy);
    void TranslateF(float ox, float oy);
    void SetTranslation(int x, int y);
    BOOL HasTranslation() const;
    void GetTranslation(int& x, int& y) const;

    // Scaling and rotation act after the existing mapping, about the given point of the target coordinates.
    void Scale(float sx, float sy);
    void ScaleAt(float sx, float sy, float cx, float cy);
    // Tenths of a degree; positive turns +x toward +y (clockwise on screen).
    void Rotate(int angle);
    // Rotates in a frame stretched to a square so that a non-square box keeps its aspect across quarter turns.
    // A zero width or height has no aspect to keep: the turn is then made without the stretch.
    void RotateAt(int angle, float cx, float cy, int width, int height);

    // Composition: the result maps a point through other first, then through this transform.
    CODTransform Multiply(const CODTransform& other) const;
    CODTransform& operator*=(const CODTransform& other);
    CODTransform operator+(const CODTransform& other) const;
    CODTransform operator-(const CODTransform& other) const;
    CODTransform& operator+=(const CODTransform& other);
    CODTransform& operator-=(const CODTransform& other);
    bool operator==(const CODTransform& other) const;
    bool operator!=(const CODTransform& other) const { return !(*this == other); }

    CPoint TransformPoint(int x, int y) const;
    // Null arrays and counts <= 0 map nothing.
    void TransformPoints(POINT* points, int count) const;
    void TransformPointsTo(const POINT* source, POINT* target, int count) const;
    void TransformFloatPoint(float& x, float& y) const;
    // A transform whose 2x2 part is singular (a zero scale, which a file can hold) has no inverse; it is
    // then treated as the identity and points come back unchanged. So is one whose inverse overflows the
    // float range; an inverse that only leaves the int range clamps (see RoundToInt).
    CPoint InverseTransformPoint(int x, int y) const;
    void InverseTransformPoints(POINT* points, int count) const;
    void InverseTransformPointsTo(const POINT* source, POINT* target, int count) const;

    // Row lengths, negated when m11 (for sx) or m22 (for sy) is negative.
    void GetScale(float& sx, float& sy) const;
    BOOL IsScaled() const;
    BOOL IsScaleNonUniform() const;
    // Tenths of a degree, -900..900 for a pure rotation (a larger turn reads as the opposite turn with both
    // scale factors negative). A transform with a zero scale factor reports 0.
    int GetRotation() const;
    BOOL IsRotated() const;

private:
    float m_m11, m_m12, m_m21, m_m22, m_dx, m_dy;
};
