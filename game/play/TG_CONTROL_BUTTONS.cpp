/*
 * Builds the controls of the level screen's bar from their XML files and turns mouse events into
 * hint requests, pauses, windows and dropped lines. A control goes through fLoad, which reads its
 * file, then fShow, which loads its textures, and fHide, which frees them again. Slides and fades
 * are pushed as bots into a control's own list and advance only when fUpdate ticks that list. The
 * hint and store buttons are counterparts: given the same count, one slides in above zero and the
 * other at zero. The base class supplies the block test, the background and the shown flag that
 * keeps fShow from loading twice.
 */
#include "game/play/TG_CONTROL_BUTTONS.h"

#include "bots/KC_BOTS.h"
#include "core/KC_FONT.h"
#include "core/KC_RENDER.h"
#include "core/KC_XML_RESOURCE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_XML_NUMBERS.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/play/TG_PLAY_FILES.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_BUTTON5.h"

#include <algorithm>

namespace game {

namespace {

constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;
constexpr int kSTRIP_CELLS = 5; // the hint count's strip: no hint, then the badge
// Differs from OPAQUE_WHITE in the alpha byte alone, so a fade between the two changes
// transparency and leaves the picture's own colours as they are.
constexpr uint32_t CLEAR_WHITE = 0x00FFFFFFu;

// Pushes a move to an x, y position that keeps the target's current z. The optional event is
// handed to the bot before it enters the list; the hint button uses it to learn that its slide has
// ended.
void fMoveTo(KC_BOT_LIST& bots, KOR::KS_TRANSFORM3* target, KS_VECTOR2 to, float seconds,
             const KS_EVENT* event = nullptr) {
    KOR::KC_BASE* bot = KOR::fNewBotMove(target, seconds, 0.0f, to.x, to.y, target->position.z, 0.0f);
    if (event != nullptr) bot->fOnMessage(KOR::KC_BASE::MSG_SET_EVENT, 0, 0, 0, const_cast<KS_EVENT*>(event));
    bots.fPush(bot);
}

void fFadeTo(KC_BOT_LIST& bots, KOR::KC_MESH* mesh, uint32_t argb, float seconds) {
    bots.fPush(KOR::fNewBotColor(mesh, seconds, argb, 0.0f));
}

KS_COLOR fColorAttribute(pugi::xml_node root, const char* name) {
    KS_COLOR color;
    if (const pugi::xml_attribute a = root.attribute(name)) color.fFromString(a.value());
    return color;
}

// The value ends up as the seconds argument of the bots, so it is a duration: 0.5 slides in half a
// second and 2 takes two seconds. Without the attribute a slide lasts one second.
float fSpeedAttribute(pugi::xml_node root) {
    const pugi::xml_attribute a = root.attribute("speed");
    return a ? KOR_GF::fXmlFloat(a) : 1.0f;
}

} // namespace

// ---- base ----

TG_BASE_CONTROL::~TG_BASE_CONTROL() {
    delete background;
}

void TG_BASE_CONTROL::fDraw() {
    if (background != nullptr) background->fDraw();
}

int TG_BASE_CONTROL::fOnMouseUp(int) {
    return blocked ? KOR::KC_BASE::RESULT_STOP : 0;
}

int TG_BASE_CONTROL::fOnMouseDown(int) {
    return blocked ? KOR::KC_BASE::RESULT_STOP : 0;
}

// Sets the shown flag, so an override has to test shown before it calls this; tested afterwards,
// the flag would already be true and the override's own textures would never load.
void TG_BASE_CONTROL::fShow() {
    if (shown) return;
    if (background != nullptr) background->fLoadTexture();
    shown = true;
}

void TG_BASE_CONTROL::fHide() {
    if (background != nullptr) background->fUnloadTexture();
    shown = false;
}

// May run again on a loaded control: the old background is deleted first, and a file without a
// background leaves none. A missing TRANSFORM keeps the placement the control already has.
void TG_BASE_CONTROL::fLoadCommon(pugi::xml_node root) {
    delete background;
    background = nullptr;
    if (const pugi::xml_node node = root.child("background")) {
        background = new KOR_GF::G_SPRITE(node);
        background->fGetTransform()->parent = &transform;
    }
    if (const pugi::xml_node node = root.child("TRANSFORM")) transform.fLoadFromXml(node);
}

// The caller owns the returned button. The builder may return another kind of widget, which is
// deleted here so that it does not leak.
KOR::KC_GUI_BUTTON5* TG_BASE_CONTROL::fBuildButton(pugi::xml_node element) {
    if (!element) return nullptr;
    KOR::KC_GUI_OBJECT* widget = fGuiCreateFromXml(element);
    auto* button = dynamic_cast<KOR::KC_GUI_BUTTON5*>(widget);
    if (button == nullptr) {
        delete widget;
        return nullptr;
    }
    button->transform->parent = &transform;
    return button;
}

// ---- hint button ----

TG_HINT_BUTTON::TG_HINT_BUTTON(void* owner, KOR_GF::G_CALLBACK_FN useHintFn)
    : slideEnd(&TG_HINT_BUTTON::fOnSlideOutDone, nullptr, this) {
    useHint.fSet(owner, useHintFn);
}

// The bots work on the sprite's transform and the animation, so they go before those members are
// destroyed.
TG_HINT_BUTTON::~TG_HINT_BUTTON() {
    bots.fDeleteAll();
}

bool TG_HINT_BUTTON::fLoad() {
    KC_XML_RESOURCE file(kcHINT_BUTTON_FILE);
    if (!file) return false;
    const pugi::xml_node root = file.fRoot();
    fLoadCommon(root);
    speed = fSpeedAttribute(root);
    if (const pugi::xml_node node = root.child("hint")) animation.fLoadFromNode(node);
    animation.fGetTransform()->parent = &transform;
    const pugi::xml_node spriteNode = root.child("button_sprite");
    if (!spriteNode) return false;
    sprite.fLoadFromNode(spriteNode);
    sprite.fGetTransform()->parent = &transform;
    // Both positions start out equal because the slide distance depends on the sprite's height,
    // which fShow adds once the texture is loaded.
    shownPosition = hiddenPosition = sprite.fGetTransform()->fGetPositionXY();
    if (const pugi::xml_node node = root.child("count")) {
        countStyle.fLoadFromXml(node, &fGetFonts());
        countShift.fFromString(node.attribute("shift").value());
    }
    return true;
}

// The clamp keeps the cell inside the strip: 3 shows cell 3, while 4 and 9 both show cell 4. At
// zero nothing is drawn any more, and the slide out just brings the sprite to the place from which
// the next slide in starts.
void TG_HINT_BUTTON::fSetCount(int n) {
    count = n;
    sprite.fSetCell(kSTRIP_CELLS, 1, std::clamp(n, 0, kSTRIP_CELLS - 1));
    if (n > 0)
        fSlideIn();
    else
        fSlideOut(false);
}

void TG_HINT_BUTTON::fSlideIn() {
    fFadeTo(bots, &animation, OPAQUE_WHITE, speed);
    fMoveTo(bots, sprite.fGetTransform(), shownPosition, speed);
}

void TG_HINT_BUTTON::fSlideOut(bool withEvent) {
    if (withEvent) sliding = true;
    fMoveTo(bots, sprite.fGetTransform(), hiddenPosition, speed, withEvent ? &slideEnd : nullptr);
    fFadeTo(bots, &animation, CLEAR_WHITE, speed);
}

// Deleting the bots also deletes the one that carries slideEnd, so fOnSlideOutDone will not run
// for it. The sliding flag therefore has to be cleared here, or the button would refuse presses
// from then on.
void TG_HINT_BUTTON::fDropSlides() {
    bots.fDeleteAll();
    sliding = false;
}

// Ends the slide started by a press. The sliding flag is still set while the callback runs, so a
// press arriving from inside it would be refused.
int32_t TG_HINT_BUTTON::fOnSlideOutDone(void* target, void*) {
    auto* self = static_cast<TG_HINT_BUTTON*>(target);
    self->useHint.fCall();
    self->sliding = false;
    return 0;
}

void TG_HINT_BUTTON::fDraw() {
    if (count == 0) return;
    TG_BASE_CONTROL::fDraw();
    animation.fDraw();
    sprite.fDraw();
    if (countStyle.font == nullptr) return;
    // Taken from the sprite's world position on each draw, so the number travels with the badge
    // during a slide. With the sprite at (120, 700) in the world and a shift of (5, -3) it is
    // printed at (125, 697).
    const KS_VECTOR2 at = sprite.fGetTransform()->fGetWorld().fGetPositionXY() + countShift;
    countStyle.font->fSetColor(countStyle.color);
    countStyle.font->alignment = countStyle.anchor;
    countStyle.font->fPrintW(static_cast<int>(at.x), static_cast<int>(at.y), L"%i", count);
}

int TG_HINT_BUTTON::fUpdate() {
    animation.fUpdate();
    bots.fTick();
    return 0;
}

int TG_HINT_BUTTON::fOnMouseDown(int button) {
    // The base's stop result serves only as a test here: a blocked press returns 0, like a press
    // beside the button.
    if (TG_BASE_CONTROL::fOnMouseDown(button) != 0 || sliding || count == 0 || button != 1 ||
        !sprite.fIsMouseOver())
        return 0;
    fSlideOut(true);
    return KOR::KC_BASE::RESULT_STOP;
}

void TG_HINT_BUTTON::fShow() {
    if (shown) return;
    TG_BASE_CONTROL::fShow();
    // Starts again from the shown height, since the sprite's height is added below on each show.
    // With y 700 and a height of 80 the hidden y is 780 every time; without this line a second
    // show would make it 860.
    hiddenPosition.y = shownPosition.y;
    animation.fLoadTexture();
    sprite.fLoadTexture();
    // The texture holds five cells side by side, so the button is a fifth of its width: 500 pixels
    // give a button 100 wide.
    if (const KS_TEXTURE* texture = sprite.fGetTexture())
        sprite.fSetWidth(static_cast<float>(texture->size.x / kSTRIP_CELLS));
    sprite.fSetCell(kSTRIP_CELLS, 1, std::clamp(count, 0, kSTRIP_CELLS - 1));
    sprite.fSetHotSpot(HS_MID, 0.0f, 0.0f);
    hiddenPosition.y += sprite.fGetHeight();
    if (count > 0)
        fSlideIn();
    else
        fSlideOut(false);
}

void TG_HINT_BUTTON::fHide() {
    TG_BASE_CONTROL::fHide();
    sprite.fUnloadTexture();
    animation.fUnloadTexture();
}

// ---- pause ----

TG_PAUSE::~TG_PAUSE() {
    delete button;
}

bool TG_PAUSE::fLoad() {
    // Dropped and nulled before the file is opened, so a failed load leaves no dangling pointer
    // and the other methods skip the missing button.
    delete button;
    button = nullptr;
    KC_XML_RESOURCE file(kcPAUSE_FILE);
    if (!file) return false;
    fLoadCommon(file.fRoot());
    const pugi::xml_node node = file.fRoot().child("BUTTON5");
    if (!node) return false;
    button = fBuildButton(node);
    return true;
}

void TG_PAUSE::fDraw() {
    TG_BASE_CONTROL::fDraw();
    if (button != nullptr) button->fTreeDraw();
}

int TG_PAUSE::fUpdate() {
    if (button != nullptr) button->fTreeUpdate();
    return 0;
}

int TG_PAUSE::fOnMouseMove() {
    if (button != nullptr) button->fTreeMouseMove();
    return 0;
}

// The menu opens on the release, not on the press; fOnMouseDown merely reports that the press hit
// the button.
int TG_PAUSE::fOnMouseUp(int) {
    if (button != nullptr && button->fTreeMouseUp() != nullptr) {
        fGetController().fPauseGameplay();
        fGetWindowManager().fShow("GP_Menu");
    }
    return 0;
}

int TG_PAUSE::fOnMouseDown(int) {
    return button != nullptr && button->fTreeMouseDown() != nullptr ? KOR::KC_BASE::RESULT_STOP : 0;
}

void TG_PAUSE::fShow() {
    if (shown) return;
    TG_BASE_CONTROL::fShow();
    if (button != nullptr) button->fTreeLoadResources();
}

void TG_PAUSE::fHide() {
    TG_BASE_CONTROL::fHide();
    if (button != nullptr) button->fTreeFreeResources();
}

// ---- reset selection ----

TG_RESET_SELECTION::TG_RESET_SELECTION(void* owner, KOR_GF::G_CALLBACK_FN reset) {
    resetCallback.fSet(owner, reset);
}

TG_RESET_SELECTION::~TG_RESET_SELECTION() {
    bots.fDeleteAll();
}

bool TG_RESET_SELECTION::fLoad() {
    KC_XML_RESOURCE file(kcRESET_SELECTION_FILE);
    if (!file) return false;
    const pugi::xml_node root = file.fRoot();
    fLoadCommon(root);
    time = KOR_GF::fXmlFloat(root.attribute("time"));
    beginColor = fColorAttribute(root, "begin_color");
    midColor = fColorAttribute(root, "mid_color");
    endColor = fColorAttribute(root, "end_color");
    if (const pugi::xml_node node = root.child("sprite")) sprite.fLoadFromNode(node);
    sprite.fGetTransform()->parent = &transform;
    return true;
}

// The sprite's colour tells the state: begin while idle, mid while armed, end while the mouse is
// over the armed button. A drag onto the button and off again runs begin, mid, end, mid, and
// fDisarm fades back to begin.
void TG_RESET_SELECTION::fArm() {
    fFadeTo(bots, &sprite, midColor.fGetArgb(), time);
    armed = true;
}

void TG_RESET_SELECTION::fDisarm() {
    fFadeTo(bots, &sprite, beginColor.fGetArgb(), time);
    hovered = false;
    armed = false;
}

void TG_RESET_SELECTION::fDraw() {
    if (blocked) return;
    TG_BASE_CONTROL::fDraw();
    sprite.fDraw();
}

int TG_RESET_SELECTION::fUpdate() {
    sprite.fUpdate();
    bots.fTick();
    return 0;
}

// Acts only when the mouse crosses the sprite's edge. Without the hovered flag each mouse move
// over the button would push another fade and restart the animation.
int TG_RESET_SELECTION::fOnMouseMove() {
    if (!armed) return 0;
    const bool inside = sprite.fIsMouseOver();
    if (inside && !hovered) {
        fFadeTo(bots, &sprite, endColor.fGetArgb(), time);
        sprite.fPlay(0.0f);
        hovered = true;
    } else if (!inside && hovered) {
        fFadeTo(bots, &sprite, midColor.fGetArgb(), time);
        hovered = false;
    }
    return 0;
}

// Relies on fOnMouseMove having set hovered: an armed release counts by that flag, not by a new
// test of the mouse position. An armed release elsewhere returns 0 and leaves the line to the
// caller.
int TG_RESET_SELECTION::fOnMouseUp(int button) {
    if (TG_BASE_CONTROL::fOnMouseUp(button) != 0) return 0;
    if (!armed && sprite.fIsMouseOver()) {
        if (KOR_GF::G_WINDOW* window = fGetWindowManager().fShow("GP_FeedBack_Reset"))
            window->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, window, &fOnFeedbackOpened);
        return 0;
    }
    if (armed && hovered) {
        resetCallback.fCall();
        return KOR::KC_BASE::RESULT_STOP;
    }
    return 0;
}

// Makes the feedback window flash: as soon as it has finished showing, it is hidden again. The
// callback is removed first, so a later show of the same window by other code does not close it.
void TG_RESET_SELECTION::fOnFeedbackOpened(void* user) {
    auto* window = static_cast<KOR_GF::G_WINDOW*>(user);
    window->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, nullptr, nullptr);
    fGetWindowManager().fHide("GP_FeedBack_Reset");
}

void TG_RESET_SELECTION::fShow() {
    if (shown) return;
    TG_BASE_CONTROL::fShow();
    sprite.fLoadTexture();
    // Set directly instead of by a fade, so the button appears in its idle colour at once.
    sprite.fSetColor(beginColor);
}

void TG_RESET_SELECTION::fHide() {
    TG_BASE_CONTROL::fHide();
    sprite.fUnloadTexture();
}

// ---- store button ----

TG_STORE_BUTTON::~TG_STORE_BUTTON() {
    bots.fDeleteAll();
    delete button;
}

bool TG_STORE_BUTTON::fLoad() {
    KC_XML_RESOURCE file(fGetEdition().store_button ? kcSTORE_BUTTON_FILE : kcSTORE_BUTTON_EMPTY_FILE);
    if (!file) return false;
    const pugi::xml_node root = file.fRoot();
    fLoadCommon(root);
    speed = fSpeedAttribute(root);
    if (button != nullptr) {
        button->fTreeFreeResources();
        delete button;
    }
    button = fBuildButton(root.child("BUTTON5"));
    if (button != nullptr) shownPosition = hiddenPosition = button->transform->fGetPositionXY();
    return true;
}

// With 2 hints left the target is the hidden position, with 0 the shown one. Does nothing without
// a button, as when the file has no usable BUTTON5.
void TG_STORE_BUTTON::fSlide() {
    if (button == nullptr) return;
    fMoveTo(bots, button->transform, hintCount > 0 ? hiddenPosition : shownPosition, speed);
}

void TG_STORE_BUTTON::fSetHintCount(int n) {
    hintCount = n;
    fSlide();
}

void TG_STORE_BUTTON::fDraw() {
    if (hintCount != 0) return;
    TG_BASE_CONTROL::fDraw();
    if (button != nullptr) button->fTreeDraw();
}

int TG_STORE_BUTTON::fUpdate() {
    bots.fTick();
    return 0;
}

int TG_STORE_BUTTON::fOnMouseMove() {
    if (hintCount == 0 && button != nullptr) button->fTreeMouseMove();
    return 0;
}

int TG_STORE_BUTTON::fOnMouseUp(int) {
    if (hintCount == 0 && button != nullptr) button->fTreeMouseUp();
    return 0;
}

// The shop opens on the press, unlike the pause menu, which waits for the release. While hints are
// left the button is not drawn, and a press on its place returns 0.
int TG_STORE_BUTTON::fOnMouseDown(int b) {
    if (TG_BASE_CONTROL::fOnMouseDown(b) != 0 || hintCount != 0 || button == nullptr) return 0;
    if (button->fTreeMouseDown() == nullptr) return 0;
    fGetWindowManager().fShow("Shop");
    fGetController().fPauseGameplay();
    return KOR::KC_BASE::RESULT_STOP;
}

void TG_STORE_BUTTON::fShow() {
    if (shown) return;
    TG_BASE_CONTROL::fShow();
    // Reset before the height is added, for the same reason as in the hint button: repeated shows
    // must not push the hidden position further down.
    hiddenPosition.y = shownPosition.y;
    if (button != nullptr) {
        button->fTreeLoadResources();
        hiddenPosition.y += button->fGetHeight();
    }
    fSlide();
}

void TG_STORE_BUTTON::fHide() {
    TG_BASE_CONTROL::fHide();
    if (button != nullptr) button->fTreeFreeResources();
}

} // namespace game
