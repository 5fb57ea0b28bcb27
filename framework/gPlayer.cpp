// The framework's player profile: XML form and binary record.
#include "framework/gPlayer.h"

#include "core/KC_BINARY_STREAM.h"
#include "framework/G_XML_NUMBERS.h"

namespace KOR_GF {

namespace {

// A counter takes at least its key's length and its value.
constexpr std::size_t kCOUNTER_BYTES = 8;

} // namespace

// The qualified name makes plain that only this class's fields are read here: while this
// constructor runs, a virtual call would not reach a derived override, so a derived class must
// load its own fields itself.
gPlayer::gPlayer(pugi::xml_node element) {
    gPlayer::fLoadFromNode(element);
}

std::string gPlayer::fGetNameUtf8() const {
    return pugi::as_utf8(name);
}

std::int32_t gPlayer::fGetItemCount(const std::string& key) const {
    const auto found = playeritems.find(key);
    return found == playeritems.end() ? 0 : found->second;
}

void gPlayer::fSetItemCount(const std::string& key, std::int32_t value) {
    // Zero is stored as an entry of its own. fGetItemCount answers 0 for it as for a missing key,
    // but both saved forms write it out.
    if (value >= 0) playeritems[key] = value;
}

void gPlayer::fLoadFromNode(pugi::xml_node element) {
    name = pugi::as_wide(element.attribute("name").value());
    sound_volume = fXmlFloat(element.attribute("sound_volume"));
    music_volume = fXmlFloat(element.attribute("music_volume"));
    passed_tutorial = element.attribute("passed_tutorial").as_bool();
    game_cursor = element.attribute("game_cursor").as_bool();
    fForEachFrom(element.child("playeritems"), "item", [this](pugi::xml_node item) {
        // A name that occurs twice keeps its last count: 3 and then 5 leaves 5. A missing count
        // reads 0.
        playeritems[item.attribute("name").value()] = item.attribute("count").as_int();
    });
}

// Expects a fresh element. append_attribute and append_child do not look for existing ones, so
// saving twice into one element would leave two names and two lists, of which loading finds the
// first.
void gPlayer::fSaveToNode(pugi::xml_node element) const {
    element.append_attribute("name").set_value(fGetNameUtf8().c_str());
    fSetXmlG(element, "sound_volume", sound_volume);
    fSetXmlG(element, "music_volume", music_volume);
    fSetXmlBool(element, "passed_tutorial", passed_tutorial);
    fSetXmlBool(element, "game_cursor", game_cursor);
    pugi::xml_node items = element.append_child("playeritems");
    for (const auto& [key, count] : playeritems) {
        pugi::xml_node item = items.append_child("item");
        item.append_attribute("name").set_value(key.c_str());
        fSetXmlInt(item, "count", count);
    }
}

// The record has no field tags, so the reads must keep the exact order and types of fWriteBinary.
bool gPlayer::fReadBinary(KC_BINARY_STREAM& stream) {
    std::string utf8;
    stream.fReadString(utf8);
    name = pugi::as_wide(utf8);
    stream.fReadFloat(sound_volume);
    stream.fReadFloat(music_volume);
    stream.fReadBool(passed_tutorial);
    stream.fReadBool(game_cursor);
    // The negated test also refuses NaN, for which both comparisons are false; "volume < 0 or
    // volume > 100" would let it through.
    for (const float volume : {sound_volume, music_volume})
        if (!(volume >= 0.0f && volume <= kMOST_VOLUME)) return false;
    std::int32_t count = 0;
    if (!stream.fReadCount(count, kCOUNTER_BYTES)) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string key;
        std::int32_t value = 0;
        stream.fReadString(key);
        stream.fReadInt(value);
        // Checked before the counter is stored, so a half-read value never enters the map.
        // 1,000,000,000 passes, 1,000,000,001 and -1 end the reading.
        if (stream.fHasFailed() || !fIsAmount(value)) return false;
        playeritems[key] = value;
    }
    return !stream.fHasFailed();
}

void gPlayer::fWriteBinary(KC_BINARY_STREAM& stream) const {
    stream.fWriteString(fGetNameUtf8());
    stream.fWriteFloat(sound_volume);
    stream.fWriteFloat(music_volume);
    stream.fWriteBool(passed_tutorial);
    stream.fWriteBool(game_cursor);
    stream.fWriteUInt(static_cast<std::uint32_t>(playeritems.size()));
    // The map iterates in key order, so equal counters are written in the same order.
    for (const auto& [key, count] : playeritems) {
        stream.fWriteString(key);
        stream.fWriteInt(count);
    }
}

} // namespace KOR_GF
