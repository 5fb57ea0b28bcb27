// The title screen's greeting strip.
#include "game/screens/TG_WINDOW_TITLE_TOP.h"

#include "SERVICE/KC_INPUT.h"
#include "core/KC_FONT.h"
#include "core/KC_GEOMETRY.h"
#include "core/KC_STRING_TABLE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"
#include "game/screens/TG_NEW_PLAYER.h"
#include "game/screens/TG_TEXT_STYLE.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Far off any screen, yet an int with the text's sizes added.
constexpr float kFARTHEST_ORIGIN = 1.0e6f;

// The coordinate where whole pixels can still be counted, whatever the window file says.
float Reachable(float coordinate) {
    // NaN passes through a clamp unchanged, because every comparison with it is false, and casting
    // it to int is undefined. It therefore becomes 0, while 250 stays 250 and 5.0e6 becomes 1.0e6.
    return std::isnan(coordinate) ? 0.0f : std::clamp(coordinate, -kFARTHEST_ORIGIN, kFARTHEST_ORIGIN);
}

} // namespace

TG_WINDOW_TITLE_TOP::TG_WINDOW_TITLE_TOP(pugi::xml_node node) : G_WINDOW(node) {
    // The transform belongs to the widget, so the pointer is good only while the window's tree
    // keeps that widget.
    if (KOR::KC_GUI_OBJECT* widget = gui.fFind(ID_ANCHOR)) anchor = widget->transform;
    fReadSettings(node.child("SETTINGS"));
}

// Without a SETTINGS node everything keeps its default. The highlight colour and the shift also
// keep theirs when only their attribute is missing.
void TG_WINDOW_TITLE_TOP::fReadSettings(pugi::xml_node settings) {
    if (!settings) return;
    if (pugi::xml_attribute a = settings.attribute("text_color_highlight"))
        highlightColor = fColorFromHex(a.value());
    if (pugi::xml_attribute a = settings.attribute("shift")) shift.fFromString(a.value());
    linkStyle.fLoadFromXml(settings.child("font_med"), &fGetFonts());
    greetingStyle.fLoadFromXml(settings.child("font_big"), &fGetFonts());
    // The plain colour has to be saved now, since fDraw overwrites the one in linkStyle with the
    // current link colour on each frame.
    normalColor = linkStyle.color;
}

// An anchor at (400, 300) with a shift of (10, -20) gives (410, 280). The world position is read
// on each call, so the text follows the window when it moves.
KS_VECTOR2 TG_WINDOW_TITLE_TOP::fTextOrigin() const {
    KS_VECTOR2 origin = shift;
    if (anchor != nullptr) {
        const KOR::KS_TRANSFORM3 world = anchor->fGetWorld();
        origin.x += world.position.x;
        origin.y += world.position.y;
    }
    // The limit is applied after the sum, so two large parts cannot add up past it.
    return {Reachable(origin.x), Reachable(origin.y)};
}

// The greeting depends on whether there is a current profile, so it must be fetched again when the
// profile changes. The name is cleared along with it, so that no former player's name is left
// behind.
void TG_WINDOW_TITLE_TOP::fRefresh() {
    if (TG_PLAYER* profile = fGetPlayerList().fGetCurrent()) {
        greeting = fGetStrings().fGetW("label_hello_player_with_name");
        playerName = profile->fGetName();
    } else {
        greeting = fGetStrings().fGetW("label_hello_player");
        playerName.clear();
    }
}

void TG_WINDOW_TITLE_TOP::fOnLoaded() {
    linkText = fGetStrings().fGetW("label_change_player");
}

// This leaves the greeting style applied. Call it before applying linkStyle, or a font shared by
// both styles would draw or measure the link with the wrong one.
int TG_WINDOW_TITLE_TOP::fGreetingLineHeight() {
    KC_FONT* font = fApplyTextStyle(greetingStyle);
    return font != nullptr ? font->fGetLineHeight() : 0;
}

KS_POINT2 TG_WINDOW_TITLE_TOP::fLinkPoint(int greetingLineHeight) const {
    const KS_VECTOR2 origin = fTextOrigin();
    // The sum is made in floats and cut to whole pixels afterwards: 280.6 with a line height of 32
    // gives 312.
    return {static_cast<int>(origin.x), static_cast<int>(origin.y + static_cast<float>(greetingLineHeight))};
}

void TG_WINDOW_TITLE_TOP::fDraw() {
    G_WINDOW::fDraw();
    // The hover state reaches the screen here: fOnMouseMove only picks linkColor, and the style
    // takes it over before the link is drawn.
    linkStyle.color = linkColor;
    const KS_VECTOR2 origin = fTextOrigin();
    if (KC_FONT* font = fApplyTextStyle(greetingStyle)) {
        // The greeting is a format from the string table; the name is only ever its argument.
        font->fPrintW(static_cast<int>(origin.x), static_cast<int>(origin.y), greeting.c_str(), playerName);
    }
    const KS_POINT2 link = fLinkPoint(fGreetingLineHeight());
    if (KC_FONT* font = fApplyTextStyle(linkStyle)) font->fDrawTextW(link.x, link.y, linkText.c_str());
}

// The link takes the pointer over the line it is drawn on, as far as its text reaches.
KOR_GF::G_INPUT_ANSWER TG_WINDOW_TITLE_TOP::fOnMouseMove() {
    G_WINDOW::fOnMouseMove();
    const KS_POINT2 link = fLinkPoint(fGreetingLineHeight());
    bool inside = false;
    // With no font or no mouse position the pointer counts as outside, and the link goes back to
    // its normal colour.
    if (KC_FONT* font = fApplyTextStyle(linkStyle); font != nullptr && kcMOUSE_POS != nullptr) {
        // The offsets move the box to where the aligned text really lies. With the link at x 410,
        // an offset of -100 and a width of 200, it runs from 310 to 510.
        const int left = link.x + font->fGetAlignOffsetXW(linkText.c_str());
        const int top = link.y + font->fGetAlignOffsetYW(linkText.c_str());
        inside = fPointInRect(*kcMOUSE_POS, static_cast<float>(left), static_cast<float>(top),
                              static_cast<float>(left + font->fGetTextWidthW(linkText.c_str())),
                              static_cast<float>(top + font->fGetLineHeight()));
    }
    // The colour is itself the hover flag, as fIsLinkLit compares it with the highlight colour.
    // The two colours must differ for the link to count as unlit.
    linkColor = inside ? highlightColor : normalColor;
    return {};
}

KOR_GF::G_INPUT_ANSWER TG_WINDOW_TITLE_TOP::fOnMouseUp(int32_t button) {
    G_WINDOW::fOnMouseUp(button);
    // The click relies on the state set by the last mouse move and does not measure the text
    // again.
    if (button != kcMOUSE_LEFT || !fIsLinkLit()) return {};
    fOnCommand(ID_LINK);
    return KOR_GF::G_INPUT_ANSWER::fCode(1);
}

void TG_WINDOW_TITLE_TOP::fOnCommand(int32_t id) {
    // The lit test is repeated because a command can also come in without passing through
    // fOnMouseUp.
    if (id == ID_LINK && fIsLinkLit()) fOnChangePlayer();
}

void TG_WINDOW_TITLE_TOP::fOnChangePlayer() {
    if (fGetPlayerList().fGetCurrent() != nullptr)
        fGetWindowManager().fShow("Players");
    else
        fAskPlayerName(this, fOnNameEntered, fIsNameFree);
}

void TG_WINDOW_TITLE_TOP::fOnNameEntered(void* user, int32_t ok, const std::wstring& name) {
    // The user pointer is only tested, not used. A name that yields no profile leaves the strip as
    // it was, and "Players" does not open.
    if (user == nullptr || ok == 0) return;
    if (fCreateAndSelectPlayer(name)) fGetWindowManager().fShow("Players");
}

bool TG_WINDOW_TITLE_TOP::fIsNameFree(void*, const std::wstring& name) {
    return fIsPlayerNameFree(name);
}

} // namespace game
