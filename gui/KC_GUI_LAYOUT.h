// Box layouts: children placed in a row or a column inside a fixed box, with a spacing and an
// anchor per child.
#pragma once

#include <vector>

#include "gui/KC_GUI_OBJECT.h"

namespace KOR {

class KC_GUI_LAYOUT : public KC_GUI_OBJECT {
public:
    KC_GUI_LAYOUT(int32_t id, float width, float height, bool equalSpacing, int32_t anchor);

    float fGetWidth() override { return width; }
    float fGetHeight() override { return height; }
    virtual void fArrange(bool equal, int32_t anchor) = 0;

    void fSetWidth(float x);
    void fSetHeight(float x);
    // Refused (the caller keeps the child) when the child is larger than the box.
    void fInsertChild(KC_GUI_OBJECT* child, size_t index, int32_t anchor, float spacing);
    void fAddChild(KC_GUI_OBJECT* child, int32_t anchor, float spacing) {
        fInsertChild(child, children.size(), anchor, spacing);
    }
    // The base forms: anchor HS_MID, spacing 0, never refused (the layout takes the child).
    void fInsertChild(KC_GUI_OBJECT* child, size_t index) override;
    using KC_GUI_OBJECT::fAddChild;
    void fRemoveChild(KC_GUI_OBJECT* child);
    void fRemoveChildAt(size_t index);
    // The child count when the widget is not a direct child.
    size_t fIndexOf(const KC_GUI_OBJECT* child) const;

    float width;
    float height;
    std::vector<float> spacings;
    std::vector<int32_t> anchors;
    float usedWidth = 0.0f;
    float usedHeight = 0.0f;
    int32_t anchor;
    bool equalSpacing;

protected:
    void fLink(KC_GUI_OBJECT* child, size_t index, int32_t anchor, float spacing);
    static float fExtentX(KC_GUI_OBJECT* child);
    static float fExtentY(KC_GUI_OBJECT* child);
    void fArrange() { fArrange(equalSpacing, anchor); }
};

class KC_GUI_HBOX_LAYOUT : public KC_GUI_LAYOUT {
public:
    using KC_GUI_LAYOUT::fArrange;
    using KC_GUI_LAYOUT::KC_GUI_LAYOUT;
    void fArrange(bool equal, int32_t anchor) override;
};

class KC_GUI_VBOX_LAYOUT : public KC_GUI_LAYOUT {
public:
    using KC_GUI_LAYOUT::fArrange;
    using KC_GUI_LAYOUT::KC_GUI_LAYOUT;
    void fArrange(bool equal, int32_t anchor) override;
};

} // namespace KOR
