// A sprite whose texture is a sheet of equal cells, numbered row by row from the top-left, of
// which the first frame-count cells are played at a rate in frames per second. The owner calls
// fUpdate once per frame; it reads kcFRAME_DT. Main thread only, but for texture loading (see
// G_SPRITE).
#pragma once

#include "core/KS_POINT2.h"
#include "framework/G_SPRITE.h"

namespace KOR_GF {

class G_ANIMATION : public G_SPRITE {
public:
    G_ANIMATION();
    explicit G_ANIMATION(const std::string& file);
    explicit G_ANIMATION(pugi::xml_node node);
    // Copies the sprite part and every animation field; the grid and frame are not re-applied.
    G_ANIMATION(const G_ANIMATION& other);
    // The texture is fetched with this animation's grid as it was; callers re-apply size and frame.
    G_ANIMATION& operator=(const G_ANIMATION& other);

    // Fetches the texture, then sizes the sprite to one cell of the grid.
    void fLoadTexture() override;
    // The sprite XML, then the ANIMATION element's attributes loop, flip, ping_pong, reverese,
    // grid, frames and fps; -1 when there is no ANIMATION element.
    int fLoadFromNode(pugi::xml_node node) override;

    // Grid, frame and frame counts below 1 count as 1.
    void fSetGrid(KS_POINT2 cells);
    void fSetFrame(int index);
    // Starts from frame 0 (reverese) or the last frame, shown at once; the step is kept.
    void fPlay(float startDelay);
    void fStop() { playing = false; }
    void fResume() { playing = true; }
    void fSetLoop(bool on) { loop = on; }
    // One tick; 1 when a frame was shown.
    int fUpdate();
    void fReset();

    bool fIsPlaying() const { return playing; }
    int fGetCurrent() const { return current; }
    int fGetFrames() const { return frames; }
    int fGetStep() const { return step; }
    KS_POINT2 fGetGrid() const { return grid; }

    bool reverese = true; // start at frame 0 rather than the last
    bool pingPong = false;
    bool loop = true;
    bool flip = false;
    bool playing = false;
    KS_POINT2 grid{1, 1};
    int current = 0;
    int frames = 1;
    int step = 1;
    float fps = 1.0f;
    float accumulator = 0.0f;
    float delay = 0.0f;
    float columnWidth = 1.0f;
    float rowHeight = 1.0f;

private:
    void fCopyFields(const G_ANIMATION& other);
    void fBounce();
    // The end of the range was passed; true when the tick ends at once.
    bool fPassedEnd();
    void fBelowStart();
};

} // namespace KOR_GF
