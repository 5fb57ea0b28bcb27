// The level-finished window.
#include "game/screens/TG_WINDOW_FINISH.h"

#include "bots/KC_BOT_BLOB.h"
#include "bots/KC_BOT_SLEEP.h"
#include "core/KC_FONT.h"
#include "core/KC_GEOMETRY.h"
#include "core/KC_RENDER.h"
#include "framework/G_CALLBACK.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_PROGRESS.h"
#include "game/app/gPlayerList.h"
#include "gui/KC_GUI_LABEL.h"

namespace game {

// Shows a won level's figures, reveals its stars one by one and leads on to the next level, a
// replay or the lists. fSetResult fills the labels and keeps the result, whose error count later
// picks the star frames. fOnShowDone lines the stars up and starts a chain: each step moves one
// star from waitingStars to shownStars and pushes a bot whose event calls the next step. fOnDraw
// ticks the bots, so drawing drives the chain. The roads that leave the window stop the chain
// first.
TG_WINDOW_FINISH::TG_WINDOW_FINISH(pugi::xml_node node) : G_WINDOW(node) {
    fLoadSettings(node.child("settings"));
    stepEvent = KS_EVENT(fOnStepEvent, "", this);
}

TG_WINDOW_FINISH::~TG_WINDOW_FINISH() {
    // The bots were given the stars' transforms and stepEvent, so they go before the stars are
    // deleted.
    starBots.fDeleteAll();
    for (KOR_GF::G_SPRITE* star : waitingStars)
        delete star;
    for (KOR_GF::G_SPRITE* star : shownStars)
        delete star;
}

void TG_WINDOW_FINISH::fLoadSettings(pugi::xml_node settings) {
    if (pugi::xml_node sprite = settings.child("star_sprite")) {
        starOffset.fFromString(sprite.attribute("shift").value());
        starTemplate.fLoadFromNode(sprite);
        // The copies are made before any texture is loaded; fOnLoaded loads and sizes each of
        // them. Without a star_sprite both queues stay empty and the chain ends at its first step.
        for (int i = 0; i < 3; ++i)
            waitingStars.push_back(new KOR_GF::G_SPRITE(starTemplate));
    }
    if (pugi::xml_node effect = settings.child("star_effect")) {
        starTime = effect.attribute("time").as_float();
        starAmplitude = effect.attribute("amplitude").as_float();
        starFrequency = effect.attribute("frequency").as_float();
        starDecay = effect.attribute("decay").as_float();
    }
}

void TG_WINDOW_FINISH::fSetLabel(int32_t id, const std::wstring& text) {
    // An id without a wide label is passed over, so a window file may leave out any of the
    // figures.
    if (auto* label = gui.fFind<KOR::KC_GUI_WLABEL>(id)) label->fSetText(text);
}

void TG_WINDOW_FINISH::fShowBalance() {
    const TG_PLAYER* player = fGetPlayerList().fGetCurrent();
    if (player == nullptr) return;
    wchar_t buffer[512];
    fWideFormat(buffer, 512, L"%u", player->score);
    fSetLabel(ID_BALANCE, buffer);
}

void TG_WINDOW_FINISH::fSetResult(const TG_LEVEL_RESULT& newResult) {
    result = newResult;
    wchar_t buffer[512];
    fSetLabel(ID_TIME, fFormatTime(result.time));
    fWideFormat(buffer, 512, L"%i", result.hintsUsed);
    fSetLabel(ID_HINTS, buffer);
    fWideFormat(buffer, 512, L"%i", result.errors);
    fSetLabel(ID_ERRORS, buffer);
    fWideFormat(buffer, 512, L"%i", result.currency);
    fSetLabel(ID_CURRENCY, buffer);
    fShowBalance();
    const TG_PLAYER* player = fGetPlayerList().fGetCurrent();
    if (player != nullptr) {
        const TG_LEVEL_PROGRESS* record = player->fFindLevel(result.packId, result.levelId);
        // Without a record for this level the label shows a time of 0; without a current player it
        // keeps its former text.
        fSetLabel(ID_BEST_TIME, fFormatTime(record != nullptr ? record->fGetBestTime() : 0.0f));
    }
    if (auto* label = gui.fFind<KOR::KC_GUI_WLABEL>(ID_LEVEL)) {
        // The label's first text is the format and is overwritten below, so it is kept for later
        // results. The index counts from 0: index 4 is written as 5.
        if (levelFormat.empty()) levelFormat = label->fGetText();
        const TG_LEVEL_PROGRESS* level =
            fGetController().fGetTemplatePlayer().fFindLevel(result.packId, result.levelId);
        if (level != nullptr) {
            fWideFormat(buffer, 512, levelFormat.c_str(), level->fGetIndex() + 1);
            label->fSetText(buffer);
        }
    }
}

void TG_WINDOW_FINISH::fOnLoaded() {
    starTemplate.fLoadTexture();
    const float height = starTemplate.fGetHeight();
    const KS_TEXTURE* texture = starTemplate.fGetTexture();
    // The sheet holds two frames side by side, so a star is half the texture wide: 128 gives 64.
    // fOnShowDone steps from star to star by this width.
    const float width = texture != nullptr ? static_cast<float>(texture->size.x / 2) : 0.0f;
    starTemplate.fSetSize(width, height);
    // A star can be in either queue, depending on how far the chain has run.
    for (auto* stars : {&waitingStars, &shownStars})
        for (KOR_GF::G_SPRITE* star : *stars) {
            star->fLoadTexture();
            star->fSetSize(width, height);
        }
}

void TG_WINDOW_FINISH::fOnUnloaded() {
    starTemplate.fUnloadTexture();
    for (auto* stars : {&waitingStars, &shownStars})
        for (KOR_GF::G_SPRITE* star : *stars)
            star->fUnloadTexture();
}

void TG_WINDOW_FINISH::fOnShowDone() {
    // A chain left running by a hide that no button made would reveal stars beside the new one.
    fStopStars();
    // The stars stand where the window rests; its own transform may still be a step short of it.
    const KOR::KS_TRANSFORM3 world = target.fGetWorld();
    float x = world.position.x + starOffset.x;
    const float y = world.position.y + starOffset.y;
    // Every opening starts with all the stars waiting. If C was still waiting and A and B were
    // shown, the queue becomes C, A, B; the order does not matter, as frame and place are set anew
    // below.
    while (!shownStars.empty()) {
        waitingStars.push_back(shownStars.front());
        shownStars.pop_front();
    }
    const int earned = fStarsForErrors(result.errors);
    int i = 0;
    for (KOR_GF::G_SPRITE* star : waitingStars) {
        // With two stars earned, the first two places get frame 1 and the third frame 0.
        star->fSetCell(2, 1, i < earned ? 1 : 0);
        star->fSetPosition(x, y, 0.0f);
        // A bot working on this transform may have been deleted midway, so the scale is set
        // afresh.
        star->fSetScale(1.0f, 1.0f, 1.0f);
        x += starTemplate.fGetWidth();
        ++i;
    }
    fShowNextStar();
}

int TG_WINDOW_FINISH::fShowNextStar() {
    if (waitingStars.empty()) return 0;
    const int shown = static_cast<int>(shownStars.size());
    KOR::KC_BASE* bot;
    // With two stars earned, the first two steps find 0 and 1 shown and start a wobble; the third
    // finds 2 and takes the plain wait. Both kinds of bot are given stepEvent, which carries the
    // chain on.
    if (shown == fStarsForErrors(result.errors)) {
        bot = KOR::fNewBotSleep(nullptr, &stepEvent, 1.0f, 0);
    } else {
        bot = KOR::fNewBotBlob(waitingStars.front()->transform, starTime, starAmplitude, starFrequency,
                               starDecay, 1.0f, 1.0f, 0.0f, false);
        bot->fOnMessage(KOR::KC_BASE::MSG_SET_EVENT, 0, 0, 0, &stepEvent);
    }
    starBots.fPush(bot);
    // The star changes queues only after its bot was built from waitingStars.front(). From here on
    // fOnDraw draws it, so it appears as its bot starts.
    shownStars.push_back(waitingStars.front());
    waitingStars.pop_front();
    return 1;
}

int32_t TG_WINDOW_FINISH::fOnStepEvent(void* window, void*) {
    return static_cast<TG_WINDOW_FINISH*>(window)->fShowNextStar();
}

void TG_WINDOW_FINISH::fOnDraw() {
    // Ticking comes before drawing, so a star revealed by this tick is drawn in the same frame.
    starBots.fTick();
    for (KOR_GF::G_SPRITE* star : shownStars)
        star->fDraw();
}

void TG_WINDOW_FINISH::fStopStars() {
    starBots.fDeleteAll();
}

void TG_WINDOW_FINISH::fOnCommand(int32_t id) {
    switch (id) {
    case ID_NEXT:
        fOnNextButton();
        break;
    case ID_RESTART:
        fOnRestartButton();
        break;
    case ID_MENU:
        fOnMenuButton();
        break;
    default:
        break;
    }
}

bool TG_WINDOW_FINISH::fFadeTo(KOR_GF::G_CALLBACK_FN road) {
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    KOR_GF::G_WINDOW* fade = windows.fFind("Fade_Transition");
    if (fade == nullptr || fade->fIsShown()) return false;
    windows.fShow("Fade_Transition");
    fade->fSetEventCallback(ON_SHOW_DONE, this, road);
    return true;
}

void TG_WINDOW_FINISH::fOnNextButton() {
    fStopStars();
    TG_GAME_CONTROLLER& controller = fGetController();
    const TG_PLAYER* player = fGetPlayerList().fGetCurrent();
    const TG_PACK_DESCRIPTION* pack = controller.fGetCurrentPack();
    const TG_LEVEL_PROGRESS* current = controller.fGetCurrentLevel();
    // A missing player, pack or level makes the lookups that follow null, which ends at the pack
    // screen below.
    TG_PACK_PROGRESS* progress =
        player != nullptr && pack != nullptr ? player->fFindPack(pack->fGetId()) : nullptr;
    const TG_LEVEL_PROGRESS* finished =
        progress != nullptr && current != nullptr ? progress->fFindLevel(current->fGetId()) : nullptr;
    // The next level is found by id plus one: after 12 comes 13, and a pack without a 13 is
    // treated as finished.
    const TG_LEVEL_PROGRESS* next = finished != nullptr && !progress->fIsLastLevel(finished)
                                        ? progress->fFindLevel(finished->fGetId() + 1)
                                        : nullptr;
    if (next == nullptr) {
        // The last level of the pack, or no level to go on with: the pack screen.
        if (!fFadeTo(KOR_GF::fMemberCallback<TG_WINDOW_FINISH, &TG_WINDOW_FINISH::fOnPackDoneFaded>))
            fOnPackDoneFaded();
        return;
    }
    // next and progress come from the player and are still read after this call, so unloading must
    // leave the player's progress in place.
    controller.fUnloadLevel();
    if (!controller.fStartLevel(next->fGetId(), progress->fGetId())) {
        // A level that does not start leaves the player on the level list, never on an empty screen.
        controller.fUnloadGameplayTextures();
        if (!fFadeTo(KOR_GF::fMemberCallback<TG_WINDOW_FINISH, &TG_WINDOW_FINISH::fOnMenuFaded>))
            fOnMenuFaded();
        return;
    }
    fGetWindowManager().fHide("GP_Finish");
}

// Playing a won level again costs no heart, unlike a restart from the pause menu: a question of its own.
void TG_WINDOW_FINISH::fOnRestartButton() {
    auto* confirm = fGetWindowManager().fShow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_Play_Again");
    if (confirm != nullptr)
        confirm->fSetResultCallback(
            this, KOR_GF::fMemberCallback<TG_WINDOW_FINISH, &TG_WINDOW_FINISH::fOnRestartConfirm, bool>);
}

void TG_WINDOW_FINISH::fOnRestartConfirm(bool yes) {
    // A no leaves the window open and its star chain running.
    if (!yes) return;
    fStopStars();
    fGetController().fRestartLevel();
    fGetWindowManager().fHide("GP_Finish");
}

void TG_WINDOW_FINISH::fOnMenuButton() {
    fStopStars();
    if (!fFadeTo(KOR_GF::fMemberCallback<TG_WINDOW_FINISH, &TG_WINDOW_FINISH::fOnMenuFaded>)) fOnMenuFaded();
}

void TG_WINDOW_FINISH::fOnMenuFaded() {
    fLeave(false);
}

void TG_WINDOW_FINISH::fOnPackDoneFaded() {
    fLeave(true);
}

void TG_WINDOW_FINISH::fLeave(bool toPacks) {
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    TG_GAME_CONTROLLER& controller = fGetController();
    // Runs once the fade is fully shown, or at once when fFadeTo gave false. The level and its
    // textures go before the list is shown, and the fade is hidden last to cover the change.
    windows.fHide("GP_Finish");
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
    if (toPacks)
        controller.fShowPacks();
    else if (const TG_PACK_DESCRIPTION* pack = controller.fGetCurrentPack())
        controller.fShowLevels(pack->fGetId(), true);
    // Other windows use the same fade, so the callback is cleared; a later showing would otherwise
    // call into this window.
    if (KOR_GF::G_WINDOW* fade = windows.fHide("Fade_Transition"))
        fade->fSetEventCallback(ON_SHOW_DONE, nullptr, nullptr);
}

} // namespace game
