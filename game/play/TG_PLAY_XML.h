// The file behind a resource name, for the messages of the level screen's loading.
// Main thread or loader thread, like the repository.
#pragma once

#include "core/KC_RESOURCE_REPOSITORY.h"

#include <string>

namespace game {

// The file a resource name stands for, as a path for messages (KC_RESOURCE_REPOSITORY::fFileOf).
inline std::string fDataFilePath(const std::string& name) {
    return kcRESOURCES != nullptr ? kcRESOURCES->fFileOf(name) : name;
}

} // namespace game
