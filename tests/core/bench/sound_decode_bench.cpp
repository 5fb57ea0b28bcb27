// Decoding speed of Ogg Vorbis to PCM through the memory callbacks: seconds of sound per CPU second.
#include "core/KC_SOUND_DEVICE.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kcSECONDS = 60;

// A 60 s stereo tone sweep made with sox; empty when sox is missing.
const std::vector<unsigned char>& fSixtySecondsStereo() {
    static const std::vector<unsigned char> bytes = [] {
        char folder[] = "/tmp/vantoro_bench_XXXXXX";
        if (!mkdtemp(folder)) return std::vector<unsigned char>();
        const std::string path = std::string(folder) + "/sixty.ogg";
        const char* argv[] = {"sox",   "-q", "-n",   "-r",       "44100", "-c",  "2",    path.c_str(),
                              "synth", "60", "sine", "220-1760", "vol",   "0.5", nullptr};
        pid_t pid = 0;
        int status = 1;
        if (posix_spawnp(&pid, "sox", nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
            waitpid(pid, &status, 0);
        std::ifstream file(path, std::ios::binary);
        std::vector<unsigned char> read{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
        std::remove(path.c_str());
        rmdir(folder);
        return status == 0 ? read : std::vector<unsigned char>();
    }();
    return bytes;
}

// Opening a whole-mode source decodes the whole file into its OpenAL buffer (null back end).
void BM_DecodeWholeSixtySecondsStereo(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::vector<unsigned char>& bytes = fSixtySecondsStereo();
    KC_SOUND_DEVICE device;
    if (bytes.empty() || device.fOpen() != 1) {
        state.SkipWithError("needs sox and an OpenAL device");
        return;
    }
    for (auto _ : state) {
        KC_SOUND_SOURCE source;
        source.fOpen(bytes.data(), static_cast<int32_t>(bytes.size()), 1, true);
        benchmark::DoNotOptimize(source.fGetPcmSize());
    }
    state.counters["sound_s_per_cpu_s"] =
        benchmark::Counter(kcSECONDS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeWholeSixtySecondsStereo)->Unit(benchmark::kMillisecond);

} // namespace
