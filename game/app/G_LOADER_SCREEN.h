// The loading screen: background, logo and a looping animation, in front of them the splash
// pictures one after the other, each faded out, then the window "Fade_Transition" that leads into
// the title. The loader base runs the load routine on its own thread and keeps the progress; the
// screen itself, its pictures and bots belong to the main thread, which updates, draws and asks it
// once per frame whether it has finished. The windows manager, which the load routine fills, is
// updated and drawn only once the progress has reached 100. Owns its sprites, the splash quads and
// their textures. Its destructor waits for the load routine to return.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bots/KC_BOT_LIST.h"
#include "core/KC_LOADER.h"
#include "core/KC_QUAD_SPRITE.h"
#include "core/KS_TRANSFORM3.h"
#include "framework/G_ANIMATION.h"
#include "framework/G_SPRITE.h"

namespace game {

class G_LOADER_SCREEN : public KOR::KC_LOADER {
public:
    // Reads "data/share/main/other screen_loading.xml"; without it the screen has no pictures.
    explicit G_LOADER_SCREEN(ROUTINE routine);
    ~G_LOADER_SCREEN() override;

    void fLoadTextures();
    void fUnloadTextures();
    // Starts the load routine's thread and the animation.
    KS_THREAD* fStart() override;
    void fUpdate() override;
    void fDraw() override;
    // True once the progress is 100, every splash has been shown and the fade window has opened.
    bool fIsFinished();
    // A key or button pressed during loading cuts the current splash short.
    void fSkipSplash() { fNextSplash(); }
    void fNextSplash();
    void fFadeOutSplash();
    void fOnFadeOpened();
    // Blocks until the load routine has returned; its result (fGetExitCode) is then final.
    void fWaitForRoutine();

    std::size_t fGetSplashCount() const { return splashes.size(); }
    std::uint32_t fGetCurrentSplash() const { return currentSplash; }
    float fGetTimePerSplash() const { return time_per_splash; }
    float fGetTimeFade() const { return time_fade; }
    const KC_QUAD_SPRITE* fGetSplash(std::size_t index) const { return splashes[index].get(); }
    const KOR_GF::G_SPRITE& fGetBackRectangle() const { return backRectangle; }

private:
    void fReadLayout();
    bool fSplashesDone() const { return currentSplash >= splashes.size(); }

    KOR_GF::G_SPRITE background;
    KOR_GF::G_SPRITE logo;
    KOR_GF::G_ANIMATION animation;
    float time_fade = 0.2f;
    float time_per_splash = 2.0f;
    KOR_GF::G_SPRITE backRectangle;
    KS_TEXTURE* backTexture = nullptr;
    std::vector<std::unique_ptr<KC_QUAD_SPRITE>> splashes;
    std::vector<std::unique_ptr<KOR::KS_TRANSFORM3>> splashTransforms;
    bool finished = false;
    std::uint32_t currentSplash = 0;
    float splashTimer = 0.0f;
    KC_BOT_LIST bots;
};

} // namespace game
