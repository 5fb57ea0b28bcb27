// Paths, folders and whole files through std::filesystem; resource bytes from folders and packs.
#include "core/KC_FILE_SYSTEM.h"

#include "core/KC_EVENT.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_STRINGS.h"
#include "platform/pf_file.h"
#include "platform/pf_system.h"
#include "platform/pf_zip.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

// Gives the engine its working paths, file and folder operations, and the loading of resource
// bytes from loose folders or ZIP packs. Path arguments get forward slashes, and whole-file and
// resource reads are checked through OpenFile, so special files are refused and reported in one
// place. The resource methods join mResourcesDir with the entry's container and let fGetPathKind
// choose between pack and folder. Bytes loaded by fReadResource belong to the KS_RESOURCE until
// fFreeResourceData releases them. The working directory is shared by the whole process.
KC_FILE_SYSTEM* kcFILES = nullptr;

namespace fs = std::filesystem;

KC_FILE_SYSTEM* kcFILE_SYSTEM = nullptr;

namespace {

std::string Slashed(std::string path) {
    fToForwardSlashes(path);
    return path;
}

// A FIFO, device or socket where a file is expected is reported through the error event; the
// one check of pf::ReadableFile has refused to open it. True for such a refusal.
bool ReportSpecialFile(const std::string& path, int error) {
    // Other errors, such as a missing file, stay silent here and are left to the caller's return
    // code.
    if (error != pf::kNOT_A_REGULAR_FILE) return false;
    kcMESSAGE = "Not a file or folder, skipped: " + path;
    std::fprintf(stderr, "%s\n", kcMESSAGE.c_str());
    fFireEvent(kcEVENT_ERROR, nullptr);
    return true;
}

// Opens the file through the one check, reporting a special file.
std::unique_ptr<pf::ReadableFile> OpenFile(const std::string& path) {
    auto file = std::make_unique<pf::ReadableFile>(path);
    ReportSpecialFile(path, file->error());
    return file;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

KC_FILE_SYSTEM* KC_FILE_SYSTEM::fGetFileSystem() {
    static KC_FILE_SYSTEM instance;
    return &instance;
}

KC_FILE_SYSTEM::KC_FILE_SYSTEM() {
    // The start directory must be read before fSetCurrentDir moves the process: started in /game,
    // the base is /game/ and the resources are in /game/Resources/.
    const std::string cwd = fGetCurrentDir();
    mBaseDir = cwd + "/";
    // A missing Resources folder is not made: an empty one would start a game with nothing in it.
    // The service refuses to start without it.
    mResourcesDir = cwd + "/Resources/";
    mCurrentDir = mBaseDir;
    fSetCurrentDir(mResourcesDir);
    kcFILE_SYSTEM = this;
}

KC_FILE_SYSTEM::~KC_FILE_SYSTEM() {
    if (kcFILE_SYSTEM == this) kcFILE_SYSTEM = nullptr;
}

void KC_FILE_SYSTEM::fSetResourcesDir(const std::string& path) {
    // No closing slash is added, yet the resource methods append the container name directly, so
    // path needs one: /data/res and pack would join to /data/respack.
    mResourcesDir = Slashed(path);
}

const std::string& KC_FILE_SYSTEM::fGetCurrentDir() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!ec) mCurrentDir = Slashed(cwd.string());
    return mCurrentDir;
}

int KC_FILE_SYSTEM::fSetCurrentDir(const std::string& path) {
    mCurrentDir = Slashed(path);
    std::error_code ec;
    fs::current_path(mCurrentDir, ec);
    // The answer is 0 even if the change failed; fGetCurrentDir asks the system again and shows
    // the directory really in force.
    return 0;
}

std::string KC_FILE_SYSTEM::fGetAppDataDir() const {
    return Slashed(pf::fAppDataDir());
}

int KC_FILE_SYSTEM::fGetPathKind(const std::string& path) const {
    if (path.empty()) return 0;
    std::error_code ec;
    // Links are followed, so a dangling link counts as no path, while a FIFO or device counts as
    // 1.
    const fs::file_status status = fs::status(Slashed(path), ec);
    if (ec || !fs::exists(status)) return 0;
    return fs::is_directory(status) ? 2 : 1;
}

bool KC_FILE_SYSTEM::fCreateDirectories(const std::string& path) {
    if (fGetPathKind(path) != 0) return true;
    const std::string slashed = Slashed(path);
    bool ok = true;
    std::string prefix;
    // Each part keeps its separator: "a/b/c" gives "a/", "a/b/" and "a/b/c".
    for (const std::string& part : fSplit(slashed, '/', false)) {
        prefix += part;
        std::error_code ec;
        if (fGetPathKind(prefix) == 0 && !fs::create_directory(prefix, ec)) ok = false;
    }
    return ok && fGetPathKind(slashed) != 0;
}

bool KC_FILE_SYSTEM::fCreateFile(const std::string& path) {
    const std::string slashed = Slashed(path);
    const std::size_t slash = slashed.rfind('/');
    if (slash == std::string::npos) return false;
    if (slash > 0) fCreateDirectories(slashed.substr(0, slash));
    return pf::WriteFileAtomically(slashed, "", 0) == 0;
}

bool KC_FILE_SYSTEM::fDeleteTree(const std::string& path) {
    if (path.empty()) return false;
    const std::string slashed = Slashed(path);
    std::error_code ec;
    // The link itself is examined, so a link to a folder takes the plain remove below and the
    // folder it points to keeps its contents.
    const fs::file_status status = fs::symlink_status(slashed, ec);
    if (ec || !fs::exists(status)) return false;
    if (!fs::is_directory(status)) return fs::remove(slashed, ec) && !ec;
    std::vector<std::string> children;
    // Both lists are complete before anything is removed, so the folder isn't changed while it is
    // being read.
    fListDirectory(slashed, children, true, "*");
    fListDirectory(slashed, children, false, "*");
    for (const std::string& child : children) {
        if (!fDeleteTree(slashed + "/" + child)) return false;
    }
    fs::remove(slashed, ec);
    return true;
}

bool KC_FILE_SYSTEM::fCopyTree(const std::string& destination, const std::string& source) {
    if (destination.empty() || source.empty()) return false;
    const std::string from = Slashed(source);
    const std::string to = Slashed(destination);
    const int kind = fGetPathKind(from);
    if (kind == 0) return false;
    std::error_code ec;
    if (kind == 1) return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
    // An existing destination folder is merged into: files of the same name are overwritten and
    // others remain.
    if (fGetPathKind(to) == 0) fCreateDirectories(to);
    std::vector<std::string> children;
    fListDirectory(from, children, true, "*");
    fListDirectory(from, children, false, "*");
    for (const std::string& child : children) {
        if (!fCopyTree(to + "/" + child, from + "/" + child)) return false;
    }
    return true;
}

bool KC_FILE_SYSTEM::fMoveFile(const std::string& destination, const std::string& source) {
    // The check is needed because a POSIX rename silently replaces an existing file. A move to
    // another file system fails and gives false.
    if (destination.empty() || source.empty() || fGetPathKind(destination) != 0) return false;
    std::error_code ec;
    fs::rename(Slashed(source), Slashed(destination), ec);
    return !ec;
}

int KC_FILE_SYSTEM::fReadFile(const std::string& path, void* buffer, std::size_t length) {
    if (!buffer) return -1;
    const auto file = OpenFile(Slashed(path));
    return file->ok() && file->read(buffer, length) == length ? 1 : -1;
}

int KC_FILE_SYSTEM::fWriteFile(const std::string& path, const void* data, std::size_t length, int* reason) {
    const int error = data ? pf::WriteFileAtomically(Slashed(path), data, length) : EINVAL;
    if (reason != nullptr) *reason = error;
    return error == 0 ? 1 : -1;
}

void KC_FILE_SYSTEM::fListDirectory(const std::string& folder, std::vector<std::string>& names,
                                    bool directories, const std::string& extension) {
    std::error_code ec;
    for (fs::directory_iterator it(Slashed(folder), ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code keeps one unreadable entry from ending the loop; a failed folder
        // read ends it quietly with the names found so far.
        std::error_code kindError;
        if (it->is_directory(kindError) != directories) continue;
        const std::string name = it->path().filename().string();
        // The extension is given without its dot, and the match is case-sensitive: png finds a.png
        // but not a.PNG.
        if (extension == "*" || EndsWith(name, "." + extension)) names.push_back(name);
    }
}

int KC_FILE_SYSTEM::fSniffArchive(const std::string& path) {
    const auto file = OpenFile(Slashed(path));
    if (!file->ok()) return -1;
    // kZIP_SIGNATURE holds these three bytes lowest first: 0x50 (P), 0x4B (K), 0x03. A file of
    // fewer than three bytes gives 0.
    char start[3] = {};
    const bool zip =
        file->read(start, sizeof(start)) == 3 && start[0] == 'P' && start[1] == 'K' && start[2] == 3;
    return zip ? kZIP_SIGNATURE : 0;
}

void KC_FILE_SYSTEM::fListZip(const std::string& path, const std::string& password,
                              std::vector<std::string>& names, std::vector<pf::ZipEntryPosition>* positions) {
    if (fSniffArchive(path) != kZIP_SIGNATURE) return;
    pf::ZipList(pf::ZipSource::File(Slashed(path)), names, positions);
}

int KC_FILE_SYSTEM::fTestPackPassword(const std::string& path, const std::string& password) {
    if (!OpenFile(Slashed(path))->ok()) return -1000;
    return pf::ZipTestPassword(pf::ZipSource::File(Slashed(path)), password);
}

int KC_FILE_SYSTEM::fReadResource(KS_RESOURCE& resource) {
    const std::string container = mResourcesDir + resource.mContainer;
    const int kind = fGetPathKind(container);
    if (kind == 1) {
        // Opened only as a check, so that a pack that can't be opened gives -108 before the ZIP
        // reader starts.
        if (!OpenFile(container)->ok()) return -108;
        pf::ZipEntry entry;
        const int result = pf::ZipRead(pf::ZipSource::File(container), resource.mName, resource.mPassword,
                                       entry, resource.mPackPosition);
        if (result != 1) return result;
        resource.mSize = entry.size;
        // release hands the array to the resource, and only after success, so a failed read
        // changes none of its fields.
        resource.mData = entry.bytes.release();
        resource.mType = KS_RESOURCE::TYPE_RAW;
        return 1;
    }
    if (kind != 2) return -1;

    // A folder file is read with a zero byte after it, and the zero byte is counted.
    const auto file = OpenFile(container + "/" + resource.mName);
    if (!file->ok()) return -108;
    const std::uint64_t length = file->size();
    // One below INT32_MAX leaves room for the added zero byte in the 32-bit mSize: a 10-byte file
    // gets mSize 11.
    if (length > INT32_MAX - 1) return -109;
    auto bytes = std::make_unique_for_overwrite<char[]>(length + 1);
    if (file->read(bytes.get(), length) != length) return -109;
    bytes[length] = 0;
    resource.mSize = static_cast<std::int32_t>(length + 1);
    resource.mData = bytes.release();
    resource.mType = KS_RESOURCE::TYPE_RAW;
    return 1;
}

int KC_FILE_SYSTEM::fReadResourceStart(const KS_RESOURCE& resource, std::size_t count, std::string& bytes) {
    const std::string container = mResourcesDir + resource.mContainer;
    const int kind = fGetPathKind(container);
    if (kind == 1) {
        if (!OpenFile(container)->ok()) return -108;
        return pf::ZipReadStart(pf::ZipSource::File(container), resource.mName, resource.mPassword, count,
                                bytes, resource.mPackPosition);
    }
    if (kind != 2) return -1;
    const auto file = OpenFile(container + "/" + resource.mName);
    if (!file->ok()) return -108;
    std::string start(count, '\0');
    // Fewer bytes than asked for is no failure here: count 16 on a 5-byte file gives 5 bytes and
    // the answer 1.
    start.resize(file->read(start.data(), count));
    bytes = std::move(start);
    return 1;
}

void KC_FILE_SYSTEM::fFreeResourceData(KS_RESOURCE& resource) {
    // Data under any other type is left alone, since this delete[] fits only a char array.
    if (resource.mType != KS_RESOURCE::TYPE_RAW && resource.mType != KS_RESOURCE::TYPE_RAW_KEPT) return;
    delete[] static_cast<char*>(resource.mData);
    resource.mData = nullptr;
    resource.mType = KS_RESOURCE::TYPE_NONE;
}

int KC_FILE_SYSTEM::fOpenResourceFile(KS_RESOURCE& resource) {
    const std::string container = mResourcesDir + resource.mContainer;
    const int kind = fGetPathKind(container);
    if (kind == 0) return -1;
    // For a pack the answer only says that it can be opened; mOpenFile is not set.
    if (kind == 1) return OpenFile(container)->ok() ? 1 : -108;
    const auto opened = OpenFile(container + "/" + resource.mName);
    const std::uint64_t length = opened->size();
    const int fd = opened->release();
    std::FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        // A failed fdopen leaves the descriptor open, so it must be closed here; after success
        // fclose closes it.
        if (fd >= 0) close(fd);
        return -108;
    }
    resource.mOpenFile = file;
    // Sizes past the 32-bit range are capped: 3 GB is reported as 2147483647.
    resource.mSize = static_cast<std::int32_t>(std::min<std::uint64_t>(length, INT32_MAX));
    resource.mType = KS_RESOURCE::TYPE_RAW;
    return 1;
}

int KC_FILE_SYSTEM::fCloseResourceFile(KS_RESOURCE& resource) {
    // Without an open file the answer is EOF, but the fields are reset all the same.
    const int result = resource.mOpenFile ? std::fclose(resource.mOpenFile) : EOF;
    resource.mOpenFile = nullptr;
    resource.mLoaded = false;
    resource.mSize = 0;
    resource.mRefCount = 0;
    return result;
}
