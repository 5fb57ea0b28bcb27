// Fuzzes the binary stream reader with a record layout like the game's save file.
#include "core/KC_BINARY_STREAM.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Writes the input to a temporary file named after the process id, so that parallel runs don't
// overwrite each other, and reads it back as a counted list of records, each with its own list of
// tags. The string lengths are added up on the way; a total above the input size aborts, as it
// would mean text the file doesn't hold.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz_binary_stream_" + std::to_string(getpid()) + ".save";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    KC_BINARY_STREAM stream;
    if (!stream.fOpen(path)) return 0;
    std::size_t textBytes = 0;
    std::int32_t records = 0;
    if (stream.fReadCount(records, 13)) {
        for (std::int32_t i = 0; i < records && !stream.fHasFailed(); ++i) {
            std::string name;
            std::int32_t score = 0;
            double time = 0;
            bool flag = false;
            std::int64_t big = 0;
            float f = 0;
            stream.fReadString(name);
            stream.fReadLong(score);
            stream.fReadDouble(time);
            stream.fReadBool(flag);
            stream.fReadInt64(big);
            stream.fReadFloat(f);
            textBytes += name.size();
            std::int32_t tags = 0;
            if (!stream.fReadCount(tags, 4)) break;
            // This loop doesn't look at the failure state; after a failed read the outer condition
            // ends the run at the next record.
            for (std::int32_t t = 0; t < tags; ++t) {
                std::string tag;
                stream.fReadString(tag);
                textBytes += tag.size();
            }
        }
    }
    // Nothing read may exceed what the file holds.
    if (textBytes > size) std::abort();
    stream.fClose();
    return 0;
}
