// Atomic whole-file saving through a temporary file, fsync and rename.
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

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
    if (path.empty() || path.back() == '/') return false;
    RemoveStaleTemporaries(path);
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = path + kTemporaryTag + std::to_string(getpid()) + "-" + std::to_string(counter++);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    // A replaced file keeps its permissions; a new one gets 0666 under the umask.
    struct stat old;
    bool ok = stat(path.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, static_cast<const char*>(data), size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    const int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

} // namespace pf
