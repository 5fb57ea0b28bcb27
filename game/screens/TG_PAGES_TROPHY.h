// The trophy list's grid: one tile per trophy with its open or closed picture, the coin and the
// reward while it is not owned, its title and its description. A page is drawn in three passes
// (every picture, every coin, every text) so that texts lie above every picture. Tiles are not
// clickable. The pager owns its tiles, a tile its sprites; trophies, fonts and texts are the
// game's. Built and loaded during the load routine, used on the main thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/KC_FONT_LIBRARY.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/G_SPRITE.h"
#include "framework/gPages.h"

namespace game {

class gItem_Trophy : public KOR_GF::G_PAGES_ITEM {
public:
    gItem_Trophy(pugi::xml_node node, int index);

    // The base messages, then the three drawing passes.
    int fOnMessage(int code, int a, int b, int c, void* data) override;
    // The larger picture's size.
    int fGetWidth() override;
    int fGetHeight() override;
    // Takes over the trophy's texts, reward and pictures, then fetches the three textures.
    void fLoadResources() override;
    void fUnloadResources() override;
    void fDraw() override {}
    void fRefresh() override;

    void fDrawPicture();
    void fDrawCoin();
    void fDrawText();

    bool owned = false;
    std::string name;
    std::wstring title;
    std::wstring description;
    int reward = 0;
    KS_FONT_STYLE titleFont;
    KS_FONT_STYLE descriptionFont;
    KS_FONT_STYLE rewardFont;
    KS_VECTOR2 titleOffset{0.0f, 0.0f};
    KS_VECTOR2 descriptionOffset{0.0f, 0.0f};
    KS_VECTOR2 rewardOffset{0.0f, 0.0f};
    KOR_GF::G_SPRITE closedPicture;
    KOR_GF::G_SPRITE openPicture;
    KOR_GF::G_SPRITE coin;
};

class gPages_Trophy : public KOR_GF::gPages {
public:
    KOR::KC_BASE* fCreateItem(pugi::xml_node node, int index) override {
        return new gItem_Trophy(node, index);
    }
    void fOnItemClicked(KOR::KC_BASE*) override {}
    void fDrawPage(int page) override;
};

} // namespace game
