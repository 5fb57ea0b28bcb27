// The hint button's badge on a window under Xvfb from the real data tree: a level started with six
// hints (three extra hints bought) shows six, and each count its own figure, past the four the
// badge's strip once stopped at.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/app/TG_PLAYER.h"
#include "tests/game/screens/shot_pixels.h"
#include "tests/game/screens/won_level.h"

namespace screens_test {
namespace {

constexpr uint32_t kcWHITE = 0xFFFFFFu;
// The badge's circle of radius 12, from the button's centre.
constexpr int kcBADGE_DX = 21;
constexpr int kcBADGE_DY = -20;
constexpr int kcBADGE_R = 10;

using HintBadgeDisplay = WON_LEVEL_TEST<true>;

TEST_F(HintBadgeDisplay, TheBadgeShowsTheHintsThePlayerHas) {
    player->fSetItemCount(game::kITEM_START_HINT, 6);
    ASSERT_TRUE(controller.fStartLevel(0, 0));
    world.fFrames(30);
    ASSERT_EQ(screen->fGetResult().hintsAvailable, 6);
    const KS_VECTOR2 button =
        screen->fGetControlBar().fGetHint().fGetSprite().fGetTransform()->fGetWorld().fGetPositionXY();
    const int cx = static_cast<int>(button.x) + kcBADGE_DX;
    const int cy = static_cast<int>(button.y) + kcBADGE_DY;
    std::map<int, std::vector<uint32_t>> badges;
    for (int count : {6, 5, 4, 3, 12}) {
        SCOPED_TRACE(count);
        screen->fGetControlBar().fSetHintCount(count);
        world.fFrames(16); // the 0.3 s slide
        world.fMove(1000, 740);
        const std::vector<uint32_t> shot = world.fShot("hint_badge_" + std::to_string(count));
        EXPECT_GT(fCountNear(shot, cx - kcBADGE_R, cy - kcBADGE_R, cx + kcBADGE_R, cy + kcBADGE_R, kcWHITE),
                  8)
            << "a figure in white on the badge";
        std::vector<uint32_t>& badge = badges[count];
        for (int y = cy - kcBADGE_R; y <= cy + kcBADGE_R; ++y)
            for (int x = cx - kcBADGE_R; x <= cx + kcBADGE_R; ++x)
                badge.push_back(fAt(shot, x, y));
    }
    for (const auto& [count, badge] : badges)
        for (const auto& [other, otherBadge] : badges) {
            if (count < other) {
                EXPECT_NE(badge, otherBadge) << count << " and " << other << " look alike";
            }
        }
}

} // namespace
} // namespace screens_test
