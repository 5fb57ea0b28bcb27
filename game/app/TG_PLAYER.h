// The game's player profile: the framework profile plus the progress through packs and levels,
// ten statistics (the currency balance among them) and the heart timer. Every profile of the
// player list is one, and so is the template profile read from the edition's player file. The
// profile owns its pack records and its heart timer. Main thread only (the player list reads
// profiles during loading).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/gPlayer.h"
#include "game/app/TG_HEART_TIMER.h"
#include "game/app/TG_PROGRESS.h"

namespace game {

// The economy's counter keys, shared with the shop items and the in-app products.
inline constexpr const char* kITEM_START_HINT = "start_hint";
inline constexpr const char* kITEM_REFILL_HINT = "refill_hint";
inline constexpr const char* kITEM_HEALTH = "health";
inline constexpr const char* kITEM_REFILL_HEALTH = "refill_health";
inline constexpr const char* kITEM_ERRORS = "errors";
inline constexpr const char* kITEM_SECOND_CHANCE = "second_chance";
// A counter that only grows: the most coins the profile has held when its coin trophies were fed.
inline constexpr const char* kCOUNTER_MOST_COINS = "most_coins";

class TG_PLAYER : public KOR_GF::gPlayer {
public:
    TG_PLAYER() = default;
    explicit TG_PLAYER(const std::wstring& name) : gPlayer(name) {}
    // The base part from the element; packs, statistics and hearts as by default.
    explicit TG_PLAYER(pugi::xml_node element) : gPlayer(element) {}
    // A deep copy: packs, levels and the heart timer's spend times are the copy's own.
    TG_PLAYER(const TG_PLAYER& other);
    TG_PLAYER& operator=(const TG_PLAYER&) = delete;
    std::unique_ptr<TG_PLAYER> fClone() const { return std::make_unique<TG_PLAYER>(*this); }

    // Packs are appended (one without "id" or with a level without "id" is dropped); the heart
    // timer reads the child "health", present or not; the statistics only when "statisctic" exists.
    void fLoadFromNode(pugi::xml_node element) override;
    void fSaveToNode(pugi::xml_node element) const override;
    // False when the record is cut short, a count or length is more than the bytes left, or it
    // holds values no game writes (see the base, the heart timer, the levels and
    // fHasPossibleStatistics).
    bool fReadBinary(KC_BINARY_STREAM& stream) override;
    // Whether the statistics are ones play can reach: amounts, each current run no longer than its
    // longest, a shortest time that is a number and not below zero.
    bool fHasPossibleStatistics() const;
    void fWriteBinary(KC_BINARY_STREAM& stream) const override;

    TG_HEART_TIMER& fGetHeartTimer() { return heart_timer; }
    const TG_HEART_TIMER& fGetHeartTimer() const { return heart_timer; }
    void fTickHearts() { heart_timer.fTick(); }

    TG_PACK_PROGRESS* fFindPack(std::int32_t packId) const;
    TG_LEVEL_PROGRESS* fFindLevel(std::int32_t packId, std::int32_t levelId) const;
    bool fPackHasOpenLevel(std::int32_t packId) const;
    // Levels whose stars are exactly 3.
    std::int32_t fCountThreeStarLevels() const;
    std::int32_t fTotalStars() const;
    // Not owning, in list order.
    std::vector<TG_PACK_PROGRESS*> fPacksWithKey(const std::string& key) const;
    // The most coins held, raised to the balance first: the figure the coin trophies read, so a
    // trophy won stays won when the coins are spent.
    std::int32_t fNoteCoinsHeld();

    std::vector<std::unique_ptr<TG_PACK_PROGRESS>> packs;
    std::int32_t health = 0;
    std::uint32_t score = 0;
    std::uint32_t hint_use = 0;
    std::uint32_t without_hint_max = 0;
    std::uint32_t without_hint = 0;
    std::uint32_t without_error_max = 0;
    std::uint32_t without_error = 0;
    std::uint32_t bad_level_max = 0;
    std::uint32_t bad_level = 0;
    float min_level_time = 0.0f;

private:
    TG_HEART_TIMER heart_timer{this};
};

} // namespace game
