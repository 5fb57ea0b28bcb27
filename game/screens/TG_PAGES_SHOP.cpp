// The shop's tiles and their pager.
#include "game/screens/TG_PAGES_SHOP.h"

#include "core/KC_STORE.h"
#include "core/KC_STRINGS.h"
#include "core/KC_STRING_TABLE.h"
#include "framework/G_SHOP_CATALOGUE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "game/app/gPlayerList.h"
#include "game/play/TG_GAMEPLAY.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"

namespace game {
namespace {

// Fills the shop's tiles from the catalogue, decides when their buy buttons may be pressed and
// carries out purchases. A tile keeps the description and picture of its XML as fallbacks and
// takes the current values from the store entry found for its type, again on each fRefresh. Button
// states are set separately through fUpdateBuyButtons, which passes the profile's balance to the
// tiles. A click ends in fBuyItem, which either hands over to the in-app store or takes currency
// and then saves and refreshes the windows.
bool fLevelLoaded() {
    const TG_LEVEL_SCREEN* level = fGetController().fGetGameplay();
    return level != nullptr && level->loaded;
}

} // namespace

gPages_Shop_Item::gPages_Shop_Item(pugi::xml_node node, int index) : G_PAGES_ITEM(node, index) {
    type = node.attribute("type").value();
    gameplayOnly = node.attribute("gameplayonly").as_bool();
    if (pugi::xml_attribute a = node.attribute("size")) size.fFromString(a.value());
    if (pugi::xml_node tree = node.child("GUI")) {
        gui = std::make_unique<KC_GUI_ROOT>();
        gui->rootWidget->transform->parent = &transform;
        fGuiLoadFromXml(gui.get(), tree, nullptr);
        // Has to run before the catalogue is asked, since a lookup without an entry falls back on
        // these values, and before fFillWidgets overwrites them in the widgets.
        fReadDefaults();
    }
    fUpdateFromCatalogue();
}

// Inside a destructor the call resolves to this class's own fUnloadResources, which does nothing
// for a tile that is not loaded.
gPages_Shop_Item::~gPages_Shop_Item() {
    fUnloadResources();
}

// Needs a tree; the constructor calls it only after building one.
void gPages_Shop_Item::fReadDefaults() {
    if (auto* description = gui->fFind<KOR::KC_GUI_WLABEL>(ID_DESCRIPTION))
        defaultDescription = fWideToUtf8(description->fGetText());
    if (auto* picture = gui->fFind<KOR::KC_GUI_IMAGE>(ID_ICON)) defaultIcon = picture->quad.textureName;
}

void gPages_Shop_Item::fUpdateFromCatalogue() {
    const KOR_GF::G_SHOP_ENTRY* entry = fGetController().fFindStoreItem(type);
    if (entry != nullptr) {
        descriptionKey = entry->annotation;
        price = entry->price;
        icon = entry->image;
        if (fHasInAppStore() && !entry->InAppKey.empty())
            if (const KS_STORE_PRODUCT* product = fGetPurchaseManager().fFindProduct(entry->InAppKey))
                inAppPrice = product->price;
    } else {
        // The default text takes the same way as an entry's annotation: fFillWidgets looks it up
        // as a key in the string table.
        descriptionKey = defaultDescription;
        price = 0;
        icon = defaultIcon;
        if (fHasInAppStore()) inAppPrice.clear();
    }
    fShowUnavailable(entry == nullptr);
    // fSetBuyEnabled reads this flag, so a tile without an entry keeps its button disabled
    // whatever the balance.
    available = entry != nullptr;
}

void gPages_Shop_Item::fShowUnavailable(bool show) {
    if (!gui) return;
    if (auto* sign = gui->fFind<KOR::KC_GUI_IMAGE>(ID_UNAVAILABLE)) sign->fSetVisible(show);
}

// Needs a tree, which fLoadResources checks first. Empty values leave the caption, description and
// picture as they are.
void gPages_Shop_Item::fFillWidgets() {
    KC_STRING_TABLE& strings = fGetStrings();
    if (auto* caption = gui->fFind<KOR::KC_GUI_WLABEL>(ID_CAPTION); caption && !type.empty())
        caption->fSetText(strings.fGetW(type));
    if (auto* description = gui->fFind<KOR::KC_GUI_WLABEL>(ID_DESCRIPTION);
        description && !descriptionKey.empty())
        description->fSetText(strings.fGetW(descriptionKey));
    if (auto* label = gui->fFind<KOR::KC_GUI_WLABEL>(ID_PRICE)) {
        // Where an in-app store exists, the label shows the store's own price text and the
        // currency price is not used.
        if (fHasInAppStore())
            label->fSetText(fUtf8ToWide(inAppPrice));
        else if (price > 0)
            label->fSetText(std::to_wstring(price));
    }
    if (auto* picture = gui->fFind<KOR::KC_GUI_IMAGE>(ID_ICON); picture && !icon.empty())
        picture->quad.textureName = icon;
}

void gPages_Shop_Item::fLoadResources() {
    if (!gui || loaded) return;
    // The widgets are filled first because the icon is just a texture name until the tree loads
    // its textures.
    fFillWidgets();
    gui->fLoadResources();
    loaded = true;
}

void gPages_Shop_Item::fUnloadResources() {
    if (!gui || !loaded) return;
    gui->fFreeResources();
    loaded = false;
}

void gPages_Shop_Item::fDraw() {
    if (gui) gui->fDraw();
}

int gPages_Shop_Item::fOnMouseUp(int) {
    if (!gui) return 0;
    const KS_GUI_RESULT* result = gui->fOnMouseUp();
    return result != nullptr && result->id == ID_BUY ? KOR::KC_BASE::RESULT_STOP : 0;
}

int gPages_Shop_Item::fOnMouseDown(int) {
    return gui && gui->fOnMouseDown() != nullptr ? KOR::KC_BASE::RESULT_STOP : 0;
}

int gPages_Shop_Item::fOnMouseMove() {
    return gui && gui->fOnMouseMove() != nullptr ? KOR::KC_BASE::RESULT_STOP : 0;
}

void gPages_Shop_Item::fRefresh() {
    fUpdateFromCatalogue();
    if (!loaded) return;
    // The unload cannot be left out: fLoadResources returns at once while the tile counts as
    // loaded, and the widgets would keep their old values.
    fUnloadResources();
    fLoadResources();
}

void gPages_Shop_Item::fSetBuyEnabled(bool enabled) {
    if (!gui) return;
    auto* button = gui->fFind<KOR::KC_GUI_BUTTON5>(ID_BUY);
    if (button == nullptr) return;
    // An item marked as gameplay only can be bought just while a level is loaded. This comes on
    // top of the caller's condition and the catalogue's offer.
    const bool allowed = !gameplayOnly || fLevelLoaded();
    if (enabled && available && allowed)
        button->fSetNormal();
    else
        button->fSetDisabled();
}

void gPages_Shop_Item::fUpdateState(int32_t currency) {
    // The balance matters only without an in-app store. A price of 50 is covered by a balance of
    // 50 but not by 49.
    const bool affordable = fHasInAppStore() || price <= currency;
    // Sets the general rule. The two refill items below may call fSetBuyEnabled again, and the
    // last call decides.
    fSetBuyEnabled(affordable);
    if (type == kITEM_REFILL_HINT && fLevelLoaded()) {
        // A loaded level screen of another type gives null here, which disables the hint refill.
        const auto* level = dynamic_cast<const TG_GAMEPLAY*>(fGetController().fGetGameplay());
        fSetBuyEnabled(level != nullptr && level->fCanRefillHints() && affordable);
    } else if (type == kITEM_REFILL_HEALTH) {
        if (TG_PLAYER* profile = fGetPlayerList().fGetCurrent()) {
            TG_HEART_TIMER& hearts = profile->fGetHeartTimer();
            hearts.fRefresh();
            fSetBuyEnabled(hearts.count < hearts.fGetMaximum());
        }
    }
}

void gPagesShop::fOnItemClicked(KOR::KC_BASE* item) {
    if (item == nullptr) return;
    fBuyItem(fGetController().fFindStoreItem(static_cast<gPages_Shop_Item*>(item)->type));
}

void gPagesShop::fUpdateBuyButtons() {
    const TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    if (profile == nullptr) return;
    const auto currency = static_cast<int32_t>(profile->score);
    for (int i = 0; i < fGetItemCount(); ++i)
        if (auto* tile = dynamic_cast<gPages_Shop_Item*>(fGetItem(i))) tile->fUpdateState(currency);
}

void gPagesShop::fBuyItem(const KOR_GF::G_SHOP_ENTRY* entry) {
    TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    if (entry == nullptr || profile == nullptr) return;
    if (fHasInAppStore()) {
        // This branch only starts the purchase: item count and balance stay untouched.
        const std::string key = entry->InAppKey;
        fGetPurchaseManager().fBuy(key);
        return;
    }
    // An equal balance is enough. The check must precede the subtraction, which is unsigned and
    // would wrap below zero.
    if (static_cast<uint32_t>(entry->price) > profile->score) return;
    // Refers to the string inside the entry, so the entry has to stay valid until the event is
    // sent.
    const std::string& name = entry->name;
    profile->fSetItemCount(name, profile->fGetItemCount(name) + 1);
    profile->score -= static_cast<uint32_t>(entry->price);
    TG_GAME_CONTROLLER& controller = fGetController();
    // A heart refill bought for currency refills the hearts, as one bought in an in-app store does.
    if (name == kITEM_REFILL_HEALTH) controller.fRefillHearts(profile);
    controller.fPlaySound("buy");
    controller.fSendGameplayEvent("buy", name);
    // Comes after the item count, balance and hearts have changed, so that one save covers the
    // whole purchase.
    controller.fSave();
    fGetWindowManager().fRefreshAll();
}

} // namespace game
