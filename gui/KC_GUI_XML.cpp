// Reading conventions of GUI XML.
#include "gui/KC_GUI_XML.h"

#include <cstdlib>
#include <cstring>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_STRINGS.h"

// Turns GUI XML attributes into values under one set of lenient rules, with no error reports.
// Numeric lists and colours are split at blanks and padded with zeros, and single values are read
// straight from the attribute's text.
bool fGuiSameName(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const unsigned char x = static_cast<unsigned char>(*a);
        const unsigned char y = static_cast<unsigned char>(*b);
        const unsigned char lx = x >= 'A' && x <= 'Z' ? x + 32 : x;
        const unsigned char ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
        if (lx != ly) return false;
        if (x == 0) return true;
    }
}

bool fGuiXmlBool(pugi::xml_node e, const char* name) {
    const char c = e.attribute(name).value()[0];
    // A missing attribute reads as empty text. The test for 0 is needed because strchr would
    // otherwise find the string's own terminator and return true.
    return c != 0 && std::strchr("1tTyY", c) != nullptr;
}

int32_t fGuiXmlInt(pugi::xml_node e, const char* name) {
    return fParseInt(e.attribute(name).value());
}

// Reading stops at the first non-digit, so "12px" gives 12; a missing attribute gives 0.
uint32_t fGuiXmlUnsigned(pugi::xml_node e, const char* name) {
    return static_cast<uint32_t>(std::strtoul(e.attribute(name).value(), nullptr, 10));
}

// The fallback applies only when the attribute is absent; an empty one is still parsed.
float fGuiXmlFloat(pugi::xml_node e, const char* name, float fallback) {
    const pugi::xml_attribute a = e.attribute(name);
    return a ? static_cast<float>(fParseDouble(a.value())) : fallback;
}

std::string fGuiXmlText(pugi::xml_node e, const char* name) {
    return e.attribute(name).value();
}

// The array must hold count floats; surplus parts are ignored.
void fGuiReadFloats(const char* text, float* values, int count) {
    const std::vector<std::string> parts = fSplit(text, ' ', true);
    for (int i = 0; i < count; ++i)
        values[i] =
            i < static_cast<int>(parts.size()) ? static_cast<float>(fParseDouble(parts[i].c_str())) : 0.0f;
}

KS_VECTOR2 fGuiXmlVector(pugi::xml_node e, const char* name) {
    float v[2];
    fGuiReadFloats(e.attribute(name).value(), v, 2);
    return {v[0], v[1]};
}

KS_COLOR fGuiDecimalColor(const char* text) {
    const std::vector<std::string> parts = fSplit(text, ' ', true);
    int32_t v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4 && i < parts.size(); ++i)
        v[i] = fParseInt(parts[i].c_str());
    // Values wrap instead of being clamped: 256 becomes 0 and -1 becomes 255.
    return KS_COLOR(v[0] & 0xFF, v[1] & 0xFF, v[2] & 0xFF, v[3] & 0xFF);
}

// The slot must hold null or a record it owns, since the old one is deleted.
void fGuiBindScript(KS_EVENT*& slot, pugi::xml_node script, void* data) {
    delete slot;
    slot = fNewEvent(nullptr, script.text().get(), data);
}
