// The currency window ("Sumie", "Stars"): the current profile's total stars in label 1, written
// when the window begins to show, and its currency balance in label 2, followed once a second.
// Either label may be missing. Built on the loader thread, used on the main one.
#pragma once

#include "framework/G_WINDOW.h"

namespace KOR {
class KC_GUI_WLABEL;
}

namespace game {

class TG_WINDOW_SUNIME : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_STARS = 1;
    static constexpr int32_t ID_SCORE = 2;

    explicit TG_WINDOW_SUNIME(pugi::xml_node node) : G_WINDOW(node) {}

    void fOnShowBegin() override;
    void fOnUpdate() override;
    void fOnCommand(int32_t) override {}

    void fUpdateScore();

    float refresh_timer = 0.0f;
    KOR::KC_GUI_WLABEL* score_label = nullptr;
};

} // namespace game
