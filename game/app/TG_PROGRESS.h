// A profile's progress: per pack, whether each level is open, its best stars and time and its
// level file; per pack, the in-app lock and key (editions with an in-app store). Plain records
// owned by their profile (a pack owns its levels); XML form in the template player, binary records
// in players.save. Main thread only (the player list reads them during loading).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

class KC_BINARY_STREAM;

namespace game {

class TG_PACK_DESCRIPTIONS;

class TG_LEVEL_PROGRESS {
public:
    // A level is won with one to three stars; 0 until it is won.
    static constexpr std::int32_t kMOST_STARS = 3;

    explicit TG_LEVEL_PROGRESS(std::int32_t index) : index(index) {}
    TG_LEVEL_PROGRESS(const TG_LEVEL_PROGRESS&) = default;
    TG_LEVEL_PROGRESS& operator=(const TG_LEVEL_PROGRESS&) = delete;

    // Keeps the larger of the stored and the given stars.
    void fKeepStars(std::int32_t value);
    // Keeps the given time unless it is longer than a stored one; 0 means none stored.
    void fKeepBestTime(float seconds);
    void fSetLocked(bool locked) { lock = locked; }
    bool fIsOpen() const { return !lock; }
    std::int32_t fGetId() const { return id; }
    std::int32_t fGetIndex() const { return index; }
    std::int32_t fGetStars() const { return stars; }
    float fGetBestTime() const { return best_time; }
    std::string fGetFile() const { return file; }

    // False for a missing element or one without "id".
    bool fLoadFromNode(pugi::xml_node element);
    void fSaveToNode(pugi::xml_node element) const;
    // False when the record is cut short or holds values no game writes (stars outside 0 to
    // kMOST_STARS, a best time below zero or no number).
    bool fReadBinary(KC_BINARY_STREAM& stream);
    void fWriteBinary(KC_BINARY_STREAM& stream) const;

    std::int32_t index;
    bool lock = true;
    std::int32_t id = -1;
    std::int32_t stars = 0;
    float best_time = 0.0f;
    std::string file;
};

class TG_PACK_PROGRESS {
public:
    TG_PACK_PROGRESS() = default;
    // Id, lock and key copied and every level duplicated; the star total starts at 0.
    TG_PACK_PROGRESS(const TG_PACK_PROGRESS& other);
    TG_PACK_PROGRESS& operator=(const TG_PACK_PROGRESS&) = delete;

    std::int32_t fGetId() const { return id; }
    void fUnlock() { lock = false; }
    // Null for a position outside the list.
    TG_LEVEL_PROGRESS* fGetLevel(std::int32_t position) const;
    TG_LEVEL_PROGRESS* fFindLevel(std::int32_t levelId) const;
    // By identity; false on a pack without levels.
    bool fIsLastLevel(const TG_LEVEL_PROGRESS* level) const;
    bool fHasOpenLevel() const;
    // Recomputes and answers the sum of the levels' stars.
    std::int32_t fSumStars();
    // Levels with stars over all levels; 0 for a pack without levels.
    float fPlayedShare() const;
    // The first level opens when the total reaches the stars its description asks for (matched by
    // the low 16 bits of the id); below it the level keeps its state, so a bought pack stays open.
    // Nothing without a description or levels.
    void fLockFirstLevelByStars(std::int32_t totalStars, const TG_PACK_DESCRIPTIONS& descriptions);

    // False for a missing element, one without "id", or a level without "id".
    bool fLoadFromNode(pugi::xml_node element);
    void fSaveToNode(pugi::xml_node element) const;
    // False when the record is cut short or a count or length is more than the bytes left.
    bool fReadBinary(KC_BINARY_STREAM& stream);
    void fWriteBinary(KC_BINARY_STREAM& stream) const;

    std::int32_t id = -1;
    bool lock = false;
    bool has_lock = false;
    std::string InAppKey;
    std::vector<std::unique_ptr<TG_LEVEL_PROGRESS>> levels;
    std::int32_t star_total = 0;
};

} // namespace game
