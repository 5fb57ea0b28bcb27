// The level list's grid.
#include "game/screens/TG_PAGES_LEVEL.h"

#include "core/KC_FONT.h"
#include "core/KC_RENDER.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* kFADE = "Fade_Transition";
// The windows the controller may have hung the start on.
constexpr const char* kBARS[] = {"Sumie", "Stars", "Heart", "Packs_Menu"};
// Every window the start closes.
constexpr const char* kLEVEL_SCREENS[] = {"Back",  "Level_Title", "Levels",    "Sumie",
                                          "Stars", "Heart",       "Packs_Menu"};
} // namespace

gLevel_Item::gLevel_Item(pugi::xml_node node, int index) : TG_PAGE_ITEM(node, index) {
    if (pugi::xml_node star = node.child("star")) {
        if (pugi::xml_attribute file = star.attribute("picture"))
            starSprite = std::make_unique<KOR_GF::G_SPRITE>(std::string(file.value()));
        starShiftX = star.attribute("shift_x").as_int();
        starShiftY = star.attribute("shift_y").as_int();
    }
}

void gLevel_Item::fLoadResources() {
    TG_PAGE_ITEM::fLoadResources();
    if (!starSprite) return;
    starSprite->fLoadTexture();
    // The sheet holds two star pictures side by side, so one star is half as wide as the texture:
    // 64 pixels give a width of 32. fDrawStars also steps by this width.
    if (starSprite->fHasTexture())
        starSprite->fSetSize(static_cast<float>(starSprite->fGetTexture()->size.x / 2),
                             starSprite->fGetHeight());
}

void gLevel_Item::fUnloadResources() {
    TG_PAGE_ITEM::fUnloadResources();
    if (starSprite) starSprite->fUnloadTexture();
}

void gLevel_Item::fDraw() {
    TG_PAGE_ITEM::fDraw();
    // A locked tile, or one without a background, shows neither number nor stars. The number is id
    // + 1, so id 0 reads as 1.
    if (state == STATE_LOCKED || !background) return;
    const KS_VECTOR2 p = fGetWorldXY();
    if (font != nullptr) {
        font->fSetColor(KS_COLOR(0xFFFFFFFFu));
        font->alignment = 4;
        font->fPrintW(static_cast<int>(textShiftX + p.x), static_cast<int>(textShiftY + p.y), L"%i", id + 1);
    }
    if (starSprite) fDrawStars(p);
}

// Draws one sprite kSTAR_SLOTS times, left to right. With 2 stars, slots 0 and 1 use cell 1 and
// the remaining slots cell 0.
void gLevel_Item::fDrawStars(const KS_VECTOR2& origin) {
    float x = origin.x + static_cast<float>(starShiftX);
    const float y = origin.y + static_cast<float>(starShiftY);
    for (int slot = 0; slot < kSTAR_SLOTS; ++slot) {
        starSprite->fSetCell(2, 1, slot < stars ? 1 : 0);
        starSprite->fDrawAt(x, y, 0.0f, 1.0f, 1.0f);
        x += starSprite->fGetWidth();
    }
}

KOR::KC_BASE* gPages_Level::fCreateItem(pugi::xml_node node, int index) {
    return new gLevel_Item(node, index);
}

// Every tile is first reset to locked with no stars, so nothing of the previous pack remains and
// tiles beyond the pack's levels stay locked. Without a current player the tiles are left alone
// and only packId is cleared.
void gPages_Level::fSetPack(const TG_PACK_PROGRESS* progress) {
    if (fGetPlayerList().fGetCurrent() == nullptr) {
        packId = -1;
        return;
    }
    const int32_t shownPack = packId;
    packId = progress != nullptr ? progress->fGetId() : -1;
    // STATE_NEXT goes once, to the tile before the first closed level after tile 0. With levels 0
    // to 2 open and 3 closed, tile 2 changes from open to next and tile 3 stays locked; with all
    // open, no tile gets it.
    bool nextPending = true;
    // Decides the page for a newly shown pack: a first open level at index 13 with 12 items per
    // page gives page 1, and no open level gives page 0.
    int firstOpen = -1;
    for (int i = 0; i < fGetItemCount(); ++i) {
        gLevel_Item* tile = fGetTile(i);
        tile->fSetStars(0);
        tile->fOnMessage(KOR::KC_BASE::MSG_SET_STATE, 0, 0, 0, KOR_GF::fIntData(TG_PAGE_ITEM::STATE_LOCKED));
        const TG_LEVEL_PROGRESS* level = progress != nullptr ? progress->fGetLevel(i) : nullptr;
        if (level == nullptr) continue;
        if (level->fIsOpen()) {
            tile->fOnMessage(KOR::KC_BASE::MSG_SET_STATE, 0, 0, 0,
                             KOR_GF::fIntData(TG_PAGE_ITEM::STATE_OPEN));
            tile->fSetStars(level->fGetStars());
            if (firstOpen < 0) firstOpen = i;
        } else if (nextPending && i > 0) {
            fGetTile(i - 1)->fOnMessage(KOR::KC_BASE::MSG_SET_STATE, 0, 0, 0,
                                        KOR_GF::fIntData(TG_PAGE_ITEM::STATE_NEXT));
            nextPending = false;
        }
    }
    // Another pack's list opens on the page of its first open level, not on the page last viewed;
    // the same pack's keeps its page.
    if (packId != shownPack && !fIsTurning() && itemsPerPage > 0)
        currentPage = targetPage = std::max(firstOpen, 0) / itemsPerPage;
}

void gPages_Level::fOnItemClicked(KOR::KC_BASE* item) {
    const TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    if (profile == nullptr) return;
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    // Tested before the tile's state, so without hearts even a locked tile brings up the question.
    if (profile->fGetHeartTimer().count <= 0) {
        if (auto* confirm = windows.fShow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_NoHealth"))
            confirm->fSetResultCallback(
                this, &KOR_GF::fMemberCallback<gPages_Level, &gPages_Level::fOnNoHealthConfirm, bool>);
        return;
    }
    // The cast holds because fCreateItem makes nothing but gLevel_Item.
    auto* tile = static_cast<gLevel_Item*>(item);
    if (tile->fGetState() == TG_PAGE_ITEM::STATE_LOCKED) return;
    // Kept in a member because the start happens later, in callbacks that carry no level. It is
    // the tile's index, not the level's id.
    chosenLevel = tile->id;
    if (KOR_GF::G_WINDOW* fade = windows.fShow(kFADE))
        fade->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, this,
                                &KOR_GF::fMemberCallback<gPages_Level, &gPages_Level::fOnFadeShown>);
}

void gPages_Level::fOnFadeShown() {
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    if (KOR_GF::G_WINDOW* fade = windows.fFind(kFADE))
        fade->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, nullptr, nullptr);
    // Read before fCloseLevelScreens, since closing changes which bars are open.
    bool barOpen = false;
    for (const char* name : kBARS)
        barOpen = barOpen || windows.fIsOpen(name);
    fGetController().fCloseLevelScreens(
        this, &KOR_GF::fMemberCallback<gPages_Level, &gPages_Level::fStartChosenLevel>);
    // No bar to wait for: the start cannot hang on one, so it goes on at once.
    if (!barOpen) fStartChosenLevel();
}

void gPages_Level::fStartChosenLevel() {
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    // Detach the start from all bars first, or another bar that finishes hiding later would start
    // the level again.
    for (const char* name : kBARS)
        if (KOR_GF::G_WINDOW* bar = windows.fFind(name))
            bar->fSetEventCallback(KOR_GF::G_WINDOW::ON_HIDE_DONE, nullptr, nullptr);
    TG_GAME_CONTROLLER& controller = fGetController();
    // The template player's pack turns the tile index into the level id that fStartLevel takes; an
    // unknown pack or level counts as a failed start.
    const TG_PACK_PROGRESS* pack = controller.fGetTemplatePlayer().fFindPack(packId);
    const TG_LEVEL_PROGRESS* level = pack != nullptr ? pack->fGetLevel(chosenLevel) : nullptr;
    const bool started = level != nullptr && controller.fStartLevel(level->fGetId(), packId);
    if (!started) {
        fOnLevelScreenClosed();
        return;
    }
    windows.fHide(kFADE);
    windows.fUnloadAll(false);
}

// Brings the level list back after a failed start. It hooks itself to each window still shown and
// returns, then runs again whenever one has hidden; the call that finds none shown goes on. With
// three windows open, the third hide event reopens the list.
void gPages_Level::fOnLevelScreenClosed() {
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    bool closing = false;
    for (const char* name : kLEVEL_SCREENS) {
        KOR_GF::G_WINDOW* window = windows.fFind(name);
        if (window == nullptr || !window->fIsShown()) continue;
        closing = true;
        window->fSetEventCallback(
            KOR_GF::G_WINDOW::ON_HIDE_DONE, this,
            &KOR_GF::fMemberCallback<gPages_Level, &gPages_Level::fOnLevelScreenClosed>);
    }
    if (closing) return;
    // The hooks must go before the list reopens, or the next normal closing of these windows would
    // call this again.
    for (const char* name : kLEVEL_SCREENS)
        if (KOR_GF::G_WINDOW* window = windows.fFind(name))
            window->fSetEventCallback(KOR_GF::G_WINDOW::ON_HIDE_DONE, nullptr, nullptr);
    fGetController().fShowLevels(packId, true);
    windows.fHide(kFADE);
}

void gPages_Level::fOnNoHealthConfirm(bool yes) {
    if (yes) fGetWindowManager().fShow("Shop");
}

} // namespace game
