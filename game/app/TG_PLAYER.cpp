// The game's player profile: copying, queries, XML form and binary record.
#include "game/app/TG_PLAYER.h"

#include "core/KC_BINARY_STREAM.h"
#include "framework/G_XML_NUMBERS.h"
#include "game/app/TG_STORE_SWITCH.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A pack record takes at least its id and its level count, and in-app editions its lock flag and
// key length.
std::size_t fPackBytes() {
    // The smallest possible record, 13 bytes with a store and 8 without; the lock value is not
    // counted because it follows only when the flag is set. A new field in the pack record has to
    // be counted here too.
    return fHasInAppStore() ? 4 + 1 + 4 + 4 : 4 + 4;
}

} // namespace

// Written by hand because the packs are held by unique_ptr and the heart timer has to be bound to
// this copy, hence the `this` beside the source timer. A field added to the class must be added to
// this list as well, or copies get its default.
TG_PLAYER::TG_PLAYER(const TG_PLAYER& other)
    : gPlayer(other), health(other.health), score(other.score), hint_use(other.hint_use),
      without_hint_max(other.without_hint_max), without_hint(other.without_hint),
      without_error_max(other.without_error_max), without_error(other.without_error),
      bad_level_max(other.bad_level_max), bad_level(other.bad_level), min_level_time(other.min_level_time),
      heart_timer(other.heart_timer, this) {
    packs.reserve(other.packs.size());
    for (const auto& pack : other.packs)
        packs.push_back(std::make_unique<TG_PACK_PROGRESS>(*pack));
}

// Adds to what the profile holds: packs are not cleared first, so loading twice leaves duplicates,
// of which fFindPack answers the first.
void TG_PLAYER::fLoadFromNode(pugi::xml_node element) {
    gPlayer::fLoadFromNode(element);
    KOR_GF::fForEachChild(element.child("packs"), [this](pugi::xml_node e) {
        auto pack = std::make_unique<TG_PACK_PROGRESS>();
        // A pack that fails to load is freed here with whatever it had read, and the packs after
        // it still load.
        if (pack->fLoadFromNode(e)) packs.push_back(std::move(pack));
    });
    heart_timer.fLoadFromNode(element.child("health"));
    // The spelling is part of the file format and must match fSaveToNode. Once the element exists
    // every figure is overwritten, and a missing attribute reads as 0 instead of keeping the old
    // value.
    if (pugi::xml_node s = element.child("statisctic")) {
        health = s.attribute("health").as_int();
        score = s.attribute("score").as_uint();
        hint_use = s.attribute("hint_use").as_uint();
        without_hint_max = s.attribute("without_hint_max").as_uint();
        without_hint = s.attribute("without_hint").as_uint();
        without_error_max = s.attribute("without_error_max").as_uint();
        without_error = s.attribute("without_error").as_uint();
        bad_level_max = s.attribute("bad_level_max").as_uint();
        bad_level = s.attribute("bad_level").as_uint();
        min_level_time = KOR_GF::fXmlFloat(s.attribute("min_level_time"));
    }
}

void TG_PLAYER::fSaveToNode(pugi::xml_node element) const {
    gPlayer::fSaveToNode(element);
    pugi::xml_node list = element.append_child("packs");
    for (const auto& pack : packs)
        pack->fSaveToNode(list.append_child("pack"));
    // The handle stays valid while the heart timer adds to the same parent. Loading finds children
    // by name, so their order in the file does not matter.
    pugi::xml_node s = element.append_child("statisctic");
    heart_timer.fSaveToNode(element);
    KOR_GF::fSetXmlInt(s, "health", health);
    KOR_GF::fSetXmlUInt(s, "score", score);
    KOR_GF::fSetXmlUInt(s, "hint_use", hint_use);
    KOR_GF::fSetXmlUInt(s, "without_hint_max", without_hint_max);
    KOR_GF::fSetXmlUInt(s, "without_hint", without_hint);
    KOR_GF::fSetXmlUInt(s, "without_error_max", without_error_max);
    KOR_GF::fSetXmlUInt(s, "without_error", without_error);
    KOR_GF::fSetXmlUInt(s, "bad_level_max", bad_level_max);
    KOR_GF::fSetXmlUInt(s, "bad_level", bad_level);
    KOR_GF::fSetXmlG(s, "min_level_time", min_level_time);
}

// Reads in exactly the order fWriteBinary writes. Fields are filled in place and packs appended,
// so after false the profile may be partly filled and should not be used.
bool TG_PLAYER::fReadBinary(KC_BINARY_STREAM& stream) {
    if (!gPlayer::fReadBinary(stream) || !heart_timer.fReadBinary(stream)) return false;
    stream.fReadInt(health);
    // The order of this list is the file layout; it must stay the same as the lists in
    // fWriteBinary.
    for (std::uint32_t* field : {&score, &hint_use, &without_hint_max, &without_hint, &without_error_max,
                                 &without_error, &bad_level_max, &bad_level})
        stream.fReadUInt(*field);
    stream.fReadFloat(min_level_time);
    if (!fHasPossibleStatistics()) return false;
    std::int32_t n = 0;
    // The count is checked against the smallest pack record before the loop, so a damaged count
    // cannot make it build packs the stream has no bytes for.
    if (!stream.fReadCount(n, fPackBytes())) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        auto pack = std::make_unique<TG_PACK_PROGRESS>();
        if (!pack->fReadBinary(stream)) return false;
        packs.push_back(std::move(pack));
    }
    // Single reads are not checked above; a failure among them shows up here at the latest.
    return !stream.fHasFailed();
}

// Each run of levels is counted up beside its longest, which follows it.
bool TG_PLAYER::fHasPossibleStatistics() const {
    for (const std::uint32_t amount : {score, hint_use, without_hint_max, without_hint, without_error_max,
                                       without_error, bad_level_max, bad_level})
        if (!fIsAmount(amount)) return false;
    // A current run of 5 beside a longest of 4 is refused, equal runs pass. Infinity would pass
    // the comparison with zero, so it needs the isfinite test. The default time of 0 passes, so a
    // new profile can be read back.
    return fIsAmount(health) && without_hint <= without_hint_max && without_error <= without_error_max &&
           bad_level <= bad_level_max && std::isfinite(min_level_time) && min_level_time >= 0.0f;
}

// The layout is base, heart timer, health, eight counters, shortest time, pack count, packs. No
// field carries a tag, so any change here needs the same change in fReadBinary.
void TG_PLAYER::fWriteBinary(KC_BINARY_STREAM& stream) const {
    gPlayer::fWriteBinary(stream);
    heart_timer.fWriteBinary(stream);
    stream.fWriteInt(health);
    for (std::uint32_t field : {score, hint_use, without_hint_max, without_hint, without_error_max,
                                without_error, bad_level_max, bad_level})
        stream.fWriteUInt(field);
    stream.fWriteFloat(min_level_time);
    stream.fWriteUInt(static_cast<std::uint32_t>(packs.size()));
    for (const auto& pack : packs)
        pack->fWriteBinary(stream);
}

// The pointer is borrowed from the profile. It survives growth of the list, since only the owning
// pointers move, and ends when its pack is removed.
TG_PACK_PROGRESS* TG_PLAYER::fFindPack(std::int32_t packId) const {
    for (const auto& pack : packs)
        if (pack->id == packId) return pack.get();
    return nullptr;
}

// Both ids are needed because level ids restart in each pack.
TG_LEVEL_PROGRESS* TG_PLAYER::fFindLevel(std::int32_t packId, std::int32_t levelId) const {
    const TG_PACK_PROGRESS* pack = fFindPack(packId);
    return pack ? pack->fFindLevel(levelId) : nullptr;
}

bool TG_PLAYER::fPackHasOpenLevel(std::int32_t packId) const {
    const TG_PACK_PROGRESS* pack = fFindPack(packId);
    return pack && pack->fHasOpenLevel();
}

std::int32_t TG_PLAYER::fCountThreeStarLevels() const {
    std::int32_t n = 0;
    for (const auto& pack : packs)
        for (const auto& level : pack->levels)
            if (level->stars == 3) ++n;
    return n;
}

// Also refreshes each pack's star_total through fSumStars. The sum runs in 64 bits so that adding
// up cannot overflow before it is narrowed.
std::int32_t TG_PLAYER::fTotalStars() const {
    std::int64_t total = 0;
    for (const auto& pack : packs)
        total += pack->fSumStars();
    return KOR_GF::fTruncateToInt(static_cast<double>(total));
}

// Compares the whole key. Several packs may share one, and fOnPurchaseGrant unlocks each pack
// found here.
std::vector<TG_PACK_PROGRESS*> TG_PLAYER::fPacksWithKey(const std::string& key) const {
    std::vector<TG_PACK_PROGRESS*> found;
    for (const auto& pack : packs)
        if (pack->InAppKey == key) found.push_back(pack.get());
    return found;
}

std::int32_t TG_PLAYER::fNoteCoinsHeld() {
    // The counter is 32-bit signed on disk.
    const std::int32_t held = KOR_GF::fTruncateToInt(static_cast<double>(score));
    // With 500 noted and 300 held the counter stays 500; with 800 held it rises to 800.
    const std::int32_t most = std::max(fGetItemCount(kCOUNTER_MOST_COINS), held);
    fSetItemCount(kCOUNTER_MOST_COINS, most);
    return most;
}

} // namespace game
