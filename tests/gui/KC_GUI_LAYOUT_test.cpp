// Box layouts: equal and given spacing, anchors, refusal, mirroring and rotated extents.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/KC_GUI_LAYOUT.h"
#include "gui/KS_HOT_SPOT.h"

using namespace KOR;

namespace {
// Widgets with a fixed width and height are put into horizontal and vertical boxes, so that each
// expected position can be worked out by hand from the box size, the extents and the spacing.
// Children arrive through the layout's own call, which takes an anchor and a spacing, and through
// the base class calls, which take neither. Both paths feed the same per-child records and the
// used width, and the tests read the results from the children's transforms.
class BOX : public KC_GUI_OBJECT {
public:
    BOX(float w, float h) : KC_GUI_OBJECT(0), w(w), h(h) {}
    float fGetWidth() override { return w; }
    float fGetHeight() override { return h; }
    float w, h;
};
} // namespace

TEST(GuiLayout, RowsAndColumns) {
    KC_GUI_HBOX_LAYOUT row(1, 300, 100, true, HS_MID);
    auto* left = new BOX(50, 20);
    auto* right = new BOX(50, 20);
    row.fAddChild(left, HS_MID, 0);
    row.fAddChild(right, HS_UL, 0);
    // The two widths leave 300 - 100 = 200, split into three gaps of 66.667, so the first centre
    // is -150 + 66.667 + 25 = -58.333.
    EXPECT_NEAR(left->transform->position.x, -58.333f, 0.01f);
    EXPECT_NEAR(right->transform->position.x, 58.333f, 0.01f);
    EXPECT_FLOAT_EQ(right->transform->position.y, -40.0f) << "top row";
    EXPECT_FLOAT_EQ(left->transform->position.y, 0.0f) << "middle row";
    // This one can live on the stack only because the row refuses it: 100 + 400 exceeds 300.
    // fIndexOf then answers the child count, 2.
    BOX wide(400, 10);
    row.fAddChild(&wide, HS_MID, 0);
    EXPECT_EQ(row.fIndexOf(&wide), 2u) << "refused, not a child";
    row.fSetWidth(10);
    EXPECT_FLOAT_EQ(row.width, 100.0f) << "at least the used width";

    KC_GUI_HBOX_LAYOUT mirrored(2, 300, 100, false, HS_MR);
    auto* first = new BOX(50, 20);
    mirrored.fAddChild(first, HS_MID, 10);
    EXPECT_FLOAT_EQ(first->transform->position.x, 115.0f) << "from the right edge";
    auto* turned = new BOX(50, 20);
    turned->transform->fSetRotationZ(float(M_PI / 2));
    mirrored.fAddChild(turned, HS_MID, 0);
    // The sum leaves out the spacing of 10: 50 for the first and 20 for the turned one.
    EXPECT_NEAR(mirrored.usedWidth, 70.0f, 0.001f) << "a quarter turn counts the height";
    mirrored.fRemoveChild(first);
    EXPECT_EQ(mirrored.children.size(), 1u);

    KC_GUI_VBOX_LAYOUT column(3, 100, 300, true, HS_UL);
    auto* top = new BOX(20, 50);
    column.fAddChild(top, HS_UL, 0);
    EXPECT_FLOAT_EQ(top->transform->position.x, -40.0f);
    EXPECT_FLOAT_EQ(top->transform->position.y, 0.0f) << "one gap of 125 above and below";
}

TEST(GuiLayout, BaseLinkingKeepsThePerChildRecordsInStep) {
    KC_GUI_HBOX_LAYOUT row(1, 300, 100, false, HS_MID);
    KC_GUI_OBJECT& base = row;
    auto* first = new BOX(50, 20);
    auto* second = new BOX(50, 20);
    auto* wide = new BOX(400, 20);
    base.fAddChild(first);
    base.fInsertChild(second, 0);
    base.fAddChild(wide); // the base call has no refusal: the layout owns it
    ASSERT_EQ(row.children.size(), 3u);
    EXPECT_EQ(row.anchors, (std::vector<int32_t>{HS_MID, HS_MID, HS_MID}));
    EXPECT_EQ(row.spacings, (std::vector<float>{0, 0, 0}));
    EXPECT_FLOAT_EQ(row.usedWidth, 500.0f);
    // Packed from the left edge without gaps: -150 + 25 = -125, then one width further, -75.
    EXPECT_FLOAT_EQ(second->transform->position.x, -125.0f) << "first in the row, spacing 0";
    EXPECT_FLOAT_EQ(first->transform->position.x, -75.0f);
}
