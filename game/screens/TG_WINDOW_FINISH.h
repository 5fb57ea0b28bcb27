// The level-finished window "GP_Finish": the numbers of the level just won (time, hints, errors,
// currency earned, the player's currency, best time, level number), up to three stars revealed one
// after another with a wobble, and three roads on: the next level, the level again (asked first),
// or back to the pack's level list through "Fade_Transition". The level screen gives it the result
// before it opens it. The window owns its three stars and the bots of its star chain. Built by the
// window factory (loader thread), used on the main thread.
#pragma once

#include <deque>
#include <string>

#include "bots/KC_BOT_LIST.h"
#include "core/KC_EVENT.h"
#include "framework/G_SPRITE.h"
#include "framework/G_WINDOW.h"
#include "game/play/TG_GAMEPLAY.h"

namespace game {

class TG_WINDOW_FINISH : public KOR_GF::G_WINDOW, public TG_RESULT_RECEIVER {
public:
    static constexpr int32_t ID_NEXT = 1;
    static constexpr int32_t ID_RESTART = 2;
    static constexpr int32_t ID_MENU = 3;
    static constexpr int32_t ID_TIME = 4;
    static constexpr int32_t ID_HINTS = 5;
    static constexpr int32_t ID_ERRORS = 6;
    static constexpr int32_t ID_CURRENCY = 7;
    static constexpr int32_t ID_BEST_TIME = 8;
    static constexpr int32_t ID_LEVEL = 9;
    static constexpr int32_t ID_BALANCE = 10;

    explicit TG_WINDOW_FINISH(pugi::xml_node node);
    ~TG_WINDOW_FINISH() override;

    // The balance as it is now: trophies won with the level have paid into it since the result.
    void fOnShowBegin() override { fShowBalance(); }
    void fOnShowDone() override;
    void fOnHideStarted() override {}
    void fOnLoaded() override;
    void fOnUnloaded() override;
    void fOnDraw() override;
    void fOnCommand(int32_t id) override;

    void fLoadSettings(pugi::xml_node settings);
    // Keeps a copy of the result and fills the labels; numbers are written in full.
    void fSetResult(const TG_LEVEL_RESULT& newResult) override;
    // One step of the star chain: 1 when a star was revealed, 0 when none was waiting.
    int fShowNextStar();
    void fOnNextButton();
    void fOnRestartButton();
    void fOnMenuButton();
    void fOnRestartConfirm(bool yes);
    void fOnMenuFaded();
    void fOnPackDoneFaded();

    KC_BOT_LIST starBots;
    std::wstring levelFormat;
    KOR_GF::G_SPRITE starTemplate;
    KS_VECTOR2 starOffset;
    TG_LEVEL_RESULT result;
    std::deque<KOR_GF::G_SPRITE*> waitingStars;
    std::deque<KOR_GF::G_SPRITE*> shownStars;
    KS_EVENT stepEvent;
    float starTime = 1.0f;
    float starAmplitude = 2.0f;
    float starFrequency = 4.0f;
    float starDecay = 1.0f;

private:
    static int32_t fOnStepEvent(void* window, void* sender);
    // Deletes the chain's bots; they fire nothing.
    void fStopStars();
    // Opens the fade with its show-done going on to the road; false when the fade is already up
    // (its show-done would never come) or missing, and the caller goes on at once.
    bool fFadeTo(KOR_GF::G_CALLBACK_FN road);
    void fLeave(bool toPacks);
    void fSetLabel(int32_t id, const std::wstring& text);
    // Label 10: the current player's coins.
    void fShowBalance();
};

} // namespace game
