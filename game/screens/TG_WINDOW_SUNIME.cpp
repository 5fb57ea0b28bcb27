// The currency window.
#include "game/screens/TG_WINDOW_SUNIME.h"

#include <string>

#include "core/KC_TIMER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"
#include "gui/KC_GUI_LABEL.h"

namespace game {

// With no current profile both labels keep their text and score_label is not looked up;
// fUpdateScore copes with the null pointer.
void TG_WINDOW_SUNIME::fOnShowBegin() {
    const TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    if (profile == nullptr) return;
    if (auto* stars = gui.fFind<KOR::KC_GUI_WLABEL>(ID_STARS))
        stars->fSetText(std::to_wstring(profile->fTotalStars()));
    // This label is kept because the timer rewrites it; the star count is written only here.
    score_label = gui.fFind<KOR::KC_GUI_WLABEL>(ID_SCORE);
    fUpdateScore();
}

void TG_WINDOW_SUNIME::fUpdateScore() {
    const TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    if (score_label != nullptr && profile != nullptr) score_label->fSetText(std::to_wstring(profile->score));
}

void TG_WINDOW_SUNIME::fOnUpdate() {
    refresh_timer += kcFRAME_DT.load();
    if (refresh_timer < 1.0f) return;
    // The remainder is dropped: 0.9 plus a frame of 0.3 gives one update and starts again from 0.
    refresh_timer = 0.0f;
    fUpdateScore();
}

} // namespace game
