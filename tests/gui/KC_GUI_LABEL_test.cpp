// Image, label and word label: presses over the picture, anchors, text measures, colours, plain
// texts and the texture references of a load and free cycle.
#include <gtest/gtest.h>

#include "core/KC_FONT.h"
#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/gui/gui_test_support.h"

using KOR::KC_GUI_IMAGE;
using KOR::KC_GUI_LABEL;
using KOR::KC_GUI_WLABEL;

// The image is driven without a root, so each code comes straight from the widget.
TEST(GuiImage, PressAndReleaseOverThePictureWithAnyKey) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_IMAGE image(5, "image.png");
    image.fSetPosition(100, 100, 0);
    SCRIPT s(world, &image);
    s.fMove(100, 100);
    EXPECT_EQ(s.fPress().code, 0) << "not loaded: no hot spot";
    image.fLoadResources();
    // At 64 wide and centred on x = 100 it covers 68 to 132, which puts the pointer inside and the
    // later 300 outside.
    EXPECT_FLOAT_EQ(image.fGetWidth(), 64.0f);
    EXPECT_EQ(s.fPress(kcMOUSE_RIGHT).code, GUI_RESULT_DOWN) << "the right button counts";
    EXPECT_EQ(s.fUpdate().code, 0) << "reported by the pass that saw the press only";
    // The result of a pass and the stored code differ: the pass answers once, while fGetCode keeps
    // the last event. Code that polls fGetCode therefore cannot tell a new press from an old one.
    EXPECT_EQ(image.fGetCode(), GUI_RESULT_DOWN) << "the last code stays readable";
    s.fMove(300, 300);
    EXPECT_EQ(s.fRelease(kcMOUSE_RIGHT).code, 0);
    EXPECT_EQ(s.fUpdate().code, 0);
    image.fFreeResources();
    EXPECT_EQ(world.fRefs("image.png"), 0);
}

TEST(GuiImage, AClickedBackgroundLeavesTheUpdatePassToTheWidgetsAfterIt) {
    // A stand-alone probe widget that counts its update passes. It returns null, so it reports
    // nothing of its own that could influence the root's pass.
    struct POLLED : KOR::KC_GUI_OBJECT {
        using KC_GUI_OBJECT::KC_GUI_OBJECT;
        KS_GUI_RESULT* fUpdate() override {
            ++updates;
            return nullptr;
        }
        int updates = 0;
    };
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    auto* background = new KC_GUI_IMAGE(5, "image.png");
    auto* focused = new POLLED(6);
    auto* polled = new POLLED(7);
    background->fSetPosition(100, 100, 0);
    // The order is the point of the test: one probe before the image and one after it, since the
    // root treats widgets on either side of a reporting widget differently.
    root.fAdd(focused);
    root.fAdd(background);
    root.fAdd(polled);
    root.fLoadResources();
    SCRIPT s(world, root);
    s.fClick(100, 100);
    // Set after the click, so that only the two updates below could clear it.
    focused->active = true;
    s.fUpdate();
    s.fUpdate();
    // A count of 2 shows that both passes went on beyond the clicked image.
    EXPECT_EQ(polled->updates, 2);
    EXPECT_TRUE(focused->active) << "no stale activating code clears the widgets before it";
    root.fFreeResources();
}

TEST(GuiImage, OtherAnchorsHitWhereThePictureIsDrawn) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_IMAGE image(5, "image.png");
    image.fSetHotSpot(HS_UL);
    image.fSetPosition(100, 100, 0);
    image.fLoadResources();
    SCRIPT s(world, &image);
    // With the upper left anchor the picture runs right and down from (100, 100), to x = 164, so
    // this point is on it. The later point (90, 90) would hit a centred picture, so it tells a
    // moved hit area from one left at the centre.
    s.fMove(160, 130);
    EXPECT_EQ(s.fPress().code, GUI_RESULT_DOWN);
    s.fMove(90, 90);
    EXPECT_EQ(s.fPress().code, 0);
    image.fFreeResources();
}

TEST(GuiImage, SetTextureRebuildsALoadedImageOnly) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_IMAGE image(5, "image.png");
    // Before the load only the name changes: no sprite is made, and the load below then uses the
    // new picture, 20 wide.
    image.fSetTexture("thumb.png");
    EXPECT_EQ(image.quad.sprite, nullptr);
    image.fLoadResources();
    EXPECT_FLOAT_EQ(image.fGetWidth(), 20.0f);
    // On a loaded image the same call swaps the picture at once. The old texture's reference is
    // given back and the new one taken, so the counts end at 0 and 1.
    image.fSetTexture("image.png");
    EXPECT_FLOAT_EQ(image.fGetWidth(), 64.0f);
    EXPECT_EQ(world.fRefs("thumb.png"), 0);
    EXPECT_EQ(world.fRefs("image.png"), 1);
    image.fFreeResources();
}

TEST(GuiWlabel, MeasuresTheFirstLineScaledAndAppliesSpacingAsBuilt) {
    ENGINE_WORLD world{fGuiSetup()};
    // The first line has two letters of 10 each, so the width is 20; measuring the longer second
    // line would give 40.
    KC_GUI_WLABEL label(3, "font.xml", "font.png", L"ab\ncdef");
    label.fSetLetterSpace(3);
    label.fSetColor(KS_COLOR(0xFF102030u));
    EXPECT_FLOAT_EQ(label.fGetWidth(), 0.0f);
    label.fLoadResources();
    EXPECT_FLOAT_EQ(label.fGetWidth(), 20.0f) << "a letter spacing given before the build is not applied";
    EXPECT_FLOAT_EQ(label.fGetHeight(), 20.0f);
    EXPECT_EQ(label.fGetFont()->glyphQuad->fGetColor().fGetArgb(), 0xFF102030u);
    // The same value is set again, but now a font exists to receive it: 20 + 2 * 3 = 26.
    label.fSetLetterSpace(3);
    EXPECT_FLOAT_EQ(label.fGetWidth(), 26.0f);
    label.fSetLetterSpace(0);
    // The scale is a plain field that the next load picks up. It doubles the width, 20 * 2 = 40,
    // while the height stays at 20.
    label.scale = 2.0f;
    label.fLoadResources();
    EXPECT_FLOAT_EQ(label.fGetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(label.fGetHeight(), 20.0f);
    label.fFreeResources();
    // Each load takes its own reference on the font texture, so every fLoadResources on this label
    // needs a matching fFreeResources.
    EXPECT_EQ(world.fRefs("font.png"), 1) << "two loads, one free";
    label.fFreeResources();
}

TEST(GuiWlabel, MissingDescriptionKeepsNoFontAndNoReference) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_WLABEL label(3, "nofont.xml", "font.png", L"x");
    label.fLoadResources();
    // A repeated load must not gather references either when the font description cannot be found.
    label.fLoadResources();
    EXPECT_EQ(label.fGetFont(), nullptr);
    EXPECT_EQ(world.fRefs("font.png"), 0);
    // Drawing without a font has to pass quietly; there is no value to compare.
    label.fDraw();
}

TEST(GuiLabel, TextsFromDataArePlainTexts) {
    ENGINE_WORLD world{fGuiSetup()};
    KS_TEXTURE* page = world.fTexture("font.png");
    const KC_XML_RESOURCE doc("font.xml");
    {
        // This label is built from a parsed font node and a texture, and draws without a load
        // call. The texture reference taken above passes to it and is returned when the inner
        // block destroys it.
        KC_GUI_LABEL label(4, doc->child("font"), page, "5%d %s");
        label.fSetPosition(100, 100, 0);
        const int before = world.render.submissions;
        label.fDraw();
        // The text has six characters, the space included, and each is one submission. If %d and
        // %s were treated as conversions, the count would differ and missing arguments would be
        // read.
        EXPECT_EQ(world.render.submissions - before, 6) << "every character drawn, no conversion";
    }
    EXPECT_EQ(world.fRefs("font.png"), 0) << "the label gave its font texture back";

    KC_GUI_WLABEL wide(6, "font.xml", "font.png", L"50%% %s %d");
    wide.fLoadResources();
    const int before = world.render.submissions;
    wide.fDraw();
    // The doubled percent sign is drawn as one, so ten source characters give nine submissions,
    // while %s and %d stay as they are.
    EXPECT_EQ(world.render.submissions - before, 9) << "50% %s %d";
    wide.fFreeResources();
}
