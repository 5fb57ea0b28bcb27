// The loader: a long piece of work on a thread of its own, with a progress percentage and item list.
#pragma once

#include "core/KC_THREAD.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace KOR {

struct KS_LOADER_ITEM {
    std::string mPath;
    std::int32_t mType = 5;
};

// An abstract base: the loading screen derives from it and draws and updates itself. The loader
// must outlive its thread; its destructor waits for the routine to return.
class KC_LOADER {
public:
    using ROUTINE = std::int32_t (*)(KC_LOADER* loader);

    explicit KC_LOADER(ROUTINE routine);
    // The default routine, on the items read from the node.
    explicit KC_LOADER(const pugi::xml_node& node);
    virtual ~KC_LOADER();
    KC_LOADER(const KC_LOADER&) = delete;
    KC_LOADER& operator=(const KC_LOADER&) = delete;

    // Starts the routine on a new thread with the loader as argument; answers the thread's record.
    virtual KS_THREAD* fStart();
    virtual void fDraw() = 0;
    virtual void fUpdate() = 0;

    void fSetProgress(std::int32_t percent);
    std::int32_t fGetProgress();
    // 0 before the start; 259 while the routine runs, then its result; -1 when it cannot be read.
    std::int32_t fGetExitCode() const;
    // Appends an item per child element: type from the first letter of "TYPE", path from "PATH".
    void fReadItems(const pugi::xml_node& node);

    // "I" 0, "S" 1, "M" 2, "V" 3, "X" 4, anything else (an empty text too) 5.
    static std::int32_t fTypeFromLetter(const std::string& text);
    // Walks the items, setting the progress to the share done and deleting each; 1, or -1 without
    // a loader.
    static std::int32_t fDefaultRoutine(KC_LOADER* loader);

protected:
    KC_MUTEX mLock; // guards the progress
    std::int32_t mProgress = 0;
    std::int32_t mItemCount = 0;
    // Belongs to the routine once the thread has started.
    std::vector<std::unique_ptr<KS_LOADER_ITEM>> mItems;
    ROUTINE mRoutine = nullptr;
    KS_THREAD* mThread = nullptr;

private:
    static std::int32_t fThreadMain(void* loader);
};

} // namespace KOR
