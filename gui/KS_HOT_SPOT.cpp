// Hot spot hit tests in world space.
#include "gui/KS_HOT_SPOT.h"

#include <algorithm>
#include <cmath>

#include "core/KC_GEOMETRY.h"

bool KS_HOT_SPOT::fHitTest(float x, float y) const {
    if (shape != SHAPE_CIRCLE && shape != SHAPE_RECT) return false;
    if (transform == nullptr) return false;
    const KOR::KS_TRANSFORM3 w = transform->fGetWorld(false, false, false);
    const float px = w.position.x;
    const float py = w.position.y;
    if (shape == SHAPE_CIRCLE) {
        const float r = width;
        if (x > px + r || x < px - r || y > py + r || y < py - r) return false;
        return r > std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
    }
    const float sx = w.scale.x;
    const float sy = w.scale.y;
    if (!(sx > 0.0f && sy > 0.0f)) return false;
    const float vx = w.pivot.x;
    const float vy = w.pivot.y;
    const float t = w.rotation.z;
    // The area is the drawn rectangle: its pivot lands on the position, it turns about the
    // position and keeps its pixel size under scaling. The quick-reject square is centred on the
    // rectangle's centre, which is the position for a middle pivot.
    const float c = 0.5f * std::max(width * sx, height * sy);
    float cx = px + width * 0.5f - vx;
    float cy = py + height * 0.5f - vy;
    fRotateAbout(px, py, cx, cy, t);
    if (!(cx - c < x && x < cx + c && cy - c < y && y < cy + c)) return false;
    float lx = x;
    float ly = y;
    if (t != 0.0f) fRotateAbout(px, py, lx, ly, -t);
    lx = lx - px + vx;
    ly = ly - py + vy;
    return 0.0f < lx && lx < width && 0.0f < ly && ly < height;
}
