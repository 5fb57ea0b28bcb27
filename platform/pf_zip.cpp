// ZIP pack reading: minizip walks the pack; encrypted entries are opened raw, decrypted and inflated here.
#include "platform/pf_zip.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <thread>

#include "KC_BUILD_SETTINGS.h"
#include "platform/pf_file.h"

// The traditional PKWARE cipher; the header is written for C and defines static helpers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wregister"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <minizip/crypt.h>
#pragma GCC diagnostic pop

namespace pf {
namespace {

constexpr std::uint64_t kHeaderLength = 12;
constexpr std::uint64_t kChunk = 64 * 1024;
// What a read of an entry's start takes from the pack at a time.
constexpr std::size_t kStartChunk = 512;
// The most handed to one minizip read or one inflate call.
constexpr std::uint64_t kMaxFeed = 1u << 30;
// Deflate expands data by at most this factor; a larger stated size marks a corrupt entry.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
// Larger stated sizes are refused before anything is allocated for them.
constexpr std::uint64_t kMaxEntrySize = std::min<std::uint64_t>(VANTORO_PACK_ENTRY_LIMIT, INT32_MAX - 1);

const unsigned long* CrcTable() {
    static const auto table = [] {
        std::array<unsigned long, 256> t{};
        const z_crc_t* z = get_crc_table();
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = z[i];
        return t;
    }();
    return table.data();
}

// A pack as minizip reads it: bytes in memory, or a file whose last kTailBytes are read at once
// and served from memory. minizip looks for the end of the central directory by reading backwards
// from the end of the file a kilobyte at a time, and the directory lies there too; the rest of a
// file is read where it lies.
struct PackBytes {
    const unsigned char* tail = nullptr; // the bytes from tailStart to the end
    std::uint64_t tailStart = 0;
    std::uint64_t size = 0;
    std::uint64_t pos = 0;
    int fd = -1;
};

constexpr std::uint64_t kTailBytes = 128 * 1024;

voidpf PackOpen(voidpf opaque, const void*, int) {
    static_cast<PackBytes*>(opaque)->pos = 0;
    return opaque;
}
uLong PackRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* f = static_cast<PackBytes*>(stream);
    auto* out = static_cast<unsigned char*>(buf);
    const std::uint64_t want = std::min<std::uint64_t>(size, f->size - f->pos);
    std::uint64_t done = 0;
    while (done < want && f->pos < f->tailStart) {
        const ssize_t n = pread(f->fd, out + done, std::min(want - done, f->tailStart - f->pos),
                                static_cast<off_t>(f->pos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return static_cast<uLong>(done);
        done += static_cast<std::uint64_t>(n);
        f->pos += static_cast<std::uint64_t>(n);
    }
    if (done < want) {
        std::memcpy(out + done, f->tail + (f->pos - f->tailStart), want - done);
        f->pos += want - done;
    }
    return static_cast<uLong>(want);
}
uLong PackWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}
ZPOS64_T PackTell(voidpf, voidpf stream) {
    return static_cast<PackBytes*>(stream)->pos;
}
long PackSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* f = static_cast<PackBytes*>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = f->pos;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = f->size;
    if (offset > f->size || base > f->size - offset) return -1;
    f->pos = base + offset;
    return 0;
}
int PackClose(voidpf, voidpf) {
    return 0;
}
int PackError(voidpf, voidpf) {
    return 0;
}

// Reads exactly count bytes at the offset; false when fewer come.
bool ReadAt(int fd, unsigned char* into, std::uint64_t count, std::uint64_t offset) {
    while (count > 0) {
        const ssize_t n = pread(fd, into, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n;
        count -= static_cast<std::uint64_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

class Pack {
public:
    explicit Pack(const ZipSource& source) {
        if (source.data) {
            mBytes = {source.data, 0, source.size, 0, -1};
        } else {
            // Through the one check: a FIFO or device in the pack's place gives no pack, unblocked.
            ReadableFile file(source.path);
            const auto size = file.size();
            mFd = file.release();
            if (mFd < 0 || size == 0) return;
            mTail.resize(std::min(size, kTailBytes));
            if (!ReadAt(mFd, mTail.data(), mTail.size(), size - mTail.size())) return;
            mBytes = {mTail.data(), size - mTail.size(), size, 0, mFd};
        }
        zlib_filefunc64_def io{PackOpen, PackRead,  PackWrite, PackTell,
                               PackSeek, PackClose, PackError, &mBytes};
        mZip = unzOpen2_64("", &io);
    }
    ~Pack() {
        if (mZip) unzClose(mZip);
        if (mFd >= 0) close(mFd);
    }
    Pack(const Pack&) = delete;
    Pack& operator=(const Pack&) = delete;

    unzFile get() const { return mZip; }
    std::uint64_t size() const { return mBytes.size; }

private:
    PackBytes mBytes{};
    std::vector<unsigned char> mTail;
    unzFile mZip = nullptr;
    int mFd = -1;
};

bool CurrentInfo(unzFile zip, unz_file_info64& info, std::string& name) {
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    name.resize(info.size_filename);
    return unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) == UNZ_OK;
}

// Reads exactly `length` bytes of the open entry; false when fewer come.
bool ReadExactly(unzFile zip, unsigned char* into, std::uint64_t length) {
    while (length > 0) {
        const int n =
            unzReadCurrentFile(zip, into, static_cast<unsigned>(std::min<std::uint64_t>(length, kMaxFeed)));
        if (n <= 0) return false;
        into += n;
        length -= static_cast<std::uint64_t>(n);
    }
    return true;
}

class Cipher {
public:
    explicit Cipher(const std::string& password) { init_keys(password.c_str(), mKeys, CrcTable()); }
    void Decrypt(unsigned char* bytes, std::size_t count) {
        const unsigned long* table = CrcTable();
        for (std::size_t i = 0; i < count; ++i) {
            int c = bytes[i];
            zdecode(mKeys, table, c);
            bytes[i] = static_cast<unsigned char>(c);
        }
    }

private:
    unsigned long mKeys[3];
};

struct Outcome {
    int result;   // 1, -108 or -109
    int zipError; // UNZ_OK or the failure in minizip's terms
};

// Decrypts a body in chunks. A large body is decrypted on a helper thread, so that inflating the
// chunks already done overlaps with decrypting the rest (the cipher cannot be sped up: every byte
// depends on the one before).
class ChunkedDecrypt {
public:
    ChunkedDecrypt(Cipher& cipher, unsigned char* bytes, std::uint64_t size) {
        if (size < kParallelFrom) {
            cipher.Decrypt(bytes, size);
            mReady = size;
            return;
        }
        mThread = std::thread([this, &cipher, bytes, size] {
            for (std::uint64_t done = 0; done < size && !mStop.load(std::memory_order_relaxed);) {
                const std::uint64_t n = std::min(kChunk, size - done);
                cipher.Decrypt(bytes + done, n);
                done += n;
                mReady.store(done, std::memory_order_release);
                mReady.notify_one();
            }
        });
    }
    ~ChunkedDecrypt() {
        mStop = true;
        if (mThread.joinable()) mThread.join();
    }
    ChunkedDecrypt(const ChunkedDecrypt&) = delete;
    ChunkedDecrypt& operator=(const ChunkedDecrypt&) = delete;

    // Waits until more than `have` bytes are decrypted (have must be below the size); answers how many are.
    std::uint64_t WaitBeyond(std::uint64_t have) {
        std::uint64_t ready;
        while ((ready = mReady.load(std::memory_order_acquire)) <= have)
            mReady.wait(ready, std::memory_order_acquire);
        return ready;
    }

private:
    static constexpr std::uint64_t kParallelFrom = 256 * 1024;
    std::atomic<std::uint64_t> mReady{0};
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

// Reads the rest of an open raw entry, then decrypts and inflates it.
bool InflateEncrypted(unzFile zip, Cipher& cipher, std::uint64_t body, unsigned char* out,
                      std::uint64_t size) {
    std::unique_ptr<unsigned char[]> input(new (std::nothrow) unsigned char[body]);
    if (!input || !ReadExactly(zip, input.get(), body)) return false;
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(size + 1); // the spare byte shows an entry longer than stated
    ChunkedDecrypt decrypt(cipher, input.get(), body);
    std::uint64_t fed = 0;
    int ret = Z_OK;
    while (ret == Z_OK) {
        if (stream.avail_in == 0) {
            if (fed == body) break;
            const std::uint64_t ready = std::min(decrypt.WaitBeyond(fed), fed + kMaxFeed);
            stream.next_in = input.get() + fed;
            stream.avail_in = static_cast<uInt>(ready - fed);
            fed = ready;
        }
        ret = inflate(&stream, Z_NO_FLUSH);
    }
    const bool ok = ret == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    return ok;
}

// Reads and checks the 12-byte encryption header of an open raw entry: the header's last byte
// repeats the CRC's high byte (the DOS time's when sizes follow the data).
Outcome CheckEncryptionHeader(unzFile zip, const unz_file_info64& info, Cipher& cipher) {
    unsigned char check[kHeaderLength];
    if (!ReadExactly(zip, check, kHeaderLength)) return {-108, UNZ_BADZIPFILE};
    cipher.Decrypt(check, kHeaderLength);
    const unsigned long expected = (info.flag & 8) ? (info.dosDate >> 8) & 0xff : info.crc >> 24;
    if (check[kHeaderLength - 1] != expected) return {-108, UNZ_CRCERROR};
    return {1, UNZ_OK};
}

Outcome ReadEncrypted(unzFile zip, const unz_file_info64& info, const std::string& password,
                      std::uint64_t body, unsigned char* into, std::uint64_t size) {
    Cipher cipher(password);
    if (const Outcome header = CheckEncryptionHeader(zip, info, cipher); header.result != 1) return header;
    if (info.compression_method == 0) {
        if (!ReadExactly(zip, into, size)) return {-109, UNZ_BADZIPFILE};
        cipher.Decrypt(into, size);
        return {1, UNZ_OK};
    }
    if (!InflateEncrypted(zip, cipher, body, into, size)) return {-109, UNZ_BADZIPFILE};
    return {1, UNZ_OK};
}

// The entry's stated method and lengths against the pack: {1, UNZ_OK} when they can be read.
Outcome CheckStated(const unz_file_info64& info, const std::string& password, std::uint64_t packSize) {
    const bool encrypted = info.flag & 1;
    const std::uint64_t header = encrypted ? kHeaderLength : 0;
    const std::uint64_t size = info.uncompressed_size;
    const std::uint64_t packed = info.compressed_size;
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) return {-108, UNZ_BADZIPFILE};
    // Every stated length is checked against the pack before anything is allocated.
    if (size > kMaxEntrySize || packed > packSize || packed < header) return {-109, UNZ_BADZIPFILE};
    const std::uint64_t body = packed - header;
    if (info.compression_method == 0 ? body != size : size > (body + 1) * kMaxDeflateRatio)
        return {-109, UNZ_BADZIPFILE};
    if (encrypted && password.empty()) return {-108, UNZ_PARAMERROR};
    return {1, UNZ_OK};
}

Outcome ReadCurrent(unzFile zip, const unz_file_info64& info, const std::string& password,
                    std::uint64_t packSize, ZipEntry& out) {
    if (const Outcome stated = CheckStated(info, password, packSize); stated.result != 1) return stated;
    const bool encrypted = info.flag & 1;
    const std::uint64_t size = info.uncompressed_size;
    const std::uint64_t body = info.compressed_size - (encrypted ? kHeaderLength : 0);
    const int err = encrypted ? unzOpenCurrentFile2(zip, nullptr, nullptr, 1) : unzOpenCurrentFile(zip);
    if (err != UNZ_OK) return {-108, err};
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size + 1]);
    if (!bytes) return {-109, UNZ_INTERNALERROR};
    auto* into = reinterpret_cast<unsigned char*>(bytes.get());
    Outcome outcome{-109, UNZ_BADZIPFILE};
    if (!encrypted) {
        unsigned char extra;
        if (ReadExactly(zip, into, size) && unzReadCurrentFile(zip, &extra, 1) == 0) outcome = {1, UNZ_OK};
    } else {
        outcome = ReadEncrypted(zip, info, password, body, into, size);
    }
    unzCloseCurrentFile(zip);
    if (outcome.result == 1 && crc32(0, into, static_cast<uInt>(size)) != info.crc)
        outcome = {-109, UNZ_CRCERROR};
    if (outcome.result != 1) return outcome;
    into[size] = 0;
    out.bytes = std::move(bytes);
    out.size = static_cast<std::int32_t>(size);
    return outcome;
}

// Decrypts and inflates an open raw entry of `body` bytes after its header until `count` bytes came out.
bool InflateEncryptedStart(unzFile zip, Cipher& cipher, std::uint64_t body, unsigned char* out,
                           std::uint64_t count) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(count);
    unsigned char input[kStartChunk];
    int ret = Z_OK;
    while (ret == Z_OK && stream.avail_out > 0 && body > 0) {
        const std::uint64_t n = std::min<std::uint64_t>(sizeof input, body);
        if (!ReadExactly(zip, input, n)) break;
        body -= n;
        cipher.Decrypt(input, n);
        stream.next_in = input;
        stream.avail_in = static_cast<uInt>(n);
        while (ret == Z_OK && stream.avail_out > 0 && stream.avail_in > 0)
            ret = inflate(&stream, Z_NO_FLUSH);
    }
    const bool ok = stream.total_out == count && (ret == Z_OK || ret == Z_STREAM_END);
    inflateEnd(&stream);
    return ok;
}

// Reads up to `count` bytes from the start of the entry; the CRC, which covers the whole entry, is
// not checked.
Outcome ReadStart(unzFile zip, const unz_file_info64& info, const std::string& password,
                  std::uint64_t packSize, std::uint64_t count, std::string& out) {
    if (const Outcome stated = CheckStated(info, password, packSize); stated.result != 1) return stated;
    const bool encrypted = info.flag & 1;
    count = std::min<std::uint64_t>(count, info.uncompressed_size);
    const int err = encrypted ? unzOpenCurrentFile2(zip, nullptr, nullptr, 1) : unzOpenCurrentFile(zip);
    if (err != UNZ_OK) return {-108, err};
    std::string bytes(count, '\0');
    auto* into = reinterpret_cast<unsigned char*>(bytes.data());
    Cipher cipher(password);
    Outcome outcome = encrypted ? CheckEncryptionHeader(zip, info, cipher) : Outcome{1, UNZ_OK};
    if (outcome.result == 1) {
        // minizip inflates an entry without encryption itself.
        const bool read =
            encrypted && info.compression_method != 0
                ? InflateEncryptedStart(zip, cipher, info.compressed_size - kHeaderLength, into, count)
                : ReadExactly(zip, into, count);
        if (read && encrypted && info.compression_method == 0) cipher.Decrypt(into, count);
        if (!read) outcome = {-109, UNZ_BADZIPFILE};
    }
    unzCloseCurrentFile(zip);
    if (outcome.result == 1) out = std::move(bytes);
    return outcome;
}

// Makes the entry of exactly that name the current one, trying its known position first; false
// when the pack has none.
bool GoToEntry(unzFile zip, const std::string& name, const ZipEntryPosition& at, unz_file_info64& info) {
    std::string current;
    if (at.known) {
        const unz64_file_pos position{at.directoryOffset, at.index};
        if (unzGoToFilePos64(zip, &position) == UNZ_OK && CurrentInfo(zip, info, current) && current == name)
            return true;
    }
    if (unzGoToFirstFile(zip) != UNZ_OK) return false;
    while (!CurrentInfo(zip, info, current) || current != name) {
        if (unzGoToNextFile(zip) != UNZ_OK) return false;
    }
    return true;
}

} // namespace

bool ZipList(const ZipSource& source, std::vector<std::string>& names,
             std::vector<ZipEntryPosition>* positions) {
    Pack pack(source);
    if (!pack.get()) return false;
    unz_file_info64 info;
    std::string name;
    for (int err = unzGoToFirstFile(pack.get()); err == UNZ_OK; err = unzGoToNextFile(pack.get())) {
        if (!CurrentInfo(pack.get(), info, name)) break;
        names.push_back(name);
        if (positions != nullptr) {
            unz64_file_pos position{};
            const bool known = unzGetFilePos64(pack.get(), &position) == UNZ_OK;
            positions->push_back({position.pos_in_zip_directory, position.num_of_file, known});
        }
    }
    return true;
}

int ZipRead(const ZipSource& source, const std::string& name, const std::string& password, ZipEntry& out,
            const ZipEntryPosition& at) {
    Pack pack(source);
    unz_file_info64 info;
    if (!pack.get() || !GoToEntry(pack.get(), name, at, info)) return -1;
    return ReadCurrent(pack.get(), info, password, pack.size(), out).result;
}

int ZipReadStart(const ZipSource& source, const std::string& name, const std::string& password,
                 std::size_t count, std::string& out, const ZipEntryPosition& at) {
    Pack pack(source);
    unz_file_info64 info;
    if (!pack.get() || !GoToEntry(pack.get(), name, at, info)) return -1;
    return ReadStart(pack.get(), info, password, pack.size(), count, out).result;
}

int ZipTestPassword(const ZipSource& source, const std::string& password) {
    Pack pack(source);
    if (!pack.get()) return -1000;
    if (unzGoToFirstFile(pack.get()) != UNZ_OK) return -49;
    if (unzGoToNextFile(pack.get()) != UNZ_OK) unzGoToFirstFile(pack.get());
    unz_file_info64 info;
    std::string name;
    if (!CurrentInfo(pack.get(), info, name)) return UNZ_BADZIPFILE;
    ZipEntry entry;
    return ReadCurrent(pack.get(), info, password, pack.size(), entry).zipError;
}

} // namespace pf
