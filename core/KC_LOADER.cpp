// Loader thread: starting the routine, progress under the lock, the item list and the default routine.
#include "core/KC_LOADER.h"

#include <pugixml.hpp>

namespace KOR {

// Runs a routine on a thread of its own while other threads can read how far it has come. fStart
// passes the loader to fThreadMain, which calls the stored routine with it; the routine reports
// through fSetProgress, and fGetProgress reads that number under the same lock. The item list has
// no lock, so items must be read before the start: the default routine erases from it while it
// runs.
KC_LOADER::KC_LOADER(ROUTINE routine) : mRoutine(routine) {
    mLock.fInit();
}

KC_LOADER::KC_LOADER(const pugi::xml_node& node) : KC_LOADER(fDefaultRoutine) {
    fReadItems(node);
}

KC_LOADER::~KC_LOADER() {
    if (mThread) fWaitThread(mThread);
}

KS_THREAD* KC_LOADER::fStart() {
    mThread = fStartThread(fThreadMain, this);
    return mThread;
}

std::int32_t KC_LOADER::fThreadMain(void* loader) {
    auto* self = static_cast<KC_LOADER*>(loader);
    return self->mRoutine(self);
}

void KC_LOADER::fSetProgress(std::int32_t percent) {
    mLock.fLock();
    mProgress = percent;
    mLock.fUnlock();
}

std::int32_t KC_LOADER::fGetProgress() {
    mLock.fLock();
    const std::int32_t progress = mProgress;
    mLock.fUnlock();
    return progress;
}

std::int32_t KC_LOADER::fGetExitCode() const {
    return mThread ? fGetThreadExitCode(mThread) : 0;
}

void KC_LOADER::fReadItems(const pugi::xml_node& node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Comments and text between the elements make no item.
        if (child.type() != pugi::node_element) continue;
        auto item = std::make_unique<KS_LOADER_ITEM>();
        item->mType = fTypeFromLetter(child.attribute("TYPE").value());
        item->mPath = child.attribute("PATH").value();
        mItems.push_back(std::move(item));
        ++mItemCount;
    }
}

std::int32_t KC_LOADER::fTypeFromLetter(const std::string& text) {
    static const std::string letters = "ISMVX";
    const std::size_t found = text.empty() ? std::string::npos : letters.find(text[0]);
    return found == std::string::npos ? 5 : static_cast<std::int32_t>(found);
}

std::int32_t KC_LOADER::fDefaultRoutine(KC_LOADER* loader) {
    if (!loader) return -1;
    // The total is kept apart because the list shrinks in the loop. Three items give 33, 66 and
    // 100, cut to whole numbers; without items the loop is skipped and nothing is divided by zero.
    const double count = loader->mItemCount;
    for (int done = 1; !loader->mItems.empty(); ++done) {
        loader->fSetProgress(static_cast<std::int32_t>(done / count * 100.0));
        loader->mItems.erase(loader->mItems.begin());
    }
    return 1;
}

} // namespace KOR
