// The shop's grid: one tile per economy item with its caption, description, price and picture, a
// buy button and a sign shown while the catalogue offers nothing more of the item. What a tile
// offers is the catalogue entry that applies to the current profile now; the tile decides whether
// its button may be pressed, and the pager turns a click on it into a purchase. The pager owns its
// tiles, a tile its tree. Built and loaded during the load routine, used on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/KS_POINT2.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/gPages.h"
#include "gui/KC_GUI_ROOT.h"

namespace KOR_GF {
class G_SHOP_ENTRY;
}

namespace game {

class gPages_Shop_Item : public KOR_GF::G_PAGES_ITEM {
public:
    static constexpr int32_t ID_BUY = 1;
    static constexpr int32_t ID_CAPTION = 2;
    static constexpr int32_t ID_DESCRIPTION = 3;
    static constexpr int32_t ID_PRICE = 4;
    static constexpr int32_t ID_ICON = 5;
    static constexpr int32_t ID_UNAVAILABLE = 6;

    gPages_Shop_Item(pugi::xml_node node, int index);
    ~gPages_Shop_Item() override;

    int fGetWidth() override { return size.x; }
    int fGetHeight() override { return size.y; }
    // Fills the widgets with the current values, then loads the tree.
    void fLoadResources() override;
    void fUnloadResources() override;
    void fDraw() override;
    // -109 when the release completed a click on the buy button.
    int fOnMouseUp(int button) override;
    // -109 when any widget took the press or the move.
    int fOnMouseDown(int button) override;
    int fOnMouseMove() override;
    // The catalogue anew; a loaded tile reloads so that its widgets show the new values.
    void fRefresh() override;

    void fReadDefaults();
    void fUpdateFromCatalogue();
    void fShowUnavailable(bool show);
    void fFillWidgets();
    void fSetBuyEnabled(bool enabled);
    // The buy button's state for that currency balance.
    void fUpdateState(int32_t currency);

    std::string defaultDescription;
    std::string defaultIcon;
    std::string type;
    std::string descriptionKey;
    std::string icon;
    int32_t price = 0;
    std::string inAppPrice;
    std::unique_ptr<KC_GUI_ROOT> gui;
    KS_POINT2 size{0, 0};
    bool loaded = false;
    bool gameplayOnly = false;
    bool available = true;
};

class gPagesShop : public KOR_GF::gPages {
public:
    KOR::KC_BASE* fCreateItem(pugi::xml_node node, int index) override {
        return new gPages_Shop_Item(node, index);
    }
    // Buys the entry that applies to the tile's item now; nothing for null.
    void fOnItemClicked(KOR::KC_BASE* item) override;

    // Every tile's button for the current profile's balance; nothing without a profile.
    void fUpdateBuyButtons();
    // One of the entry for the current profile: through the in-app store in editions that have
    // one, else for currency when the balance covers the price; nothing for null.
    void fBuyItem(const KOR_GF::G_SHOP_ENTRY* entry);
};

} // namespace game
