// Particle presets: reading and writing the preset element.
#include "bots/KC_PARTICLES_XML.h"

#include "bots/KC_BOT_COMMON.h"
#include "core/KC_STRINGS.h"
#include "core/KS_VECTOR2.h"

#include <charconv>
#include <string_view>

namespace KOR {

namespace {

// Converts between an emitter's settings and one XML element, with the emitter's own settings as
// attributes and the particle ones as text children. Reading takes each setting only if its
// attribute or child is present, so a partial preset leaves the rest of the system as it was.
// Writing puts out the same names in the same units, which lets the two directions mirror each
// other. The small helpers turn numbers, plane vectors and colours into text; a name or format
// changed on one side has to change on the other.
float fNumber(const char* text) {
    return static_cast<float>(fParseDouble(text));
}

// A vector from "x y"; fewer than two numbers give (0, 0).
KS_VECTOR3 fPlaneVector(const char* text) {
    KS_VECTOR2 v;
    v.fFromString(text);
    return {v.x, v.y, 0.0f};
}

// printf's "%f" and "%g" under the "C" rules.
std::string fFormat(double value, std::chars_format format) {
    // The longest fixed text of a double has a sign, 309 digits, a point and 6 decimals, 317
    // characters in all, so to_chars cannot run out of room and its error code is not looked at.
    char buffer[400];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format, 6).ptr);
}

std::string fFixed(double value) {
    return fFormat(value, std::chars_format::fixed);
}

// Six significant digits without trailing zeros: 12.5 gives "12.5" here, where fFixed gives
// "12.500000".
std::string fGeneral(double value) {
    return fFormat(value, std::chars_format::general);
}

// Lower-case digits with no prefix and no leading zeros: 0x88FFF700 gives "88fff700", 0x0000FF00
// gives "ff00".
std::string fHex(uint32_t value) {
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr);
}

std::string fPlaneText(const KS_VECTOR3& v) {
    return KS_VECTOR2(v.x, v.y).fToString();
}

// The text goes into a character-data node below the new element, which is where child_value()
// looks for it when reading.
void fAddText(pugi::xml_node node, const char* name, const std::string& text) {
    node.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
}

} // namespace

void fParticlesFromXml(KC_PARTICLE_SYSTEM_EX& system, pugi::xml_node element) {
    if (!element.attribute("texture")) return;
    // The attribute's value is not used: it only marks the element as a preset, and the renderer's
    // default texture is set whatever it names. The renderer must therefore exist before a preset
    // is read.
    system.fSetTexture(kcRENDER_LIVE->fGetDefaultTexture());
    if (pugi::xml_attribute a = element.attribute("multiply")) system.key.fSetAdditive(a.as_bool());
    if (pugi::xml_attribute a = element.attribute("maxCount")) system.maxCount = fParseInt(a.value());
    if (pugi::xml_attribute a = element.attribute("spreadAngle")) system.spreadAngle = fNumber(a.value());
    // Goes through the setter because the period, which times the births, has to change together
    // with the frequency.
    if (pugi::xml_attribute a = element.attribute("frequency")) system.fSetFrequency(fNumber(a.value()));
    if (pugi::xml_attribute a = element.attribute("gravity")) system.gravity = fPlaneVector(a.value());
    if (pugi::xml_attribute a = element.attribute("area")) {
        // One number is a circle's radius, two are a rectangle's width and height, and numbers
        // after the second are ignored. On a 1024 by 768 screen "100 50" calls fSetAreaRect(512,
        // 384, 100, 50). With no parts the old area stays.
        const std::vector<std::string> parts = fSplit(a.value(), ' ', true);
        const KS_POINT2 screen = fWindowSize();
        const float cx = static_cast<float>(screen.x / 2);
        const float cy = static_cast<float>(screen.y / 2);
        if (parts.size() == 1)
            system.fSetAreaCircle(cx, cy, fNumber(parts[0].c_str()));
        else if (parts.size() >= 2)
            system.fSetAreaRect(cx, cy, fNumber(parts[0].c_str()), fNumber(parts[1].c_str()));
    }
    if (pugi::xml_node c = element.child("lifetime")) system.templ.lifetime = fNumber(c.child_value());
    if (pugi::xml_node c = element.child("velocity")) system.velocity = fPlaneVector(c.child_value());
    if (pugi::xml_node c = element.child("tangent")) system.tangentialAcceleration = fNumber(c.child_value());
    if (pugi::xml_node c = element.child("radial")) system.radialAcceleration = fNumber(c.child_value());
    if (pugi::xml_node c = element.child("startSize")) system.startSize = fNumber(c.child_value());
    if (pugi::xml_node c = element.child("endSize")) system.endSize = fNumber(c.child_value());
    if (pugi::xml_node c = element.child("startColor"))
        system.startColor = KS_COLOR4F(fParseHex(c.child_value()));
    if (pugi::xml_node c = element.child("averColor"))
        system.averColor = KS_COLOR4F(fParseHex(c.child_value()));
    if (pugi::xml_node c = element.child("endColor"))
        system.endColor = KS_COLOR4F(fParseHex(c.child_value()));
}

// The frequency keeps its fraction and a circle its radius, so that what is written reads back.
void fParticlesToXmlNode(const KC_PARTICLE_SYSTEM_EX* system, pugi::xml_node parent,
                         const std::string& texture) {
    if (!system) return;
    pugi::xml_node node = parent.append_child("particles");
    node.append_attribute("texture").set_value(texture.c_str());
    node.append_attribute("frequency").set_value(fGeneral(system->frequency).c_str());
    node.append_attribute("gravity").set_value(fPlaneText(system->gravity).c_str());
    node.append_attribute("maxCount").set_value(std::to_string(system->maxCount).c_str());
    node.append_attribute("multiply").set_value(system->key.fAdditive() ? "true" : "false");
    node.append_attribute("spreadAngle").set_value(fGeneral(system->spreadAngle).c_str());
    // Only the size is written, not the position. A rectangle from 462 to 562 across and 359 to
    // 409 down becomes "100.000000 50.000000"; a circle gives one number, and that count tells the
    // reader which shape it is.
    const std::string area = system->right != 0.0f ? fFixed(system->right - system->left) + " " +
                                                         fFixed(system->bottom - system->top)
                                                   : fFixed(system->radius);
    node.append_attribute("area").set_value(area.c_str());
    fAddText(node, "lifetime", fFixed(system->templ.lifetime));
    fAddText(node, "velocity", fPlaneText(system->velocity));
    fAddText(node, "tangent", fFixed(system->tangentialAcceleration));
    fAddText(node, "radial", fFixed(system->radialAcceleration));
    fAddText(node, "startSize", fFixed(system->startSize));
    fAddText(node, "endSize", fFixed(system->endSize));
    fAddText(node, "startColor", fHex(system->startColor.fToArgb()));
    fAddText(node, "averColor", fHex(system->averColor.fToArgb()));
    fAddText(node, "endColor", fHex(system->endColor.fToArgb()));
}

std::unique_ptr<pugi::xml_document> fParticlesToXml(const KC_PARTICLE_SYSTEM_EX& system,
                                                    const std::string& texture) {
    // The document owns its nodes, so it is handed over by pointer; node handles taken from it are
    // valid only while it lives.
    auto document = std::make_unique<pugi::xml_document>();
    fParticlesToXmlNode(&system, *document, texture);
    return document;
}

} // namespace KOR
