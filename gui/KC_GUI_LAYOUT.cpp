// Box layouts: measuring, inserting and removing children, and the row and column arrangement.
#include "gui/KC_GUI_LAYOUT.h"

#include <algorithm>
#include <cmath>

#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Places children one after another along a row or a column inside a box of fixed size. Insertions
// go through fLink, which keeps spacings and anchors in step with children, adds the child's
// extents to usedWidth and usedHeight and then rearranges. Removal undoes the same bookkeeping,
// and the two fArrange versions turn these lists and totals into child positions measured from the
// centre of the box.
KC_GUI_LAYOUT::KC_GUI_LAYOUT(int32_t id, float width, float height, bool equalSpacing, int32_t anchor)
    : KC_GUI_OBJECT(id), width(width), height(height), anchor(anchor), equalSpacing(equalSpacing) {}

// Width of the child as turned around z: a 100 by 40 child counts as 100 unrotated and as about 40
// after a quarter turn, when its height lies along x.
float KC_GUI_LAYOUT::fExtentX(KC_GUI_OBJECT* child) {
    const float r = child->transform->rotation.z;
    return std::cos(r) * child->fGetWidth() + std::sin(r) * child->fGetHeight();
}

float KC_GUI_LAYOUT::fExtentY(KC_GUI_OBJECT* child) {
    const float r = child->transform->rotation.z;
    return std::cos(r) * child->fGetHeight() + std::sin(r) * child->fGetWidth();
}

void KC_GUI_LAYOUT::fSetWidth(float x) {
    // The box cannot shrink below its children: with 180 used, a request for 120 gives 180.
    width = std::max(x, usedWidth);
    fArrange();
}

void KC_GUI_LAYOUT::fSetHeight(float x) {
    height = std::max(x, usedHeight);
    fArrange();
}

void KC_GUI_LAYOUT::fInsertChild(KC_GUI_OBJECT* child, size_t index, int32_t childAnchor, float spacing) {
    if (child == nullptr) return;
    // Tested before fLink, so a refused child leaves the lists and totals untouched. The test is
    // against the whole box, not the space left: a 60 wide child still enters a 300 wide box with
    // 280 used.
    if (fExtentX(child) > width || fExtentY(child) > height) return;
    fLink(child, index, childAnchor, spacing);
}

void KC_GUI_LAYOUT::fInsertChild(KC_GUI_OBJECT* child, size_t index) {
    if (child != nullptr) fLink(child, index, HS_MID, 0.0f);
}

void KC_GUI_LAYOUT::fLink(KC_GUI_OBJECT* child, size_t index, int32_t childAnchor, float spacing) {
    // An index past the end appends. The same clamped index serves all three lists, since fArrange
    // reads them side by side.
    index = std::min(index, children.size());
    spacings.insert(spacings.begin() + static_cast<std::ptrdiff_t>(index), spacing);
    anchors.insert(anchors.begin() + static_cast<std::ptrdiff_t>(index), childAnchor);
    KC_GUI_OBJECT::fInsertChild(child, index);
    usedWidth += fExtentX(child);
    usedHeight += fExtentY(child);
    fArrange();
}

void KC_GUI_LAYOUT::fRemoveChild(KC_GUI_OBJECT* child) {
    const size_t index = fIndexOf(child);
    if (index >= children.size()) return;
    spacings.erase(spacings.begin() + static_cast<std::ptrdiff_t>(index));
    anchors.erase(anchors.begin() + static_cast<std::ptrdiff_t>(index));
    // The extents are measured again here, so a child must have the size and rotation it was
    // linked with for the totals to come out right. They have to be read before fDeleteChild.
    usedWidth -= fExtentX(child);
    usedHeight -= fExtentY(child);
    fDeleteChild(child);
    fArrange();
}

void KC_GUI_LAYOUT::fRemoveChildAt(size_t index) {
    if (index < children.size()) fRemoveChild(children[index]);
}

size_t KC_GUI_LAYOUT::fIndexOf(const KC_GUI_OBJECT* child) const {
    const auto it = std::find(children.begin(), children.end(), child);
    return static_cast<size_t>(it - children.begin());
}

void KC_GUI_HBOX_LAYOUT::fArrange(bool equal, int32_t layoutAnchor) {
    // An anchor on the right mirrors the row, so the first child sits at the right end.
    const float d = layoutAnchor == HS_UR || layoutAnchor == HS_MR || layoutAnchor == HS_DR ? -1.0f : 1.0f;
    // Equal spacing shares the free width among the gaps before, between and after the children.
    // Three children 60 wide in a 300 wide box leave 120 for four gaps of 30, which puts their
    // centres at -90, 0 and 90. An overfull box gives 0 instead of a negative gap.
    const float gap = std::max(0.0f, (width - usedWidth) / static_cast<float>(children.size() + 1));
    float pen = -width / 2.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        KC_GUI_OBJECT* child = children[i];
        if (!child->visible) continue;
        const float ex = fExtentX(child);
        const float ey = fExtentY(child);
        const float centre = pen + (equal ? gap : spacings[i]) + ex / 2.0f;
        // The anchor codes run in rows of three, so the quotient is the row. In a box 100 high, a
        // child 20 high sits at y -40 for row 0, 40 for row 2 and 0 between.
        const int32_t row = anchors[i] / 3;
        const float y = row == 0 ? -height / 2.0f + ey / 2.0f : row == 2 ? height / 2.0f - ey / 2.0f : 0.0f;
        child->fSetPosition(d * centre, y, 0.0f);
        pen = centre + ex / 2.0f;
    }
}

void KC_GUI_VBOX_LAYOUT::fArrange(bool equal, int32_t layoutAnchor) {
    const float d = layoutAnchor == HS_DL || layoutAnchor == HS_MD || layoutAnchor == HS_DR ? -1.0f : 1.0f;
    const float gap = std::max(0.0f, (height - usedHeight) / static_cast<float>(children.size() + 1));
    float pen = -height / 2.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        KC_GUI_OBJECT* child = children[i];
        if (!child->visible) continue;
        const float ex = fExtentX(child);
        const float ey = fExtentY(child);
        const float centre = pen + (equal ? gap : spacings[i]) + ey / 2.0f;
        // The remainder is the column of the anchor code; it picks the side of the box the child's
        // edge touches.
        const int32_t column = anchors[i] % 3;
        const float x = column == 0   ? -width / 2.0f + ex / 2.0f
                        : column == 2 ? width / 2.0f - ex / 2.0f
                                      : 0.0f;
        child->fSetPosition(x, d * centre, 0.0f);
        pen = centre + ey / 2.0f;
    }
}

} // namespace KOR
