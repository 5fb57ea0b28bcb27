// The abstract level screen the game controller drives without knowing what a level is: input,
// the per-frame update and draw, pause and resume, restarts, textures and purchase
// notifications. The derived level screen implements every operation and keeps the two flags.
// Created by the load routine, used on the main thread afterwards.
#pragma once

#include <string>

namespace KOR_GF {

class G_GAMEPLAY {
public:
    G_GAMEPLAY() = default;
    virtual ~G_GAMEPLAY() = default;
    G_GAMEPLAY(const G_GAMEPLAY&) = delete;
    G_GAMEPLAY& operator=(const G_GAMEPLAY&) = delete;

    // Unloads a loaded level first; true on success, with loaded set and paused cleared.
    virtual bool fLoadLevel(const std::string& levelResource) = 0;
    // False when no level was loaded; clears loaded.
    virtual bool fUnloadLevel() = 0;
    // -1 while no level is loaded or the level is paused, else 0.
    virtual int fUpdate() = 0;
    virtual void fDraw() = 0;
    // Buttons 1 left, 2 right; -109 from the press when the level took it.
    virtual int fOnMouseUp(int button) = 0;
    virtual int fOnMouseDown(int button) = 0;
    // The position is the input object's.
    virtual int fOnMouseMove() = 0;
    // "buy" with the product key of a purchase or a shop item.
    virtual void fOnEvent(const std::string& event, const std::string& product) = 0;
    virtual void fSpareHook() = 0;
    virtual void fPause() = 0;
    // Clears paused when a level is loaded.
    virtual void fResume() = 0;
    // Reloads the current level and its textures by its name.
    virtual void fRestart() = 0;
    virtual void fLoadTextures() = 0;
    virtual void fUnloadTextures() = 0;

    bool loaded = false; // a level is loaded and on screen; the controller reads it
    bool paused = false;
};

} // namespace KOR_GF
