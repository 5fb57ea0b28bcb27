// The time-and-name panel from its window file: the time in minutes and seconds (never cut, past
// an hour too) read from a clock it is pointed at, the name, and the pause button, with a level
// screen double that logs what the controller asks of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/KC_FONT.h"
#include "core/KC_XML_RESOURCE.h"
#include "game/screens/TG_WINDOW_UP_PANEL.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "tests/game/app/controller_test_support.h"
#include "tests/game/screens/screens_world.h"

namespace screens_test {
namespace {

constexpr const char* kcFILE = "data/share/main/other up_panel.xml";

class UpPanelTest : public TitleSideTest {
protected:
    void SetUp() override {
        TitleSideTest::SetUp();
        panel = windows.fFind<game::TG_WINDOW_UP_PANEL>("Up_Panel");
        if (panel == nullptr) {
            // No scenes entry builds it: made from its file as a caller would, and kept by the manager.
            const KC_XML_RESOURCE document(kcFILE);
            ASSERT_TRUE(document);
            panel = new game::TG_WINDOW_UP_PANEL(document.fRoot());
            windows.fAdd(panel);
        }
    }
    void TearDown() override {
        // The manager keeps the panel for the next test; the clocks of this one are gone.
        panel->fSetTimeSource(nullptr);
        panel->fSetName(L"");
        game::fGetController().fSetGameplay(nullptr);
    }

    // The texts of one drawing: the time as the time font printed it, the name as the name font did.
    std::pair<std::string, std::wstring> fDrawn() {
        panel->timeFont->narrowBuffer[0] = 0;
        panel->nameFont->wideBuffer[0] = 0;
        panel->fDraw();
        return {panel->timeFont->narrowBuffer, panel->nameFont->wideBuffer};
    }

    G_WINDOW_MANAGER& windows = game::fGetWindowManager();
    game::TG_WINDOW_UP_PANEL* panel = nullptr;
};

TEST_F(UpPanelTest, ItsFileGivesFontsPlacesColoursAndThePauseButton) {
    ASSERT_NE(panel->timeFont, nullptr);
    ASSERT_NE(panel->nameFont, nullptr);
    EXPECT_EQ(panel->timeFont, game::fGetFonts().fGet("counter"));
    EXPECT_EQ(panel->timePosition.x, 80.0f);
    EXPECT_EQ(panel->namePosition.x, 512.0f);
    EXPECT_EQ(panel->timeColor.fGetArgb(), 0xFF2F6E78u);
    EXPECT_NE(panel->gui.fFind<KOR::KC_GUI_BUTTON5>(game::TG_WINDOW_UP_PANEL::ID_PAUSE), nullptr);
}

TEST_F(UpPanelTest, ShowsTheClocksMinutesAndSecondsInFullAndTheName) {
    float clock = 0.0f;
    panel->fSetName(L"Ann");
    EXPECT_EQ(fDrawn(), std::make_pair(std::string(), std::wstring(L"Ann"))) << "no time without a clock";
    panel->fSetTimeSource(&clock);
    struct CASE {
        float seconds;
        const char* shown;
    };
    for (const CASE& c : {CASE{0.0f, "00:00"}, CASE{59.99f, "00:59"}, CASE{125.7f, "02:05"},
                          CASE{3725.0f, "62:05"}, CASE{6000.5f, "100:00"}}) {
        clock = c.seconds;
        EXPECT_EQ(fDrawn().first, c.shown) << c.seconds;
    }
    // The clock is read at each drawing: a running level's time as it advances frame by frame.
    clock = 0.0f;
    for (int frame = 0; frame < 8 * 65; ++frame)
        clock += kcDT;
    EXPECT_EQ(fDrawn().first, "01:05");
    panel->fSetName(L"100% Bob");
    EXPECT_EQ(fDrawn().second, L"100% Bob") << "the name is an argument, never a format";
}

TEST_F(UpPanelTest, SettingsWithoutColoursDrawTransparentAndWithoutSettingsNothing) {
    pugi::xml_document document;
    document.load_string("<window _name=\"Up_Panel_Bare\"><settings font_time=\"counter\"/></window>");
    game::TG_WINDOW_UP_PANEL bare(document.document_element());
    EXPECT_EQ(bare.timeFont, game::fGetFonts().fGet("counter"));
    EXPECT_EQ(bare.nameFont, nullptr);
    EXPECT_EQ(bare.timeColor.fGetArgb(), 0u);
    document.load_string("<window _name=\"Up_Panel_Bare\"/>");
    game::TG_WINDOW_UP_PANEL none(document.document_element());
    EXPECT_EQ(none.timeFont, nullptr);
    EXPECT_EQ(none.timeColor.fGetArgb(), 0xFFFFFFFFu);
}

TEST_F(UpPanelTest, PauseOpensTheMenuAndTheLevelGoesOnWhenItCloses) {
    CALL_LOG log;
    FAKE_LEVEL level{log};
    level.fLoadLevel("level");
    game::fGetController().fSetGameplay(&level);
    windows.fShow("Up_Panel");
    world.fFrames(6);
    log.clear();
    world.fClick(952, 34);
    EXPECT_TRUE(windows.fIsOpen("GP_Menu"));
    const auto logged = [&](const char* call) {
        return std::find(log.begin(), log.end(), call) != log.end();
    };
    EXPECT_TRUE(logged("pause"));
    EXPECT_FALSE(logged("resume"));
    EXPECT_TRUE(level.paused);
    world.fClick(200, 34); // the panel lies under the modal menu: nothing
    EXPECT_TRUE(windows.fIsOpen("GP_Menu"));
    windows.fHide("GP_Menu");
    world.fFrames(6);
    EXPECT_TRUE(logged("resume"));
    EXPECT_FALSE(level.paused);
    windows.fHide("Up_Panel");
    world.fFrames(6);
}

} // namespace
} // namespace screens_test
