// 4x4 matrix operations and the view and projection builders.
#include "core/KS_MATRIX4.h"

#include <cmath>
#include <cstring>

void fSinCos(float angle, float& s, float& c) {
    const double a = angle;
    s = static_cast<float>(std::sin(a));
    c = static_cast<float>(std::cos(a));
    // A float angle is only known to half a unit in its last place; a sine or cosine smaller than
    // that is zero, so that turns by float pi or pi/2 give exact flips.
    const float noise = std::fabs(angle) * 0x1p-24f;
    // Float pi has a sine of about -8.7e-8 and a noise of about 1.9e-7, so it becomes 0. A small
    // angle is kept, because its sine is about the angle itself and far above the noise.
    if (std::fabs(s) <= noise) s = 0.0f;
    if (std::fabs(c) <= noise) c = 0.0f;
}

KS_MATRIX4::KS_MATRIX4(float a00, float a10, float a20, float a30, float a01, float a11, float a21, float a31,
                       float a02, float a12, float a22, float a32, float a03, float a13, float a23,
                       float a33) {
    const float values[16] = {a00, a10, a20, a30, a01, a11, a21, a31, a02, a12, a22, a32, a03, a13, a23, a33};
    // The list runs down the columns while m is indexed row first: the fifth value, a01, lands in
    // m[0][1].
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m[r][c] = values[c * 4 + r];
}

void KS_MATRIX4::fSetIdentity() {
    std::memset(m, 0, sizeof m);
    m[0][0] = m[1][1] = m[2][2] = m[3][3] = 1.0f;
}

void KS_MATRIX4::fSetTranslation(const KS_VECTOR3& v) {
    fSetIdentity();
    m[3][0] = v.x;
    m[3][1] = v.y;
    m[3][2] = v.z;
}

void KS_MATRIX4::fSetTranslationX(float x) {
    fSetIdentity();
    m[3][0] = x;
}

void KS_MATRIX4::fSetTranslationY(float y) {
    fSetIdentity();
    m[3][1] = y;
}

void KS_MATRIX4::fSetTranslationZ(float z) {
    fSetIdentity();
    m[3][2] = z;
}

void KS_MATRIX4::fSetScaling(const KS_VECTOR3& v) {
    fSetIdentity();
    m[0][0] = v.x;
    m[1][1] = v.y;
    m[2][2] = v.z;
}

// Row 1 is the image of the y axis, (0, c, s), so a positive quarter turn takes +y to +z.
void KS_MATRIX4::fSetRotationX(float angle) {
    float s, c;
    fSinCos(angle, s, c);
    fSetIdentity();
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
}

// The signs are mirrored against the other two: a positive quarter turn takes +z to +x.
void KS_MATRIX4::fSetRotationY(float angle) {
    float s, c;
    fSinCos(angle, s, c);
    fSetIdentity();
    m[0][0] = c;
    m[0][2] = -s;
    m[2][0] = s;
    m[2][2] = c;
}

// A positive quarter turn takes +x to +y.
void KS_MATRIX4::fSetRotationZ(float angle) {
    float s, c;
    fSinCos(angle, s, c);
    fSetIdentity();
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
}

// The terms below hold only for a unit axis, hence the normalising first, which the caller sees in
// its own vector. For the axis (0, 0, 1) they reduce to fSetRotationZ.
void KS_MATRIX4::fSetRotationAxis(float angle, KS_VECTOR3& axis) {
    axis.fNormalize();
    float s, c;
    fSinCos(angle, s, c);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    fSetIdentity();
    m[0][0] = c + t * x * x;
    m[0][1] = t * x * y + s * z;
    m[0][2] = t * x * z - s * y;
    m[1][0] = t * x * y - s * z;
    m[1][1] = c + t * y * y;
    m[1][2] = t * y * z + s * x;
    m[2][0] = t * x * z + s * y;
    m[2][1] = t * y * z - s * x;
    m[2][2] = c + t * z * z;
}

// The operation added last acts on a point first: fTranslate(5, 0, 0) followed by fScale(2, 2, 2)
// takes x = 1 to 1 * 2 + 5 = 7.
void KS_MATRIX4::fPreMultiply(const KS_MATRIX4& x) {
    *this = fMatrixProduct(x, *this);
}

void KS_MATRIX4::fTranslate(float x, float y, float z) {
    KS_MATRIX4 t;
    t.fSetTranslation(KS_VECTOR3(x, y, z));
    fPreMultiply(t);
}

void KS_MATRIX4::fTranslateX(float x) {
    fTranslate(x, 0, 0);
}
void KS_MATRIX4::fTranslateY(float y) {
    fTranslate(0, y, 0);
}
void KS_MATRIX4::fTranslateZ(float z) {
    fTranslate(0, 0, z);
}

void KS_MATRIX4::fScale(float x, float y, float z) {
    KS_MATRIX4 s;
    s.fSetScaling(KS_VECTOR3(x, y, z));
    fPreMultiply(s);
}

void KS_MATRIX4::fScaleX(float x) {
    fScale(x, 1, 1);
}
void KS_MATRIX4::fScaleY(float y) {
    fScale(1, y, 1);
}
void KS_MATRIX4::fScaleZ(float z) {
    fScale(1, 1, z);
}

void KS_MATRIX4::fRotateX(float angle) {
    KS_MATRIX4 r;
    r.fSetRotationX(angle);
    fPreMultiply(r);
}

void KS_MATRIX4::fRotateY(float angle) {
    KS_MATRIX4 r;
    r.fSetRotationY(angle);
    fPreMultiply(r);
}

void KS_MATRIX4::fRotateZ(float angle) {
    KS_MATRIX4 r;
    r.fSetRotationZ(angle);
    fPreMultiply(r);
}

// Because each call pre-multiplies, a point turns about z first, then y, then x.
// fMatrixYawPitchRoll uses z, x, y, so the two differ once several angles are set. A zero angle
// would multiply by the identity and is skipped.
void KS_MATRIX4::fRotate(float ax, float ay, float az) {
    if (ax != 0.0f) fRotateX(ax);
    if (ay != 0.0f) fRotateY(ay);
    if (az != 0.0f) fRotateZ(az);
}

void KS_MATRIX4::fTranslateByTransform(const KOR::KS_TRANSFORM3& t) {
    fTranslate(t.position.x, t.position.y, t.position.z);
}

void KS_MATRIX4::fScaleByTransform(const KOR::KS_TRANSFORM3& t) {
    fScale(t.scale.x, t.scale.y, t.scale.z);
}

void KS_MATRIX4::fRotateByTransform(const KOR::KS_TRANSFORM3& t) {
    fRotate(t.rotation.x, t.rotation.y, t.rotation.z);
}

// The calls stand in the reverse of the order a point meets them: pivot shift, scale, rotation,
// position. With pivot (10, 0), scale 2, no rotation and position (100, 50), the point (10, 0)
// lands on (100, 50) and (12, 0) on (104, 50). Pivot z takes no part.
void KS_MATRIX4::fApplyTransform(const KOR::KS_TRANSFORM3& t) {
    fTranslateByTransform(t);
    fRotateByTransform(t);
    fScaleByTransform(t);
    fTranslate(-t.pivot.x, -t.pivot.y, 0);
}

KS_MATRIX4 KS_MATRIX4::operator+(const KS_MATRIX4& n) const {
    KS_MATRIX4 p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            p.m[r][c] = m[r][c] + n.m[r][c];
    return p;
}

KS_MATRIX4 KS_MATRIX4::operator-(const KS_MATRIX4& n) const {
    KS_MATRIX4 p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            p.m[r][c] = m[r][c] - n.m[r][c];
    return p;
}

// The operands are swapped on purpose of the convention: with T moving by 5 and S scaling by 2, T
// * S takes x = 1 to 7, while S * T takes it to 12.
KS_MATRIX4 KS_MATRIX4::operator*(const KS_MATRIX4& n) const {
    return fMatrixProduct(n, *this);
}

// Has the same effect as fPreMultiply(n).
KS_MATRIX4& KS_MATRIX4::operator*=(const KS_MATRIX4& n) {
    return *this = *this * n;
}

KS_MATRIX4 KS_MATRIX4::operator*(float s) const {
    KS_MATRIX4 p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            p.m[r][c] = m[r][c] * s;
    return p;
}

KS_MATRIX4 KS_MATRIX4::fTranspose() const {
    KS_MATRIX4 p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            p.m[r][c] = m[c][r];
    return p;
}

// Leaves out the translation row, so directions turn and scale but do not move. The components are
// copied first because v is overwritten while they are still needed.
void KS_MATRIX4::fTransformVector(KS_VECTOR3& v) const {
    const float x = v.x, y = v.y, z = v.z;
    v.x = x * m[0][0] + y * m[1][0] + z * m[2][0];
    v.y = x * m[0][1] + y * m[1][1] + z * m[2][1];
    v.z = x * m[0][2] + y * m[1][2] + z * m[2][2];
}

// The offset comes from the fourth column here, so a matrix built by fSetTranslation, which fills
// the fourth row, returns the point unchanged. Use fTransformPoint for matrices made by the
// builders.
KS_VECTOR3 KS_MATRIX4::fMulVector(const KS_VECTOR3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]};
}

KS_MATRIX4 fMatrixProduct(const KS_MATRIX4& a, const KS_MATRIX4& b) {
    // The result is built apart from both inputs, so a caller may assign it back to one of them,
    // as fPreMultiply does.
    KS_MATRIX4 p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            p.m[r][c] =
                a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
    return p;
}

KS_MATRIX4 fMatrixYawPitchRoll(float yaw, float pitch, float roll) {
    KS_MATRIX4 z, x, y;
    z.fSetRotationZ(roll);
    x.fSetRotationX(pitch);
    y.fSetRotationY(yaw);
    return fMatrixProduct(fMatrixProduct(z, x), y);
}

// The axes go into columns, which inverts the rotation only when they are perpendicular unit
// vectors. The fourth row then brings the eye to the origin: with eye (0, 0, -5) and look (0, 0,
// 1), m[3][2] is 5, so the world origin lies at depth 5.
KS_MATRIX4 fMatrixFromAxes(const KS_VECTOR3& right, const KS_VECTOR3& up, const KS_VECTOR3& look,
                           const KS_VECTOR3& eye) {
    KS_MATRIX4 v;
    v.m[0][0] = right.x, v.m[0][1] = up.x, v.m[0][2] = look.x;
    v.m[1][0] = right.y, v.m[1][1] = up.y, v.m[1][2] = look.y;
    v.m[2][0] = right.z, v.m[2][1] = up.z, v.m[2][2] = look.z;
    v.m[3][0] = -right.fDot(eye);
    v.m[3][1] = -up.fDot(eye);
    v.m[3][2] = -look.fDot(eye);
    return v;
}

KS_MATRIX4 fMatrixLookAtLH(const KS_VECTOR3& eye, const KS_VECTOR3& at, const KS_VECTOR3& up) {
    KS_VECTOR3 zAxis = at - eye;
    zAxis.fNormalize();
    // up need not be perpendicular to the view direction, but it must not be parallel to it, or
    // the cross product has no direction. The final up axis is recomputed from the other two.
    KS_VECTOR3 xAxis = up.fCross(zAxis);
    xAxis.fNormalize();
    return fMatrixFromAxes(xAxis, zAxis.fCross(xAxis), zAxis, eye);
}

KS_MATRIX4 fMatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    const float yScale = static_cast<float>(1.0 / std::tan(static_cast<double>(fovY) / 2.0));
    const float xScale = yScale / aspect;
    KS_MATRIX4 p;
    p.m[0][0] = xScale;
    p.m[1][1] = yScale;
    // Together with m[3][2] this maps depth zNear to 0 and zFar to 1 after the division by w. For
    // 1 and 101 the terms are 1.01 and -1.01, and depth 101 gives (102.01 - 1.01) / 101 = 1. The
    // two planes must differ.
    p.m[2][2] = zFar / (zFar - zNear);
    // Copies the view depth into w for the perspective division.
    p.m[2][3] = 1.0f;
    p.m[3][2] = -zNear * zFar / (zFar - zNear);
    // The constructor left a 1 here, which would add to that w.
    p.m[3][3] = 0.0f;
    return p;
}
