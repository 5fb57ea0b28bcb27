// The buttons of the level screen's control bar. TG_BASE_CONTROL is their base: a blocked flag
// (the tutorial's), a transform that places the whole control, an optional background it owns,
// and the part of every control file it reads. The hint button shows the hints left and, when
// pressed, slides away and then asks the level screen for a hint; the pause button pauses and
// opens "GP_Menu"; the reset-selection button lights up while a line is dragged and drops it when
// the line is released over it; the store button slides in while no hint is left and opens
// "Shop". Every move and fade is a bot in the button's own list, ticked by its update. Each
// button owns its pictures and widget. Main thread only.
#pragma once

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "bots/KC_BOT_LIST.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KS_COLOR.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_ANIMATION.h"
#include "framework/G_CALLBACK.h"
#include "framework/G_SPRITE.h"

#include <pugixml.hpp>

#include <string>

namespace KOR {
class KC_GUI_BUTTON5;
}

namespace game {

class TG_BASE_CONTROL {
public:
    TG_BASE_CONTROL() = default;
    virtual ~TG_BASE_CONTROL();
    TG_BASE_CONTROL(const TG_BASE_CONTROL&) = delete;
    TG_BASE_CONTROL& operator=(const TG_BASE_CONTROL&) = delete;

    virtual void fSetBlocked(bool on) { blocked = on; }
    virtual void fDraw();
    virtual int fUpdate() { return 0; }
    virtual int fOnMouseMove() { return 0; }
    // -109 while blocked, else 0.
    virtual int fOnMouseUp(int button);
    virtual int fOnMouseDown(int button);
    virtual void fApplyAutoPosition() { transform.fSetAuto(transform.autoX, transform.autoY); }
    virtual void fShow();
    virtual void fHide();

    bool fIsBlocked() const { return blocked; }
    bool fIsShown() const { return shown; }
    KOR_GF::KS_TRANSFORM3_AUTO& fGetTransform() { return transform; }

protected:
    // The root's "background" (sprite XML, hung under the control's transform) and "TRANSFORM".
    void fLoadCommon(pugi::xml_node root);
    // A BUTTON5 child built and hung under the control's transform; null when absent or no
    // five-look button.
    KOR::KC_GUI_BUTTON5* fBuildButton(pugi::xml_node element);

    bool blocked = false;
    KOR_GF::KS_TRANSFORM3_AUTO transform;
    KOR_GF::G_SPRITE* background = nullptr;
    bool shown = false;
};

class TG_HINT_BUTTON : public TG_BASE_CONTROL {
public:
    TG_HINT_BUTTON(void* owner, KOR_GF::G_CALLBACK_FN useHint);
    ~TG_HINT_BUTTON() override;

    // hint_button.xml; false when it or its button_sprite is missing.
    bool fLoad();
    // Shows cell n of the five-cell strip (4 for anything above) and slides in or out. With a count
    // style in the file the strip's cells are the badge and the style writes the count on it.
    void fSetCount(int n);
    int fGetCount() const { return count; }
    // A press is taken only while the button is neither blocked by the tutorial nor sliding out
    // after an earlier press.
    bool fIsSliding() const { return sliding; }
    // Drops the running slides with the hint a press asked for: the level they belong to is left.
    void fDropSlides();

    void fDraw() override;
    int fUpdate() override;
    int fOnMouseDown(int button) override;
    void fShow() override;
    void fHide() override;

    const KOR_GF::G_SPRITE& fGetSprite() const { return sprite; }
    KS_VECTOR2 fGetShownPosition() const { return shownPosition; }
    KS_VECTOR2 fGetHiddenPosition() const { return hiddenPosition; }
    float fGetSpeed() const { return speed; }

private:
    void fSlideIn();
    // With the event (after a press) the button refuses presses until the slide has ended.
    void fSlideOut(bool withEvent);
    static int32_t fOnSlideOutDone(void* target, void* sender);

    KOR_GF::G_CALLBACK<KOR_GF::G_CALLBACK_FN> useHint;
    KS_EVENT slideEnd;
    int count = 0;
    float speed = 1.0f;
    KS_VECTOR2 shownPosition;
    KS_VECTOR2 hiddenPosition;
    KOR_GF::G_SPRITE sprite;
    KOR_GF::G_ANIMATION animation;
    KS_FONT_STYLE countStyle; // no font: the strip's cells carry the numbers
    KS_VECTOR2 countShift;    // from the button sprite's centre
    KC_BOT_LIST bots;
    bool sliding = false;
};

class TG_PAUSE : public TG_BASE_CONTROL {
public:
    ~TG_PAUSE() override;

    // pause.xml; false when it or its BUTTON5 is missing.
    bool fLoad();

    void fDraw() override;
    int fUpdate() override;
    int fOnMouseMove() override;
    // A click pauses the level and opens "GP_Menu"; 0 either way. Never blocked.
    int fOnMouseUp(int button) override;
    int fOnMouseDown(int button) override;
    void fShow() override;
    void fHide() override;

private:
    KOR::KC_GUI_BUTTON5* button = nullptr;
};

class TG_RESET_SELECTION : public TG_BASE_CONTROL {
public:
    TG_RESET_SELECTION(void* owner, KOR_GF::G_CALLBACK_FN reset);
    ~TG_RESET_SELECTION() override;

    // reset_selection.xml; false only when it is missing.
    bool fLoad();
    void fArm();
    void fDisarm();
    bool fIsArmed() const { return armed; }
    bool fIsHovered() const { return hovered; }

    void fDraw() override;
    int fUpdate() override;
    int fOnMouseMove() override;
    // -109 when a release over the armed button dropped the line; a click without a line flashes
    // "GP_FeedBack_Reset".
    int fOnMouseUp(int button) override;
    int fOnMouseDown(int button) override { return 0; }
    void fShow() override;
    void fHide() override;

    const KOR_GF::G_ANIMATION& fGetSprite() const { return sprite; }

private:
    static void fOnFeedbackOpened(void* user);

    KOR_GF::G_CALLBACK<KOR_GF::G_CALLBACK_FN> resetCallback;
    bool armed = false;
    bool hovered = false;
    KOR_GF::G_ANIMATION sprite;
    float time = 0.0f;
    KS_COLOR beginColor;
    KS_COLOR midColor;
    KS_COLOR endColor;
    KC_BOT_LIST bots;
};

class TG_STORE_BUTTON : public TG_BASE_CONTROL {
public:
    ~TG_STORE_BUTTON() override;

    // store_button.xml, or store_button_empty.xml when the edition shows no store button; false
    // only when the file is missing.
    bool fLoad();
    // Slides the button out while hints are left and in when none are.
    void fSetHintCount(int n);
    int fGetHintCount() const { return hintCount; }

    void fDraw() override;
    int fUpdate() override;
    int fOnMouseMove() override;
    int fOnMouseUp(int button) override;
    // Opens "Shop" and pauses the level; -109 then.
    int fOnMouseDown(int button) override;
    void fShow() override;
    void fHide() override;

    const KOR::KC_GUI_BUTTON5* fGetButton() const { return button; }
    KS_VECTOR2 fGetShownPosition() const { return shownPosition; }
    KS_VECTOR2 fGetHiddenPosition() const { return hiddenPosition; }

private:
    void fSlide();

    int hintCount = 0;
    float speed = 1.0f;
    KS_VECTOR2 shownPosition;
    KS_VECTOR2 hiddenPosition;
    KOR::KC_GUI_BUTTON5* button = nullptr;
    KC_BOT_LIST bots;
};

} // namespace game
