// Fuzzes the text readers of the value types and transforms and the string helpers' invariants.
#include "core/KC_GEOMETRY.h"
#include "core/KC_STRINGS.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    KS_POINT2 point;
    point.fFromString(text);
    KS_VECTOR2 v2;
    v2.fFromString(text);
    KS_VECTOR3 v3;
    v3.fFromString(text);
    KS_COLOR color;
    color.fFromString(text);
    KOR::KS_TRANSFORM3 transform(text);
    transform.fToString();
    v3.fToString();
    fColorFromHex(text);
    fParseHex(text);
    fParseDouble(text.c_str());
    fParseInt(text.c_str());
    fHotSpotFromName(text);

    // Splitting without dropping the separators gives the text back when joined.
    std::string joined;
    for (const std::string& part : fSplit(text, ' ', false))
        joined += part;
    if (joined != text) std::abort();

    if (fToNarrow(fToWide(text)) != text) std::abort();
    const std::wstring wide = fUtf8ToWide(text);
    if (fUtf8ToWide(fWideToUtf8(wide)) != wide) std::abort();
    return 0;
}
