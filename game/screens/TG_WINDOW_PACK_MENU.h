// The side menu of the pack screens ("Packs_Menu"): switches between the pack list, the trophy
// list and the training screen, opens the options and the shop over them, and leads back, from
// the level list to the pack list and from the other lists through the fade to the title. It
// holds only the window manager. Built on the loader thread, used on the main one.
#pragma once

#include "framework/G_WINDOW.h"

class G_WINDOW_MANAGER;

namespace game {

class TG_WINDOW_PACK_MENU : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_PACKS = 2;
    static constexpr int32_t ID_TROPHIES = 3;
    static constexpr int32_t ID_OPTIONS = 4;
    static constexpr int32_t ID_BACK = 5;
    static constexpr int32_t ID_SHOP = 6;
    static constexpr int32_t ID_TRAINING = 8;

    explicit TG_WINDOW_PACK_MENU(pugi::xml_node node);

    // On mobile platforms the back button is disabled and hidden.
    void fOnShowStarted() override;
    void fOnCommand(int32_t id) override;

    // Hides the lists and their titles; the menu and the bars stay.
    void fCloseScreens(bool immediate);
    void fOnBack();
    void fOnBackFaded();

    G_WINDOW_MANAGER* windows;
};

} // namespace game
