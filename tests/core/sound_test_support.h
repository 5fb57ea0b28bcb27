// Sound test support: Ogg tones made with sox, a device on the null output driven by fixed steps,
// child runs in another OpenAL setup, WAV analysis.
#pragma once

#include "core/KC_SOUND_DEVICE.h"
#include "platform/pf_null_sound_device.h"

#include <atomic>
#include <functional>
#include <list>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// After <utility>, which it uses.
#include "tests/support/fake_clock.h"

namespace sound_test {

// A folder of this test process, made on first use.
const std::string& fTempDir();
// An Ogg Vorbis sine tone made with sox (44100 Hz), cached per arguments; empty when sox failed.
std::string fMakeTone(double seconds, int channels, int frequency);
std::vector<unsigned char> fReadBytes(const std::string& path);
void fWriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// A sound device on the null output under the fake clock: time passes only in fRun, which plays
// the sound thread's 10 ms ticks and, when given, 60 frames a second of kcFRAME_DT on the main
// thread. Opened unless the output is told to refuse.
class KS_NULL_SOUND {
public:
    explicit KS_NULL_SOUND(bool opens = true);
    // Removes the sources fCreate made.
    ~KS_NULL_SOUND();

    void fRun(double seconds, const std::function<void()>& frame = {});
    // Runs until done() holds, at most `seconds`; false when it never did.
    bool fRunUntil(const std::function<bool()>& done, double seconds,
                   const std::function<void()>& frame = {});
    double fNow() const { return clock.now.load() / 1000.0; }
    // A source on a copy of the bytes, kept while this lives.
    KC_SOUND_SOURCE* fCreate(const std::vector<unsigned char>& bytes, bool whole);

    FakeClock clock;
    pf::NullSoundDevice* output;
    KC_SOUND_DEVICE device;

private:
    void fStep(const std::function<void()>& frame);

    double frameDue = 0;
    std::list<std::vector<unsigned char>> kept;
    std::vector<KC_SOUND_SOURCE*> made;
};

// Ticks the device every 10 ms on a thread of its own, as the service's sound thread does.
class KS_TICKER {
public:
    explicit KS_TICKER(KC_SOUND_DEVICE& device);
    ~KS_TICKER();
    KS_TICKER(const KS_TICKER&) = delete;
    KS_TICKER& operator=(const KS_TICKER&) = delete;

private:
    std::atomic<bool> stop{false};
    std::thread thread;
};

// Runs this test binary's DISABLED_ test `filter` in a child process with the variables set ahead
// of this process's own. Answers its exit code, or -1 when it had to be killed after timeout; the
// child's output goes to standard error when it failed.
int fRunChild(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& env,
              int timeoutSeconds);

// One stretch of sound in a recording.
struct KS_SEGMENT {
    double start = 0; // seconds from the start of the recording
    double length = 0;
    double rms = 0;       // over the middle half of the stretch
    double frequency = 0; // from zero crossings
};
void PrintTo(const KS_SEGMENT& segment, std::ostream* out);

struct KS_RECORDING {
    int rate = 0;
    std::vector<float> samples; // the channels averaged, -1 to 1
    // Stretches whose 2 ms windows are all above the threshold; any quiet window splits them.
    std::vector<KS_SEGMENT> fSegments(double threshold = 0.002) const;
    // Power of one frequency within [start, start + length) relative to the stretch's power.
    double fToneShare(double start, double length, double frequency) const;
};

// Reads a WAV file as the wave back end writes it (16-bit or float); empty when unreadable.
KS_RECORDING fReadWave(const std::string& path);

// Runs the child test `filter` through the wave back end, with VANTORO_SOUND_FILE, _2 ... naming the
// files, and reads what it played into recording. Answers the child's exit code.
int fRecordChild(const std::string& filter, const std::vector<std::string>& files, KS_RECORDING& recording,
                 int timeoutSeconds = 60);

} // namespace sound_test
