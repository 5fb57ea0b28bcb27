// The trophy pop-up "Trophy_Get": the picture, title and description of a trophy just won and the
// currency it pays. The controller opens it and then hands it the trophy; the player closes it
// with its button. The trophies, fonts and texts belong to the game's managers; the window holds
// copies of the texts and borrows its two widgets from its own tree. Built by the window factory
// (loader thread), used on the main thread.
#pragma once

#include <string>

#include "core/KC_FONT_LIBRARY.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_WINDOW.h"
#include "game/app/TG_SEAMS.h"

namespace KOR {
class KC_GUI_IMAGE;
class KC_GUI_WLABEL;
} // namespace KOR

namespace game {

class TG_WINDOW_TROPHY_GET : public KOR_GF::G_WINDOW, public TG_TROPHY_POPUP {
public:
    static constexpr int32_t ID_CLOSE = 1;
    static constexpr int32_t ID_PICTURE = 2;
    static constexpr int32_t ID_REWARD = 3;

    explicit TG_WINDOW_TROPHY_GET(pugi::xml_node node);

    void fOnShowBegin() override {}
    void fRefresh() override {}
    void fOnLoaded() override {}
    void fOnUnloaded() override {}
    // The title and the description, after the widget tree.
    void fOnDraw() override;
    void fOnCommand(int32_t id) override;

    void fLoadSettings(pugi::xml_node settings);
    // Takes the trophy's texts, open picture and reward; nothing for none.
    void fSetTrophy(KOR_GF::G_TROPHY* trophy) override;

    std::wstring title;
    std::wstring description;
    // The reward label's localised text, taken at the first trophy: the caption with its number.
    std::wstring rewardFormat;
    KS_FONT_STYLE titleFont;
    KS_FONT_STYLE descriptionFont;
    KS_VECTOR2 titleOffset{0.0f, 0.0f};
    KS_VECTOR2 descriptionOffset{0.0f, 0.0f};
    KOR::KC_GUI_WLABEL* rewardLabel = nullptr;
    KOR::KC_GUI_IMAGE* picture = nullptr;
};

} // namespace game
