// The framework's player profile: name, the two volumes, the tutorial and own-cursor flags and
// the named counters of the game's economy, in an XML form (the edition's template player) and a
// binary record (players.save). A profile owns all its fields and is held by its owner (the player
// list, the controller, a window's temporary copy); whoever holds it uses it from one thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <pugixml.hpp>

class KC_BINARY_STREAM;

namespace KOR_GF {

class gPlayer {
public:
    // No play reaches a billion of anything a profile counts (a full board pays a few hundred coins
    // and takes a minute or more): a stored amount above it, or below zero, is damage.
    static constexpr std::int64_t kMOST_AMOUNT = 1'000'000'000;
    static bool fIsAmount(std::int64_t value) { return value >= 0 && value <= kMOST_AMOUNT; }
    // The volumes are percentages.
    static constexpr float kMOST_VOLUME = 100.0f;

    gPlayer() = default;
    explicit gPlayer(const std::wstring& name) : name(name) {}
    // Empty name and counters, then the element: absent attributes read 0, not the defaults.
    explicit gPlayer(pugi::xml_node element);
    gPlayer(const gPlayer&) = default;
    gPlayer& operator=(const gPlayer&) = default;
    virtual ~gPlayer() = default;

    // Counters the element names are set (inserted or overwritten); the others stay.
    virtual void fLoadFromNode(pugi::xml_node element);
    virtual void fSaveToNode(pugi::xml_node element) const;
    // False when the record is cut short, a count or length is more than the bytes left, or it
    // holds values no game writes (a volume outside 0-100, a counter that is not an amount); the
    // fields read until then are set.
    virtual bool fReadBinary(KC_BINARY_STREAM& stream);
    virtual void fWriteBinary(KC_BINARY_STREAM& stream) const;

    void fSetSoundVolume(float volume) { sound_volume = volume; }
    float fGetSoundVolume() const { return sound_volume; }
    void fSetMusicVolume(float volume) { music_volume = volume; }
    float fGetMusicVolume() const { return music_volume; }
    void fSetGameCursor(bool on) { game_cursor = on; }
    bool fGetGameCursor() const { return game_cursor; }
    bool fGetPassedTutorial() const { return passed_tutorial; }
    void fSetName(const std::wstring& text) { name = text; }
    std::wstring fGetName() const { return name; }
    std::string fGetNameUtf8() const;

    // 0 for a key never set; the lookup inserts nothing.
    std::int32_t fGetItemCount(const std::string& key) const;
    // A negative value is ignored.
    void fSetItemCount(const std::string& key, std::int32_t value);
    const std::map<std::string, std::int32_t>& fGetItems() const { return playeritems; }

    // Set directly by the tutorial when it is finished.
    bool passed_tutorial = false;

private:
    std::map<std::string, std::int32_t> playeritems;
    float sound_volume = 50.0f;
    float music_volume = 50.0f;
    bool game_cursor = true;
    std::wstring name;
};

} // namespace KOR_GF
