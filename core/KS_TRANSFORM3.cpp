// World transforms, point mapping and the text forms of the transforms.
#include "core/KS_TRANSFORM3.h"

#include "core/KC_STRINGS.h"

namespace KOR {

KS_TRANSFORM3 KS_TRANSFORM3::fGetWorld(bool skipPosition, bool skipRotation, bool skipScale) const {
    KS_TRANSFORM3 world(*this);
    // The skip flags hold for the direct parent only; its own chain is combined in full. The chain
    // must not loop, or the recursion would not end. The result keeps the parent pointer, so
    // calling fGetWorld on it would combine the parents again.
    if (parent) world.fCombine(parent->fGetWorld(), skipPosition, skipRotation, skipScale);
    return world;
}

void KS_TRANSFORM3::fCombine(const KS_TRANSFORM3& p, bool skipPosition, bool skipRotation, bool skipScale) {
    // Scaling comes before the parent's position is added, so that only the offset is scaled:
    // offset (10, 0) under scale 2 and position (100, 50) gives (120, 50), which then turns about
    // (100, 50).
    if (!skipScale) {
        scale *= p.scale;
        position.x *= p.scale.x;
        position.y *= p.scale.y;
    }
    if (!skipPosition) {
        position.x += p.position.x;
        position.y += p.position.y;
    }
    if (!skipRotation) {
        fRotateAbout(p.position.x, p.position.y, position.x, position.y, p.rotation.z);
        rotation += p.rotation;
    }
}

// The offset (10, 0) from a parent at (100, 50) stays 10 long whatever the parent's scale.
void KS_TRANSFORM3::fCombineUnscaled(const KS_TRANSFORM3& p) {
    position.x += p.position.x;
    position.y += p.position.y;
    fRotateAbout(p.position.x, p.position.y, position.x, position.y, p.rotation.z);
    scale *= p.scale;
    rotation += p.rotation;
}

void KS_TRANSFORM3::fWorldToLocal(float& x, float& y) const {
    const KS_TRANSFORM3 world = fGetWorld();
    // Undoes fCombine backwards: the turn first, while the point is still in world coordinates,
    // then the offset. Scale is not divided out, so distances stay in world units.
    if (world.rotation.z != 0.0f) fRotateAbout(world.position.x, world.position.y, x, y, -world.rotation.z);
    x -= world.position.x;
    y -= world.position.y;
}

void KS_TRANSFORM3::fWorldToPivot(float& x, float& y) const {
    fWorldToLocal(x, y);
    x += pivot.x;
    y += pivot.y;
}

const char* KS_TRANSFORM3::fToString() const {
    thread_local char text[1024];
    const float values[12] = {position.x, position.y, position.z, pivot.x, pivot.y, pivot.z,
                              rotation.x, rotation.y, rotation.z, scale.x, scale.y, scale.z};
    return fWriteFixed3(text, sizeof text, values, 12);
}

void KS_TRANSFORM3::fFromString(std::string_view text) {
    *this = KS_TRANSFORM3();
    // The assignment above leaves the tag alone, so it is cleared separately.
    tag = 0;
    float values[12];
    if (!fReadFloats(text, values, 12)) return;
    position.fSet(values[0], values[1], values[2]);
    pivot.fSet(values[3], values[4], values[5]);
    rotation.fSet(values[6], values[7], values[8]);
    scale.fSet(values[9], values[10], values[11]);
}

} // namespace KOR

void fWorldToLocal(float& x, float& y, const KOR::KS_TRANSFORM3& transform) {
    transform.fWorldToLocal(x, y);
}
void fWorldToPivot(float& x, float& y, const KOR::KS_TRANSFORM3& transform) {
    transform.fWorldToPivot(x, y);
}

namespace KOR_GF {

// The position is computed once, so a later fSetScreenSize does not move it.
void KS_TRANSFORM3_AUTO::fSetAuto(float fx, float fy) {
    autoX = fx;
    autoY = fy;
    position.x = static_cast<float>(double{fx} * sScreenWidth);
    position.y = static_cast<float>(double{fy} * sScreenHeight);
}

void KS_TRANSFORM3_AUTO::fLoadFromXml(pugi::xml_node node) {
    // Must come first, since it resets the position. An attribute then replaces the text's value:
    // auto_x 0.25 on a width of 1024 puts x at 256. Without the attribute, the text's coordinate
    // stays.
    fFromString(node.text().get());
    if (const auto autoXAttr = node.attribute("auto_x")) {
        autoX = static_cast<float>(fParseDouble(autoXAttr.value()));
        position.x = static_cast<float>(double{autoX} * sScreenWidth);
    }
    const auto autoYAttr = node.attribute("auto_y");
    if (!autoYAttr) return;
    autoY = static_cast<float>(fParseDouble(autoYAttr.value()));
    position.y = static_cast<float>(double{autoY} * sScreenHeight);
}

} // namespace KOR_GF
