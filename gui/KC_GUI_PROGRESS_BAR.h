// Progress bars: the value model with its range, the filling bar and the frame-per-progress bar.
// Each owns its sprites and its FILLED record.
#pragma once

#include <string>

#include "core/KS_VECTOR2.h"
#include "gui/KC_GUI_OBJECT.h"

class KC_QUAD_SPRITE;

namespace KOR {

class KC_BASEPROGRESS : public KC_GUI_OBJECT {
public:
    KC_BASEPROGRESS(int32_t id, float minimum, float maximum);
    explicit KC_BASEPROGRESS(int32_t id) : KC_BASEPROGRESS(id, 0.0f, 100.0f) {}

    virtual void fRefresh() = 0;

    void fSetRange(float min, float max) {
        minimum = min;
        maximum = max;
    }
    // A range of zero width gives the ratio 0.
    void fSetValue(float v);
    void fSetPercent(float p);
    void fAddValue(float d) { fSetValue(value + d); }
    void fAddPercent(float d) { fSetPercent(ratio * 100.0f + d); }
    float fGetMin() const { return minimum; }
    float fGetMax() const { return maximum; }
    float fGetValue() const { return value; }
    float fGetPercent() const { return ratio * 100.0f; }

    bool complete = false;
    float minimum;
    float maximum;
    float value;
    float ratio = 0.0f;

protected:
    // FILLED once per rise to complete.
    void fCheckFilled(KS_EVENT* filled, bool& armed);
};

class KC_GUI_PROGRESS_BAR : public KC_BASEPROGRESS {
public:
    KC_GUI_PROGRESS_BAR(int32_t id, const std::string& textureName);
    KC_GUI_PROGRESS_BAR(int32_t id, KS_TEXTURE* texture);
    ~KC_GUI_PROGRESS_BAR() override;

    void fDraw() override;
    // Before the first build the size is kept and applied by the build.
    void fSetSize(int32_t w, int32_t h) override;
    void fLoadResources() override;
    void fFreeResources() override;
    void fRefresh() override;
    void fSetRotation(float angle) { transform->fSetRotationZ(angle); }

    KS_EVENT* onFilled = nullptr;
    bool armed = true;
    int32_t width = 0;
    int32_t height = 0;
    std::string textureName;
    KC_QUAD_SPRITE* background = nullptr;
    KC_QUAD_SPRITE* fill = nullptr;
    bool loaded = false;

private:
    void fBuild(KS_TEXTURE* texture);
    bool sizePending = false;
};

class KC_GUI_ANIMATION_BAR : public KC_BASEPROGRESS {
public:
    // Columns, rows and frames below 1 count as 1.
    KC_GUI_ANIMATION_BAR(int32_t id, KS_TEXTURE* texture, int32_t columns, int32_t rows, int32_t frames);
    ~KC_GUI_ANIMATION_BAR() override;

    void fDraw() override;
    void fSetSize(int32_t w, int32_t h) override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fRefresh() override;
    KS_VECTOR2 fGetSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    void fSetRotation(float angle) { transform->fSetRotationZ(angle); }

    int32_t columns;
    int32_t rows;
    int32_t lastFrame;
    bool armed = true;
    int32_t width = 0;
    int32_t height = 0;
    KC_QUAD_SPRITE* sprite = nullptr;
    KS_EVENT* onFilled = nullptr;
    // Set by the builder, which took a reference of the texture: the destructor gives it back.
    bool releaseTexture = false;
};

} // namespace KOR
