// Panels: the one-texture plate and the nine-slice plate; both hover, press and drag. Each owns its
// pictures, its hot spot and its GRAB record.
#pragma once

#include <array>
#include <string>

#include "gui/KC_GUI_OBJECT.h"
#include "gui/KS_TEXTURED_QUAD.h"

class KC_QUAD_SPRITE;

namespace KOR {

// Hover, press, release and drag shared by both panels.
class KC_GUI_PANEL_BASE : public KC_GUI_OBJECT {
public:
    KC_GUI_PANEL_BASE(int32_t id, bool movable);
    ~KC_GUI_PANEL_BASE() override;

    KS_GUI_RESULT* fOnMouseMove() override;
    KS_GUI_RESULT* fOnMouseDown() override;
    // Any left release ends a drag; UP is reported only for a release over the active panel.
    KS_GUI_RESULT* fOnMouseUp() override;

    bool movable;
    KS_EVENT* onGrab = nullptr;
    bool hover = false;
    bool dragging = false;
    int32_t grabX = 0;
    int32_t grabY = 0;
    KS_HOT_SPOT* hotSpot = nullptr;
};

class KC_GUI_PANEL : public KC_GUI_PANEL_BASE {
public:
    KC_GUI_PANEL(int32_t id, const std::string& textureName);
    KC_GUI_PANEL(int32_t id, KS_TEXTURE* texture);
    explicit KC_GUI_PANEL(int32_t id);

    void fDraw() override;
    void fSetSize(int32_t w, int32_t h) override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fLoadResources() override;
    void fFreeResources() override;
    void fSetTexture(KS_TEXTURE* texture);

    int32_t width = 0;
    int32_t height = 0;
    KS_TEXTURED_QUAD quad;

private:
    void fBuild(KS_TEXTURE* texture);
};

class KC_GUI_PANEL9 : public KC_GUI_PANEL_BASE {
public:
    using NAMES = std::array<std::string, 9>;
    using TEXTURES = std::array<KS_TEXTURE*, 9>;

    KC_GUI_PANEL9(int32_t id, const NAMES& textureNames);
    KC_GUI_PANEL9(int32_t id, const TEXTURES& textures);
    explicit KC_GUI_PANEL9(int32_t id);
    ~KC_GUI_PANEL9() override;

    void fDraw() override;
    void fSetSize(int32_t w, int32_t h) override;
    float fGetWidth() override { return static_cast<float>(width); }
    float fGetHeight() override { return static_cast<float>(height); }
    void fLoadResources() override;
    void fFreeResources() override;

    int32_t width = 0;
    int32_t height = 0;
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    // Reading order: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
    std::array<KC_QUAD_SPRITE*, 9> pieces{};
    NAMES textureNames;
    bool loaded = false;

private:
    void fMakePieces(const TEXTURES& textures);
    void fBuild(const TEXTURES& textures);
    void fLayout();
    void fSizeHotSpot();
    // The hot spot's own transform: its pivot centres the area on the plate, as drawn.
    KS_TRANSFORM3* hotSpotTransform = nullptr;
};

} // namespace KOR
