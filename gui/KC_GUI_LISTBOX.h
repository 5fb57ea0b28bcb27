// List box: wide-text items on a panel, a highlighted selection and a 13-cell scroll bar, both
// owned outside the widget tree.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/KS_COLOR.h"
#include "gui/KC_GUI_OBJECT.h"

class KC_FONT;
class KC_QUAD_SPRITE;

namespace KOR {

class KC_GUI_PANEL;
class KC_GUI_SLIDER13;

class KC_GUI_LISTBOX : public KC_GUI_OBJECT {
public:
    KC_GUI_LISTBOX(int32_t id, const std::string& listTextureName, const std::string& panelTextureName,
                   const std::string& sliderTextureName, const std::string& fontTextureName,
                   const std::string& fontName, float sliderButtonDistance);
    explicit KC_GUI_LISTBOX(int32_t id);
    ~KC_GUI_LISTBOX() override;

    KS_GUI_RESULT* fOnMouseUp() override;
    KS_GUI_RESULT* fOnMouseDown() override;
    KS_GUI_RESULT* fOnMouseMove() override;
    void fDraw() override;
    void fSetSize(int32_t w, int32_t h) override;
    void fLoadResources() override;
    void fFreeResources() override;

    void fAddItem(const std::wstring& text);
    void fAddItem(const std::string& utf8);
    void fClearItems();
    void fRemoveLastItem();
    void fRemoveItem(int32_t index);
    std::wstring fGetItem(int32_t index) const;
    // Null when nothing is selected or the selection lies outside the items.
    const wchar_t* fGetSelectedItem() const;
    void fSelectItem(const std::wstring& text);
    int32_t fGetItemCount() const { return static_cast<int32_t>(items.size()); }
    // A count of 0 keeps the previous row height.
    void fSetVisibleCount(int32_t n);
    void fSetRowTexture(const std::string& name, int32_t drawCount);
    void fSetLeftMargin(int32_t m) { leftMargin = m; }
    void fSetUpperMargin(int32_t m) { upperMargin = m; }
    void fSetFontColor(KS_COLOR c);
    void fSetInsetDivisor(int32_t d) { insetDivisor = d; }
    void fSetSliderDistance(int32_t d);
    float fGetSliderDistance() const;
    void fUpdateScrollRange();
    void fBuild(KS_TEXTURE* listTexture, KS_TEXTURE* rowTexture, pugi::xml_node fontNode,
                KS_TEXTURE* fontTexture);

    std::string rowTextureName;
    std::string listTextureName;
    std::string fontTextureName;
    std::string sliderTextureName;
    std::string panelTextureName;
    std::string fontName;
    KS_HOT_SPOT* hotSpot = nullptr;
    bool built = false;
    uint32_t maxRows = 4294967295u;
    int32_t visibleCount = 3;
    int32_t selected = 0;
    int32_t insetDivisor = 20;
    int32_t rowHeight = 1;
    KC_GUI_PANEL* panel;
    KC_GUI_SLIDER13* slider = nullptr;
    KC_FONT* font = nullptr;
    KS_COLOR fontColor{0xFF000000u};
    KC_QUAD_SPRITE* highlight = nullptr;
    KC_QUAD_SPRITE* rowSprite = nullptr;
    float sliderButtonDistance;
    std::vector<std::wstring> items;
    int32_t leftMargin = 0;
    int32_t upperMargin = 0;

private:
    // Row heights come from data: never below one pixel.
    void fSetRowHeight(int32_t h) { rowHeight = h > 0 ? h : 1; }
    // Size / inset divisor in integers, 0 for a divisor of 0.
    int32_t fInset(int32_t size) const { return insetDivisor != 0 ? size / insetDivisor : 0; }
    float fScroll() const;
};

} // namespace KOR
