// Fuzz target: font descriptions and text from data through measuring, drawing and both formatters.
#include "core/KC_FONT.h"
#include "platform/pf_null_device.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Loads a font from the first half of the input and uses the second half as a format string,
// narrow and wide, for printing and measuring under alignment codes 0 to 9. The arguments are
// fixed, so the conversions in the text may or may not fit them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The renderer owns the device through the unique_ptr; this pointer stays valid because
    // neither is ever deleted.
    static pf::NullDevice* device = new pf::NullDevice();
    static KC_RENDER* render = [] {
        auto* r = new KC_RENDER(std::unique_ptr<pf::RenderDevice>(device));
        r->fInit(nullptr, 0.1f, 0.0f);
        r->fBeginFrame();
        return r;
    }();
    // The first half is a font description, the second the text.
    const size_t half = size / 2;
    pugi::xml_document document;
    document.load_buffer(data, half);
    KC_FONT font(document.child("font"), render->fGetDefaultTexture(), 0);
    const std::string narrow(reinterpret_cast<const char*>(data) + half, size - half);
    std::wstring wide;
    for (char c : narrow)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    for (int align = 0; align < 10; ++align) {
        font.alignment = align;
        font.fPrint(10, 10, narrow.c_str(), 42, 2.5, "text");
        font.fPrintW(10, 10, wide.c_str(), 42, 2.5, L"text");
        font.fGetTextWidth(narrow.c_str());
        font.fGetTextWidthW(wide.c_str());
    }
    wchar_t small[3];
    fWideFormat(small, 3, wide.c_str(), -7, static_cast<const wchar_t*>(nullptr));
    render->fFlush();
    // The device outlives each run, so its log would otherwise keep growing.
    device->clearLog();
    return 0;
}
