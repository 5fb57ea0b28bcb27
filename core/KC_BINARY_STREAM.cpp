// Binary save stream: explicit little-endian encoding over an in-memory copy of the file.
#include "core/KC_BINARY_STREAM.h"

#include "platform/pf_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// Keeps a whole file in memory and moves typed values in and out of it at one shared position.
// Values are cast to the unsigned type of equal width listed here and shifted byte by byte, so the
// file is the same on any host byte order. Typed reads pass through fTake, and writes through
// fWriteBytes, which marks the content as unsaved. A short read or bad count sets the failure flag
// and moves the position to the end. The disk is written only in fFlush, which fClose and the
// destructor also use.
template <class T> struct Unsigned;
template <> struct Unsigned<std::int32_t> { using type = std::uint32_t; };
template <> struct Unsigned<std::uint32_t> { using type = std::uint32_t; };
template <> struct Unsigned<float> { using type = std::uint32_t; };
template <> struct Unsigned<std::int64_t> { using type = std::uint64_t; };
template <> struct Unsigned<double> { using type = std::uint64_t; };

// The lowest byte goes first: 0x12345678 becomes 78 56 34 12.
template <class T> void ToLittleEndian(T value, unsigned char* out) {
    auto bits = std::bit_cast<typename Unsigned<T>::type>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i, bits >>= 8)
        out[i] = static_cast<unsigned char>(bits & 0xff);
}

template <class T> T FromLittleEndian(const unsigned char* in) {
    typename Unsigned<T>::type bits = 0;
    // Runs from the last byte down, because the highest byte is stored last; the test comes before
    // the decrement, so the unsigned index ends correctly at 0.
    for (std::size_t i = sizeof(T); i-- > 0;)
        bits = (bits << 8) | in[i];
    return std::bit_cast<T>(bits);
}

} // namespace

// The result of this last save is lost, so a caller who needs it calls fClose first.
KC_BINARY_STREAM::~KC_BINARY_STREAM() {
    fClose();
}

bool KC_BINARY_STREAM::fOpen(const std::string& path, std::uint64_t sizeLimit) {
    // Saves the previous file if it has unsaved writes, before its state is reset; the result of
    // that save is not reported here.
    fClose();
    mBytes.clear();
    mPosition = 0;
    mFailed = false;
    mDirty = false;
    std::string bytes;
    mError = pf::ReadRegularFile(path, bytes, sizeLimit);
    if (mError == ENOENT) {
        // A missing file is created at the first save, through the temporary file like every save,
        // so a save cut short never leaves it empty. It must be creatable now.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // A bare file name has an empty parent path, which stands for the current folder.
        const std::string where = folder.empty() ? "." : folder.string();
        std::error_code ec;
        if (!std::filesystem::is_directory(where, ec))
            mError = ENOENT;
        else
            mError = access(where.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
        // Marked as unsaved so that closing creates the file even if nothing is written.
        mDirty = mError == 0;
    }
    pf::RemoveStaleTemporaries(path);
    mOpen = mError == 0;
    if (!mOpen) return false;
    mBytes.assign(bytes.begin(), bytes.end());
    mPath = path;
    return true;
}

bool KC_BINARY_STREAM::fCreate(const std::string& path) {
    // Nothing of the new path is touched yet; problems with it show at the first save.
    fClose();
    mBytes.clear();
    mPosition = 0;
    mFailed = false;
    mError = 0;
    mDirty = true;
    mOpen = true;
    mPath = path;
    return true;
}

bool KC_BINARY_STREAM::fFlush() {
    if (!mOpen || !mDirty) return true;
    mError = pf::WriteFileAtomically(mPath, mBytes.data(), mBytes.size());
    if (mError != 0) {
        // The content stays marked as unsaved, so a later fFlush tries again.
        mFailed = true;
        return false;
    }
    mDirty = false;
    return true;
}

bool KC_BINARY_STREAM::fClose() {
    if (!mOpen) return true;
    // The bytes are dropped even if the save fails, so a retry is possible only after fFlush, not
    // after this. The failure flag and error code outlive the closing and can still be asked for.
    const bool saved = !mDirty || fFlush();
    mOpen = false;
    mBytes.clear();
    mPosition = 0;
    return saved;
}

std::size_t KC_BINARY_STREAM::fTake(void* into, std::size_t count) {
    // With 4 bytes wanted and 2 left, 2 are copied and the stream fails.
    const std::size_t n = std::min(count, fGetBytesLeft());
    if (n > 0) std::memcpy(into, mBytes.data() + mPosition, n);
    mPosition += n;
    if (n < count) fFail();
    return n;
}

void KC_BINARY_STREAM::fFail() {
    mFailed = true;
    // With the position at the end no bytes are left, so later reads cannot pick up misaligned
    // data.
    mPosition = mBytes.size();
}

void KC_BINARY_STREAM::fReadBytes(void* buffer, std::size_t count) {
    if (mOpen) fTake(buffer, count);
}

void KC_BINARY_STREAM::fWriteBytes(const void* buffer, std::size_t count) {
    if (!mOpen) return;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // Cuts off what followed the position: 12 bytes, position 4 and a write of 4 leave 8. Even a
    // write of 0 bytes cuts. The buffer must not point into this stream's own content, which may
    // move here.
    mBytes.resize(mPosition);
    mBytes.insert(mBytes.end(), bytes, bytes + count);
    mPosition = mBytes.size();
    mDirty = true;
}

// A short read keeps the destination's bytes that did not arrive, as a raw read into it would.
template <class T> void KC_BINARY_STREAM::fReadValue(T& value) {
    if (!mOpen) return;
    unsigned char bytes[sizeof(T)];
    // The old value is laid out first: 0x11223344 with only AA BB left to read becomes 0x1122BBAA.
    ToLittleEndian(value, bytes);
    fTake(bytes, sizeof(T));
    value = FromLittleEndian<T>(bytes);
}

template <class T> void KC_BINARY_STREAM::fWriteValue(T value) {
    unsigned char bytes[sizeof(T)];
    ToLittleEndian(value, bytes);
    fWriteBytes(bytes, sizeof(T));
}

bool KC_BINARY_STREAM::fReadCount(std::int32_t& count, std::size_t bytesEach) {
    count = 0;
    if (!mOpen) return false;
    // Stays -1 when fewer than 4 bytes are left, so a missing count takes the same path as a
    // negative one.
    std::int32_t read = -1;
    if (fGetBytesLeft() >= sizeof(read)) fReadValue(read);
    // The product is formed in 64 bits, so a huge count cannot wrap round and pass. Ten items of 8
    // bytes need 80 bytes left.
    if (read < 0 || static_cast<std::uint64_t>(read) * bytesEach > fGetBytesLeft()) {
        fFail();
        return false;
    }
    count = read;
    return true;
}

void KC_BINARY_STREAM::fReadBool(bool& value) {
    unsigned char byte = 0;
    // Any byte but 0 reads as true; at the end of the data the caller's value stays.
    if (mOpen && fTake(&byte, 1) == 1) value = byte != 0;
}
void KC_BINARY_STREAM::fWriteBool(bool value) {
    const unsigned char byte = value ? 1 : 0;
    fWriteBytes(&byte, 1);
}
void KC_BINARY_STREAM::fReadInt(std::int32_t& value) {
    fReadValue(value);
}
void KC_BINARY_STREAM::fWriteInt(std::int32_t value) {
    fWriteValue(value);
}
// Four bytes, the same layout as fReadInt, whatever size the platform's long has.
void KC_BINARY_STREAM::fReadLong(std::int32_t& value) {
    fReadValue(value);
}
void KC_BINARY_STREAM::fWriteLong(std::int32_t value) {
    fWriteValue(value);
}
void KC_BINARY_STREAM::fReadUInt(std::uint32_t& value) {
    fReadValue(value);
}
void KC_BINARY_STREAM::fWriteUInt(std::uint32_t value) {
    fWriteValue(value);
}
void KC_BINARY_STREAM::fReadFloat(float& value) {
    fReadValue(value);
}
void KC_BINARY_STREAM::fWriteFloat(float value) {
    fWriteValue(value);
}
void KC_BINARY_STREAM::fReadDouble(double& value) {
    fReadValue(value);
}
void KC_BINARY_STREAM::fWriteDouble(double value) {
    fWriteValue(value);
}
void KC_BINARY_STREAM::fReadInt64(std::int64_t& value) {
    fReadValue(value);
}
void KC_BINARY_STREAM::fWriteInt64(std::int64_t value) {
    fWriteValue(value);
}

// A negative or unreadable count gives the empty string; a count beyond the end gives the bytes
// that are there. Nothing larger than the rest of the file is ever allocated.
void KC_BINARY_STREAM::fReadString(std::string& value) {
    if (!mOpen) return;
    std::int32_t count = -1;
    if (fGetBytesLeft() >= sizeof(count)) fReadValue(count);
    if (count < 0) {
        value.clear();
        fFail();
        return;
    }
    // A count of 10 with 3 bytes left gives those 3 and then marks the stream failed.
    const std::size_t n = std::min(static_cast<std::size_t>(count), fGetBytesLeft());
    value.assign(reinterpret_cast<const char*>(mBytes.data() + mPosition), n);
    mPosition += n;
    if (n < static_cast<std::size_t>(count)) fFail();
}

void KC_BINARY_STREAM::fWriteString(const std::string& value) {
    // The length in bytes comes first and no terminator follows: "abc" takes 7 bytes, 03 00 00 00
    // 61 62 63.
    fWriteValue(static_cast<std::int32_t>(value.size()));
    fWriteBytes(value.data(), value.size());
}
