// The letterbox, the mouse mapping through it, the cursor clip and the window styles, without a display.
#include "SERVICE/KC_WINDOW.h"

#include <gtest/gtest.h>

#include "SERVICE/KC_PLATFORM.h"

namespace {

// Puts a KC_WINDOW through mode and style changes and checks the numbers it derives, with no real
// display. The letterbox, mouse and clip tests first write a pretend desktop size into the global
// kcDESKTOP_SIZE. fSetMode then works out the scale, the offset, the cursor clip and the style,
// which the mapping and clip calls rely on afterwards. The size stays in the global when the
// Desktop object goes, so a test that depends on it sets its own.
struct Desktop {
    Desktop(int32_t width, int32_t height) {
        kcDESKTOP_SIZE[0] = width;
        kcDESKTOP_SIZE[1] = height;
    }
};

} // namespace

TEST(Window, LetterboxNumbers) {
    struct Case {
        int32_t desktopWidth, desktopHeight, width, height;
        float scale, offsetX, offsetY;
        pf::Rect clip;
    };
    const pf::Rect saved{0, 0, 5, 5};
    // The smaller of the two axis ratios wins. On 1920x1080 they are 1.875 and 1.40625, so 1024
    // becomes 1440 wide and the left bar is (1920 - 1440) / 2 = 240. On 1280x1024 the width
    // decides, and 768 x 1.25 = 960 leaves bars of 32.
    const Case cases[] = {
        {1920, 1080, 1024, 768, 1.40625f, 240.0f, 0.0f, {240, 0, 1680, 1080}},
        {1280, 1024, 1024, 768, 1.25f, 0.0f, 32.0f, {0, 32, 1280, 992}},
        {2048, 1536, 1024, 768, 2.0f, 0.0f, 0.0f, {0, 0, 2048, 1536}}, // a tie takes the horizontal scale
        {1024, 768, 1024, 768, 1.0f, 0.0f, 0.0f, saved},               // the desktop's own size
    };
    for (const Case& c : cases) {
        KC_WINDOW window;
        Desktop desktop(c.desktopWidth, c.desktopHeight);
        // Must be set before fSetMode: at the desktop's own size the expected clip is this
        // rectangle, not the picture's.
        window.savedClip = saved;
        window.fSetMode(c.width, c.height, true, true);
        EXPECT_FLOAT_EQ(window.letterboxScale, c.scale) << c.desktopWidth << "x" << c.desktopHeight;
        EXPECT_FLOAT_EQ(window.letterboxOffset.x, c.offsetX);
        EXPECT_FLOAT_EQ(window.letterboxOffset.y, c.offsetY);
        EXPECT_EQ(pf::fGetClipCursor(), c.clip);
        EXPECT_EQ(window.style, KC_WINDOW::kcSTYLE_POPUP);
        EXPECT_EQ(window.exStyle, KC_WINDOW::kcSTYLE_EX_TOPMOST);
    }
}

TEST(Window, MouseMappingFollowsFullScreenAndKeepAspect) {
    KC_WINDOW window;
    Desktop desktop(1920, 1080);
    window.fSetMode(1024, 768, true, true);
    KS_POINT2 out;
    window.fScreenToLogical({240, 0}, out);
    EXPECT_EQ(out, KS_POINT2(0, 0));
    // (1679 - 240) / 1.40625 is about 1023.3 and 1079 / 1.40625 about 767.3, so the last pixel of
    // the picture lands on the last logical one.
    window.fScreenToLogical({1679, 1079}, out);
    EXPECT_EQ(out, KS_POINT2(1023, 767));
    window.fScreenToLogical({100, 0}, out); // left of the picture
    // -140 / 1.40625 is about -99.6, truncated toward zero; rounding down would give -100.
    EXPECT_EQ(out, KS_POINT2(-99, 0));

    window.fSetMode(1024, 768, true, false); // the letterbox stays, the mouse is not mapped
    EXPECT_FLOAT_EQ(window.letterboxScale, 1.40625f);
    window.fScreenToLogical({240, 0}, out);
    EXPECT_EQ(out, KS_POINT2(240, 0));
    // In full screen this call undoes the letterbox even with the mapping off; fScreenToLogical
    // obeys the last argument of fSetMode.
    EXPECT_EQ(window.fScreenToLogicalPoint({240, 0}), KS_POINT2(0, 0));

    window.fSetMode(1024, 768, false, true); // windowed: client coordinates as they are
    window.fScreenToLogical({240, 0}, out);
    EXPECT_EQ(out, KS_POINT2(240, 0));
    EXPECT_EQ(window.fScreenToLogicalPoint({240, 0}), KS_POINT2(240, 0));
    EXPECT_EQ(pf::fGetClipCursor(), window.savedClip);
}

TEST(Window, ClipAndRestore) {
    KC_WINDOW window;
    Desktop desktop(1920, 1080);
    window.savedClip = {1, 2, 3, 4};
    window.fSetMode(1024, 768, true, true);
    window.fRestoreCursorClip();
    EXPECT_EQ(pf::fGetClipCursor(), window.savedClip);
    window.fClipCursorToPicture();
    EXPECT_EQ(pf::fGetClipCursor(), (pf::Rect{240, 0, 1680, 1080}));
    window.fSetMode(1024, 768, false, false);
    window.fRestoreCursorClip();
    window.fClipCursorToPicture(); // windowed: nothing
    EXPECT_EQ(pf::fGetClipCursor(), window.savedClip);
}

TEST(Window, WindowedStyles) {
    KC_WINDOW window;
    window.fApplyStyle();
    const uint32_t base =
        KC_WINDOW::kcSTYLE_VISIBLE | KC_WINDOW::kcSTYLE_CAPTION | KC_WINDOW::kcSTYLE_SYSTEM_MENU;
    EXPECT_EQ(window.style, base | KC_WINDOW::kcSTYLE_MINIMIZE_BOX);
    window.fSetResizable(true);
    window.fSetMaximizeBox(true);
    window.fSetMinimizeBox(false);
    EXPECT_EQ(window.style, base | KC_WINDOW::kcSTYLE_SIZING_FRAME | KC_WINDOW::kcSTYLE_MAXIMIZE_BOX);
    // Dropping the caption does more than clear its bit: the sizing frame goes too, and the
    // minimize box is back although it was switched off above.
    window.fSetCaption(false);
    EXPECT_EQ(window.style, KC_WINDOW::kcSTYLE_VISIBLE | KC_WINDOW::kcSTYLE_SYSTEM_MENU |
                                KC_WINDOW::kcSTYLE_MINIMIZE_BOX | KC_WINDOW::kcSTYLE_MAXIMIZE_BOX);
    window.fSetMode(1024, 768, true, true);
    window.fSetCaption(true); // full screen: nothing
    EXPECT_EQ(window.caption, 0);
    EXPECT_EQ(window.style, KC_WINDOW::kcSTYLE_POPUP);
}
