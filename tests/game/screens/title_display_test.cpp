// The title screen drawn from the real data tree on a window under Xvfb: the menu background, the
// logo and the buttons where the title's file puts them, and the greeting strip naming the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/KC_FONT.h"
#include "game/screens/TG_WINDOW_CONFIRM_EX.h"
#include "game/screens/TG_WINDOW_HELP.h"
#include "game/screens/TG_WINDOW_TITLE_TOP.h"
#include "tests/game/screens/screens_world.h"
#include "tests/game/screens/shot_pixels.h"

namespace screens_test {
namespace {

// Within a few steps of the palette's colour in every channel.
constexpr int kcTOLERANCE = 6;
// How many pixels of the row between x0 and x1 pass the test.
template <class TEST> int fCount(const std::vector<uint32_t>& shot, int y, int x0, int x1, TEST test) {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        if (test(fAt(shot, x, y))) ++n;
    return n;
}
int fCount(const std::vector<uint32_t>& shot, int y, int x0, int x1, uint32_t rgb) {
    return fCount(shot, y, x0, x1, [rgb](uint32_t c) { return fNear(c, rgb, kcTOLERANCE); });
}
int fR(uint32_t c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
int fG(uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int fB(uint32_t c) {
    return static_cast<int>(c & 0xFF);
}
// Text is drawn smoothed: its pixels are told apart by shade rather than by exact colour.
bool fLight(uint32_t c) {
    return fR(c) > 0xD8 && fG(c) > 0xD8 && fB(c) > 0xD8;
}
bool fDark(uint32_t c) {
    return fR(c) < 0x90 && fG(c) < 0x90 && fB(c) < 0x90;
}
bool fDarkTeal(uint32_t c) {
    return fG(c) > fR(c) + 25 && fB(c) > fR(c) && fG(c) < 0xC0;
}

constexpr uint32_t kcTEAL = 0x4A9BA6u;
constexpr uint32_t kcTEAL_DARK = 0x2F6E78u;
constexpr uint32_t kcWHITE = 0xFFFFFFu;

TEST(TitleDisplay, TheTitleShowsItsMenuAndGreetsThePlayer) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    world.fRestart();
    game::fGetController().fSelectPlayer(game::fGetController().fCreatePlayer(L"Bob"));
    world.fMove(900, 700);
    world.fFrames(6);
    const std::vector<uint32_t> shot = world.fShot("title");

    // The three buttons (240 by 64, at y 424, 509 and 594): teal bodies with white captions.
    for (int y : {424, 509, 594}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(fNear(fAt(shot, 512 - 100, y + 14), kcTEAL, kcTOLERANCE));
        EXPECT_TRUE(fNear(fAt(shot, 512 + 100, y + 14), kcTEAL, kcTOLERANCE));
        EXPECT_GT(fCount(shot, y - 2, 462, 562, fLight), 4);
        EXPECT_FALSE(fNear(fAt(shot, 512 - 140, y), kcTEAL, kcTOLERANCE));
    }
    // The logo above them: its dark teal lettering across the middle of the picture.
    EXPECT_GT(fCount(shot, 222, 300, 724, kcTEAL_DARK) + fCount(shot, 222, 300, 724, kcTEAL), 20);
    // The greeting strip across the top (72 pixels) with the greeting in ink, centred.
    auto* top = game::fGetWindowManager().fFind<game::TG_WINDOW_TITLE_TOP>("Title_Top");
    ASSERT_EQ(top->playerName, L"Bob");
    // The text hangs from the strip's centre (36) raised by the shift: the greeting's line, then the
    // link's line.
    const int first = std::max(0, 36 + static_cast<int>(top->shift.y));
    const int greeting = top->greetingStyle.font->fGetLineHeight();
    const int link = top->linkStyle.font->fGetLineHeight();
    int inkRows = 0, tealRows = 0;
    for (int y = first; y < first + greeting; ++y) {
        if (fCount(shot, y, 412, 612, fDark) > 5) ++inkRows;
        EXPECT_EQ(fCount(shot, y, 0, 300, fDark), 0);
    }
    for (int y = first + greeting; y < first + greeting + link + 4; ++y)
        if (fCount(shot, y, 412, 612, fDarkTeal) > 3) ++tealRows;
    EXPECT_GT(inkRows, 8);
    EXPECT_GT(tealRows, 6);
}

// The link is found by its ink on the screenshot, and the pointer on its letters lights it (drawn
// in the highlight colour) and a click there asks for the first name; the greeting above it is
// no link.
TEST(TitleDisplay, TheLinkTakesThePointerWhereItsTextIsDrawn) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    world.fRestart();
    world.fMove(900, 700);
    world.fFrames(6);
    std::vector<uint32_t> shot = world.fShot("title_link");
    int inkTop = -1, inkBottom = -1, greetingRow = -1;
    for (int y = 0; y < 72; ++y) {
        if (fCount(shot, y, 300, 724, fDarkTeal) > 3) {
            if (inkTop < 0) inkTop = y;
            inkBottom = y;
        } else if (inkTop < 0 && fCount(shot, y, 300, 724, fDark) > 5) {
            greetingRow = y;
        }
    }
    ASSERT_GT(inkTop, 0);
    ASSERT_GT(greetingRow, 0);
    int left = 1024, right = -1;
    for (int y = inkTop; y <= inkBottom; ++y)
        for (int x = 300; x < 724; ++x)
            if (fDarkTeal(fAt(shot, x, y))) left = std::min(left, x), right = std::max(right, x);
    const int middle = (inkTop + inkBottom) / 2;

    auto* top = game::fGetWindowManager().fFind<game::TG_WINDOW_TITLE_TOP>("Title_Top");
    const struct {
        int x, y;
    } letters[] = {{left + 1, middle}, {right - 1, middle}, {512, inkTop + 1}, {512, inkBottom - 1}};
    for (const auto& p : letters) {
        SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y));
        world.fMove(p.x, p.y);
        EXPECT_TRUE(top->fIsLinkLit());
    }
    world.fMove(512, greetingRow);
    EXPECT_FALSE(top->fIsLinkLit()) << "the greeting";

    world.fMove(512, middle);
    shot = world.fShot("title_link_lit");
    EXPECT_GT(fCount(shot, middle, left, right, [](uint32_t c) { return fR(c) > fG(c) + 40; }), 5)
        << "the link drawn in the highlight colour";
    world.fClick(512, middle);
    EXPECT_TRUE(game::fGetWindowManager().fIsOpen("Players_EditBox"));
}

} // namespace
} // namespace screens_test

namespace screens_test {
namespace {

// The dialogs of the title side over the title, each saved as a screenshot and checked where its
// file puts a widget.
TEST(TitleDisplay, TheDialogsShowTheirPanelsAndControls) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    world.fRestart();
    game::TG_PLAYER* ann = game::fGetController().fCreatePlayer(L"Ann");
    ann->fSetMusicVolume(40.0f);
    game::fGetController().fSelectPlayer(ann);
    game::fGetController().fCreatePlayer(L"Bob");
    G_WINDOW_MANAGER& windows = game::fGetWindowManager();
    world.fMove(1000, 740);

    windows.fShow("Options");
    world.fFrames(6);
    std::vector<uint32_t> shot = world.fShot("options");
    // The music slider's filled part (teal) left of its thumb, the empty part (grey) right of it.
    EXPECT_TRUE(fNear(fAt(shot, 682 - 100, 264), kcTEAL, kcTOLERANCE));
    EXPECT_TRUE(fNear(fAt(shot, 682 + 100, 264), 0xC9CDD2u, kcTOLERANCE));
    // The panel's paper between the rows.
    EXPECT_TRUE(fNear(fAt(shot, 300, 300), 0xFFFDF8u, kcTOLERANCE));
    windows.fHide("Options");
    world.fFrames(6);

    windows.fShow("Players");
    world.fFrames(6);
    shot = world.fShot("players");
    // The list with Ann's row selected (light teal), Bob's row white below it.
    EXPECT_TRUE(fNear(fAt(shot, 650, 294), 0xBFE0E3u, 12));
    EXPECT_TRUE(fNear(fAt(shot, 650, 334), kcWHITE, kcTOLERANCE));
    windows.fHide("Players");
    world.fFrames(6);

    windows.fShow("Help");
    world.fFrames(6);
    shot = world.fShot("help");
    // The first page's picture: the clues board's filled cells in teal.
    EXPECT_GT(fCount(shot, 369 + 25, 200, 500, kcTEAL), 20);
    auto* help = windows.fFind<game::TG_WINDOW_HELP>("Help");
    for (int page = 2; page <= help->pager->fGetPageCount(); ++page) {
        help->fOnCommand(game::TG_WINDOW_HELP::ID_NEXT);
        world.fFrame();
        world.fShot("help_" + std::to_string(page));
    }
    windows.fHide("Help");
    world.fFrames(6);

    windows.fShow("Credits");
    world.fFrames(6);
    shot = world.fShot("credits");
    EXPECT_TRUE(fNear(fAt(shot, 200, 300), 0xFFFDF8u, kcTOLERANCE));
    windows.fHide("Credits");
    world.fFrames(6);

    // The name entry with a name that is taken: the error line under the field, OK greyed.
    windows.fShow("Players");
    world.fFrames(6);
    world.fClick(312, 569);
    world.fType(L"Bob");
    world.fFrames(2);
    shot = world.fShot("name_taken");
    EXPECT_TRUE(fNear(fAt(shot, 417 - 60, 466 + 10), 0xC9CDD2u, kcTOLERANCE));
    EXPECT_GT(fCount(shot, 416, 400, 624, [](uint32_t c) { return fR(c) > fG(c) + 40; }), 5);
    windows.fHide("Players_EditBox");
    windows.fHide("Players");
    world.fFrames(6);

    windows.fShow("Players_Confirm_Del");
    windows.fFind<game::TG_WINDOW_CONFIRM_EX>("Players_Confirm_Del")->fSetExtraText(L"Ann");
    world.fFrames(6);
    shot = world.fShot("confirm_delete");
    // The name in the title font at the window's centre.
    int nameRows = 0;
    for (int y = 370; y < 400; ++y)
        if (fCount(shot, y, 470, 554, fDark) > 2) ++nameRows;
    EXPECT_GT(nameRows, 8);
}

} // namespace
} // namespace screens_test
