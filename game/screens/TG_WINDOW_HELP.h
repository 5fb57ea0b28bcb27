// The help window "Help": pages of pictures and localised texts that the player leafs through
// with two buttons, in a paged list of the game's kind, with page dots. The window owns its pager
// (which owns its pages) and its dots. The pages take no input and the pager is never ticked, so
// only MOMENTAL turns complete here. Built by the window factory (loader thread), used on the
// main thread.
#pragma once

#include <memory>

#include "core/KS_POINT2.h"
#include "framework/G_CURSOR.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/G_WINDOW.h"
#include "framework/gPages.h"
#include "gui/KC_GUI_ROOT.h"

namespace game {

// One help page: a widget tree (owned) of the page's size.
class gHelpItem : public KOR_GF::G_PAGES_ITEM {
public:
    gHelpItem(pugi::xml_node node, int index);

    int fGetWidth() override { return size.x; }
    int fGetHeight() override { return size.y; }
    void fLoadResources() override;
    void fUnloadResources() override;
    void fDraw() override;

    KS_POINT2 size{0, 0};
    std::unique_ptr<KC_GUI_ROOT> gui;
};

class gPages_Help : public KOR_GF::gPages {
public:
    KOR::KC_BASE* fCreateItem(pugi::xml_node node, int index) override { return new gHelpItem(node, index); }
    void fOnItemClicked(KOR::KC_BASE*) override {}
};

class TG_WINDOW_HELP : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_CLOSE = 2;
    static constexpr int32_t ID_PREV = 3;
    static constexpr int32_t ID_NEXT = 4;

    explicit TG_WINDOW_HELP(pugi::xml_node node);

    void fDraw() override;
    void fOnShowBegin() override { fUpdatePageButtons(); }
    void fOnLoaded() override;
    void fOnUnloaded() override;
    void fOnCommand(int32_t id) override;
    // Button 4 usable while a next page exists, button 3 while a previous one does.
    void fUpdatePageButtons();

    std::unique_ptr<gPages_Help> pager;
    std::unique_ptr<G_PAGE_INDICATOR> indicator;
};

} // namespace game
