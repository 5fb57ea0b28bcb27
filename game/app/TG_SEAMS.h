// What the game controller asks of the parts built on top of it: the level screen and the tutorial
// of the puzzle play (game/play) and two kinds of window of the screens (game/screens). The
// controller knows them only through these bases, so it builds and runs before those parts exist
// and its tests drive fakes. Main thread only, except that fNewLevelScreen and fNewTutorial run on
// the loader thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_GAMEPLAY.h"

namespace KOR_GF {
class G_TROPHY;
}

namespace game {

class TG_LEVEL_PROGRESS;
class TG_LEVEL_SCREEN;
class TG_PACK_DESCRIPTION;
class TG_PACK_PROGRESS;
class TG_PLAYER;

// What a level is started with, all borrowed: the profile that plays it, the pack description it
// belongs to and the template player's record of it.
struct TG_LEVEL_START {
    TG_PLAYER* player = nullptr;
    const TG_PACK_DESCRIPTION* pack = nullptr;
    const TG_LEVEL_PROGRESS* level = nullptr;
};

// The tutorial the controller owns: it is loaded once, started for a level and offered every
// frame and every input before the board sees a press.
class TG_TUTORIAL_BASE {
public:
    virtual ~TG_TUTORIAL_BASE() = default;
    // The element "tutorial" of the edition's tutorial file.
    virtual bool fLoad(pugi::xml_node tutorial) = 0;
    // Starts the first step written for that level of that pack (-1 when none is loaded); true
    // when a step started. Level ids restart in each pack.
    virtual bool fStart(std::int32_t packId, std::int32_t levelId) = 0;
    // Ends the run of the level being left, so it goes on on no other level.
    virtual void fStop() = 0;
    virtual void fShow() = 0;
    virtual void fHide() = 0;
    virtual void fUpdate() = 0;
    virtual void fDraw() = 0;
    virtual int fOnMouseMove() = 0;
    virtual int fOnMouseUp(int button) = 0;
    virtual int fOnMouseDown(int button) = 0;

    // Starts the steps of the level that the screen has loaded and, when a step started, shows
    // them and listens to the screen's controls; true when a step started.
    bool fStartOn(TG_LEVEL_SCREEN& screen, std::int32_t packId);
};

// The one level screen: the framework's level-screen base plus what the controller asks of the
// game's own.
class TG_LEVEL_SCREEN : public KOR_GF::G_GAMEPLAY {
public:
    // fLoadLevel for the given start, where fLoadLevel takes the controller's current ones.
    virtual bool fLoadLevelFor(const std::string& levelResource, const TG_LEVEL_START& start) = 0;
    // The loaded level's id, -1 without one.
    virtual std::int32_t fGetLevelId() const = 0;
    // Opened filled cells over filled cells, 0 to 1; 1 once the board is solved.
    virtual float fGetSolvedFraction() const = 0;
    virtual void fOfferSecondChance() = 0;
    virtual void fGrantSecondChance() = 0;
    // The control bar's hint, check-mode, store and reset controls, then every board cell (cells).
    virtual void fBlockControls(bool cells, bool hint, bool tool, bool store, bool reset) = 0;
    // The tutorial becomes a control delegate of the control bar.
    virtual void fAddControlDelegate(TG_TUTORIAL_BASE* tutorial) = 0;
};

// Built by the puzzle play on the loader thread; the load routine owns the level screen
// (game::gLevelScreen) and the controller the tutorial. Null answers mean there is none; the
// controller then skips what it would have asked of it.
TG_LEVEL_SCREEN* fNewLevelScreen();
std::unique_ptr<TG_TUTORIAL_BASE> fNewTutorial();
// The data files (resource names) that the level screen reads for every level, in this edition.
std::vector<std::string> fLevelScreenFiles();

// The window "Trophy_Get" shows the trophy it is given.
class TG_TROPHY_POPUP {
public:
    virtual ~TG_TROPHY_POPUP() = default;
    virtual void fSetTrophy(KOR_GF::G_TROPHY* trophy) = 0;
};

// The window "Levels" lists the levels of the pack progress it is given.
class TG_LEVEL_LIST {
public:
    virtual ~TG_LEVEL_LIST() = default;
    virtual void fSetPack(TG_PACK_PROGRESS* pack) = 0;
};

} // namespace game
