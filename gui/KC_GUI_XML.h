// Reading conventions of GUI XML: presence, numbers under the "C" rules, booleans, names, scripts.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "core/KS_COLOR.h"
#include "core/KS_VECTOR2.h"

struct KS_EVENT;

// ASCII comparison ignoring case.
bool fGuiSameName(const char* a, const char* b);
// True when the value's first character is one of "1tTyY".
bool fGuiXmlBool(pugi::xml_node e, const char* name);
int32_t fGuiXmlInt(pugi::xml_node e, const char* name);
uint32_t fGuiXmlUnsigned(pugi::xml_node e, const char* name);
float fGuiXmlFloat(pugi::xml_node e, const char* name, float fallback);
std::string fGuiXmlText(pugi::xml_node e, const char* name);
// Up to count blank-separated floats of a text; missing ones read 0.
void fGuiReadFloats(const char* text, float* values, int count);
KS_VECTOR2 fGuiXmlVector(pugi::xml_node e, const char* name);
// Four decimal numbers alpha, red, green, blue (low 8 bits each); missing ones read 0.
KS_COLOR fGuiDecimalColor(const char* text);
// Replaces the record in the slot by a new one without function, named after the script's text.
void fGuiBindScript(KS_EVENT*& slot, pugi::xml_node script, void* data);
