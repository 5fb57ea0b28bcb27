// Test helpers for files and resources: zip packs made with Info-ZIP, the Resources folder pointed
// at a scratch folder, and generated file contents.
#pragma once

#include "core/KC_FILE_SYSTEM.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Runs Info-ZIP zip in the folder: zip [options] pack names...; the pack path is absolute. A pack
// named without an extension keeps its name (zip itself would add ".zip").
inline void Zip(const std::string& folder, const std::string& options, const std::string& pack,
                const std::string& names) {
    const bool bare = std::filesystem::path(pack).extension().empty();
    const std::string target = bare ? pack + ".zip" : pack;
    if (bare && std::filesystem::exists(pack)) std::filesystem::rename(pack, target);
    const std::string command = "cd '" + folder + "' && zip -q " + options + " '" + target + "' " + names;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    if (bare) std::filesystem::rename(target, pack);
}

// Points the file system's Resources folder at a scratch folder for one test.
class ResourcesAt {
public:
    explicit ResourcesAt(const std::string& folder)
        : mFiles(KC_FILE_SYSTEM::fGetFileSystem()), mOld(mFiles->fGetResourcesDir()) {
        mFiles->fSetResourcesDir(folder + "/");
    }
    ~ResourcesAt() { mFiles->fSetResourcesDir(mOld); }

private:
    KC_FILE_SYSTEM* mFiles;
    std::string mOld;
};

// Random hexadecimal digits: they deflate to about half, so a large entry stays large when packed.
inline std::string HexBytes(std::size_t size, unsigned seed = 1) {
    std::string text(size, '0');
    for (char& c : text) {
        seed = seed * 1103515245u + 12345u;
        c = "0123456789abcdef"[(seed >> 16) % 16];
    }
    return text;
}

// Bytes that deflate well but are not trivial: words from a small vocabulary, from a fixed seed.
inline std::string TextBytes(std::size_t size, unsigned seed = 1) {
    static const char* words[] = {"cell ", "row ", "column ", "clue ", "star ", "pack ", "level ", "hint\n"};
    std::string text;
    text.reserve(size + 8);
    while (text.size() < size) {
        seed = seed * 1103515245u + 12345u;
        text += words[(seed >> 16) % 8];
    }
    text.resize(size);
    return text;
}
