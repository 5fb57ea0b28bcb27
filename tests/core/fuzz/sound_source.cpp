// Fuzzes opening, decoding and streaming arbitrary bytes as an Ogg Vorbis sound, on the null output
// with a clock that steps 100 ms a tick, so streams are refilled and run to their end.
#include "core/KC_SOUND_DEVICE.h"

#include "core/KC_TIMER.h"
#include "platform/pf_null_sound_device.h"
#include "platform/pf_system.h"
#include "tests/support/fake_clock.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FakeClock clock;
    static KC_SOUND_DEVICE* device = [] {
        auto* opened = new KC_SOUND_DEVICE(std::make_unique<pf::NullSoundDevice>());
        opened->fOpen();
        return opened;
    }();
    kcFRAME_DT = 0.1f;
    for (bool whole : {true, false}) {
        KC_SOUND_SOURCE* source = device->fCreateSource(data, static_cast<int32_t>(size), 1, whole);
        if (!source) continue;
        source->fGetTotalTime();
        source->fPlay();
        for (int tick = 0; tick < 8; ++tick) {
            clock.fAdvance(100);
            device->fUpdate();
        }
        source->fSeek(10);
        source->fUpdate();
        source->fStop();
        device->fRemoveSource(source);
    }
    return 0;
}
