// Panels: size from the texture, drag by the pointer's travel, the end of a drag, the nine-slice
// minimum size and layout.
#include <gtest/gtest.h>

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_PANEL.h"
#include "tests/gui/gui_test_support.h"

using KOR::KC_GUI_PANEL;
using KOR::KC_GUI_PANEL9;

namespace {
// A scripted pointer enters, presses, drags and releases a panel held by a root, and the tests
// compare the result codes with the panel's position. A press on the panel starts a drag, moves
// while the button is held shift the panel by the pointer's travel, and the release ends it
// wherever the pointer is. The panel made of nine pieces is tested without a root: its size, the
// layout of its pieces and its hit area. Sizes depend on order, because a size set before the
// resources are loaded is treated differently from one set after.
struct PANEL_SCENE {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    KC_GUI_PANEL* panel = new KC_GUI_PANEL(4, "panel.png");
    SCRIPT s{world, root};
    PANEL_SCENE() {
        // This size does not last: the load replaces it with the texture's 300 by 150.
        panel->fSetSize(10, 10);
        panel->fSetPosition(400, 300, 0);
        root.fAdd(panel);
        root.fLoadResources();
    }
    ~PANEL_SCENE() { root.fFreeResources(); }
};
} // namespace

TEST(GuiPanel, TakesTheTextureSizeAtTheBuildAndResizesAfter) {
    PANEL_SCENE t;
    EXPECT_FLOAT_EQ(t.panel->fGetWidth(), 300.0f);
    EXPECT_FLOAT_EQ(t.panel->fGetHeight(), 150.0f);
    t.panel->fSetSize(100, 50);
    EXPECT_FLOAT_EQ(t.panel->fGetWidth(), 100.0f);
    // At 100 wide the panel reaches from 350 to 450, so 460 is outside. At 300 wide it would still
    // have been inside.
    EXPECT_EQ(t.s.fMove(460, 300).code, 0) << "the hot spot shrank with it";
}

TEST(GuiPanel, DragMovesByThePointersTravel) {
    PANEL_SCENE t;
    EXPECT_EQ(t.s.fMove(410, 310).code, GUI_RESULT_ENTER);
    EXPECT_EQ(t.s.fPress().code, GUI_RESULT_DOWN);
    EXPECT_EQ(t.s.fMove(430, 340).code, GUI_RESULT_GRAB);
    EXPECT_EQ(t.s.fMove(460, 320).code, GUI_RESULT_GRAB);
    EXPECT_EQ(t.s.fRelease().code, GUI_RESULT_UP);
    // The pointer went from (410, 310) to (460, 320), a travel of (50, 10), which is added to
    // (400, 300). The point that was grabbed stays under the pointer; the panel does not jump to
    // centre itself there.
    EXPECT_EQ(t.panel->transform->fGetPositionXY(), KS_VECTOR2(450, 310));
    EXPECT_EQ(t.s.fMove(470, 330).code, 0) << "the drag is over";
    EXPECT_EQ(t.panel->transform->fGetPositionXY(), KS_VECTOR2(450, 310));
}

TEST(GuiPanel, AReleaseOffThePanelEndsTheDrag) {
    PANEL_SCENE t;
    t.s.fMove(410, 310);
    t.s.fPress();
    // One fast move leaves the panel behind before it follows.
    EXPECT_EQ(t.s.fMove(900, 700).code, GUI_RESULT_GRAB);
    t.s.fMove(1000, 10); // out of the panel again, now far from it
    EXPECT_EQ(t.s.fRelease().code, 0) << "no UP off the panel";
    const KS_VECTOR2 at = t.panel->transform->fGetPositionXY();
    EXPECT_EQ(t.s.fMove(100, 100).code, 0);
    EXPECT_EQ(t.panel->transform->fGetPositionXY(), at) << "the drag ended with the release";
}

TEST(GuiPanel, ADragWhoseReleaseWentElsewhereEndsWithTheButtonUp) {
    PANEL_SCENE t;
    t.s.fMove(410, 310);
    t.s.fPress();
    t.s.fMove(420, 310);
    t.world.input.fNextFrame();
    // The key state is written directly, so the panel gets no release call. It has to notice at
    // the next move that the button is up, and it stays at 410, where the move to 420 had put it.
    t.world.input.keys[kcMOUSE_LEFT] = KC_INPUT::kcKEY_RELEASED; // the release pass went to another owner
    t.s.fMove(430, 310);
    t.s.fMove(500, 310);
    EXPECT_EQ(t.panel->transform->fGetPositionXY(), KS_VECTOR2(410, 300));
}

TEST(GuiPanel, NotMovableAndAPressElsewhere) {
    PANEL_SCENE t;
    t.panel->movable = false;
    t.s.fMove(410, 310);
    t.s.fPress();
    EXPECT_EQ(t.s.fMove(420, 320).code, 0);
    // Only the dragging is switched off; the press still arms the panel, so the release over it
    // reports UP.
    EXPECT_EQ(t.s.fRelease().code, GUI_RESULT_UP);
    EXPECT_EQ(t.panel->transform->fGetPositionXY(), KS_VECTOR2(400, 300));

    t.s.fMove(10, 10);
    // A press elsewhere clears the active flag, and the release over the panel then finds nothing
    // armed.
    EXPECT_EQ(t.s.fPress().code, 0);
    EXPECT_FALSE(t.panel->active);
    t.s.fMove(410, 310);
    EXPECT_EQ(t.s.fRelease().code, 0) << "a press outside disarmed the release";
}

TEST(GuiPanel9, MinimumSizeAndPiecesAroundTheCentre) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_PANEL9::NAMES names = {"p9_corner.png", "p9_hedge.png",  "p9_corner.png",
                                  "p9_vedge.png",  "p9_centre.png", "p9_vedge.png",
                                  "p9_corner.png", "p9_hedge.png",  "p9_corner.png"};
    KC_GUI_PANEL9 early(1, names);
    early.fSetSize(10, 10);
    early.fLoadResources();
    EXPECT_EQ(early.width, 10) << "a size before the build stays as asked";

    KC_GUI_PANEL9 panel(2, names);
    panel.fLoadResources();
    // The smallest size is two corners of 16 in each direction, which leaves nothing for the
    // centre.
    EXPECT_EQ(panel.width, 32);
    EXPECT_EQ(panel.height, 32);
    EXPECT_FLOAT_EQ(KOR::fGuiQuadWidth(panel.pieces[4]), 0.0f) << "at its minimum the centre is empty";
    panel.fSetSize(10, 10);
    EXPECT_EQ(panel.width, 32);
    // The corners keep their size, so the centre gets 132 - 32 = 100 by 82 - 32 = 50.
    panel.fSetSize(132, 82);
    EXPECT_FLOAT_EQ(KOR::fGuiQuadWidth(panel.pieces[4]), 100.0f);
    EXPECT_FLOAT_EQ(KOR::fGuiQuadHeight(panel.pieces[4]), 50.0f);
    // The modes combine like bits: 1 for the top edge, 2 for the left edge, both for the centre
    // and none for a corner. The centre has to repeat, as its u coordinate runs up to 100 / 16 =
    // 6.25.
    EXPECT_EQ(panel.pieces[4]->key.fAddressMode(), 3);
    EXPECT_EQ(panel.pieces[1]->key.fAddressMode(), 1);
    EXPECT_EQ(panel.pieces[3]->key.fAddressMode(), 2);
    EXPECT_EQ(panel.pieces[0]->key.fAddressMode(), 0);
    // The top-left corner ends where the centre begins: its pivot is its bottom-right corner
    // moved by half the centre.
    EXPECT_EQ(panel.pieces[0]->fGetTransform()->pivot, KS_VECTOR3(16 + 50, 16 + 25, 0));
    EXPECT_FLOAT_EQ(panel.pieces[4]->fGetVertex(2)->u, 100.0f / 16.0f) << "one texel per pixel";
    // The hit area is the plate as drawn, centred on the position.
    SCRIPT s(world, &panel);
    // Half of 132 by 82 is 66 by 41, so (65, 40) lies just inside and 67 just outside.
    EXPECT_EQ(s.fMove(-65, -40).code, GUI_RESULT_ENTER);
    EXPECT_EQ(s.fMove(67, 0).code, GUI_RESULT_LEAVE);
    EXPECT_EQ(s.fMove(65, 40).code, GUI_RESULT_ENTER);
    // Both panels hold the corner texture, so the count can reach 0 only after each has freed its
    // resources.
    early.fFreeResources();
    panel.fFreeResources();
    EXPECT_EQ(world.fRefs("p9_corner.png"), 0);
}
