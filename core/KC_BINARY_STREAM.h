// Binary save file: little-endian values read from and written to one file, saved atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The file is read whole at opening; reads and writes share one position. A write drops whatever
// followed the position, so the file ends up holding exactly what was written. Written data reaches
// the disk at fFlush and fClose through a temporary file that replaces the old one.
class KC_BINARY_STREAM {
public:
    KC_BINARY_STREAM() = default;
    ~KC_BINARY_STREAM();
    KC_BINARY_STREAM(const KC_BINARY_STREAM&) = delete;
    KC_BINARY_STREAM& operator=(const KC_BINARY_STREAM&) = delete;

    // Closes any open file, then opens the path; a missing file is created (empty when nothing was
    // written) at the first save. False when it is there but cannot be read (fGetError says why:
    // a file that cannot be read is never taken for an empty one), is larger than sizeLimit bytes
    // (pf::kFILE_TOO_LARGE; nothing is read), is not a regular file, or is missing in a folder
    // where it cannot be created. Stale temporary files of earlier saves are removed.
    bool fOpen(const std::string& path, std::uint64_t sizeLimit = std::numeric_limits<std::uint64_t>::max());
    // Opens the path for writing anew: nothing of the file is read, and the first save replaces
    // whatever is there.
    bool fCreate(const std::string& path);
    // Saves what was written and closes; false when the save failed (the old file is then whole).
    bool fClose();
    // Saves what was written so far; false when that failed.
    bool fFlush();
    void fEndBlock() {}

    bool fIsOpen() const { return mOpen; }
    // True once a read ran short or met a corrupt count (reading then ends), or a save failed.
    bool fHasFailed() const { return mFailed; }
    std::size_t fGetBytesLeft() const { return mBytes.size() - mPosition; }
    // Why the last open or save failed: an errno value or a pf reason (platform/pf_file.h); 0
    // when it did not.
    int fGetError() const { return mError; }
    // The file's bytes as read at opening, with the writes since.
    const std::vector<unsigned char>& fGetContent() const { return mBytes; }

    // Reads a count of items that take at least bytesEach bytes each; false (count 0, failed) when
    // the count is missing, negative or more than the bytes left can hold.
    bool fReadCount(std::int32_t& count, std::size_t bytesEach);

    void fReadBytes(void* buffer, std::size_t count);
    void fWriteBytes(const void* buffer, std::size_t count);
    void fReadBool(bool& value);
    void fWriteBool(bool value);
    void fReadInt(std::int32_t& value);
    void fWriteInt(std::int32_t value);
    void fReadLong(std::int32_t& value);
    void fWriteLong(std::int32_t value);
    void fReadUInt(std::uint32_t& value);
    void fWriteUInt(std::uint32_t value);
    void fReadFloat(float& value);
    void fWriteFloat(float value);
    void fReadDouble(double& value);
    void fWriteDouble(double value);
    void fReadInt64(std::int64_t& value);
    void fWriteInt64(std::int64_t value);
    void fReadString(std::string& value);
    void fWriteString(const std::string& value);

private:
    template <class T> void fReadValue(T& value);
    template <class T> void fWriteValue(T value);
    // Copies up to count bytes from the position on; answers how many came.
    std::size_t fTake(void* into, std::size_t count);
    // Marks the stream failed and ends reading: later reads find nothing.
    void fFail();

    bool mOpen = false;
    bool mDirty = false;
    bool mFailed = false;
    int mError = 0;
    std::string mPath;
    std::vector<unsigned char> mBytes;
    std::size_t mPosition = 0;
};
