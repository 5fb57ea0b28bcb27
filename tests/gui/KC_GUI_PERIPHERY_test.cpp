// The widgets no GUI XML builds: simple controls, the text box and the scroll bar.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/KC_FONT.h"
#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_SCROLL_BAR12.h"
#include "gui/KC_GUI_TEXTBOX.h"
#include "gui/KC_SIMPLE_BUTTON.h"
#include "gui/KS_HOT_SPOT.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/counting_handler.h"

using namespace KOR;

namespace {

// One update of the input with key states set, for the controls that poll.
void fKeys(ENGINE_WORLD& w, std::initializer_list<std::pair<int, uint8_t>> states) {
    // The frame advances before the states are written. The other way round, the advance would
    // already act on the new states before a control could poll them.
    w.input.fNextFrame();
    for (auto [key, state] : states)
        w.input.keys[key] = state;
}
} // namespace

TEST(GuiSimpleButton, SizesClicksAndBothButtons) {
    ENGINE_WORLD world{fGuiSetup()};
    KS_TEXTURE* strip = world.fTexture("button5.png");
    // A height of 0 with a circle takes over the width. The hot spot stores the radius, half of
    // 40, in its width field.
    KC_SIMPLE_BUTTON round(strip, nullptr, KS_HOT_SPOT::SHAPE_CIRCLE, 40, 0);
    EXPECT_FLOAT_EQ(KOR::fGuiQuadWidth(round.sprite), 40.0f);
    EXPECT_FLOAT_EQ(KOR::fGuiQuadHeight(round.sprite), 40.0f);
    EXPECT_FLOAT_EQ(round.hotSpot->width, 20.0f);

    // With both sizes 0 the button takes its size from the texture.
    KC_SIMPLE_BUTTON button(strip, nullptr, KS_HOT_SPOT::SHAPE_RECT, 0, 0);
    EXPECT_FLOAT_EQ(KOR::fGuiQuadWidth(button.sprite), 100.0f);
    int ups = 0, downs = 0;
    KS_EVENT up(fCountInto, "up", &ups), down(fCountInto, "down", &downs);
    button.onUp = &up;
    button.onDown = &down;
    world.input.mouse = {0, 0};
    fKeys(world, {});
    EXPECT_EQ(button.fUpdate(), 1);
    // Press and release need an update each, because the control polls and recognises a click from
    // the change between frames.
    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_PRESSED}});
    button.fUpdate();
    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_RELEASED}});
    EXPECT_EQ(button.fUpdate(), kcSIMPLE_CLICK);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);

    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_PRESSED}, {kcMOUSE_RIGHT, KC_INPUT::kcKEY_PRESSED}});
    button.fUpdate();
    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_RELEASED}});
    // The return value reports the left click at once, but the up event waits while the other
    // button is down. The later release of the right button does not make up for it.
    EXPECT_EQ(button.fUpdate(), kcSIMPLE_CLICK);
    EXPECT_EQ(ups, 1) << "the right button is still held";
    fKeys(world, {{kcMOUSE_RIGHT, KC_INPUT::kcKEY_RELEASED}});
    EXPECT_EQ(button.fUpdate(), 0);
    EXPECT_TRUE(button.rightPressed) << "stays until the pointer leaves";

    world.input.mouse = {500, 500};
    fKeys(world, {});
    button.fUpdate();
    EXPECT_FALSE(button.rightPressed);
    // The test fetched the texture, so it gives it back itself, once for both buttons.
    world.repository.fReleaseTexture(strip);
}

TEST(GuiSimpleCheckbox, ClickChecksAndTheTickDrawsOverTheHover) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_SIMPLE_CHECKBOX box(world.fTexture("checkbox.png"));
    int enters = 0;
    KS_EVENT enter(fCountInto, "enter", &enters);
    box.onEnter = &enter;
    fKeys(world, {});
    box.fUpdate();
    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_PRESSED}});
    box.fUpdate();
    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_RELEASED}});
    EXPECT_EQ(box.fUpdate(), kcSIMPLE_CLICK);
    EXPECT_EQ(box.state, 3);
    // Several updates ran with the pointer over the box, but the event fires only on the way in.
    EXPECT_EQ(enters, 1);
    fKeys(world, {});
    box.fUpdate();
    world.render.submissions = 0;
    box.fDraw();
    // The hover frame goes out first and the tick second, so the sprite is left on frame 3.
    EXPECT_EQ(world.render.submissions, 2);
    // The strip has five frames, so a left edge at u = 0.6 gives 0.6 * 5 = 3. The added 0.5 keeps
    // the cast from dropping to 2 when the float falls just short.
    EXPECT_EQ(static_cast<int>(box.sprite->fGetVertex(0)->u * 5 + 0.5f), 3);
    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_PRESSED}});
    box.fUpdate();
    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_RELEASED}});
    box.fUpdate();
    EXPECT_EQ(box.state, 1) << "a click on a checked box unchecks it";
    world.repository.fReleaseTexture(box.sprite->fGetTexture());
}

TEST(GuiTextbox, CapacityCaretByClickAndTyping) {
    ENGINE_WORLD world{fGuiSetup()};
    const KC_XML_RESOURCE doc("font.xml");
    KS_TEXTURE* page = world.fTexture("font.png");
    KS_TEXTURE* background = world.fTexture("linebox.png");
    KC_GUI_TEXTBOX box(1, doc->child("font"), page, background);
    EXPECT_EQ(box.maxLength, 9) << "(200 - 2 * 10) / 20";
    box.fSetPosition(300, 100, 0);
    SCRIPT s(world, &box);

    world.input.mouse = {201, 100};
    // The box spans 200 to 400, so the click at 201 is just inside. With no text yet the caret can
    // only be 0.
    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_PRESSED}});
    EXPECT_EQ(box.fUpdate()->code, GUI_RESULT_DOWN);
    EXPECT_EQ(box.caret, 0u);
    for (wchar_t c : std::wstring(L"ab\tc")) {
        fKeys(world, {});
        // The key code stays the same while the character changes, which shows that the text comes
        // from the typed character. Both are set after fKeys, as that call starts a new frame.
        world.input.lastKey = 'A';
        world.input.typed[0] = c;
        box.fUpdate();
    }
    EXPECT_EQ(box.text, L"ab\tc") << "tab is typed like any character";
    fKeys(world, {});
    world.input.lastKey = 112; // F1 types nothing
    box.fUpdate();
    EXPECT_EQ(box.text.size(), 4u);

    world.input.mouse = {390, 100};
    fKeys(world, {{kcMOUSE_LEFT, KC_INPUT::kcKEY_PRESSED}});
    box.fUpdate();
    EXPECT_EQ(box.caret, 4u) << "beyond the text: its length";
    fKeys(world, {{kcVK_BACKSPACE, KC_INPUT::kcKEY_PRESSED}});
    box.fUpdate();
    EXPECT_EQ(box.text, L"ab\t");
    // The backspace left the caret at 3, the end of the text, so the right arrow has nowhere to
    // go.
    fKeys(world, {{kcVK_RIGHT, KC_INPUT::kcKEY_PRESSED}});
    box.fUpdate();
    EXPECT_EQ(box.caret, 3u);

    EXPECT_STREQ(box.fGetTextA(), "ab\t");
    // A zero leaves that dimension as it was; only the height changes.
    box.fSetSize(0, 50);
    EXPECT_EQ(box.width, 200);
    EXPECT_EQ(box.height, 50);
    box.fClearText();
    // An empty text gives a null pointer and not an empty string, so callers must check before
    // using it.
    EXPECT_EQ(box.fGetTextA(), nullptr);
    // The cast picks the constructor that takes a finished font. There is nothing to compare here:
    // the test passes if update and draw get by without a font.
    KC_GUI_TEXTBOX fontless(2, static_cast<KC_FONT*>(nullptr), background);
    fontless.fUpdate();
    fontless.fDraw();
}

TEST(GuiScrollBar, PassivePictureWithItsDots) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_SCROLL_BAR12 bar(1, world.fTexture("slider12.png"));
    EXPECT_FLOAT_EQ(KOR::fGuiQuadWidth(bar.sprites.minus), 30.0f);
    // The height is compared with its sign, so a track quad laid the other way up would fail too.
    EXPECT_FLOAT_EQ(KOR::fGuiQuadHeight(bar.sprites.track), -90.0f);
    world.render.submissions = 0;
    bar.fDraw();
    // Six pieces and fifteen dots, one submission each.
    EXPECT_EQ(world.render.submissions, 6 + 15);
}
