// Windows on a real window under Xvfb: a framed window with an animating sprite sheet slides in
// over a full-screen window while the game cursor follows the mouse; the back buffer shows each
// where the transitions put them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/G_ANIMATION.h"
#include "framework/G_CURSOR.h"
#include "framework/G_NINE_SLICE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "platform/pf_image.h"
#include "platform/pf_render_device.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/source_dir.h"

namespace {

// A dialog drawn as a 300 x 200 nine-slice frame with an animation at its centre.
class FRAMED_WINDOW : public G_WINDOW_SIMPLE {
public:
    explicit FRAMED_WINDOW(pugi::xml_node node)
        : G_WINDOW_SIMPLE(node), frame(node.child("FRAME")), animation(node.child("SHEET")) {
        frame.fGetTransform()->parent = &windowTransform;
        animation.transform->parent = &windowTransform;
    }
    void fOnLoaded() override {
        frame.fMeasure();
        frame.fSetSize(300, 200);
        animation.fLoadTexture();
        animation.fPlay(0.0f);
    }
    void fOnUnloaded() override {
        frame.fUnloadTextures();
        animation.fUnloadTexture();
    }
    void fOnUpdate() override { animation.fUpdate(); }
    void fOnDraw() override {
        frame.fDraw();
        animation.fDraw();
    }

    KOR_GF::G_NINE_SLICE frame;
    KOR_GF::G_ANIMATION animation;
};

const char* const kcBACK = R"(<w _name="Back" _typeOpen="SH_MOMENTAL">
    <background SIZE="1024 768">shot_back.png</background></w>)";
const char* const kcDIALOG = R"(<w _name="Dialog" _typeOpen="SH_MOVE_LEFT" _timeShow="1" layer="1">
    <FRAME ul="shot_corner.png" up="shot_edge.png" ur="shot_corner.png" lt="shot_edge.png" mid="shot_middle.png"
           rt="shot_edge.png" dl="shot_corner.png" dn="shot_edge.png" dr="shot_corner.png"/>
    <SHEET><FILE>shot_sheet.png</FILE><ANIMATION grid="4 1" frames="4" fps="10" loop="1"/></SHEET></w>)";

struct WINDOW_SCENE {
    ENGINE_WORLD world{{.resources = fSourceDir() + "/tests/",
                        .mounts = {{"framework/data", ""}},
                        .frameTime = kcTEST_DT,
                        .window = "vantoro window display test"}};
    G_WINDOW_MANAGER manager{nullptr};
    G_CURSOR cursor;
    FRAMED_WINDOW* dialog = nullptr;

    bool fOpen() {
        if (!world.fOpened()) return false;
        manager.fAdd(fNewWindow<G_WINDOW_SIMPLE>(kcBACK));
        dialog = fNewWindow<FRAMED_WINDOW>(kcDIALOG);
        manager.fAdd(dialog);
        if (!cursor.fLoadFromFile("shot_cursor.xml")) return false;
        cursor.fLoadTexture();
        cursor.fSetVisible(1);
        return true;
    }
    ~WINDOW_SCENE() {
        manager.fUnloadAll(true);
        cursor.fUnloadTexture();
    }

    void fDrawAll() {
        manager.fDraw();
        cursor.fDraw();
    }
    // One update and one frame on the fixed step.
    void fStep() {
        kcFRAME_DT = kcTEST_DT;
        world.input.fNextFrame();
        world.input.fPumpMessages(world.window.get());
        world.input.mouse = {300, 200};
        manager.fUpdate();
        if (world.render.fBeginFrame() == 1) {
            fDrawAll();
            world.render.fEndFrame();
        }
    }
    // The back buffer of one more frame, as 0xAARRGGBB, top row first; saved as
    // window_display_<name>.png under VANTORO_SCREENSHOTS when that is set.
    std::vector<uint32_t> fShot(const std::string& name) {
        std::vector<uint32_t> pixels(1024 * 768);
        EXPECT_EQ(world.render.fBeginFrame(), 1);
        fDrawAll();
        world.render.fFlush();
        EXPECT_TRUE(world.render.fGetDevice()->readPixels(0, 0, 1024, 768, pixels.data()));
        world.render.fEndFrame();
        if (const char* folder = std::getenv("VANTORO_SCREENSHOTS"))
            pf::writePng(std::string(folder) + "/window_display_" + name + ".png", 1024, 768, pixels.data());
        return pixels;
    }
};

uint32_t fAt(const std::vector<uint32_t>& shot, int x, int y) {
    return shot[y * 1024 + x] & 0xFFFFFFu;
}

// The first and last column of row y whose pixel is rgb.
std::pair<int, int> fSpan(const std::vector<uint32_t>& shot, int y, uint32_t rgb) {
    int first = 1024, last = -1;
    for (int x = 0; x < 1024; ++x)
        if (fAt(shot, x, y) == rgb) {
            first = std::min(first, x);
            last = std::max(last, x);
        }
    return {first, last};
}

constexpr uint32_t kcTEAL = 0x008080u;
constexpr uint32_t kcORANGE = 0xFF8000u;
constexpr uint32_t kcBLUE = 0x0080FFu;
constexpr uint32_t kcDARK = 0x1E1E1Eu;
constexpr uint32_t kcMAGENTA = 0xFF00FFu;
constexpr uint32_t kcSHEET[] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u};

} // namespace

TEST(WindowDisplay, AFramedWindowSlidesInOverAnotherUnderTheGameCursor) {
    WINDOW_SCENE scene;
    ASSERT_TRUE(scene.fOpen());
    scene.manager.fShow("Back");
    scene.fStep();
    scene.manager.fShow("Dialog");
    // Seven steps of the one-second slide from x 1536 to 512: three quarters of the way.
    for (int i = 0; i < 7; ++i)
        scene.fStep();
    ASSERT_FLOAT_EQ(scene.dialog->windowTransform.position.x, 768.0f);
    ASSERT_TRUE(scene.dialog->fIsBusy());

    const std::vector<uint32_t> shot = scene.fShot("slide");
    // The full-screen window beneath, around the dialog.
    EXPECT_EQ(fAt(shot, 100, 600), kcTEAL);
    EXPECT_EQ(fAt(shot, 1000, 384), kcTEAL);
    // The frame, 300 by 200 around (768, 384): corners, edges and the middle.
    EXPECT_EQ(fAt(shot, 622, 288), kcORANGE);
    EXPECT_EQ(fAt(shot, 913, 479), kcORANGE);
    EXPECT_EQ(fAt(shot, 768, 290), kcBLUE);
    EXPECT_EQ(fAt(shot, 620, 384), kcBLUE);
    EXPECT_EQ(fAt(shot, 700, 420), kcDARK);
    const auto [left, right] = fSpan(shot, 290, kcORANGE);
    EXPECT_NEAR(left, 618, 1);
    EXPECT_NEAR(right, 917, 1);
    // The sheet's frame that is showing, 32 pixels square at the centre, has moved on.
    const int shown = static_cast<int>(scene.dialog->animation.vertices[0].u * 4.0f + 0.5f) % 4;
    EXPECT_NE(shown, 0);
    EXPECT_EQ(fAt(shot, 768, 384), kcSHEET[shown]);
    const auto [sheetLeft, sheetRight] = fSpan(shot, 384, kcSHEET[shown]);
    EXPECT_NEAR(sheetLeft, 752, 1);
    EXPECT_NEAR(sheetRight, 783, 1);
    // The cursor's picture hangs from the mouse position.
    EXPECT_EQ(fAt(shot, 300, 200), kcMAGENTA);
    EXPECT_EQ(fAt(shot, 315, 215), kcMAGENTA);
    EXPECT_EQ(fAt(shot, 298, 198), kcTEAL);

    // Once the show is over the frame rests at the centre.
    for (int i = 0; i < 3; ++i)
        scene.fStep();
    EXPECT_FALSE(scene.dialog->fIsBusy());
    EXPECT_EQ(fSpan(scene.fShot("rest"), 290, kcORANGE), std::make_pair(362, 661));
}
