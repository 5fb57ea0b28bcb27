// Doubles of the controller tests: a level screen and a tutorial that log what the controller asks
// of them, a trophy pop-up window, and profiles and pack descriptions made from short XML.
#pragma once

#include "tests/game/app/app_test_support.h"

#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_SEAMS.h"

#include <memory>
#include <string>
#include <vector>

using CALL_LOG = std::vector<std::string>;

// Records calls as text in a log owned by the test, so the order of calls can be compared in one
// step, also across a level and a tutorial that share the log. The flags loaded and paused follow
// the calls, and a test may set them directly to stage a situation.
class FAKE_LEVEL : public game::TG_LEVEL_SCREEN {
public:
    explicit FAKE_LEVEL(CALL_LOG& log) : log(log) {}
    bool fLoadLevel(const std::string& name) override {
        log.push_back("load " + name);
        // A refused level is still logged but leaves loaded false, so a test can tell a failed
        // load from one that was never asked for.
        loaded = acceptLevels;
        paused = false;
        return acceptLevels;
    }
    bool fLoadLevelFor(const std::string& name, const game::TG_LEVEL_START& start) override {
        // The start data is kept before passing on to fLoadLevel, so both ways of loading leave
        // the same single "load" entry and the details are read from started.
        started = start;
        return fLoadLevel(name);
    }
    bool fUnloadLevel() override {
        log.push_back("unload");
        loaded = false;
        return true;
    }
    int fUpdate() override {
        log.push_back("update");
        return 0;
    }
    void fDraw() override {}
    int fOnMouseUp(int button) override { return Log("board-up", button); }
    int fOnMouseDown(int button) override { return Log("board-down", button); }
    int fOnMouseMove() override { return Log("board-move", 0); }
    void fOnEvent(const std::string& event, const std::string& product) override {
        // Event and product are joined by a space, as in "buy health".
        log.push_back(event + " " + product);
    }
    void fSpareHook() override {}
    void fPause() override {
        log.push_back("pause");
        paused = true;
    }
    void fResume() override {
        log.push_back("resume");
        // Without a loaded level the call is logged but the pause flag stays as it is.
        if (loaded) paused = false;
    }
    void fRestart() override { log.push_back("restart"); }
    void fLoadTextures() override { log.push_back("textures"); }
    void fUnloadTextures() override { log.push_back("untextures"); }
    std::int32_t fGetLevelId() const override { return levelId; }
    float fGetSolvedFraction() const override { return solved; }
    void fOfferSecondChance() override { log.push_back("offer-second-chance"); }
    void fGrantSecondChance() override { log.push_back("grant-second-chance"); }
    void fBlockControls(bool cells, bool hint, bool tool, bool store, bool reset) override {
        // The five flags become digits in parameter order: blocking only cells and tool gives
        // "block 10100".
        log.push_back("block " + std::to_string(cells) + std::to_string(hint) + std::to_string(tool) +
                      std::to_string(store) + std::to_string(reset));
    }
    void fAddControlDelegate(game::TG_TUTORIAL_BASE*) override { log.push_back("delegate"); }

    bool acceptLevels = true;
    game::TG_LEVEL_START started; // what the last fLoadLevelFor was given
    std::int32_t levelId = 7;
    float solved = 0.0f;

private:
    int Log(const char* what, int button) {
        // Button 0 is left out of the text: fOnMouseUp(0) logs "board-up" and fOnMouseUp(1) logs
        // "board-up 1". The tutorial double differs and writes the 0 too, as in "tutorial-up 0".
        log.push_back(std::string(what) + (button != 0 ? " " + std::to_string(button) : ""));
        return 0;
    }
    CALL_LOG& log;
};

class FAKE_TUTORIAL : public game::TG_TUTORIAL_BASE {
public:
    explicit FAKE_TUTORIAL(CALL_LOG& log) : log(log) {}
    bool fLoad(pugi::xml_node) override { return true; }
    bool fStart(std::int32_t packId, std::int32_t levelId) override {
        log.push_back("tutorial " + std::to_string(packId) + " " + std::to_string(levelId));
        // The caller gets startsSteps, so a test can play a level without tutorial steps by
        // setting it to false; the call is logged either way.
        return startsSteps;
    }
    void fStop() override { log.push_back("tutorial-stop"); }
    void fShow() override { log.push_back("tutorial-show"); }
    void fHide() override { log.push_back("tutorial-hide"); }
    void fUpdate() override {}
    void fDraw() override {}
    int fOnMouseMove() override { return Log("tutorial-move"); }
    int fOnMouseUp(int button) override { return Log("tutorial-up " + std::to_string(button)); }
    int fOnMouseDown(int button) override { return Log("tutorial-down " + std::to_string(button)); }

    bool startsSteps = true;

private:
    int Log(const std::string& what) {
        log.push_back(what);
        return 0;
    }
    CALL_LOG& log;
};

// "Trophy_Get": remembers the trophies it was given.
class FAKE_TROPHY_POPUP : public G_WINDOW_SIMPLE, public game::TG_TROPHY_POPUP {
public:
    explicit FAKE_TROPHY_POPUP(pugi::xml_node node) : G_WINDOW_SIMPLE(node) {}
    // Only pointers are kept, in the order shown. The trophies are not owned here, so they have to
    // outlive any look at the list.
    void fSetTrophy(KOR_GF::G_TROPHY* trophy) override { shown.push_back(trophy); }
    std::vector<KOR_GF::G_TROPHY*> shown;
};

// A profile read from the attributes and children of a player element.
inline std::unique_ptr<game::TG_PLAYER> fProfile(const std::string& name, const std::string& body) {
    // Name and body are pasted into the XML unescaped, so both must already be valid there: a
    // quote in the name would end the attribute. The caller owns the profile, which is in no
    // player list yet.
    pugi::xml_document doc;
    doc.load_string(("<player name=\"" + name + "\" game_cursor=\"true\">" + body + "</player>").c_str());
    auto profile = std::make_unique<game::TG_PLAYER>();
    profile->fLoadFromNode(doc.document_element());
    return profile;
}

// The children are wrapped in a root element because the reader is given the parent node, not the
// single descriptions.
inline void fLoadPacks(game::TG_PACK_DESCRIPTIONS& packs, const std::string& children) {
    pugi::xml_document doc;
    doc.load_string(("<packs>" + children + "</packs>").c_str());
    packs.fLoadFromNode(doc.document_element());
}
