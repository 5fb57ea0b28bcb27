// List box: items and selection, building the font, highlight and scroll bar, drawing and input.
#include "gui/KC_GUI_LISTBOX.h"

#include <algorithm>

#include "core/KC_FONT.h"
#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_STRINGS.h"
#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KC_GUI_PANEL.h"
#include "gui/KC_GUI_SLIDER13.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Keeps a list of strings and shows a window of visibleCount rows, shifted by the slider's value,
// which counts rows. The panel gives the size and the slider the scroll position. Both hang on
// this widget's transform but are not in children, so load, free, draw and mouse calls are passed
// on by hand. fLoadResources has to run before drawing or input, because fBuild makes the font,
// highlight, final slider and hot spot there and sets built. fOnMouseMove then decides active,
// which fOnMouseDown and fOnMouseUp require.
KC_GUI_LISTBOX::KC_GUI_LISTBOX(int32_t id, const std::string& listTextureName,
                               const std::string& panelTextureName, const std::string& sliderTextureName,
                               const std::string& fontTextureName, const std::string& fontName,
                               float sliderButtonDistance)
    : KC_GUI_OBJECT(id), listTextureName(listTextureName), fontTextureName(fontTextureName),
      sliderTextureName(sliderTextureName), panelTextureName(panelTextureName), fontName(fontName),
      panel(new KC_GUI_PANEL(1, panelTextureName)), sliderButtonDistance(sliderButtonDistance) {
    kind = GUI_KIND_LISTBOX;
    panel->movable = false;
    panel->transform->parent = transform;
}

// This slider has no texture and no length. It gives the scroll and range calls an object to work
// on until fBuild replaces it.
KC_GUI_LISTBOX::KC_GUI_LISTBOX(int32_t id)
    : KC_GUI_OBJECT(id), panel(new KC_GUI_PANEL(1, std::string())), sliderButtonDistance(0.0f) {
    kind = GUI_KIND_LISTBOX;
    panel->movable = false;
    panel->transform->parent = transform;
    slider = new KC_GUI_SLIDER13(2, std::string(), KS_VECTOR2(0.0f, 0.0f), KS_VECTOR2(0.0f, 0.0f), 1.0f,
                                 sliderButtonDistance, 0.0f, 0.0f, 1.0f, 0.0f);
    slider->transform->parent = transform;
}

// The panel and the slider are not in children, so the base destructor would not reach them.
KC_GUI_LISTBOX::~KC_GUI_LISTBOX() {
    delete hotSpot;
    delete highlight;
    delete panel;
    delete slider;
    delete font;
    delete rowSprite;
}

float KC_GUI_LISTBOX::fScroll() const {
    return slider != nullptr ? slider->value : 0.0f;
}

void KC_GUI_LISTBOX::fAddItem(const std::wstring& text) {
    // At the limit the item is dropped and the caller is not told.
    if (items.size() >= maxRows) return;
    items.push_back(text);
    fUpdateScrollRange();
}

void KC_GUI_LISTBOX::fAddItem(const std::string& utf8) {
    fAddItem(fUtf8ToWide(utf8));
}

void KC_GUI_LISTBOX::fClearItems() {
    items.clear();
    selected = -1;
}

void KC_GUI_LISTBOX::fRemoveLastItem() {
    if (!items.empty()) items.pop_back();
    fUpdateScrollRange();
}

// selected is an index and is not moved here, so a caller that must keep the same item selected
// has to set it again.
void KC_GUI_LISTBOX::fRemoveItem(int32_t index) {
    if (index < 0 || index >= fGetItemCount()) return;
    items.erase(items.begin() + index);
    fUpdateScrollRange();
}

std::wstring KC_GUI_LISTBOX::fGetItem(int32_t index) const {
    return index >= 0 && index < fGetItemCount() ? items[static_cast<size_t>(index)] : std::wstring();
}

// The pointer leads into items, so adding, removing or clearing items can invalidate it.
const wchar_t* KC_GUI_LISTBOX::fGetSelectedItem() const {
    if (selected < 0 || selected >= fGetItemCount()) return nullptr;
    return items[static_cast<size_t>(selected)].c_str();
}

// Searches from the end, so of equal texts the last one is selected. Without a match the selection
// stays as it was.
void KC_GUI_LISTBOX::fSelectItem(const std::wstring& text) {
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i] == text) {
            selected = static_cast<int32_t>(i);
            return;
        }
    }
}

void KC_GUI_LISTBOX::fSetVisibleCount(int32_t n) {
    visibleCount = n;
    // The division is cut to whole pixels: a panel 200 high with 6 rows gives 33. fBuild works the
    // height out again once the panel has loaded.
    if (n != 0) fSetRowHeight(static_cast<int32_t>(panel->fGetHeight() / static_cast<float>(n)));
    fUpdateScrollRange();
}

void KC_GUI_LISTBOX::fSetRowTexture(const std::string& name, int32_t drawCount) {
    rowTextureName = name;
    // 99999 stands for no limit: with fewer items the scroll range stays 0 to 0 and the bar is not
    // drawn.
    visibleCount = drawCount != 0 ? drawCount : 99999;
}

void KC_GUI_LISTBOX::fSetFontColor(KS_COLOR c) {
    // The colour is kept as well, because the font may not exist yet; fBuild applies it.
    fontColor = c;
    if (font != nullptr) font->fSetColor(c);
}

void KC_GUI_LISTBOX::fSetSliderDistance(int32_t d) {
    if (slider == nullptr) return;
    // Positions are measured between centres: a panel 200 wide, a slider 20 wide and a distance of
    // 5 give x = 100 + 10 + 5 = 115. fGetSliderDistance reverses this.
    slider->transform->fSetPosition(
        panel->fGetWidth() * 0.5f + slider->fGetWidth() * 0.5f + static_cast<float>(d), 0.0f, 0.0f);
}

float KC_GUI_LISTBOX::fGetSliderDistance() const {
    if (slider == nullptr) return 0.0f;
    return slider->transform->position.x - (panel->fGetWidth() * 0.5f + slider->fGetWidth() * 0.5f);
}

void KC_GUI_LISTBOX::fUpdateScrollRange() {
    if (slider == nullptr) return;
    const int32_t count = fGetItemCount();
    // The range is in rows, not pixels: 10 items with 3 visible give 0 to 7, so the last window
    // starts at item 7. If all items fit, it collapses to 0.
    slider->fSetRange(0.0f, count > visibleCount ? static_cast<float>(count - visibleCount) : 0.0f);
}

// Runs once, after the panel has loaded, because the row height, slider and hot spot are derived
// from the panel's size.
void KC_GUI_LISTBOX::fBuild(KS_TEXTURE* listTexture, KS_TEXTURE* rowTexture, pugi::xml_node fontNode,
                            KS_TEXTURE* fontTexture) {
    if (built) return;
    built = true;
    const int32_t w = static_cast<int32_t>(panel->fGetWidth());
    const int32_t h = static_cast<int32_t>(panel->fGetHeight());
    if (visibleCount != 0) fSetRowHeight(h / visibleCount);
    font = new KC_FONT(fontNode, fontTexture, 600);
    font->fSetColor(fontColor);
    if (rowSprite == nullptr && !rowTextureName.empty()) {
        rowSprite = new KC_QUAD_SPRITE(rowTexture, nullptr);
        rowSprite->fGetTransform()->parent = transform;
        rowSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
        // The row image's own height replaces the one worked out from visibleCount, so that rows
        // lie edge to edge.
        fSetRowHeight(static_cast<int32_t>(fGuiQuadHeight(rowSprite)));
        fUpdateScrollRange();
    }
    highlight = new KC_QUAD_SPRITE(listTexture, nullptr);
    highlight->fGetTransform()->parent = transform;
    highlight->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    // Fetched just to measure it; the slider gets the texture's name instead, so this reference is
    // released below.
    KS_TEXTURE* sliderTexture = fGuiGetTexture(sliderTextureName);
    // The track extends past the panel's half height by a 26th of the texture's width: 200 high
    // and 416 wide give 100 + 16 = 116.
    const float reach =
        static_cast<float>(h) * 0.5f + static_cast<float>(fGuiTextureWidth(sliderTexture) / 26);
    const float x = static_cast<float>(w) / 1.8f;
    // The new slider starts without the item range, which is why fLoadResources ends with
    // fUpdateScrollRange.
    delete slider;
    slider = new KC_GUI_SLIDER13(2, sliderTextureName, KS_VECTOR2(x, -reach), KS_VECTOR2(x, reach),
                                 static_cast<float>(fInset(w)), 0.5f, 0.0f, 0.0f, 1.0f, 0.0f);
    fGuiReleaseTexture(sliderTexture);
    slider->transform->parent = transform;
    delete hotSpot;
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, panel->transform, static_cast<float>(w),
                              static_cast<float>(h));
    fSetSliderDistance(0);
}

void KC_GUI_LISTBOX::fLoadResources() {
    KS_TEXTURE* listTexture = fGuiGetTexture(listTextureName);
    KS_TEXTURE* rowTexture = fGuiGetTexture(rowTextureName);
    KS_TEXTURE* fontTexture = fGuiGetTexture(fontTextureName);
    // The panel goes first because fBuild reads its size.
    panel->fTreeLoadResources();
    if (!built) {
        const KC_XML_RESOURCE description(fontName);
        fBuild(listTexture, rowTexture, description ? description->child("font") : pugi::xml_node(),
               fontTexture);
        // A row texture that no row sprite shows goes back at once.
        if (rowSprite == nullptr) fGuiReleaseTexture(rowTexture);
    } else {
        // After fFreeResources the sprites and font still exist, so a reload just gives them their
        // textures again.
        highlight->fSetTexture(listTexture);
        if (rowSprite != nullptr)
            rowSprite->fSetTexture(rowTexture);
        else
            fGuiReleaseTexture(rowTexture);
        font->fSetTexture(fontTexture);
    }
    slider->fTreeLoadResources();
    // Items given before the first load (the builder's) get their scroll range once the bar exists.
    fUpdateScrollRange();
}

void KC_GUI_LISTBOX::fFreeResources() {
    fGuiFreeQuadTexture(highlight);
    fGuiFreeQuadTexture(rowSprite);
    if (font != nullptr) fGuiFreeQuadTexture(font->glyphQuad);
    panel->fTreeFreeResources();
    if (slider != nullptr) slider->fTreeFreeResources();
}

void KC_GUI_LISTBOX::fDraw() {
    if (!built) return;
    panel->fDraw();
    const KS_TRANSFORM3 pw = panel->transform->fGetWorld(false, false, false);
    const int32_t w = static_cast<int32_t>(panel->fGetWidth());
    const int32_t h = static_cast<int32_t>(panel->fGetHeight());
    // Text is placed in world coordinates, while the sprites below are relative to this widget's
    // transform. Hence the panel's world position enters here but not in c.
    const float x0 = pw.position.x - static_cast<float>(w) * 0.5f + static_cast<float>(fInset(w));
    const float y0 = pw.position.y - (static_cast<float>(h) * 0.5f -
                                      static_cast<float>(rowHeight / 2 - font->fGetLineHeight() / 2));
    const float scroll = fScroll();
    const int32_t first = static_cast<int32_t>(scroll);
    // With scroll 2.5 and 3 visible rows, first is 2 and last is 5, so rows 2 to 4 are drawn, cut
    // short by the item count.
    const int32_t last =
        std::min(static_cast<int32_t>(scroll + static_cast<float>(visibleCount)), fGetItemCount());
    for (int32_t i = std::max(first, 0); i < last; ++i) {
        // Centre of the row, measured from the panel's centre: height 90, row height 30 and scroll
        // 2 put row 2 at -30 and row 3 at 0.
        const float c = (static_cast<float>(i) - scroll) * static_cast<float>(rowHeight) -
                        static_cast<float>(h) * 0.5f + static_cast<float>(rowHeight / 2);
        if (rowSprite != nullptr) {
            rowSprite->fSetPosition(0.0f, c, 0.0f);
            rowSprite->fDrawWorld();
        }
        if (i == selected) {
            highlight->fSetPosition(0.0f, c, 0.0f);
            highlight->fDrawWorld();
        }
        const int tx = static_cast<int>(x0) + leftMargin;
        const int ty =
            static_cast<int>((static_cast<float>(i) - scroll) * static_cast<float>(rowHeight) + y0) +
            upperMargin;
        font->fDrawTextW(tx, ty, items[static_cast<size_t>(i)].c_str());
    }
    if (slider->minimum != slider->maximum) slider->fDraw();
}

KS_GUI_RESULT* KC_GUI_LISTBOX::fOnMouseMove() {
    if (!built) return nullptr;
    result.code = 0;
    if (KS_GUI_RESULT* r = slider->fOnMouseMove()) result.code = r->code;
    // The slider lies beside the panel, outside the hot spot, so its own active flag has to keep
    // the list receiving presses and releases.
    active = fMouseIn(hotSpot) || slider->active;
    return fResult();
}

KS_GUI_RESULT* KC_GUI_LISTBOX::fOnMouseDown() {
    result.code = 0;
    if (!built || !active) return nullptr;
    if (KS_GUI_RESULT* r = slider->fOnMouseDown()) {
        result.code = r->code;
    } else if (fGuiIsPressed(kcMOUSE_LEFT) && fMouseIn(hotSpot)) {
        const float dy = fMouseYf() - transform->fGetWorld(false, false, false).position.y;
        // Height 90, row height 30, dy -10 and scroll 2 give 35 / 30 + 2 = 3.17, so row 3.
        const int32_t row = static_cast<int32_t>(
            (panel->fGetHeight() * 0.5f + dy) / static_cast<float>(rowHeight) + fScroll());
        // A click below the last item selects the last one; in an empty list this yields -1.
        selected = row >= fGetItemCount() ? fGetItemCount() - 1 : row;
        result.code = GUI_RESULT_DOWN;
    }
    return fResult();
}

KS_GUI_RESULT* KC_GUI_LISTBOX::fOnMouseUp() {
    result.code = 0;
    if (!built || !active) return nullptr;
    if (KS_GUI_RESULT* r = slider->fOnMouseUp()) {
        result.code = r->code;
    } else if (fGuiIsReleased(kcVK_DOWN)) {
        // In an empty list the upper bound is -1, so nothing becomes selected.
        selected = std::min(selected + 1, fGetItemCount() - 1);
        if (static_cast<float>(selected) - fScroll() >= static_cast<float>(visibleCount)) slider->fStep(1);
        // The bar may have scrolled the selection out of view above: selected 2 with scroll 5 asks
        // for a step of -3. Key moves leave the code at 0, so no result is reported for them.
        if (static_cast<float>(selected) - fScroll() < 0.0f)
            slider->fStep(static_cast<int>(static_cast<float>(selected) - fScroll()));
        slider->fUpdateFill();
    } else if (fGuiIsReleased(kcVK_UP)) {
        selected = std::max(selected - 1, 0);
        if (static_cast<float>(selected) - fScroll() < 0.0f) slider->fStep(-1);
        // The opposite case, a selection below the window: selected 8, scroll 2 and 3 visible rows
        // ask for a step of 6.
        if (static_cast<float>(selected) - fScroll() > static_cast<float>(visibleCount - 1))
            slider->fStep(static_cast<int>(static_cast<float>(selected) - fScroll()));
        slider->fUpdateFill();
    }
    return fResult();
}

void KC_GUI_LISTBOX::fSetSize(int32_t wd, int32_t ht) {
    if (!built) return;
    hotSpot->fSetWidth(static_cast<float>(wd));
    hotSpot->fSetHeight(static_cast<float>(ht));
    if (visibleCount != 0) fSetRowHeight(ht / visibleCount);
    panel->fSetSize(wd, ht);
    slider->fSetHotSpotRadius(static_cast<float>(fInset(wd)));
    const float x = static_cast<float>(wd) * 0.5f - static_cast<float>(fInset(wd));
    const float y = static_cast<float>(ht) * 0.5f - static_cast<float>(fInset(ht));
    slider->fSetPoints(KS_VECTOR2(x, y), KS_VECTOR2(x, -y));
    if (font != nullptr) {
        // The height comes from the font's line, not from rowHeight.
        for (KC_QUAD_SPRITE* s : {highlight, rowSprite})
            if (s != nullptr) s->fSetSize(wd, font->fGetLineHeight());
    }
    for (KC_QUAD_SPRITE* s : {highlight, rowSprite})
        if (s != nullptr) s->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    // Resizing does not change the number of visible rows, but the slider's range is set again
    // after its end points move.
    fUpdateScrollRange();
}

} // namespace KOR
