// The pack list's grid.
#include "game/screens/TG_PAGES_PACK.h"

#include "SERVICE/KC_INPUT.h"
#include "core/KC_STORE.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"
#include "game/screens/TG_WINDOW_FACTORY.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"

namespace game {

// Shows packs as widget-tree tiles and decides what a click on one leads to. fRefresh derives each
// tile's open or locked state from the current profile; outside the free edition a click goes by
// that stored flag, while the free edition asks the profile's record again. fOnItemClicked puts
// the pack into chosenPackId before it shows a confirm window, because fOnBuyPackConfirm and
// fOnPackLockNeedBuyConfirm are called back later and read the pack from there.
gPackItem::gPackItem(pugi::xml_node node, int index) : G_PAGES_ITEM(node, index) {
    if (pugi::xml_node tree = node.child("GUI")) {
        gui = std::make_unique<KC_GUI_ROOT>();
        // The tree keeps a pointer to the tile's own transform, so the widgets follow the tile,
        // and the tile has to stay at its address while the tree exists.
        gui->rootWidget->transform->parent = &transform;
        fGuiLoadFromXml(gui.get(), tree, nullptr);
        fLocalizeGuiTexts(gui->rootWidget);
        // Whatever the XML says, these images start hidden, since the pack's state is not known
        // before fRefresh.
        for (int32_t image : {ID_SIGN, ID_LOCKED, ID_OPEN, ID_HIDDEN})
            fSetImageVisible(image, false);
    }
    if (pugi::xml_attribute a = node.attribute("size")) size.fFromString(a.value());
}

void gPackItem::fLoadResources() {
    if (gui) gui->fLoadResources();
}

void gPackItem::fUnloadResources() {
    if (gui) gui->fFreeResources();
}

void gPackItem::fDraw() {
    if (gui) gui->fDraw();
}

void gPackItem::fUpdate() {
    if (gui) gui->fUpdate();
}

// The click area is the "size" rectangle centred on the root widget, whatever the widgets inside
// cover. A tile 100 wide at x 200 takes releases from 150 to 250.
int gPackItem::fOnMouseUp(int) {
    if (!gui || kcMOUSE_POS == nullptr) return 0;
    const KS_VECTOR2 centre = gui->rootWidget->transform->fGetWorld().fGetPositionXY();
    const int left = static_cast<int>(centre.x) - size.x / 2;
    const int top = static_cast<int>(centre.y) - size.y / 2;
    const KS_POINT2 mouse = *kcMOUSE_POS;
    const bool hit = left <= mouse.x && mouse.x <= left + size.x && top <= mouse.y && mouse.y <= top + size.y;
    return hit ? RESULT_STOP : 0;
}

void gPackItem::fSetImageVisible(int32_t guiId, bool visible) {
    if (!gui) return;
    if (auto* image = gui->fFind<KOR::KC_GUI_IMAGE>(guiId)) image->fSetVisible(visible);
}

// A missing tree or image counts as not visible.
bool gPackItem::fIsImageVisible(int32_t guiId) {
    if (!gui) return false;
    auto* image = gui->fFind<KOR::KC_GUI_IMAGE>(guiId);
    return image != nullptr && image->visible;
}

// The flag is kept apart from the two images, so fIsUnlocked answers correctly even for a tile
// without a tree.
void gPackItem::fSetUnlocked(bool value) {
    unlocked = value;
    fSetImageVisible(ID_OPEN, value);
    fSetImageVisible(ID_LOCKED, !value);
}

void gPackItem::fSetLabel(int32_t guiId, const std::wstring& text) {
    if (!gui) return;
    if (auto* label = gui->fFind<KOR::KC_GUI_WLABEL>(guiId)) label->fSetText(text);
}

std::wstring gPackItem::fGetLabel(int32_t guiId) {
    if (!gui) return {};
    auto* label = gui->fFind<KOR::KC_GUI_WLABEL>(guiId);
    return label != nullptr ? label->fGetText() : std::wstring();
}

KOR::KC_BASE* gPages_Pack::fCreateItem(pugi::xml_node node, int index) {
    if (fGetController().fFindPack(static_cast<uint16_t>(index)) == nullptr) return nullptr;
    return new gPackItem(node, index);
}

void gPages_Pack::fLoadResources() {
    gPages::fLoadResources();
    const int count = fGetItemCount();
    // Both tests protect the lines below: the remainder needs a column count above zero, and the
    // width is asked of tile 0.
    if (count == 0 || cols <= 0) return;
    const int lastRow = count % cols;
    if (lastRow == 0) return;
    const int width = fGetItem(0)->fOnMessage(KOR::KC_BASE::MSG_GET_WIDTH, 0, 0, 0, nullptr);
    // Half the width of the empty places. With 5 tiles in 3 columns, a width of 100 and an
    // interval of 10, one place is empty, so tiles 3 and 4 move right by 1 * 110 / 2 = 55. The
    // first tile's width stands for all of them.
    const float shift = static_cast<float>((cols - lastRow) * (width + intervalX)) / 2.0f;
    for (int i = count - lastRow; i < count; ++i) {
        // The shift is added to the position the tile already has, so the base layout must have
        // run first. The message carries integers, hence the floats travel as bit patterns.
        const KS_VECTOR3 at = fGetTile(i)->transform.position;
        fGetTile(i)->fOnMessage(KOR::KC_BASE::MSG_SET_POSITION, KOR_GF::fFloatBits(at.x + shift),
                                KOR_GF::fFloatBits(at.y), 0, nullptr);
    }
}

void gPages_Pack::fRefresh() {
    gPages::fRefresh();
    const TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    // Without a profile the tiles keep the state they had.
    if (profile == nullptr) return;
    const TG_GAME_CONTROLLER& controller = fGetController();
    // Makes sure that the sign is given once. With tiles open, open, locked, locked it goes to
    // tile 1 when the loop reaches tile 2, and the cleared flag then keeps tile 3 from putting
    // another on tile 2.
    bool signPending = true;
    for (int i = 0; i < fGetItemCount(); ++i) {
        gPackItem* tile = fGetTile(i);
        // The pack id is taken from the tile and not from i, because an index without a pack gets
        // no tile and positions may then differ from ids.
        const int32_t pack = tile->fGetIndex();
        tile->fSetImageVisible(gPackItem::ID_SIGN, false);
        tile->fHideImage7();
        if (profile->fPackHasOpenLevel(pack)) {
            tile->fSetUnlocked(true);
            tile->fSetProgressText(controller.fPackStarsText(pack));
            continue;
        }
        tile->fSetUnlocked(false);
        tile->fSetStarsNeededText(controller.fPackStarsToPassText(pack));
        if (signPending && i > 0) {
            fGetTile(i - 1)->fSetImageVisible(gPackItem::ID_SIGN, true);
            signPending = false;
        }
    }
    // With no locked pack after an open one, the last pack is the one to play on.
    const int last = fGetItemCount() - 1;
    if (signPending && last >= 0 && fGetTile(last)->fIsUnlocked())
        fGetTile(last)->fSetImageVisible(gPackItem::ID_SIGN, true);
}

// The level list opens only when hiding "Packs" returned a window.
void gPages_Pack::fOpenPack(int32_t id) {
    if (fGetWindowManager().fHide("Packs") != nullptr) fGetController().fShowLevels(id, false);
}

void gPages_Pack::fOnItemClicked(KOR::KC_BASE* item) {
    auto* tile = static_cast<gPackItem*>(item);
    chosenPackId = tile->fGetIndex();
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    if (fGetEdition().free) {
        const TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
        if (profile == nullptr) return;
        const TG_PACK_PROGRESS* record = profile->fFindPack(chosenPackId);
        // The order of the tests matters: a pack without an open level is only explained, even if
        // its lock is set, and the store is offered just for a pack that has an open level but is
        // still locked.
        if (record == nullptr || !record->fHasOpenLevel()) {
            windows.fShow("Confirm_PackLock");
        } else if (record->lock) {
            if (auto* confirm = windows.fShow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_PackLockNeedBuy"))
                confirm->fSetChoiceCallback(
                    this,
                    &KOR_GF::fMemberCallback<gPages_Pack, &gPages_Pack::fOnPackLockNeedBuyConfirm, int>);
        } else {
            fOpenPack(chosenPackId);
        }
        return;
    }
    if (tile->fIsUnlocked()) {
        fOpenPack(chosenPackId);
        return;
    }
    if (auto* confirm = windows.fShow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_Buy_Pack")) {
        // The window gets a plain pointer to this pager, which therefore has to be alive when the
        // answer comes.
        confirm->fSetResultCallback(
            this, &KOR_GF::fMemberCallback<gPages_Pack, &gPages_Pack::fOnBuyPackConfirm, bool>);
        const TG_PACK_DESCRIPTION* pack = fGetController().fFindPack(chosenPackId);
        confirm->fSetText(std::to_wstring(pack != nullptr ? pack->price : 0));
    }
}

void gPages_Pack::fOnBuyPackConfirm(bool yes) {
    if (!yes) return;
    TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    TG_GAME_CONTROLLER& controller = fGetController();
    const TG_PACK_DESCRIPTION* pack = controller.fFindPack(static_cast<uint16_t>(chosenPackId));
    if (profile == nullptr || pack == nullptr) return;
    // Keeps the unsigned subtraction below from wrapping. At a price of 300, a score of 300 passes
    // and ends at 0, while 299 stops here.
    if (static_cast<uint32_t>(pack->price) > profile->score) {
        if (!fGetEdition().free) fGetWindowManager().fShow("Confirm_NoMoney");
        return;
    }
    const TG_PACK_PROGRESS* record = profile->fFindPack(chosenPackId);
    // A pack without levels has nothing to unlock and costs nothing.
    TG_LEVEL_PROGRESS* first = record != nullptr ? record->fGetLevel(0) : nullptr;
    if (first == nullptr) return;
    profile->score -= static_cast<uint32_t>(pack->price);
    // An open first level is what makes the pack count as open, so it has to be set before the
    // windows refresh and the game is saved.
    first->fSetLocked(false);
    fGetWindowManager().fRefreshAll();
    controller.fSave();
}

// A positive choice buys, a negative one calls the platform's store hook, and zero does nothing.
void gPages_Pack::fOnPackLockNeedBuyConfirm(int choice) {
    if (choice > 0) {
        const TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
        const TG_PACK_PROGRESS* record = profile != nullptr ? profile->fFindPack(chosenPackId) : nullptr;
        if (record == nullptr) return;
        const std::string key = record->InAppKey;
        fGetPurchaseManager().fBuy(key);
    } else if (choice < 0) {
        fStorePlatformHook(&fGetPurchaseManager());
    }
}

} // namespace game
