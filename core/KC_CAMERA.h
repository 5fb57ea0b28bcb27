// A free 3D camera: eye position and right, up and look axes whose view it sets on the device.
#pragma once

#include "core/KS_MATRIX4.h"
#include "core/KS_VECTOR3.h"
#include "platform/pf_render_device.h"

class KC_CAMERA {
public:
    // Placed like the renderer's screen camera for a width x height screen, looking along +z.
    KC_CAMERA(pf::RenderDevice* device, float width, float height);

    void fUpdateView();
    void fSetPosition(float x, float y, float z);
    void fSetX(float x);
    void fSetY(float y);
    void fSetZ(float z);
    void fMove(float forward, float sideways, float upwards);
    void fRotate(float yaw, float pitch, float roll);
    void fSetPitch(float angle);
    void fSetYaw(float angle);
    void fSetRoll(float angle);
    // Stores the angles and resets the axes to z, y and x.
    void fSetAngles(float yaw, float pitch, float roll);
    KS_VECTOR3 fGetRight() const { return right; }
    KS_VECTOR3 fGetUp() const { return up; }
    KS_VECTOR3 fGetLook() const { return look; }
    KS_VECTOR3 fGetPosition() const { return position; }
    const KS_MATRIX4& fGetView() const { return view; }

    float pitch = 0, yaw = 0, roll = 0;
    KS_VECTOR3 positionCopy;
    pf::RenderDevice* device = nullptr;
    KS_MATRIX4 view;
    KS_VECTOR3 position;
    KS_VECTOR3 look{0, 0, 1};
    KS_VECTOR3 up{0, 1, 0};
    KS_VECTOR3 right{1, 0, 0};

private:
    void fTurn(float angle, const KS_VECTOR3& axis, KS_VECTOR3& a, KS_VECTOR3& b);
};
