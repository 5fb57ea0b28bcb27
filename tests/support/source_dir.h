// The checkout whose files the tests read (their data folders, Resources/, tools/):
// VANTORO_SOURCE_DIR where it is set, else the source folder the build was configured from.
#pragma once

#include <cstdlib>
#include <string>

inline std::string fSourceDir() {
    const char* source = std::getenv("VANTORO_SOURCE_DIR");
    return source != nullptr ? source : VANTORO_SOURCE_ROOT;
}
