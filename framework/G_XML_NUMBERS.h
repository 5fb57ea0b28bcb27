// Numbers in the framework's data documents, read and written by the "C" rules whatever the
// locale: floats through the engine's locale-free reader, "%g" through std::to_chars. No state.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <pugixml.hpp>

#include "core/KC_STRINGS.h"

namespace KOR_GF {

// The attribute as a double, 0 when absent or not a number.
inline double fXmlDouble(pugi::xml_attribute a) {
    return a ? fParseDouble(a.value()) : 0.0;
}

inline float fXmlFloat(pugi::xml_attribute a) {
    return static_cast<float>(fXmlDouble(a));
}

// The whole part of a double as a 32-bit integer, saturated; 0 for not a number.
inline std::int32_t fTruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// printf's "%g".
inline std::string fTextG(double value) {
    char buffer[64];
    return std::string(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr);
}

inline void fSetXmlG(pugi::xml_node e, const char* name, double value) {
    e.append_attribute(name).set_value(fTextG(value).c_str());
}

inline void fSetXmlInt(pugi::xml_node e, const char* name, std::int32_t value) {
    e.append_attribute(name).set_value(std::to_string(value).c_str());
}

inline void fSetXmlUInt(pugi::xml_node e, const char* name, std::uint32_t value) {
    e.append_attribute(name).set_value(std::to_string(value).c_str());
}

inline void fSetXmlBool(pugi::xml_node e, const char* name, bool value) {
    e.append_attribute(name).set_value(value ? "true" : "false");
}

// The lists read "from the first child of that name on": the first child element named so, then
// every following sibling element whatever its name.
template <class FN> void fForEachFrom(pugi::xml_node parent, const char* firstName, FN&& fn) {
    for (pugi::xml_node e = parent.child(firstName); e; e = e.next_sibling())
        if (e.type() == pugi::node_element) fn(e);
}

// The lists of "every child": each child element in order.
template <class FN> void fForEachChild(pugi::xml_node parent, FN&& fn) {
    for (pugi::xml_node e = parent.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element) fn(e);
}

} // namespace KOR_GF
