// The free 3D camera.
#include "core/KC_CAMERA.h"

#include <cmath>

// Keeps a free camera's position and its right, up and look axes, and turns them into the view
// matrix for the render device. Each move or turn changes those vectors first and ends in
// fUpdateView, which straightens the axes, rebuilds the matrix and hands it on. The vectors are
// the real state: pitch, yaw and roll only record angles and never feed the matrix.
KC_CAMERA::KC_CAMERA(pf::RenderDevice* target, float width, float height) : device(target) {
    const float w = width + 1.0f, h = height + 1.0f;
    // From this distance a 45-degree vertical view spans h units: for 800 x 600, w is 801, h is
    // 601 and the eye stands at about (400.5, -300.5, -725.5).
    position = KS_VECTOR3(w / 2, -h / 2, -(h / 2) / static_cast<float>(std::tan(3.14159265358979 / 8)));
    positionCopy = position;
    fUpdateView();
}

void KC_CAMERA::fUpdateView() {
    // Look keeps its direction while right and then up are rebuilt from it, so rounding in
    // repeated turns can't skew the axes; up must not be parallel to look.
    look.fNormalize();
    right = up.fCross(look);
    right.fNormalize();
    up = look.fCross(right);
    up.fNormalize();
    view = fMatrixFromAxes(right, up, look, position);
    if (device) device->setTransform(pf::Transform::view, view.fGetFloats());
}

void KC_CAMERA::fSetPosition(float x, float y, float z) {
    position = KS_VECTOR3(x, y, z);
    positionCopy = position;
    fUpdateView();
}

void KC_CAMERA::fSetX(float x) {
    fSetPosition(x, position.y, position.z);
}
void KC_CAMERA::fSetY(float y) {
    fSetPosition(position.x, y, position.z);
}
void KC_CAMERA::fSetZ(float z) {
    fSetPosition(position.x, position.y, z);
}

void KC_CAMERA::fMove(float forward, float sideways, float upwards) {
    position += look * forward + right * sideways + up * upwards;
    positionCopy = position;
    fUpdateView();
}

void KC_CAMERA::fTurn(float angle, const KS_VECTOR3& axis, KS_VECTOR3& a, KS_VECTOR3& b) {
    KS_MATRIX4 r;
    KS_VECTOR3 around = axis;
    r.fSetRotationAxis(angle, around);
    r.fTransformVector(a);
    r.fTransformVector(b);
}

void KC_CAMERA::fRotate(float yawBy, float pitchBy, float rollBy) {
    pitch += pitchBy;
    yaw += yawBy;
    roll += rollBy;
    fTurn(yawBy, up, look, up);
    fTurn(pitchBy, right, look, up);
    fTurn(rollBy, look, right, up);
    fUpdateView();
}

void KC_CAMERA::fSetPitch(float angle) {
    pitch = angle;
    fTurn(angle, right, look, up);
    fUpdateView();
}

void KC_CAMERA::fSetYaw(float angle) {
    yaw = angle;
    // Turning up about itself changes nothing, so a throwaway copy takes the turn and up stays
    // exact.
    KS_VECTOR3 unused = up;
    fTurn(angle, up, look, unused);
    fUpdateView();
}

void KC_CAMERA::fSetRoll(float angle) {
    roll = angle;
    fTurn(angle, look, right, up);
    fUpdateView();
}

void KC_CAMERA::fSetAngles(float yawTo, float pitchTo, float rollTo) {
    pitch = pitchTo;
    yaw = yawTo;
    roll = rollTo;
    look = KS_VECTOR3(0, 0, 1);
    up = KS_VECTOR3(0, 1, 0);
    right = KS_VECTOR3(1, 0, 0);
    fUpdateView();
}
