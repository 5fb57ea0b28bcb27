// The trophy pop-up.
#include "game/screens/TG_WINDOW_TROPHY_GET.h"

#include "core/KC_STRING_TABLE.h"
#include "framework/G_TROPHY_LIST.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GETTERS.h"
#include "game/screens/TG_TEXT_STYLE.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"

namespace game {
namespace {

// Coordinates are cut to whole pixels, and without a font the text is left out.
void fDrawStyled(const KS_FONT_STYLE& style, const KS_VECTOR2& at, const std::wstring& text) {
    if (KC_FONT* font = fApplyTextStyle(style))
        font->fDrawTextW(static_cast<int>(at.x), static_cast<int>(at.y), text.c_str());
}

} // namespace

TG_WINDOW_TROPHY_GET::TG_WINDOW_TROPHY_GET(pugi::xml_node node) : G_WINDOW(node) {
    fLoadSettings(node.child("settings"));
    // The base constructor has the widget tree ready by now. Either widget may be missing, so both
    // pointers are tested before use.
    picture = gui.fFind<KOR::KC_GUI_IMAGE>(ID_PICTURE);
    rewardLabel = gui.fFind<KOR::KC_GUI_WLABEL>(ID_REWARD);
}

void TG_WINDOW_TROPHY_GET::fLoadSettings(pugi::xml_node settings) {
    fReadTextStyle(settings.child("fontTitle"), titleFont, titleOffset);
    fReadTextStyle(settings.child("fontDescription"), descriptionFont, descriptionOffset);
}

void TG_WINDOW_TROPHY_GET::fSetTrophy(KOR_GF::G_TROPHY* trophy) {
    // With no trophy the texts and picture of the previous one stay.
    if (trophy == nullptr) return;
    const KC_STRING_TABLE& strings = fGetStrings();
    title = strings.fGetW(trophy->fGetName());
    description = strings.fGetW(trophy->fGetDesc());
    if (picture != nullptr) picture->fSetTexture(trophy->fGetImageOpen());
    if (rewardLabel != nullptr) {
        // The label's first text is the format, and it is overwritten below. It has to be saved
        // before that, or the second trophy would find the finished text of the first, with no
        // place left for its number.
        if (rewardFormat.empty()) rewardFormat = rewardLabel->fGetText();
        wchar_t buffer[200];
        // The size counts wide characters, not bytes.
        fWideFormat(buffer, 200, rewardFormat.c_str(), trophy->fGetBonus());
        rewardLabel->fSetText(buffer);
    }
}

void TG_WINDOW_TROPHY_GET::fOnDraw() {
    // The position is read on every draw, so both texts move along with the window.
    const KS_VECTOR2 p = windowTransform.fGetWorld().fGetPositionXY();
    fDrawStyled(titleFont, p + titleOffset, title);
    fDrawStyled(descriptionFont, p + descriptionOffset, description);
}

void TG_WINDOW_TROPHY_GET::fOnCommand(int32_t id) {
    // The name is fixed here, so it must match the one the window is registered under.
    if (id == ID_CLOSE) fGetWindowManager().fHide("Trophy_Get");
}

} // namespace game
