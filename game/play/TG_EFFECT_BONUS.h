// The bonus effect of a bonus cell opened right: a currency animation plays once on the cell,
// flies along a curve to a point near the currency counter with a particle trail, and turns into
// a text with the amount that floats away while it fades. The level screen loads one template
// from effects.xml, copies it for every bonus cell, owns the live copies, updates and draws them,
// and runs the queue fLaunch makes. Five values are shared by every bonus of the program and set
// when the template loads. Main thread only.
#pragma once

#include "bots/G_PARTICLES.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_ANIMATION.h"
#include "framework/G_EFFECT.h"

#include <string>

class KC_STRING_TABLE;

namespace pugi {
class xml_node;
}

namespace game {

class TG_EFFECT_BONUS {
public:
    using HANDLER = void (*)(void* user, TG_EFFECT_BONUS* bonus);
    using EFFECT = KOR_GF::G_EFFECT_T<TG_EFFECT_BONUS*>;

    TG_EFFECT_BONUS() = default;
    // Field by field: the font style, the animation, the trail, the text and its transform.
    TG_EFFECT_BONUS(const TG_EFFECT_BONUS& other);
    TG_EFFECT_BONUS& operator=(const TG_EFFECT_BONUS&) = delete;
    ~TG_EFFECT_BONUS() = default;

    // The bonus_effect element of effects.xml: speed, deflection, endpos, sprite_sunime, font
    // (with motion and text, whose value is a key of the string table) and particles_follow, each
    // when present. The trail waits off the screen.
    void fLoad(pugi::xml_node node, KC_FONT_LIBRARY& fonts, const KC_STRING_TABLE& strings);
    // The text template formatted with the amount becomes the text, shown from now on.
    void fSetAmount(int amount);
    void fLoadTextures();
    void fUnloadTextures();
    void fUpdate();
    void fStartTrail();
    // The text once arrived, else the trail and the animation.
    void fDraw();

    // Plays the animation at the cell and makes the three steps of its flight: one play on the
    // cell (then shown), the curve to the end position (then arrived), the text's float and fade
    // (then finished). Each handler gets the user and this bonus; the caller hands the queue to
    // its effect list.
    EFFECT* fLaunch(KS_VECTOR2 cell, void* user, HANDLER shown, HANDLER arrived, HANDLER finished);

    static inline float flightSpeed = 1.0f; // pixels per second
    static inline int deflection = 0;       // of the curve's control point in y
    static inline KS_VECTOR2 endPosition;
    static inline float textTime = 1.0f;
    static inline KS_VECTOR2 textOffset;

    KS_FONT_STYLE fontStyle;
    KOR_GF::G_ANIMATION animation;
    KOR_GF::G_PARTICLES trail;
    bool textShown = false;
    std::wstring text; // the template before arrival, then the formatted text
    KOR::KS_TRANSFORM3 textTransform;
};

} // namespace game
