// The built data tree: every mounted folder is a pack whose entries read back byte for byte with
// the pack password, and not without it.
#include "KC_BUILD_SETTINGS.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RESOURCE_REPOSITORY.h"

#include "data_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as stored, which the byte for byte comparison needs; a file that
// cannot be opened yields an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True for a file that begins with a zip local file header. The type check comes first so that a
// folder is not opened, and rfind at position 0 matches only at the very start.
bool IsPack(const fs::path& path) {
    return fs::is_regular_file(path) && ReadFile(path).rfind("PK\x03\x04", 0) == 0;
}

// Relative path -> source file, in the order the build lays the trees (later ones win).
std::map<std::string, fs::path> Sources() {
    std::map<std::string, fs::path> files;
    for (const char* tree : {VANTORO_SOURCE_RESOURCES, VANTORO_DATA_GEN "/levels", VANTORO_DATA_GEN "/fonts",
                             VANTORO_DATA_GEN "/sound", VANTORO_DATA_GEN "/art"}) {
        // An absent tree adds nothing rather than making the iterator throw.
        if (!fs::is_directory(tree)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(tree)) {
            if (entry.is_regular_file() && entry.path().extension() != ".stamp")
                files[fs::relative(entry.path(), tree).generic_string()] = entry.path();
        }
    }
    return files;
}

class DataTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fEnterDataTree(); }

    // Answers the file system's own result, where 1 is success. Only then is the data copied out,
    // by size so that zero bytes survive, and released; otherwise bytes keeps its old content.
    static int Read(const std::string& container, const std::string& name, const std::string& password,
                    std::string* bytes = nullptr) {
        KS_RESOURCE resource;
        resource.mName = name;
        resource.mContainer = container;
        resource.mPassword = password;
        const int result = KC_FILE_SYSTEM::fGetFileSystem()->fReadResource(resource);
        if (result == 1) {
            if (bytes) bytes->assign(static_cast<char*>(resource.mData), resource.mSize);
            KC_FILE_SYSTEM::fGetFileSystem()->fFreeResourceData(resource);
        }
        return result;
    }
};

TEST_F(DataTree, MountedFoldersArePacksThatOpenOnlyWithThePassword) {
    int packs = 0, entries = 0;
    for (const auto& [path, source] : Sources()) {
        const std::string folder = fs::path(path).parent_path().generic_string();
        // A pack is a single file standing where its folder would be: for data/en/a.xml, data/en
        // itself must be one. Sources in other folders are skipped.
        if (!IsPack(fs::path(VANTORO_DATA_DIR) / folder)) continue;
        const std::string name = fs::path(path).filename().string();
        std::string bytes;
        ASSERT_EQ(Read(folder, name, VANTORO_PACK_PASSWORD, &bytes), 1) << path;
        EXPECT_EQ(bytes, ReadFile(source)) << path;
        EXPECT_NE(Read(folder, name, ""), 1) << path;
        EXPECT_NE(Read(folder, name, "not the password"), 1) << path;
        ++entries;
    }
    for (const auto& entry : fs::recursive_directory_iterator(VANTORO_DATA_DIR))
        packs += IsPack(entry.path());
    // The first loop passes over a folder that is not a pack, so those that must be packs are
    // named here.
    for (const char* folder : {"data/share/main/other", "data/share/image/gui", "data/share/image/game",
                               "data/en", "data/share/font", "data/share/sound", "data/share/levels/pack01"})
        EXPECT_TRUE(IsPack(fs::path(VANTORO_DATA_DIR) / folder)) << folder;
    // Also fails when nothing was found, since 0 is not greater than 0.
    EXPECT_GT(entries, packs);
}

} // namespace
