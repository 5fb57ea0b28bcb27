// Test helper: trees of damaged data, hard-linked copies of the assembled data tree in which a
// file is damaged by putting a new file in its place, never by writing into it (which would
// damage the assembled tree too).
#pragma once

#include "KC_BUILD_SETTINGS.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The assembled Resources folder as tree/Resources.
inline void fLinkTree(const ScratchFolder& tree) {
    std::filesystem::copy(std::string(VANTORO_BUILD_DIR) + "/Resources", tree / "Resources",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::create_hard_links);
}

inline void fReplaceFile(const std::string& path, const std::string& bytes) {
    std::filesystem::remove(path);
    WriteBytes(path, bytes);
}

// Unpacks the pack, runs the shell command among its files and packs them again in its place, with
// the pack password or the one given.
inline void fRepack(const std::string& pack, const std::string& command,
                    const std::string& password = VANTORO_PACK_PASSWORD) {
    const ScratchFolder files("vantoro-repack-");
    const std::string script = "unzip -q -P '" VANTORO_PACK_PASSWORD "' '" + pack + "' -d '" + files.path() +
                               "' && cd '" + files.path() + "' && { " + command + "; } && zip -q -P '" +
                               password + "' new.zip * && mv new.zip '" +
                               std::filesystem::absolute(pack).string() + "'";
    ASSERT_EQ(std::system(script.c_str()), 0) << script;
}
