// Reading regular files only, and atomic whole-file saving through a temporary file, fsync and
// rename.
#include "platform/pf_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pf {
namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

const char kTemporaryTag[] = ".tmp-";

// The record getdents64 fills; the kernel has no header for it.
struct Dirent64 {
    uint64_t ino;
    int64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[];
};

// The name of the path's temporary files without their "<pid>-<count>" end.
std::string TemporaryPrefix(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1) + kTemporaryTag;
}

} // namespace

std::string ErrorText(int error) {
    if (error == kNOT_A_REGULAR_FILE) return "not a regular file";
    if (error == kFILE_TOO_LARGE) return "too large";
    return std::strerror(error);
}

ReadableFile::ReadableFile(const std::string& path) {
    // O_NONBLOCK keeps open from waiting for a FIFO's writer or a device; it is cleared once the
    // descriptor is known to be a regular file.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        mError = errno;
        return;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        mError = errno;
    } else if (S_ISDIR(info.st_mode)) {
        mError = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        mError = kNOT_A_REGULAR_FILE;
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        mError = errno;
    } else {
        mFd = fd;
        mSize = static_cast<std::uint64_t>(info.st_size);
        return;
    }
    close(fd);
}

ReadableFile::~ReadableFile() {
    if (mFd >= 0) close(mFd);
}

std::size_t ReadableFile::read(void* into, std::size_t count) {
    std::size_t done = 0;
    while (mFd >= 0 && done < count) {
        const ssize_t n = ::read(mFd, static_cast<char*>(into) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) mError = errno;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

int ReadableFile::release() {
    const int fd = mFd;
    mFd = -1;
    return fd;
}

int ReadRegularFile(const std::string& path, std::string& bytes, std::uint64_t limit) {
    bytes.clear();
    ReadableFile file(path);
    if (!file.ok()) return file.error();
    if (file.size() > limit || file.size() > bytes.max_size()) return kFILE_TOO_LARGE;
    bytes.resize(static_cast<std::size_t>(file.size()));
    // A file that shrank meanwhile gives what is there; one that grew, its size when opened.
    bytes.resize(file.read(bytes.data(), bytes.size()));
    if (file.error() != 0) {
        bytes.clear();
        return file.error();
    }
    return 0;
}

void RemoveStaleTemporaries(const std::string& path) {
    if (path.empty() || path.back() == '/') return;
    const std::string folder = FolderOf(path);
    const std::string prefix = TemporaryPrefix(path);
    // The folder is read with getdents64 into a small buffer on the stack: opendir's own 32 KiB
    // buffer would be the largest allocation of loading a small save.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    alignas(8) char buffer[4096];
    long length = 0;
    while ((length = syscall(SYS_getdents64, dir, buffer, sizeof buffer)) > 0) {
        for (long offset = 0; offset < length;) {
            const auto* entry = reinterpret_cast<const Dirent64*>(buffer + offset);
            offset += entry->reclen;
            const char* name = entry->name;
            if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
            // "<pid>-<count>" after the prefix, nothing else.
            const char* rest = name + prefix.size();
            char* end = nullptr;
            errno = 0;
            const long pid = std::strtol(rest, &end, 10);
            if (end == rest || *end != '-' || errno == ERANGE || pid <= 0 || pid > INT32_MAX) continue;
            const char* count = end + 1;
            std::strtoul(count, &end, 10);
            if (end == count || *end != 0) continue;
            if (pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
            struct stat info;
            if (fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
                unlinkat(dir, name, 0);
        }
    }
    close(dir);
}

namespace {

// Mode of a new file: the umask may take more away.
constexpr mode_t kNEW_FILE_MODE = 0644;

// Writes the bytes to a new temporary file beside the path, flushed to disk, and answers its name;
// empty with the reason when that failed (no temporary then remains). A replaced regular file
// keeps its permissions; anything else (a new file, a link's target) gets kNEW_FILE_MODE.
std::string WriteTemporary(const std::string& path, const void* data, std::size_t size, int& error) {
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    error = EEXIST;
    for (int attempt = 0; fd < 0 && error == EEXIST && attempt < 100; ++attempt) {
        temp = path + kTemporaryTag + std::to_string(getpid()) + "-" + std::to_string(counter++);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNEW_FILE_MODE);
        error = fd < 0 ? errno : 0;
    }
    if (fd < 0) return {};
    struct stat old;
    if (lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && fchmod(fd, old.st_mode & 0777) != 0)
        error = errno;
    // A write cut short by a full disk or a file size limit answers why with its next attempt.
    if (error == 0 && !WriteAll(fd, static_cast<const char*>(data), size)) error = errno;
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return temp;
    unlink(temp.c_str());
    return {};
}

void SyncFolderOf(const std::string& path) {
    const int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

} // namespace

int WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
    if (path.empty() || path.back() == '/') return EISDIR;
    RemoveStaleTemporaries(path);
    int error = 0;
    const std::string temp = WriteTemporary(path, data, size, error);
    if (temp.empty()) return error;
    if (rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        unlink(temp.c_str());
        return error;
    }
    SyncFolderOf(path);
    return 0;
}

int WriteNewFile(const std::string& path, const void* data, std::size_t size) {
    if (path.empty() || path.back() == '/') return EISDIR;
    RemoveStaleTemporaries(path);
    int error = 0;
    const std::string temp = WriteTemporary(path, data, size, error);
    if (temp.empty()) return error;
    // link fails on an existing name, where rename would replace it.
    error = link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
    unlink(temp.c_str());
    if (error == 0) SyncFolderOf(path);
    return error;
}

} // namespace pf
