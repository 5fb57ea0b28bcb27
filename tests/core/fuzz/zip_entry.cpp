// Fuzzes the ZIP entry reader: listing, reading every entry with and without a password, the password test.
#include "platform/pf_zip.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pf::ZipSource pack = pf::ZipSource::Memory(data, size);
    std::vector<std::string> names;
    if (!pf::ZipList(pack, names)) return 0;
    for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
        for (const char* password : {"fuzz", ""}) {
            pf::ZipEntry entry;
            const int result = pf::ZipRead(pack, names[i], password, entry);
            if (result == 1) {
                // An entry never holds more than deflate can make of the pack's bytes.
                if (entry.size < 0 || static_cast<std::size_t>(entry.size) > (size + 1) * 1032) std::abort();
                if (entry.bytes[entry.size] != 0) std::abort();
            } else if (result != -1 && result != -108 && result != -109) {
                std::abort();
            }
        }
    }
    pf::ZipTestPassword(pack, "fuzz");
    return 0;
}
