// Transforms: pivot, rotation, scale and position relative to an optional parent, and the
// automatic transform placed by fractions of the reference screen size.
#pragma once

#include "core/KS_SCREEN.h"
#include "core/KS_VECTOR2.h"
#include "core/KS_VECTOR3.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

namespace KOR {

struct KS_TRANSFORM3 {
    uint32_t tag = 0; // zeroed by construction, never copied by assignment
    KS_VECTOR3 pivot;
    KS_VECTOR3 rotation; // radians: x pitch, y yaw, z roll
    KS_VECTOR3 scale{1.0f, 1.0f, 1.0f};
    KS_VECTOR3 position;
    KS_TRANSFORM3* parent = nullptr; // not owned

    KS_TRANSFORM3() = default;
    KS_TRANSFORM3(const KS_TRANSFORM3&) = default;
    explicit KS_TRANSFORM3(std::string_view text) { fFromString(text); }

    // Copies everything but the tag.
    KS_TRANSFORM3& operator=(const KS_TRANSFORM3& o) {
        pivot = o.pivot;
        rotation = o.rotation;
        scale = o.scale;
        position = o.position;
        parent = o.parent;
        return *this;
    }

    void fSetPosition(float x, float y, float z) { position.fSet(x, y, z); }
    void fSetPositionVec3(const KS_VECTOR3& p) { position = p; }
    void fSetPositionXY(KS_VECTOR2 p) { position.x = p.x, position.y = p.y; }
    void fSetPivot(float x, float y, float z) { pivot.fSet(x, y, z); }
    void fSetScale(float x, float y, float z) { scale.fSet(x, y, z); }
    void fSetRotation(float x, float y, float z) { rotation.fSet(x, y, z); }
    void fSetRotationZ(float z) { rotation.z = z; }
    void fMoveXY(float dx, float dy) { position.x += dx, position.y += dy; }

    KS_VECTOR3 fGetPosition() const { return position; }
    KS_VECTOR2 fGetPositionXY() const { return {position.x, position.y}; }
    void fCopyPositionXY(KS_VECTOR2& out) const { out.fSet(position.x, position.y); }

    // This transform combined with its whole parent chain.
    KS_TRANSFORM3 fGetWorld(bool skipPosition = false, bool skipRotation = false,
                            bool skipScale = false) const;
    // Combines this transform in place with a parent's world transform: scale, then position,
    // then rotation about the parent's position. Position z and the pivot are never combined.
    void fCombine(const KS_TRANSFORM3& parentWorld, bool skipPosition = false, bool skipRotation = false,
                  bool skipScale = false);
    // The same without scaling the position.
    void fCombineUnscaled(const KS_TRANSFORM3& parentWorld);

    // Maps a world point into the world transform's frame, in place; fWorldToPivot also adds
    // the pivot.
    void fWorldToLocal(float& x, float& y) const;
    void fWorldToPivot(float& x, float& y) const;

    // Twelve "%.*f" numbers with precision 3 (position, pivot, rotation, scale) in a per-thread
    // buffer that the next call overwrites.
    const char* fToString() const;
    // Resets to the identity (tag and parent included), then reads twelve blank-separated
    // numbers in the order of fToString; with fewer the identity stays.
    void fFromString(std::string_view text);
};

} // namespace KOR

void fWorldToLocal(float& x, float& y, const KOR::KS_TRANSFORM3& transform);
void fWorldToPivot(float& x, float& y, const KOR::KS_TRANSFORM3& transform);

namespace KOR_GF {

struct KS_TRANSFORM3_AUTO : KOR::KS_TRANSFORM3 {
    float autoX = 0.0f; // fractions of the reference screen size
    float autoY = 0.0f;

    KS_TRANSFORM3_AUTO() = default;
    explicit KS_TRANSFORM3_AUTO(pugi::xml_node node) { fLoadFromXml(node); }

    // The reference screen size of every automatic transform (the logical screen at start).
    static void fSetScreenSize(int32_t width, int32_t height) {
        sScreenWidth = width;
        sScreenHeight = height;
    }
    static int32_t fGetScreenWidth() { return sScreenWidth; }
    static int32_t fGetScreenHeight() { return sScreenHeight; }

    // Stores the fractions and places position x and y at them.
    void fSetAuto(float fx, float fy);
    // The node's text as a transform, then the attributes "auto_x" and "auto_y".
    void fLoadFromXml(pugi::xml_node node);

private:
    static inline int32_t sScreenWidth = kcSCREEN_WIDTH;
    static inline int32_t sScreenHeight = kcSCREEN_HEIGHT;
};

} // namespace KOR_GF
