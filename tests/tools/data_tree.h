// The built data tree as the game sees it: its Resources folder is the working folder and the
// file system's Resources folder.
#pragma once

#include "core/KC_FILE_SYSTEM.h"

#include <filesystem>

inline void fEnterDataTree() {
    std::filesystem::current_path(VANTORO_DATA_DIR "/..");
    KC_FILE_SYSTEM* files = KC_FILE_SYSTEM::fGetFileSystem();
    std::filesystem::current_path(VANTORO_DATA_DIR);
    files->fSetResourcesDir(VANTORO_DATA_DIR "/");
}
