// Reading a 4 MiB deflated, encrypted pack entry beside zlib's own inflate of the same bytes.
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

// 4 << 20 is 4,194,304 bytes.
constexpr std::size_t kSize = 4 << 20;

// Text of words from a vocabulary of 512, with numbers: it deflates to about a third.
std::string Text() {
    // The fixed seed gives the same text on each run, so results can be compared. The values are
    // reduced with % because the standard fixes the output of mt19937 but not that of its
    // distributions.
    std::mt19937 random(42);
    std::vector<std::string> words(512);
    for (std::string& word : words) {
        // Words have 2 to 10 letters.
        const int length = 2 + static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i)
            word += static_cast<char>('a' + random() % 26);
    }
    std::string text;
    while (text.size() < kSize) {
        text += words[random() % words.size()];
        text += ' ';
        if (random() % 7 == 0) {
            text += std::to_string(random() % 100000);
            text += '\n';
        }
    }
    // The loop stops only after a whole word or number and may overshoot. Cutting to exactly kSize
    // matters, since BM_ZlibInflate compares the inflated length with it.
    text.resize(kSize);
    return text;
}

// Builds both inputs from one text: the encrypted pack.zip for the engine and a raw deflate stream
// for zlib. scratch must stay the first member, because folder is taken from it and the files have
// to last as long as the fixture.
struct Fixture {
    ScratchFolder scratch{"vantoro-bench-"};
    std::string folder = scratch.path();
    std::string deflated; // the same text as a raw deflate stream at zlib's default level
    std::size_t packed = 0;

    Fixture() {
        const std::string text = Text();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before zip reads it.
        std::ofstream(folder + "/big.txt", std::ios::binary) << text;
        // Needs the zip command on the path. The password must match mPassword in
        // BM_EncryptedPackEntry.
        const std::string zip = "cd '" + folder + "' && zip -q -P bench pack.zip big.txt";
        if (std::system(zip.c_str()) != 0) std::abort();
        packed = std::filesystem::file_size(folder + "/pack.zip");

        z_stream stream{};
        // Negative window bits give a raw stream without zlib's header and checksum, the form that
        // zip entries use. The inflate side has to pass the same value.
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // deflateBound gives the largest possible output, so a single deflate call with Z_FINISH
        // can complete. The string is cut to the true length afterwards.
        deflated.resize(deflateBound(&stream, text.size()));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = static_cast<uInt>(text.size());
        stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
        stream.avail_out = static_cast<uInt>(deflated.size());
        deflate(&stream, Z_FINISH);
        deflated.resize(stream.total_out);
        deflateEnd(&stream);
        KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesDir(folder + "/");
    }
};

// Built on the first call and kept until the program ends, since the benchmark functions may be
// entered several times while the iteration count is being found.
Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

void BM_EncryptedPackEntry(benchmark::State& state) {
    // Called ahead of the loop so that building the fixture is not timed, and because its
    // constructor sets the folder in which pack.zip is looked for.
    Data();
    KS_RESOURCE resource;
    resource.mName = "big.txt";
    resource.mContainer = "pack.zip";
    resource.mPassword = "bench";
    for (auto _ : state) {
        if (KC_FILE_SYSTEM::fGetFileSystem()->fReadResource(resource) != 1)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(resource.mData);
        // Freed in each iteration so that the 4 MiB buffers don't pile up. The time for this is
        // part of the measurement, as is the buffer's release in BM_ZlibInflate.
        KC_FILE_SYSTEM::fGetFileSystem()->fFreeResourceData(resource);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
    state.counters["pack_bytes"] = static_cast<double>(Data().packed);
}
BENCHMARK(BM_EncryptedPackEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

// zlib alone: inflate the raw stream into a fresh buffer, as the pack read does.
void BM_ZlibInflate(benchmark::State& state) {
    const std::string& input = Data().deflated;
    for (auto _ : state) {
        // Leaves the bytes unset, since clearing 4 MiB first would add to the time measured.
        auto out = std::make_unique_for_overwrite<unsigned char[]>(kSize + 1);
        z_stream stream{};
        inflateInit2(&stream, -MAX_WBITS);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream.avail_in = static_cast<uInt>(input.size());
        stream.next_out = out.get();
        stream.avail_out = kSize + 1;
        // Both checks count: the stream must reach its end, and the length must be exactly kSize.
        // The spare byte of room lets a longer output show up in total_out.
        if (inflate(&stream, Z_FINISH) != Z_STREAM_END || stream.total_out != kSize)
            state.SkipWithError("inflate");
        inflateEnd(&stream);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
    state.counters["deflated_bytes"] = static_cast<double>(input.size());
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
