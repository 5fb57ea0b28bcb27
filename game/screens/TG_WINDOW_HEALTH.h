// The hearts window ("Heart"): the current profile's heart count and the time until the next
// heart comes back, refreshed once a second; a click plays the "FeedBack_Heart" window's show and
// hide. The labels belong to the window's tree. Built on the loader thread, used on the main one.
#pragma once

#include <string>

#include "framework/G_WINDOW.h"

namespace KOR {
class KC_GUI_WLABEL;
}

namespace game {

class TG_WINDOW_HEALTH : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_HEARTS = 1;
    static constexpr int32_t ID_COUNTDOWN = 2;

    // Label 2's text in the file, read before the factory translates it, is the key of the text
    // shown while every heart is there.
    explicit TG_WINDOW_HEALTH(pugi::xml_node node);

    // The labels at once; the next refresh a second later.
    void fOnShowBegin() override {
        fUpdateLabels();
        refresh_timer = 0.0f;
    }
    // The manager's refresh of every window leaves this one alone.
    void fRefresh() override {}
    void fOnUpdate() override;
    void fOnCommand(int32_t id) override;

    void fUpdateLabels();
    void fOnFeedbackOpened();

    float refresh_timer = 0.0f;
    std::wstring full_text;
    KOR::KC_GUI_WLABEL* countdown_label = nullptr;
    KOR::KC_GUI_WLABEL* hearts_label = nullptr;
};

} // namespace game
