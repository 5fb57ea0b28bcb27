// Bonus effect: the template from effects.xml, the flight's three steps, update and draw.
#include "game/play/TG_EFFECT_BONUS.h"

#include "bots/KC_BOT_COLOR.h"
#include "bots/KC_BOT_MOVE.h"
#include "bots/KC_BOT_MOVE_BEZIER.h"
#include "bots/KC_BOT_SLEEP.h"
#include "core/KC_FONT.h"
#include "core/KC_STRING_TABLE.h"

#include <pugixml.hpp>

#include <cmath>

namespace game {

namespace {

constexpr int kcTEXT_CAPACITY = 500;
constexpr float kcOFF_SCREEN = -500.0f;

} // namespace

TG_EFFECT_BONUS::TG_EFFECT_BONUS(const TG_EFFECT_BONUS& other)
    : fontStyle(other.fontStyle), animation(other.animation), trail(other.trail), textShown(other.textShown),
      text(other.text), textTransform(other.textTransform) {}

void TG_EFFECT_BONUS::fLoad(pugi::xml_node node, KC_FONT_LIBRARY& fonts, const KC_STRING_TABLE& strings) {
    if (!node) return;
    // The speed, deflection, end position and text motion are static, so loading another template
    // changes them for existing bonuses too. An absent attribute here keeps the value already set.
    if (pugi::xml_attribute a = node.attribute("speed")) flightSpeed = a.as_float();
    if (pugi::xml_attribute a = node.attribute("deflection")) deflection = static_cast<int>(a.as_float());
    if (pugi::xml_attribute a = node.attribute("endpos")) endPosition.fFromString(a.as_string());
    if (pugi::xml_node sprite = node.child("sprite_sunime")) animation.fLoadFromNode(sprite);
    if (pugi::xml_node font = node.child("font")) {
        fontStyle.fLoadFromXml(font, &fonts);
        if (pugi::xml_node motion = font.child("motion")) {
            // A motion element without a time gives 0 seconds, while a font without a motion
            // element keeps the value already set.
            textTime = motion.attribute("time").as_float();
            KS_VECTOR2 start = textTransform.fGetPositionXY();
            start.fFromString(motion.attribute("start").as_string());
            textTransform.fSetPositionXY(start);
            textOffset.fFromString(motion.attribute("endoffset").as_string());
        }
        if (pugi::xml_node textNode = font.child("text"))
            text = strings.fGetW(textNode.attribute("value").as_string());
    }
    if (pugi::xml_node particles = node.child("particles_follow")) trail.fLoadFromNode(particles);
    trail.system.fSetPosition(kcOFF_SCREEN, kcOFF_SCREEN);
}

// Overwrites the template with its result, so it is meant for one call per copy: "+%i" and 50 give
// "+50", which has no placeholder left for another amount.
void TG_EFFECT_BONUS::fSetAmount(int amount) {
    wchar_t buffer[kcTEXT_CAPACITY];
    fWideFormat(buffer, kcTEXT_CAPACITY, text.c_str(), amount);
    text = buffer;
    textShown = true;
}

void TG_EFFECT_BONUS::fLoadTextures() {
    trail.fLoadTexture();
    animation.fLoadTexture();
}

void TG_EFFECT_BONUS::fUnloadTextures() {
    trail.fUnloadTexture();
    animation.fUnloadTexture();
}

void TG_EFFECT_BONUS::fUpdate() {
    trail.fUpdate();
    animation.fUpdate();
}

void TG_EFFECT_BONUS::fStartTrail() {
    const KS_VECTOR2 at = animation.fGetTransform()->fGetPositionXY();
    // Moves the emitter from its waiting place to the animation before starting it, so the first
    // particles appear at the bonus.
    trail.system.fSetPosition(at.x, at.y);
    trail.system.fStart();
}

void TG_EFFECT_BONUS::fDraw() {
    if (textShown) {
        if (fontStyle.font == nullptr) return;
        // The colour is passed on again at each draw because the last step of the flight fades
        // fontStyle.color.
        fontStyle.font->fSetColor(fontStyle.color);
        fontStyle.font->alignment = fontStyle.anchor;
        fontStyle.font->fPrintAtTransformW(textTransform, 4, text.c_str());
        return;
    }
    const KS_VECTOR2 at = animation.fGetTransform()->fGetPositionXY();
    trail.system.fSetPosition(at.x, at.y);
    trail.fDraw();
    animation.fDraw();
}

// The bots get pointers to this bonus's transforms and colour, so the bonus must stay alive at the
// same address until the queue has ended or been dropped.
TG_EFFECT_BONUS::EFFECT* TG_EFFECT_BONUS::fLaunch(KS_VECTOR2 cell, void* user, HANDLER shown, HANDLER arrived,
                                                  HANDLER finished) {
    animation.fGetTransform()->fSetPosition(cell.x, cell.y, 0.0f);
    animation.fPlay(0.0f);
    EFFECT* effect = new EFFECT();
    // An animation without a frame rate would hold the bonus on its cell for ever: one second.
    const float playTime =
        animation.fps > 0.0f ? static_cast<float>(animation.fGetFrames()) / animation.fps : 1.0f;
    effect->fAddHandledStep(user, shown, this);
    effect->fNewestStep().fPush(KOR::fNewBotSleep(nullptr, nullptr, playTime, 0));

    const KS_VECTOR3 end(endPosition.x, endPosition.y, 0.0f);
    // The midpoint of the flight, shifted in y. From (100, 500) to (700, 100) with a deflection of
    // -200 the control point is (400, 100); the curve itself passes (400, 200), bending by half
    // the deflection.
    const KS_VECTOR3 control(0.5f * (cell.x + endPosition.x),
                             0.5f * (cell.y + endPosition.y) + static_cast<float>(deflection), 0.0f);
    effect->fAddHandledStep(user, arrived, this);
    // fNewestStep is the step just added, so each push has to follow its own fAddHandledStep.
    effect->fNewestStep().fPush(
        KOR::fNewBotMoveQuadBezier(animation.fGetTransform(), &control, &end, 0.0f, flightSpeed, 0.0f));

    effect->fAddHandledStep(user, finished, this);
    effect->fNewestStep().fPush(
        KOR::fNewBotMoveOn(&textTransform, textTime, 0.0f, textOffset.x, textOffset.y));
    // Runs in the same step as the text's move and for the same time, so the text has faded out
    // when it reaches its offset.
    effect->fNewestStep().fPush(KOR::fNewBotColorJs(&fontStyle.color, textTime, 0x00FFFFFFu, 0.0f));
    return effect;
}

} // namespace game
