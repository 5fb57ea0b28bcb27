// The trophy list's grid.
#include "game/screens/TG_PAGES_TROPHY.h"

#include <algorithm>

#include "core/KC_FONT.h"
#include "core/KC_STRING_TABLE.h"
#include "framework/G_TROPHY_LIST.h"
#include "game/app/TG_GETTERS.h"
#include "game/screens/TG_TEXT_STYLE.h"

namespace game {

// Draws trophies as tiles of three sprites and three texts that depend on whether the trophy is
// owned. The constructor reads the layout and the trophy's name, and without "name_tr" it stops
// before the layout. fLoadResources uses that name to fetch texts, reward and pictures, while the
// owned flag is set by fRefresh. fDrawPage sends the page's tiles one message per pass, which
// fOnMessage turns into the matching draw call.
gItem_Trophy::gItem_Trophy(pugi::xml_node node, int index) : G_PAGES_ITEM(node, index) {
    pugi::xml_attribute trophy = node.attribute("name_tr");
    if (!trophy) return;
    name = trophy.value();
    coin.fLoadFromNode(node.child("sunime"));
    fReadTextStyle(node.child("fontTitle"), titleFont, titleOffset);
    fReadTextStyle(node.child("fontDescr"), descriptionFont, descriptionOffset);
    fReadTextStyle(node.child("fontSunime"), rewardFont, rewardOffset);
    for (KOR_GF::G_SPRITE* sprite : {&closedPicture, &openPicture, &coin})
        sprite->fGetTransform()->parent = &transform;
}

int gItem_Trophy::fOnMessage(int code, int a, int b, int c, void* data) {
    // The base class answers first and a non-zero answer ends the matter, so the three drawing
    // codes work only as long as the base returns 0 for them.
    if (const int answer = G_PAGES_ITEM::fOnMessage(code, a, b, c, data)) return answer;
    switch (code) {
    case MSG_DRAW_PICTURE:
        fDrawPicture();
        break;
    case MSG_DRAW_COIN:
        fDrawCoin();
        break;
    case MSG_DRAW_TEXT:
        fDrawText();
        break;
    default:
        break;
    }
    return 0;
}

// Taking the larger of both pictures keeps the tile's size the same when the trophy becomes owned:
// widths of 64 and 70 give 70 in either state.
int gItem_Trophy::fGetWidth() {
    return static_cast<int>(std::max(openPicture.fGetWidth(), closedPicture.fGetWidth()));
}

int gItem_Trophy::fGetHeight() {
    return static_cast<int>(std::max(openPicture.fGetHeight(), closedPicture.fGetHeight()));
}

void gItem_Trophy::fLoadResources() {
    // The file names have to be set before the textures load. For an unknown trophy the texts,
    // reward and files stay as they were.
    if (const KOR_GF::G_TROPHY* trophy = fGetTrophies().fFind(name)) {
        title = fGetStrings().fGetW(trophy->fGetName());
        description = fGetStrings().fGetW(trophy->fGetDesc());
        reward = trophy->fGetBonus();
        closedPicture.fSetFile(trophy->fGetImageClose());
        openPicture.fSetFile(trophy->fGetImageOpen());
    }
    closedPicture.fLoadTexture();
    openPicture.fLoadTexture();
    coin.fLoadTexture();
}

void gItem_Trophy::fUnloadResources() {
    closedPicture.fUnloadTexture();
    openPicture.fUnloadTexture();
    coin.fUnloadTexture();
}

void gItem_Trophy::fRefresh() {
    // An unknown name leaves the flag unchanged.
    if (const KOR_GF::G_TROPHY* trophy = fGetTrophies().fFind(name)) owned = trophy->fIsGot();
}

void gItem_Trophy::fDrawPicture() {
    (owned ? openPicture : closedPicture).fDraw();
}

void gItem_Trophy::fDrawCoin() {
    if (!owned) coin.fDraw();
}

void gItem_Trophy::fDrawText() {
    const KS_VECTOR2 p = transform.fGetWorld().fGetPositionXY();
    // An owned trophy gets no font here, which skips its reward. A style that yields no font skips
    // only its own text.
    if (KC_FONT* font = owned ? nullptr : fApplyTextStyle(rewardFont))
        font->fPrintW(static_cast<int>(p.x + rewardOffset.x), static_cast<int>(p.y + rewardOffset.y), L"%i",
                      reward);
    if (KC_FONT* font = fApplyTextStyle(titleFont))
        font->fDrawTextW(static_cast<int>(p.x + titleOffset.x), static_cast<int>(p.y + titleOffset.y),
                         title.c_str());
    if (KC_FONT* font = fApplyTextStyle(descriptionFont))
        font->fDrawTextW(static_cast<int>(p.x + descriptionOffset.x),
                         static_cast<int>(p.y + descriptionOffset.y), description.c_str());
}

void gPages_Trophy::fDrawPage(int page) {
    const int per = itemsPerPage;
    const int first = page * per;
    const int count = fGetItemCount();
    if (first < 0 || first >= count) return;
    // With 6 tiles per page and 14 trophies, page 2 starts at 12 and ends at min(18, 14) = 14, so
    // it draws tiles 12 and 13. Page 3 would start at 18 and has already returned.
    const int end = std::min(first + per, count);
    // The codes must stay the outer loop: with the tiles outside, a neighbour's picture would be
    // drawn after this tile's text.
    for (int code :
         {KOR::KC_BASE::MSG_DRAW_PICTURE, KOR::KC_BASE::MSG_DRAW_COIN, KOR::KC_BASE::MSG_DRAW_TEXT})
        for (int i = first; i < end; ++i)
            fGetItem(i)->fOnMessage(code, 0, 0, 0, nullptr);
}

} // namespace game
