// The greeting panel over window files whose shift is far beyond what an int holds, the first as a
// fuzz run found it (kept as its seed): the text origin stays within whole pixels, and moving the
// mouse over the panel and drawing it convert no float out of range.
#include <gtest/gtest.h>

#include <cmath>

#include "game/screens/TG_WINDOW_TITLE_TOP.h"
#include "tests/game/screens/screens_world.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/source_dir.h"

namespace screens_test {
namespace {

class TitleTopFarShift : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.fLoaded()) << kcMESSAGE; }
    SCREENS_WORLD& world = SCREENS_WORLD::fGet();
};

TEST_F(TitleTopFarShift, KeepsTheTextOriginWithinWholePixels) {
    const std::string seed =
        ReadBytes(fSourceDir() + "/tests/fuzz_corpus/game_window/title_top_far_shift.xml");
    ASSERT_NE(seed.find("shift=\"0 -37777777777773\""), std::string::npos);
    for (const char* shift : {"0 -37777777777773", "37777777777773 0", "nan inf"}) {
        SCOPED_TRACE(shift);
        std::string text = seed;
        text.replace(text.find("0 -37777777777773"), 17, shift);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text.c_str()));
        std::unique_ptr<KOR_GF::G_WINDOW> window(game::fCreateGameWindow(&document));
        auto* top = dynamic_cast<game::TG_WINDOW_TITLE_TOP*>(window.get());
        ASSERT_NE(top, nullptr);
        top->fOnLoaded();
        top->fRefresh();
        const KS_VECTOR2 origin = top->fTextOrigin();
        for (const float coordinate : {origin.x, origin.y}) {
            EXPECT_TRUE(std::isfinite(coordinate));
            EXPECT_LE(std::fabs(coordinate), 1.0e6f);
        }
        world.fMove(512, 20);
        top->fOnMouseMove();
        EXPECT_FALSE(top->fIsLinkLit());
        top->fDraw();
    }
}

} // namespace
} // namespace screens_test
