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

// Where an entry's record lies in the pack's central directory, as the listing found it: a read
// given it goes there at once instead of walking the pack from its first entry (and walks all the
// same when the record there is not the entry's, as in a pack replaced since).
struct ZipEntryPosition {
    std::uint64_t directoryOffset = 0;
    std::uint64_t index = 0;
    bool known = false;
};

// Appends the name of every entry in the pack's order, directory entries included, and, when
// asked, its position; false when the pack cannot be opened.
bool ZipList(const ZipSource& source, std::vector<std::string>& names,
             std::vector<ZipEntryPosition>* positions = nullptr);

// Reads the entry of exactly that name. An encrypted entry is read with the password and checked
// (header byte and CRC); an entry without encryption ignores the password. Answers 1; -1 pack not
// openable, no first entry or no such entry; -108 the entry cannot be opened (encrypted without a
// password, wrong password, unknown method); -109 the bytes are short, corrupt or fail the CRC, or
// the stated size is above the build's VANTORO_PACK_ENTRY_LIMIT or cannot be allocated.
int ZipRead(const ZipSource& source, const std::string& name, const std::string& password, ZipEntry& out,
            const ZipEntryPosition& at = {});

// Reads at most `count` bytes from the start of the entry (all of a shorter one) into `out`, for a
// look at what kind of file it is: the answers of ZipRead, but the CRC, which covers the whole
// entry, is not checked; a wrong password fails the encryption header's check byte (or, once in 256,
// gives bytes that are not the entry's).
int ZipReadStart(const ZipSource& source, const std::string& name, const std::string& password,
                 std::size_t count, std::string& out, const ZipEntryPosition& at = {});

// Opens the second entry (the first when there is only one) with the password and reads it whole:
// 0 when it reads and passes its checks; -1000 pack not openable; -49 no first entry; a minizip
// error otherwise (UNZ_CRCERROR for a password that fails the check).
int ZipTestPassword(const ZipSource& source, const std::string& password);

} // namespace pf
