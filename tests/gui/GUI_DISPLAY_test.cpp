// A window-sized widget tree on a real window under Xvfb: clicks and typing from xdotool reach the
// widgets through the input object's pump, and the drawn pixels sit where the widgets are placed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/KC_FONT.h"
#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_CHECKBOX.h"
#include "gui/KC_GUI_LABEL.h"
#include "gui/KC_GUI_LINEBOX.h"
#include "gui/KC_GUI_SLIDER13.h"
#include "platform/pf_image.h"
#include "platform/pf_render_device.h"

#include "tests/support/engine_world.h"
#include "tests/support/source_dir.h"
#include <SDL_syswm.h>

namespace {

KC_GUI_ROOT* gRoot = nullptr;
std::vector<int32_t> gClicks;

// The owner's wiring of a widget tree to the input events.
int32_t fOnKeyDown(void*, void*) {
    return gRoot->fOnMouseDown() != nullptr;
}
int32_t fOnKeyUp(void*, void*) {
    KS_GUI_RESULT* r = gRoot->fOnMouseUp();
    if (r != nullptr && r->code == GUI_RESULT_UP) gClicks.push_back(r->id);
    return 0;
}
int32_t fOnMouseMove(void*, void*) {
    return gRoot->fOnMouseMove() != nullptr;
}

struct DISPLAY_SCENE {
    ENGINE_WORLD world{
        {.resources = fSourceDir() + "/tests/gui/data/", .window = "vantoro gui display test"}};
    KC_GUI_ROOT root;
    KS_EVENT keyDown{fOnKeyDown}, keyUp{fOnKeyUp}, mouseMove{fOnMouseMove};
    KEPT_GLOBAL<KS_EVENT*> keptKeyDown{kcEVENT_KEY_DOWN}, keptKeyUp{kcEVENT_KEY_UP},
        keptMouseMove{kcEVENT_MOUSE_MOVE};
    KC_XML_RESOURCE doc;

    bool fOpen() {
        if (!world.fOpened()) return false;
        kcEVENT_KEY_DOWN = &keyDown;
        kcEVENT_KEY_UP = &keyUp;
        kcEVENT_MOUSE_MOVE = &mouseMove;
        gRoot = &root;
        doc = KC_XML_RESOURCE("display.xml");
        if (!doc) return false;
        fGuiLoadFromXml(&root, doc->child("GUI"), nullptr);
        root.fLoadResources();
        return true;
    }
    ~DISPLAY_SCENE() {
        root.fFreeResources();
        root.fClear();
        gRoot = nullptr;
    }

    // One update and one frame, as the main loop runs them.
    void fStep() {
        kcFRAME_DT = 1.0f / 60.0f;
        world.input.fNextFrame();
        world.input.fPumpMessages(world.window.get());
        root.fUpdate();
        if (world.render.fBeginFrame() == 1) {
            root.fDraw();
            world.render.fEndFrame();
        }
    }
    void fSteps(int n) {
        for (int i = 0; i < n; ++i)
            fStep();
    }
    // Runs xdotool on this window (%1 in the actions), then lets the pump take what it sent. The
    // window goes by its own id: windows of earlier tests in this process are still open.
    void fXdo(std::string actions) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(world.window->fGetHandle(), &info));
        const std::string id = std::to_string(info.info.x11.window);
        for (size_t at = actions.find("%1"); at != std::string::npos; at = actions.find("%1", at))
            actions.replace(at, 2, id);
        const std::string command = "xdotool windowfocus --sync " + id + " " + actions + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        fSteps(5);
    }
    // The pointer comes from one pixel aside, as a real pointer does: the first move only ends
    // the hover of the widget it leaves.
    void fClick(int x, int y) {
        fXdo("mousemove --window %1 " + std::to_string(x - 1) + " " + std::to_string(y));
        fXdo("mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }
    // The back buffer of one more frame, as 0xAARRGGBB, top row first.
    std::vector<uint32_t> fShot() {
        std::vector<uint32_t> pixels(1024 * 768);
        EXPECT_EQ(world.render.fBeginFrame(), 1);
        root.fDraw();
        world.render.fFlush();
        EXPECT_TRUE(world.render.fGetDevice()->readPixels(0, 0, 1024, 768, pixels.data()));
        world.render.fEndFrame();
        if (const char* folder = std::getenv("VANTORO_SCREENSHOTS"))
            pf::writePng(std::string(folder) + "/gui_display.png", 1024, 768, pixels.data());
        return pixels;
    }
};

uint32_t fAt(const std::vector<uint32_t>& shot, int x, int y) {
    return shot[y * 1024 + x] & 0xFFFFFFu;
}

// The first and last column of the rows y0..y1 whose pixel passes the test.
template <class TEST>
std::pair<int, int> fSpanOf(const std::vector<uint32_t>& shot, int x0, int x1, int y0, int y1, TEST test) {
    int first = x1, last = x0 - 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (test(fAt(shot, x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

std::pair<int, int> fSpan(const std::vector<uint32_t>& shot, int x0, int x1, int y0, int y1, uint32_t rgb) {
    return fSpanOf(shot, x0, x1, y0, y1, [rgb](uint32_t p) { return p == rgb; });
}

// Text pixels, whatever the antialiasing left of them: all three channels past a bound.
bool fBright(uint32_t p) {
    return (p >> 16 & 0xFF) > 180 && (p >> 8 & 0xFF) > 180 && (p & 0xFF) > 180;
}
bool fDark(uint32_t p) {
    return (p >> 16 & 0xFF) < 90 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90;
}

} // namespace

TEST(GuiDisplay, WindowSizedTreeTakesClicksAndTypingAndDrawsInPlace) {
    DISPLAY_SCENE scene;
    ASSERT_TRUE(scene.fOpen());
    scene.fSteps(3);

    scene.fClick(200, 150);
    EXPECT_EQ(gClicks, std::vector<int32_t>{10}) << "the five-frame button reported its click";
    scene.fClick(400, 150);
    scene.fClick(400, 250);
    scene.fSteps(30); // the knob's 0.3 s
    auto* box = scene.root.fFind<KOR::KC_GUI_CHECKBOX_INTERFACE>(20);
    auto* ios = scene.root.fFind<KOR::KC_GUI_CHECKBOX_INTERFACE>(21);
    ASSERT_TRUE(box != nullptr && ios != nullptr);
    EXPECT_TRUE(box->fIsChecked());
    EXPECT_FALSE(ios->fIsChecked());

    scene.fClick(700, 400);
    scene.fXdo("type --delay 30 'ab c'");
    scene.fXdo("key --delay 30 BackSpace BackSpace");
    auto* line = scene.root.fFind<KOR::KC_GUI_LINEBOX>(50);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fGetText(), L"ab");
    scene.fClick(900, 700); // the focus goes, and with it the caret

    const std::vector<uint32_t> shot = scene.fShot();
    // The nine-slice plate: corners, edges and the centre.
    EXPECT_EQ(fAt(shot, 3, 3), 0xFF8000u);
    EXPECT_EQ(fAt(shot, 1020, 764), 0xFF8000u);
    EXPECT_EQ(fAt(shot, 512, 3), 0x0080FFu);
    EXPECT_EQ(fAt(shot, 3, 384), 0x00FF80u);
    EXPECT_EQ(fAt(shot, 900, 650), 0x1E1E1Eu);
    // Buttons, 100 by 60 around their positions: normal, and disabled.
    // (Linear filtering blends the last column of a cell with its neighbour.)
    const auto [buttonLeft, buttonRight] = fSpan(shot, 100, 300, 150, 150, 0xC83C3Cu);
    EXPECT_EQ(buttonLeft, 150);
    EXPECT_NEAR(buttonRight, 249, 1);
    EXPECT_EQ(fAt(shot, 200, 121), 0xC83C3Cu);
    EXPECT_EQ(fAt(shot, 200, 118), 0x1E1E1Eu);
    EXPECT_EQ(fAt(shot, 200, 250), 0x808080u);
    // The checked box shows its tick; the switch's knob sits at the right end.
    const auto [tickLeft, tickRight] = fSpan(shot, 350, 450, 150, 150, 0x00FF00u);
    EXPECT_NEAR(tickLeft, 385, 1);
    EXPECT_NEAR(tickRight, 414, 1);
    EXPECT_EQ(fSpan(shot, 350, 450, 250, 250, 0xFFFFFFu), std::make_pair(410, 439));
    // The slider: minus, fill, thumb at value 50, track, plus.
    EXPECT_EQ(fAt(shot, 110, 500), 0xFF0000u);
    EXPECT_EQ(fAt(shot, 195, 500), 0x00DCDCu);
    EXPECT_EQ(fAt(shot, 250, 500), 0xFFFF00u);
    EXPECT_EQ(fAt(shot, 320, 500), 0x646464u);
    EXPECT_EQ(fAt(shot, 390, 500), 0x0000FFu);

    // The list: the highlight behind the selected first row of 50 pixels, the panel below it.
    EXPECT_EQ(fAt(shot, 845, 550), 0x000080u);
    EXPECT_EQ(fAt(shot, 845, 600), 0x464646u);
    EXPECT_EQ(fAt(shot, 845, 700), 0x1E1E1Eu);

    // The word label, centred on (700, 150) in the baked font.
    auto* label = scene.root.fFind<KOR::KC_GUI_WLABEL>(40);
    ASSERT_NE(label, nullptr);
    const int w = static_cast<int>(label->fGetWidth());
    const int h = static_cast<int>(label->fGetHeight());
    ASSERT_GT(w, 20);
    const auto [left, right] = fSpanOf(shot, 500, 900, 150 - h, 150 + h, fBright);
    EXPECT_NEAR(left, 700 - w / 2, 3);
    EXPECT_NEAR(right, 700 + w / 2, 3);

    // The typed text, black, from the input area's left inset on.
    const int textWidth = line->fGetFont()->fGetTextWidthW(L"ab");
    const auto [first, last] = fSpanOf(shot, 601, 799, 384, 416, fDark);
    EXPECT_NEAR(first, 700 - 96 + 10, 3);
    EXPECT_NEAR(last, 700 - 96 + 10 + textWidth, 3);
}

// A window manager may resize the window while the picture is stretched onto it: clicks land on
// the widgets drawn under them, scaled through the window's real size.
TEST(GuiDisplay, ClicksInAResizedWindowReachTheWidgetUnderThem) {
    DISPLAY_SCENE scene;
    ASSERT_TRUE(scene.fOpen());
    scene.fSteps(3);
    gClicks.clear();
    scene.fXdo("windowsize --sync %1 512 384");
    scene.fClick(100, 75); // the button at 200, 150 of the logical picture
    EXPECT_EQ(gClicks, std::vector<int32_t>{10});
    EXPECT_EQ(scene.world.input.mouse, KS_POINT2(200, 150));
}
