// File operations that need POSIX: saving a whole file atomically.
#pragma once

#include <cstddef>
#include <string>

namespace pf {

// Writes the bytes to a temporary file in the path's folder, flushes it to disk and renames it over
// the path. False when any step fails; the old file is then left whole and no temporary remains.
// Stale temporary files of the path are removed first.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size);

// Removes the temporary files that saves of the path left behind when their process ended between
// write and rename (those of processes still running are kept).
void RemoveStaleTemporaries(const std::string& path);

} // namespace pf
