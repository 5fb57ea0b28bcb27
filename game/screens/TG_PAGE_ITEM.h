// The game's sprite-drawn tile of a paged list: a three-frame background sheet (open | next |
// locked overlay), a picture over open and next tiles, an optional text, and a state (locked,
// open, next) that picks the frames. It answers the paged list's messages itself; the background's
// transform is the tile's. The tile owns its sprites; the font is the library's. Built and loaded
// during the load routine, drawn and clicked on the main thread.
#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "bots/KC_BASE.h"
#include "framework/G_SPRITE.h"

class KC_FONT;

namespace game {

class TG_PAGE_ITEM : public KOR::KC_BASE {
public:
    static constexpr int32_t STATE_LOCKED = 0;
    static constexpr int32_t STATE_OPEN = 1;
    static constexpr int32_t STATE_NEXT = 2;

    TG_PAGE_ITEM(pugi::xml_node node, int index);

    int fOnMessage(int code, int a, int b, int c, void* data) override;
    virtual void fDraw();
    virtual int fUpdate() { return -1; }
    // -109 for a left-button release on the background.
    virtual int fOnMouseUp(int button);
    virtual int fOnMouseDown(int) { return -1; }
    virtual int fOnMouseMove() { return -1; }
    virtual void fLoadResources();
    virtual void fUnloadResources();
    // Stores 0, 1 or 2 when the tile has a background; ignores anything else.
    virtual void fSetState(int32_t value);
    // The mouse inside the background, bounds included.
    virtual bool fHitTest() const;

    int32_t fGetState() const { return state; }
    void fSetText(const std::wstring& value) { text = value; }
    // The background's world position; (0, 0) without one.
    KS_VECTOR2 fGetWorldXY() const;

    int32_t state = STATE_LOCKED;
    std::unique_ptr<KOR_GF::G_SPRITE> background;
    std::unique_ptr<KOR_GF::G_SPRITE> picture;
    std::wstring text;
    int32_t textShiftX = 0;
    int32_t textShiftY = 0;
    KC_FONT* font = nullptr;
};

} // namespace game
