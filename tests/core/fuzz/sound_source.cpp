// Fuzzes opening, decoding and streaming arbitrary bytes as an Ogg Vorbis sound.
#include "core/KC_SOUND_DEVICE.h"

#include "SERVICE/KC_TIMER.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static KC_SOUND_DEVICE* device = [] {
        setenv("ALSOFT_DRIVERS", "null", 0);
        auto* opened = new KC_SOUND_DEVICE;
        opened->fOpen();
        return opened;
    }();
    kcFRAME_DT = 0.01f;
    for (bool whole : {true, false}) {
        KC_SOUND_SOURCE* source = device->fCreateSource(data, static_cast<int32_t>(size), 1, whole);
        if (!source) continue;
        source->fGetTotalTime();
        source->fPlay();
        for (int tick = 0; tick < 4; ++tick)
            device->fUpdate();
        source->fSeek(10);
        source->fStop();
        device->fRemoveSource(source);
    }
    return 0;
}
