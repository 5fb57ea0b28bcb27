// The engine's paths, files and folders, and the reading of resource bytes from folders and ZIP packs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/pf_zip.h"

struct KS_RESOURCE;

// Paths may use "/" or "\"; backslashes are turned into slashes. Files are opened through
// pf::ReadableFile, so only regular files are read or sniffed: a FIFO, device or socket where a
// file or pack is expected is reported (kcMESSAGE and kcEVENT_ERROR, and a line on standard error)
// and read as a failure.
class KC_FILE_SYSTEM {
public:
    static constexpr int kZIP_SIGNATURE = 0x00034B50;

    // The one instance; its construction makes "Resources" under the working directory the
    // working directory (when it is there; it is never created).
    static KC_FILE_SYSTEM* fGetFileSystem();

    const std::string& fGetBaseDir() const { return mBaseDir; }
    const std::string& fGetResourcesDir() const { return mResourcesDir; }
    // The working directory is not changed.
    void fSetResourcesDir(const std::string& path);
    const std::string& fGetCurrentDir();
    int fSetCurrentDir(const std::string& path);

    // The user's application-data folder ($XDG_DATA_HOME, else ~/.local/share); empty when the user
    // has no home, and then nothing can be saved.
    std::string fGetAppDataDir() const;
    // 0 no such path, 1 a file, 2 a folder.
    int fGetPathKind(const std::string& path) const;
    // True when the path exists at the end.
    bool fCreateDirectories(const std::string& path);
    // Creates the folders, then the file empty (emptying an existing one).
    bool fCreateFile(const std::string& path);
    // A symbolic link is removed itself, never followed.
    bool fDeleteTree(const std::string& path);
    bool fCopyTree(const std::string& destination, const std::string& source);
    // Refuses to replace an existing destination.
    bool fMoveFile(const std::string& destination, const std::string& source);
    // 1 when length bytes were read; -1 otherwise.
    int fReadFile(const std::string& path, void* buffer, std::size_t length);
    // Saves atomically: 1, or -1 when the data is missing or the save failed (the old file is whole);
    // the reason (an errno value, 0 on success) goes to reason when given.
    int fWriteFile(const std::string& path, const void* data, std::size_t length, int* reason = nullptr);
    // Appends the names of the folder's subfolders (directories set) or files whose names match
    // "*." + extension, where "*" matches every name; "." and ".." never appear.
    void fListDirectory(const std::string& folder, std::vector<std::string>& names, bool directories,
                        const std::string& extension);

    // kZIP_SIGNATURE for a file starting "PK" and 3, 0 for any other start, -1 when unreadable.
    int fSniffArchive(const std::string& path);
    // With positions, each entry's place in the pack goes there too (KS_RESOURCE::mPackPosition).
    void fListZip(const std::string& path, const std::string& password, std::vector<std::string>& names,
                  std::vector<pf::ZipEntryPosition>* positions = nullptr);
    int fTestPackPassword(const std::string& path, const std::string& password);

    // Reads the entry's bytes from its folder or pack: 1, -1 missing, -108 cannot be opened,
    // -109 short or corrupt. A failed read leaves the entry as it was.
    int fReadResource(KS_RESOURCE& resource);
    // Reads at most `count` bytes from the start of the entry's file into `bytes`, leaving the entry
    // as it is: the answers of fReadResource (a pack entry's CRC, which covers all of it, is not
    // checked).
    int fReadResourceStart(const KS_RESOURCE& resource, std::size_t count, std::string& bytes);
    void fFreeResourceData(KS_RESOURCE& resource);
    int fOpenResourceFile(KS_RESOURCE& resource);
    int fCloseResourceFile(KS_RESOURCE& resource);

private:
    KC_FILE_SYSTEM();
    ~KC_FILE_SYSTEM();

    std::string mBaseDir;
    std::string mResourcesDir;
    std::string mCurrentDir;
};

extern KC_FILE_SYSTEM* kcFILE_SYSTEM;

// The file system as the service stores it, set by the service's constructor.
extern KC_FILE_SYSTEM* kcFILES;
