// The hearts window.
#include "game/screens/TG_WINDOW_HEALTH.h"

#include "core/KC_GEOMETRY.h"
#include "core/KC_STRINGS.h"
#include "core/KC_STRING_TABLE.h"
#include "core/KC_TIMER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"
#include "gui/KC_GUI_LABEL.h"

#include <algorithm>

namespace game {

namespace {
// Shows the current player's hearts and the wait for the next one, and answers any command with a
// feedback window. The labels are found once, in the constructor, and fOnUpdate refreshes them
// from the player's heart timer at intervals. The feedback window is hidden as soon as its showing
// is done, by a callback that then removes itself.
constexpr const char* kFEEDBACK = "FeedBack_Heart";
}

TG_WINDOW_HEALTH::TG_WINDOW_HEALTH(pugi::xml_node node) : G_WINDOW(node) {
    hearts_label = gui.fFind<KOR::KC_GUI_WLABEL>(ID_HEARTS);
    countdown_label = gui.fFind<KOR::KC_GUI_WLABEL>(ID_COUNTDOWN);
    // The label's text in the file is the key of the "full" text. It is read here because the
    // factory's translation and the countdown later overwrite it.
    if (countdown_label != nullptr) full_text = fGetStrings().fGetW(fWideToUtf8(countdown_label->fGetText()));
}

void TG_WINDOW_HEALTH::fUpdateLabels() {
    const TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    if (profile == nullptr) return;
    const TG_HEART_TIMER& hearts = profile->fGetHeartTimer();
    if (hearts_label != nullptr) hearts_label->fSetText(std::to_wstring(hearts.count));
    // "Full" only at the maximum: a raised maximum leaves a heart to wait for.
    if (countdown_label != nullptr)
        countdown_label->fSetText(hearts.count >= hearts.fGetMaximum()
                                      ? full_text
                                      : fFormatTime(static_cast<float>(std::max(hearts.countdown, 0.0))));
}

void TG_WINDOW_HEALTH::fOnUpdate() {
    refresh_timer += kcFRAME_DT.load();
    if (refresh_timer < 1.0f) return;
    // The excess is dropped: frames of 0.4 refresh at 1.2, then count from 0 again.
    refresh_timer = 0.0f;
    fUpdateLabels();
}

void TG_WINDOW_HEALTH::fOnCommand(int32_t) {
    if (KOR_GF::G_WINDOW* feedback = fGetWindowManager().fShow(kFEEDBACK))
        feedback->fSetEventCallback(
            ON_SHOW_DONE, static_cast<TG_WINDOW_HEALTH*>(this),
            &KOR_GF::fMemberCallback<TG_WINDOW_HEALTH, &TG_WINDOW_HEALTH::fOnFeedbackOpened>);
}

void TG_WINDOW_HEALTH::fOnFeedbackOpened() {
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    windows.fHide(kFEEDBACK);
    if (KOR_GF::G_WINDOW* feedback = windows.fFind(kFEEDBACK))
        feedback->fSetEventCallback(ON_SHOW_DONE, nullptr, nullptr);
}

} // namespace game
