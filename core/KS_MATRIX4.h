// 4x4 float matrix with row vectors (translation in the fourth row) and its building operations.
#pragma once

#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR3.h"

struct KS_MATRIX4 {
    float m[4][4];

    KS_MATRIX4() { fSetIdentity(); }
    // The values column by column: m[0][0], m[1][0], m[2][0], m[3][0], then column 1 ...
    KS_MATRIX4(float a00, float a10, float a20, float a30, float a01, float a11, float a21, float a31,
               float a02, float a12, float a22, float a32, float a03, float a13, float a23, float a33);
    ~KS_MATRIX4() = default;

    void fSetIdentity();
    void fSetTranslation(const KS_VECTOR3& v);
    void fSetTranslationX(float x);
    void fSetTranslationY(float y);
    void fSetTranslationZ(float z);
    void fSetScaling(const KS_VECTOR3& v);
    void fSetRotationX(float angle);
    void fSetRotationY(float angle);
    void fSetRotationZ(float angle);
    // Rotation about an axis, which is normalised in place.
    void fSetRotationAxis(float angle, KS_VECTOR3& axis);

    // Pre-multiplying operations: the matrix becomes X x m, so X acts first.
    void fPreMultiply(const KS_MATRIX4& x);
    void fTranslate(float x, float y, float z);
    void fTranslateX(float x);
    void fTranslateY(float y);
    void fTranslateZ(float z);
    void fScale(float x, float y, float z);
    void fScaleX(float x);
    void fScaleY(float y);
    void fScaleZ(float z);
    void fRotateX(float angle);
    void fRotateY(float angle);
    void fRotateZ(float angle);
    void fRotate(float ax, float ay, float az);
    void fTranslateByTransform(const KOR::KS_TRANSFORM3& t);
    void fScaleByTransform(const KOR::KS_TRANSFORM3& t);
    void fRotateByTransform(const KOR::KS_TRANSFORM3& t);
    void fApplyTransform(const KOR::KS_TRANSFORM3& t);

    KS_MATRIX4 operator+(const KS_MATRIX4& n) const;
    KS_MATRIX4 operator-(const KS_MATRIX4& n) const;
    // p[r][c] = sum over k of n[r][k] x m[k][c]: n acts first, then this matrix.
    KS_MATRIX4 operator*(const KS_MATRIX4& n) const;
    KS_MATRIX4& operator*=(const KS_MATRIX4& n);
    KS_MATRIX4 operator*(float s) const;
    KS_MATRIX4 fTranspose() const;

    // v = (v, 1) times this matrix, the fourth column left out; inline for the batching loop.
    void fTransformPoint(KS_VECTOR3& v) const {
        const float x = v.x, y = v.y, z = v.z;
        v.x = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
        v.y = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
        v.z = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
    }
    void fTransformVector(KS_VECTOR3& v) const;
    // This matrix times the column (x, y, z, 1).
    KS_VECTOR3 fMulVector(const KS_VECTOR3& v) const;
    const float* fGetFloats() const { return &m[0][0]; }
    float* fGetFloats() { return &m[0][0]; }
};

// The sine and cosine of an angle in radians, each zero where it is below the angle's rounding.
void fSinCos(float angle, float& s, float& c);
// The row-vector product a x b (a acts first).
KS_MATRIX4 fMatrixProduct(const KS_MATRIX4& a, const KS_MATRIX4& b);
// Rotation by roll about z, then pitch about x, then yaw about y.
KS_MATRIX4 fMatrixYawPitchRoll(float yaw, float pitch, float roll);
// The view of an eye with the given axes; the left-handed view from the eye towards a point; the
// left-handed perspective projection.
KS_MATRIX4 fMatrixFromAxes(const KS_VECTOR3& right, const KS_VECTOR3& up, const KS_VECTOR3& look,
                           const KS_VECTOR3& eye);
KS_MATRIX4 fMatrixLookAtLH(const KS_VECTOR3& eye, const KS_VECTOR3& at, const KS_VECTOR3& up);
KS_MATRIX4 fMatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
