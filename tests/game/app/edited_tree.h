// A copy of the assembled data tree (<build>/Resources) in a scratch folder whose edition differs
// from the shipped one: each edit replaces the first occurrence of a text of the source tree's
// editions.xml, and the edited file goes into the copy's pack data/share/main/other (a folder, or a
// ZIP with the pack password). The edited editions.xml is also left beside Resources.
#pragma once

#include "KC_BUILD_SETTINGS.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

inline void fCopyTreeWithEdition(const ScratchFolder& tree,
                                 const std::vector<std::pair<std::string, std::string>>& edits) {
    std::filesystem::copy(std::string(VANTORO_BUILD_DIR) + "/Resources", tree / "Resources",
                          std::filesystem::copy_options::recursive);
    std::string editions =
        ReadBytes(std::string(VANTORO_SOURCE_RESOURCES_FOR_TESTS) + "/data/share/main/other/editions.xml");
    for (const auto& [from, to] : edits) {
        const std::size_t at = editions.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        editions.replace(at, from.size(), to);
    }
    WriteBytes(tree / "editions.xml", editions);
    const std::string pack = tree / "Resources/data/share/main/other";
    if (std::filesystem::is_directory(pack)) {
        std::filesystem::copy_file(tree / "editions.xml", pack + "/editions.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        return;
    }
    const std::string command = "cd '" + tree.path() + "' && mv '" + pack + "' '" + pack +
                                ".zip' && zip -q -j -P '" + VANTORO_PACK_PASSWORD + "' '" + pack +
                                ".zip' editions.xml && mv '" + pack + ".zip' '" + pack + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
}
