// File operations that need POSIX: saving a whole file atomically.
#pragma once

#include <cstddef>
#include <string>

namespace pf {

// Writes the bytes to a temporary file in the path's folder, flushes it to disk and renames it over
// the path. False when any step fails; the old file is then left whole and no temporary remains.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size);

} // namespace pf
