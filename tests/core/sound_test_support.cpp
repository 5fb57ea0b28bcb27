// Sound test support: Ogg tones made with sox, the null output on fixed steps, child runs in another
// OpenAL setup, WAV analysis.
#include "sound_test_support.h"

#include "core/KC_TIMER.h"
#include "tests/support/child_process.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

namespace sound_test {

namespace {

// The variables for a child that plays through OpenAL Soft's wave back end into wavePath.
std::vector<std::pair<std::string, std::string>> fWaveEnvironment(const std::string& wavePath) {
    // The settings file is named after the recording (x.wav gets x.wav.conf), so children that run
    // at the same time don't overwrite each other's. It is flushed and closed when this function
    // returns, before a child can read it.
    const std::string conf = wavePath + ".conf";
    std::ofstream file(conf, std::ios::trunc);
    file << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
         << "[wave]\nfile=" << wavePath << "\n";
    return {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", conf}};
}

} // namespace

// The device owns the output, and the raw pointer stays for tests to look into. output must be
// declared before device, because device's initializer reads it.
KS_NULL_SOUND::KS_NULL_SOUND(bool opens)
    : output(new pf::NullSoundDevice), device(std::unique_ptr<pf::SoundDevice>(output)) {
    // Set before fOpen, so that the open itself meets the answer the test asked for.
    output->opens = opens;
    device.fOpen();
    frameDue = fNow();
}

// The body runs before the members are destroyed, so the device and the kept bytes still exist
// while the sources are removed.
KS_NULL_SOUND::~KS_NULL_SOUND() {
    for (KC_SOUND_SOURCE* source : made)
        device.fRemoveSource(source);
}

// One step is one millisecond. The device ticks when the clock reaches a multiple of 10, ahead of
// any frame due in the same step.
void KS_NULL_SOUND::fStep(const std::function<void()>& frame) {
    clock.fAdvance(1);
    if (clock.now.load() % 10 == 0) device.fUpdate();
    if (!frame) {
        // Without a frame callback the due time follows the clock, so a later run with one doesn't
        // start with a burst of overdue frames.
        frameDue = fNow();
    } else if (fNow() >= frameDue) {
        kcFRAME_DT = 1.0f / 60;
        frame();
        // Adding to the due time, not to the current time, keeps rounding from piling up: from a
        // due time of 0 the frames fall at 1, 17 and 34 ms.
        frameDue += 1.0 / 60;
    }
}

void KS_NULL_SOUND::fRun(double seconds, const std::function<void()>& frame) {
    const uint32_t end = clock.now.load() + static_cast<uint32_t>(std::lround(seconds * 1000));
    while (clock.now.load() < end)
        fStep(frame);
}

bool KS_NULL_SOUND::fRunUntil(const std::function<bool()>& done, double seconds,
                              const std::function<void()>& frame) {
    const uint32_t end = clock.now.load() + static_cast<uint32_t>(std::lround(seconds * 1000));
    // The condition is tested before the time limit. One that already holds returns true without
    // moving the clock, and one met on the last step still counts.
    while (!done()) {
        if (clock.now.load() >= end) return false;
        fStep(frame);
    }
    return true;
}

KC_SOUND_SOURCE* KS_NULL_SOUND::fCreate(const std::vector<unsigned char>& bytes, bool whole) {
    // Callers may pass a temporary, so the source is given a copy that lives as long as this
    // object.
    const std::vector<unsigned char>& copy = kept.emplace_back(bytes);
    KC_SOUND_SOURCE* source = device.fCreateSource(copy.data(), static_cast<int32_t>(copy.size()), 1, whole);
    if (source) made.push_back(source);
    return source;
}

// The thread starts inside the initializer, so stop must be declared before it. The device is held
// by reference and must outlive the ticker.
KS_TICKER::KS_TICKER(KC_SOUND_DEVICE& device)
    : thread([this, &device] {
          while (!stop) {
              device.fUpdate();
              std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
      }) {}

KS_TICKER::~KS_TICKER() {
    // Must come before join, which would otherwise wait forever.
    stop = true;
    thread.join();
}

const std::string& fTempDir() {
    static const std::string dir = [] {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/vantoro_sound_XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

std::string fMakeTone(double seconds, int channels, int frequency) {
    // Each tone is made once per process. The map has no lock, so calls belong on one thread.
    static std::map<std::string, std::string> made;
    char name[96];
    std::snprintf(name, sizeof name, "tone_%g_%d_%d.ogg", seconds, channels, frequency);
    auto found = made.find(name);
    if (found != made.end()) return found->second;
    const std::string path = fTempDir() + "/" + name;
    char command[256];
    std::snprintf(command, sizeof command,
                  "sox -q -n -r 44100 -c %d %s synth %g sine %d vol 0.5 && echo made", channels, path.c_str(),
                  seconds, frequency);
    // The shell echoes the word only if sox succeeds. A failure is remembered as an empty path and
    // not tried again.
    return made[name] = fCommand(command) == "made" ? path : std::string();
}

std::vector<unsigned char> fReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void fWriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int fRunChild(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& env,
              int timeoutSeconds) {
    std::vector<std::string> variables;
    for (const auto& [name, value] : env)
        variables.push_back(name + "=" + value);
    // The children are DISABLED_ tests, which the filter alone would not run.
    Child child(fSelfProgram(), fTempDir(), variables,
                {"--gtest_also_run_disabled_tests", "--gtest_filter=" + filter});
    const int result = child.fWait(std::chrono::seconds(timeoutSeconds));
    if (result != 0)
        std::fprintf(stderr, "%s exited with %d:\n%s", filter.c_str(), result, child.fOutput().c_str());
    return result;
}

int fRecordChild(const std::string& filter, const std::vector<std::string>& files, KS_RECORDING& recording,
                 int timeoutSeconds) {
    // Atomic because parents record several children from parallel threads, and each needs its own
    // file.
    static std::atomic<int> count{0};
    const std::string wave = fTempDir() + "/record_" + std::to_string(count++) + ".wav";
    auto env = fWaveEnvironment(wave);
    for (size_t i = 0; i < files.size(); ++i)
        env.emplace_back(i == 0 ? "VANTORO_SOUND_FILE" : "VANTORO_SOUND_FILE_" + std::to_string(i + 1),
                         files[i]);
    const int result = fRunChild(filter, env, timeoutSeconds);
    // Read only after the child has exited, whatever its result.
    recording = fReadWave(wave);
    return result;
}

KS_RECORDING fReadWave(const std::string& path) {
    KS_RECORDING recording;
    const std::vector<unsigned char> bytes = fReadBytes(path);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return recording;
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    int channels = 0;
    int bits = 0;
    bool isFloat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            uint32_t tag = u16(body);
            channels = static_cast<int>(u16(body + 2));
            recording.rate = static_cast<int>(u32(body + 4));
            bits = static_cast<int>(u16(body + 14));
            // 0xFFFE marks the extensible header, where the real format tag is in the first two
            // bytes of the subformat at offset 24.
            if (tag == 0xFFFE && body + 26 <= bytes.size()) tag = u16(body + 24);
            isFloat = tag == 3;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // The back end fills in the size only when the device closes: trust the file's end.
            const size_t end = bytes.size();
            const size_t frame = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
            // No usable format chunk came before the data. A zero step would keep the loop below
            // from ever advancing.
            if (frame == 0) return recording;
            for (size_t p = body; p + frame <= end; p += frame) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const size_t q = p + static_cast<size_t>(c) * static_cast<size_t>(bits / 8);
                    if (isFloat && bits == 32) {
                        float value;
                        std::memcpy(&value, &bytes[q], 4);
                        sum += value;
                    } else if (bits == 16) {
                        sum += static_cast<float>(static_cast<int16_t>(u16(q))) / 32768.0f;
                    }
                }
                // Averaging the channels leaves one mono sample per frame, between -1 and 1 for
                // 16-bit input.
                recording.samples.push_back(sum / static_cast<float>(channels));
            }
            return recording;
        }
        // Chunks are padded to even sizes: a body of 5 bytes takes 6.
        at = body + size + (size & 1);
    }
    return recording;
}

void PrintTo(const KS_SEGMENT& segment, std::ostream* out) {
    *out << "{at " << segment.start << " s, " << segment.length << " s, rms " << segment.rms << ", "
         << segment.frequency << " Hz}";
}

std::vector<KS_SEGMENT> KS_RECORDING::fSegments(double threshold) const {
    std::vector<KS_SEGMENT> segments;
    if (rate <= 0) return segments;
    // Windows of 2 ms, 88 samples at 44100 Hz. Judging loudness by a window's RMS keeps a tone's
    // zero crossings from splitting it, and starts and lengths are whole windows.
    const size_t window = static_cast<size_t>(rate) / 500;
    auto loud = [&](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + window; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        return std::sqrt(sum / static_cast<double>(window)) > threshold;
    };
    size_t begin = 0;
    bool inside = false;
    auto close = [&](size_t end) {
        KS_SEGMENT segment;
        segment.start = static_cast<double>(begin) / rate;
        segment.length = static_cast<double>(end - begin) / rate;
        // Only the middle half is measured, so fades and clicks at the edges don't count: of
        // samples 0 to 800, 200 to 600.
        const size_t from = begin + (end - begin) / 4;
        const size_t to = end - (end - begin) / 4;
        double sum = 0;
        int crossings = 0;
        for (size_t i = from; i < to; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
            if (i > from && (samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
        }
        if (to > from) {
            segment.rms = std::sqrt(sum / static_cast<double>(to - from));
            // A sine crosses zero twice per period: 88 crossings in 0.1 s give 440 Hz.
            segment.frequency = crossings / 2.0 / (static_cast<double>(to - from) / rate);
        }
        segments.push_back(segment);
    };
    for (size_t from = 0; from + window <= samples.size(); from += window) {
        const bool now = loud(from);
        if (now && !inside) begin = from;
        if (!now && inside) close(from);
        inside = now;
    }
    // Sound that lasts to the end of the recording is closed at the last whole window.
    if (inside) close(samples.size() / window * window);
    return segments;
}

// Correlates the stretch with a cosine and a sine, so the tone's phase doesn't matter, and returns
// the part of the mean power at that frequency. A pure sine of amplitude A gives A²/2 for both
// power and mean energy, so about 1; silence or an empty stretch gives 0.
double KS_RECORDING::fToneShare(double start, double length, double frequency) const {
    const size_t from = static_cast<size_t>(start * rate);
    const size_t to = std::min(samples.size(), static_cast<size_t>((start + length) * rate));
    if (to <= from) return 0;
    const double omega = 2 * M_PI * frequency / rate;
    double re = 0;
    double im = 0;
    double energy = 0;
    for (size_t i = from; i < to; ++i) {
        re += samples[i] * std::cos(omega * static_cast<double>(i));
        im += samples[i] * std::sin(omega * static_cast<double>(i));
        energy += static_cast<double>(samples[i]) * samples[i];
    }
    const double n = static_cast<double>(to - from);
    const double power = 2 * (re * re + im * im) / (n * n);
    return energy > 0 ? power / (energy / n) : 0;
}

} // namespace sound_test
