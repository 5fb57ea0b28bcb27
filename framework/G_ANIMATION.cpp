// Frame animation: the sheet grid, showing a frame, and the tick with its loop, ping-pong and
// start-flag rules.
#include "framework/G_ANIMATION.h"

#include "core/KC_RENDER.h"
#include "core/KC_TIMER.h"

#include <cstdint>

namespace KOR_GF {

// Plays a sheet of cells by moving the sprite's UV rectangle. fSetGrid derives the cell size,
// fSetFrame turns a frame number into UVs, and fUpdate gathers time until a frame is due, shows it
// and then advances. Advancing past either end goes to fPassedEnd or fBelowStart, which wrap, turn
// round or stop according to loop, pingPong and reverese. After a tick, current therefore already
// names the next frame, and may lie outside the range once playback has stopped.
G_ANIMATION::G_ANIMATION() {
    fReset();
}

G_ANIMATION::G_ANIMATION(const std::string& file) : G_SPRITE(file) {
    fReset();
}

G_ANIMATION::G_ANIMATION(pugi::xml_node node) : G_SPRITE(node) {
    // Defaults come first, because an attribute missing from the node leaves its field as it is.
    fReset();
    G_ANIMATION::fLoadFromNode(node);
}

G_ANIMATION::G_ANIMATION(const G_ANIMATION& other) : G_SPRITE(other) {
    fCopyFields(other);
}

G_ANIMATION& G_ANIMATION::operator=(const G_ANIMATION& other) {
    if (this == &other) return *this;
    G_SPRITE::operator=(other);
    fCopyFields(other);
    return *this;
}

// Serves both copy operations, so a new animation field has to be added here as well as in fReset.
void G_ANIMATION::fCopyFields(const G_ANIMATION& other) {
    reverese = other.reverese;
    pingPong = other.pingPong;
    loop = other.loop;
    flip = other.flip;
    playing = other.playing;
    grid = other.grid;
    current = other.current;
    frames = other.frames;
    step = other.step;
    fps = other.fps;
    accumulator = other.accumulator;
    delay = other.delay;
    columnWidth = other.columnWidth;
    rowHeight = other.rowHeight;
}

void G_ANIMATION::fReset() {
    reverese = true;
    pingPong = false;
    loop = true;
    flip = false;
    playing = false;
    current = 0;
    frames = 1;
    step = 1;
    fps = 1.0f;
    accumulator = 0.0f;
    delay = 0.0f;
    key.fSetAddressMode(3);
    // The grid precedes the frame, whose UVs are computed from the cell width and height.
    fSetGrid(KS_POINT2(1, 1));
    fSetFrame(0);
}

void G_ANIMATION::fLoadTexture() {
    G_SPRITE::fLoadTexture();
    // An earlier fSetGrid may have run without a texture and so could not size the sprite.
    fSetGrid(grid);
}

void G_ANIMATION::fSetGrid(KS_POINT2 cells) {
    grid.x = cells.x < 1 ? 1 : cells.x;
    grid.y = cells.y < 1 ? 1 : cells.y;
    columnWidth = 1.0f / static_cast<float>(grid.x);
    rowHeight = 1.0f / static_cast<float>(grid.y);
    // A 256x128 texture with a 4x2 grid gives a 64x64 sprite; the division drops any remainder.
    if (texture != nullptr)
        fSetSize(static_cast<float>(texture->size.x / grid.x), static_cast<float>(texture->size.y / grid.y));
}

void G_ANIMATION::fSetFrame(int index) {
    if (frames < 1) frames = 1;
    // The remainder keeps the sign of index, so with 8 frames -1 stays -1 and becomes 7 on the
    // next line.
    current = index % frames;
    if (current < 0) current += frames;
    accumulator = 0.0f;
    // In a 4x2 grid frame 5 is column 1, row 1, so left is 0.25 and top is 0.5.
    const int column = current % grid.x, row = current / grid.x;
    const float left = static_cast<float>(column) * columnWidth;
    const float top = static_cast<float>(row) * rowHeight;
    if (flip)
        fSetUv(left + columnWidth, top, left, top + rowHeight);
    else
        fSetUv(left, top, left + columnWidth, top + rowHeight);
}

void G_ANIMATION::fPlay(float startDelay) {
    playing = true;
    delay = startDelay;
    current = reverese ? 0 : frames - 1;
    fSetFrame(current);
}

void G_ANIMATION::fBounce() {
    // Steps back over the end frame so that it is not shown twice: with 4 frames, current 4 and
    // step 1 become 2 and -1.
    current -= 2 * step;
    step = -step;
}

bool G_ANIMATION::fPassedEnd() {
    if (loop && pingPong) {
        fBounce();
    } else if (loop && reverese) {
        current = 0;
        return true;
    } else if (!loop && pingPong && reverese) {
        // One round trip: the way back ends in fBelowStart, which stops on step -1. Four frames
        // show 0 1 2 3 2 1 0.
        fBounce();
    } else if (!loop && (pingPong || reverese)) {
        playing = false;
    }
    return false;
}

void G_ANIMATION::fBelowStart() {
    if (loop && pingPong) {
        step = -step;
        // Frame 0 has just been shown, so the way up resumes at 1.
        current = 1;
    } else if (loop && !reverese) {
        current = frames - 1;
    } else if (!loop && pingPong && reverese) {
        if (step == -1) playing = false;
    } else if (!loop && pingPong) {
        fBounce();
    } else if (!loop && !reverese) {
        playing = false;
    }
}

int G_ANIMATION::fUpdate() {
    const float dt = kcFRAME_DT;
    if (!playing || dt == 0.0f) return 0;
    if (delay > 0.0f) {
        delay -= dt;
        if (delay > 0.0f) return 0;
    }
    // Counts in frames, not seconds: at 10 fps and 0.03 s per tick it reaches 1.2 on the fourth
    // tick.
    accumulator += fps * dt;
    if (!(accumulator > 1.0f)) return 0;
    // Also zeroes the accumulator, so leftover time is dropped and a long tick shows a single
    // frame.
    fSetFrame(current);
    current += step;
    // Squared in 64 bits, so that a large frame count from a file cannot overflow.
    const int64_t last = frames - 1;
    if (int64_t{current} * current > last * last && fPassedEnd()) return 1;
    if (current < 0) fBelowStart();
    return 1;
}

int G_ANIMATION::fLoadFromNode(pugi::xml_node node) {
    G_SPRITE::fLoadFromNode(node);
    pugi::xml_node animation = node.child("ANIMATION");
    if (!animation) return -1;
    if (pugi::xml_attribute a = animation.attribute("loop")) loop = a.as_bool();
    if (pugi::xml_attribute a = animation.attribute("flip")) flip = a.as_bool();
    if (pugi::xml_attribute a = animation.attribute("ping_pong")) pingPong = a.as_bool();
    if (pugi::xml_attribute a = animation.attribute("reverese")) reverese = a.as_bool();
    if (pugi::xml_attribute a = animation.attribute("grid")) {
        KS_POINT2 cells(0, 0);
        cells.fFromString(a.value());
        fSetGrid(cells);
    }
    if (pugi::xml_attribute a = animation.attribute("frames")) frames = a.as_int() < 1 ? 1 : a.as_int();
    if (pugi::xml_attribute a = animation.attribute("fps")) fps = static_cast<float>(a.as_int());
    // Runs last, since the UVs depend on the grid, frame count and flip read above.
    fSetFrame(current);
    return 1;
}

} // namespace KOR_GF
