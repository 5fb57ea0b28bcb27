// ZIP packs through minizip, with traditional PKWARE decryption of password-protected entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pf {

// A pack in a file (by path) or in memory (by bytes, which must outlive the call).
struct ZipSource {
    std::string path;
    const unsigned char* data = nullptr;
    std::size_t size = 0;

    static ZipSource File(std::string path) { return ZipSource{std::move(path), nullptr, 0}; }
    static ZipSource Memory(const void* data, std::size_t size) {
        return ZipSource{{}, static_cast<const unsigned char*>(data), size};
    }
};

// The bytes of one entry: `size` bytes followed by one spare zero byte that is not counted.
struct ZipEntry {
    std::unique_ptr<char[]> bytes;
    std::int32_t size = 0;
};

// Appends the name of every entry in the pack's order, directory entries included; false when the
// pack cannot be opened.
bool ZipList(const ZipSource& source, std::vector<std::string>& names);

// Reads the entry of exactly that name. An encrypted entry is read with the password and checked
// (header byte and CRC); an entry without encryption ignores the password. Answers 1; -1 pack not
// openable, no first entry or no such entry; -108 the entry cannot be opened (encrypted without a
// password, wrong password, unknown method); -109 the bytes are short, corrupt or fail the CRC, or
// the stated size is above the build's VANTORO_PACK_ENTRY_LIMIT or cannot be allocated.
int ZipRead(const ZipSource& source, const std::string& name, const std::string& password, ZipEntry& out);

// Opens the second entry (the first when there is only one) with the password and reads it whole:
// 0 when it reads and passes its checks; -1000 pack not openable; -49 no first entry; a minizip
// error otherwise (UNZ_CRCERROR for a password that fails the check).
int ZipTestPassword(const ZipSource& source, const std::string& password);

} // namespace pf
