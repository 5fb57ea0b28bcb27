// Level and pack progress: records, XML and binary forms.
#include "game/app/TG_PROGRESS.h"

#include "core/KC_BINARY_STREAM.h"
#include "framework/G_XML_NUMBERS.h"
#include "game/app/TG_PACK_DESCRIPTION.h"
#include "game/app/TG_STORE_SWITCH.h"

#include <cmath>

namespace game {

namespace {

// index, lock, id, stars, best time and the file name's length.
constexpr std::size_t kLEVEL_BYTES = 4 + 1 + 4 + 4 + 4 + 4;

} // namespace

// Replaying a level with fewer stars changes nothing: 3 stored and 1 given stays 3.
void TG_LEVEL_PROGRESS::fKeepStars(std::int32_t value) {
    if (value > stars) stars = value;
}

void TG_LEVEL_PROGRESS::fKeepBestTime(float seconds) {
    // Zero has to be tested first, or an unset time would beat every real one. With 42.5 stored,
    // 50 is ignored and 40 is taken.
    if (best_time == 0.0f || !(seconds > best_time)) best_time = seconds;
}

// Only the id is required; other missing attributes leave their fields alone, so a new level stays
// locked with no stars. The index is not in the XML and comes from the constructor.
bool TG_LEVEL_PROGRESS::fLoadFromNode(pugi::xml_node element) {
    const pugi::xml_attribute idAttr = element.attribute("id");
    if (!idAttr) return false;
    id = static_cast<std::int32_t>(idAttr.as_uint());
    // Stars and time go through the keep methods, so loading over an existing record does not
    // lower its stars.
    if (auto a = element.attribute("stars")) fKeepStars(static_cast<std::int32_t>(a.as_uint()));
    if (auto a = element.attribute("lock")) lock = a.as_bool();
    if (auto a = element.attribute("best_time")) fKeepBestTime(KOR_GF::fXmlFloat(a));
    if (auto a = element.attribute("file")) file = a.value();
    return true;
}

void TG_LEVEL_PROGRESS::fSaveToNode(pugi::xml_node element) const {
    KOR_GF::fSetXmlInt(element, "id", id);
    KOR_GF::fSetXmlInt(element, "stars", stars);
    KOR_GF::fSetXmlBool(element, "lock", lock);
    KOR_GF::fSetXmlG(element, "best_time", best_time);
    element.append_attribute("file").set_value(file.c_str());
}

// Same field order as fWriteBinary. The stored index replaces the one given to the constructor,
// and the values are judged only after the whole record is read.
bool TG_LEVEL_PROGRESS::fReadBinary(KC_BINARY_STREAM& stream) {
    stream.fReadInt(index);
    stream.fReadBool(lock);
    stream.fReadInt(id);
    stream.fReadInt(stars);
    stream.fReadFloat(best_time);
    stream.fReadString(file);
    return !stream.fHasFailed() && stars >= 0 && stars <= kMOST_STARS && std::isfinite(best_time) &&
           best_time >= 0.0f;
}

// The fixed part takes 21 bytes, the file name's characters come on top. Change kLEVEL_BYTES and
// fReadBinary together with this.
void TG_LEVEL_PROGRESS::fWriteBinary(KC_BINARY_STREAM& stream) const {
    stream.fWriteInt(index);
    stream.fWriteBool(lock);
    stream.fWriteInt(id);
    stream.fWriteInt(stars);
    stream.fWriteFloat(best_time);
    stream.fWriteString(file);
}

TG_PACK_PROGRESS::TG_PACK_PROGRESS(const TG_PACK_PROGRESS& other)
    : id(other.id), lock(other.lock), has_lock(other.has_lock), InAppKey(other.InAppKey) {
    // Each level is duplicated, so stars or unlocks in the copy do not reach the source.
    levels.reserve(other.levels.size());
    for (const auto& level : other.levels)
        levels.push_back(std::make_unique<TG_LEVEL_PROGRESS>(*level));
}

TG_LEVEL_PROGRESS* TG_PACK_PROGRESS::fGetLevel(std::int32_t position) const {
    // Negative positions are ruled out before the cast to unsigned.
    if (position < 0 || static_cast<std::size_t>(position) >= levels.size()) return nullptr;
    return levels[static_cast<std::size_t>(position)].get();
}

TG_LEVEL_PROGRESS* TG_PACK_PROGRESS::fFindLevel(std::int32_t levelId) const {
    for (const auto& level : levels)
        if (level->id == levelId) return level.get();
    return nullptr;
}

// Compares addresses, so the matching level of a cloned profile does not count. The empty test
// must come first because back() needs an element.
bool TG_PACK_PROGRESS::fIsLastLevel(const TG_LEVEL_PROGRESS* level) const {
    return !levels.empty() && levels.back().get() == level;
}

// Looks at the levels only; the pack's own in-app lock plays no part.
bool TG_PACK_PROGRESS::fHasOpenLevel() const {
    for (const auto& level : levels)
        if (!level->lock) return true;
    return false;
}

// star_total is a stored result, current only as of the last call. Call this again after stars
// change.
std::int32_t TG_PACK_PROGRESS::fSumStars() {
    std::int64_t sum = 0;
    for (const auto& level : levels)
        sum += level->stars;
    star_total = KOR_GF::fTruncateToInt(static_cast<double>(sum));
    return star_total;
}

float TG_PACK_PROGRESS::fPlayedShare() const {
    if (levels.empty()) return 0.0f;
    std::size_t played = 0;
    for (const auto& level : levels)
        if (level->stars > 0) ++played;
    // Both counts become floats before dividing, since whole numbers would give 0 for any
    // unfinished pack: 3 played of 12 gives 0.25.
    return static_cast<float>(played) / static_cast<float>(levels.size());
}

// Despite its name it only ever opens the level, and it leaves the pack's own lock alone. With
// stars2pass at 30, a total of 29 changes nothing and 30 opens it.
void TG_PACK_PROGRESS::fLockFirstLevelByStars(std::int32_t totalStars,
                                              const TG_PACK_DESCRIPTIONS& descriptions) {
    const TG_PACK_DESCRIPTION* description = descriptions.fFind(static_cast<std::uint16_t>(id & 0xFFFF));
    if (!description || levels.empty()) return;
    // A pack once open stays open: it may have been bought, and stars never fall.
    if (totalStars >= description->stars2pass) levels.front()->lock = false;
}

// One bad level fails the whole pack, and TG_PLAYER::fLoadFromNode then drops it.
bool TG_PACK_PROGRESS::fLoadFromNode(pugi::xml_node element) {
    const pugi::xml_attribute idAttr = element.attribute("id");
    if (!idAttr) return false;
    id = static_cast<std::int32_t>(idAttr.as_uint());
    if (fHasInAppStore()) {
        if (auto a = element.attribute("lock")) {
            // Remembers that the attribute was there, so saving writes a lock only for packs that
            // came with one.
            has_lock = true;
            lock = a.as_bool();
        }
        if (auto a = element.attribute("InAppKey")) InAppKey = a.value();
    }
    bool complete = true;
    KOR_GF::fForEachChild(element, [&](pugi::xml_node e) {
        // After the first failure the remaining children are passed over.
        if (!complete) return;
        // The index is the number of levels loaded so far, which is the level's position in the
        // list.
        auto level = std::make_unique<TG_LEVEL_PROGRESS>(static_cast<std::int32_t>(levels.size()));
        if (level->fLoadFromNode(e))
            levels.push_back(std::move(level));
        else
            complete = false;
    });
    return complete;
}

void TG_PACK_PROGRESS::fSaveToNode(pugi::xml_node element) const {
    KOR_GF::fSetXmlInt(element, "id", id);
    if (fHasInAppStore()) {
        if (has_lock) KOR_GF::fSetXmlBool(element, "lock", lock);
        if (!InAppKey.empty()) element.append_attribute("InAppKey").set_value(InAppKey.c_str());
    }
    for (const auto& level : levels)
        level->fSaveToNode(element.append_child("level"));
}

// The layout depends on the edition: without a store the lock flag, lock and key are absent, so
// reader and writer must agree on fHasInAppStore.
bool TG_PACK_PROGRESS::fReadBinary(KC_BINARY_STREAM& stream) {
    stream.fReadInt(id);
    if (fHasInAppStore()) {
        stream.fReadBool(has_lock);
        // The lock byte exists only when the flag before it is true; reading it regardless would
        // shift everything after it.
        if (has_lock) stream.fReadBool(lock);
        stream.fReadString(InAppKey);
    }
    std::int32_t n = 0;
    // Tested against the 21 bytes a level takes at least, before any level is built.
    if (!stream.fReadCount(n, kLEVEL_BYTES)) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        auto level = std::make_unique<TG_LEVEL_PROGRESS>(i);
        if (!level->fReadBinary(stream)) return false;
        levels.push_back(std::move(level));
    }
    return !stream.fHasFailed();
}

// Flag, optional lock and key must keep the order fReadBinary expects, with the level count
// directly before the levels.
void TG_PACK_PROGRESS::fWriteBinary(KC_BINARY_STREAM& stream) const {
    stream.fWriteInt(id);
    if (fHasInAppStore()) {
        stream.fWriteBool(has_lock);
        if (has_lock) stream.fWriteBool(lock);
        stream.fWriteString(InAppKey);
    }
    stream.fWriteUInt(static_cast<std::uint32_t>(levels.size()));
    for (const auto& level : levels)
        level->fWriteBinary(stream);
    stream.fEndBlock();
}

} // namespace game
