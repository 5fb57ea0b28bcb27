// File operations that need POSIX: the one way files are opened for reading (regular files only)
// and saving a whole file atomically. No state; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace pf {

// Why a file could not be read or written: an errno value, or one of these.
constexpr int kNOT_A_REGULAR_FILE = -1; // a FIFO, device or socket
constexpr int kFILE_TOO_LARGE = -2;     // above the reader's limit
// The reason in words: the system's text for an errno value.
std::string ErrorText(int error);

// A file opened for reading through the one check every reader of the save folder and the data
// tree goes through: only a regular file is opened. A FIFO, device or socket is refused
// (kNOT_A_REGULAR_FILE) and a folder too (EISDIR), without blocking: the path is opened
// non-blocking and checked on the open descriptor, so nothing can swap it in between. Closed when
// the object goes.
class ReadableFile {
public:
    explicit ReadableFile(const std::string& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool ok() const { return mFd >= 0; }
    // 0 when open, else the reason (ENOENT for a missing file).
    int error() const { return mError; }
    std::uint64_t size() const { return mSize; }
    // Reads up to count bytes at the position; answers how many came (fewer at the end or on an
    // error, which error() then holds).
    std::size_t read(void* into, std::size_t count);
    // Hands the descriptor over (the caller closes it); -1 when not open.
    int release();

private:
    int mFd = -1;
    int mError = 0;
    std::uint64_t mSize = 0;
};

// The whole regular file; a file larger than limit is refused (kFILE_TOO_LARGE) without reading
// it. 0, or the reason (bytes are then empty).
int ReadRegularFile(const std::string& path, std::string& bytes,
                    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());

// Writes the bytes to a temporary file in the path's folder, flushes it to disk and renames it over
// the path. 0, or the reason a step failed (a full disk, a size limit: ENOSPC, EFBIG); the old file
// is then left whole and no temporary remains. A replaced regular file keeps its permissions; a
// new file, or one that replaces a link or a special file, is 0644 (under the umask). Stale
// temporary files of the path are removed first.
int WriteFileAtomically(const std::string& path, const void* data, std::size_t size);

// Writes the bytes as a new file, whole or not at all, as WriteFileAtomically does, but never
// over an existing one: EEXIST when the path exists.
int WriteNewFile(const std::string& path, const void* data, std::size_t size);

// Removes the temporary files that saves of the path left behind when their process ended between
// write and rename (those of processes still running are kept).
void RemoveStaleTemporaries(const std::string& path);

} // namespace pf
