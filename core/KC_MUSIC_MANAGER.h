// Named groups of named tracks played by name: group volumes and round-robin advance of a group.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Declares a two-level store of music, a manager holding groups by name and each group holding its
// tracks by name. The maps own groups and tracks, so pointers from the find methods last until the
// entry is replaced or cleared. Sounds are plain pointers obtained from the resource repository
// and given back to it by fRelease.
class KC_SOUND_SOURCE;

struct KS_MUSIC_TRACK {
    std::string name;
    std::string path;
    bool looped = false;
    bool streamed = false;
    int32_t bufferCount = 0;
    // Null until the group's fLoad has fetched it, and again after fRelease.
    KC_SOUND_SOURCE* sound = nullptr;

    void fLoadFromXml(const pugi::xml_node& element);
};

class KC_MUSIC_GROUP {
public:
    KC_MUSIC_GROUP();

    void fLoadFromXml(const pugi::xml_node& element);
    KS_MUSIC_TRACK* fFindTrack(const std::string& name);
    int fLoad();
    int fRelease();
    void fClear();
    int fPlay();
    int fStartTrack(KS_MUSIC_TRACK* track);
    int fStartTrackDelayed(KS_MUSIC_TRACK* track, float delay);
    int fStartTrackByName(const std::string& name);
    int fStartTrackDelayedByName(const std::string& name, float delay);
    void fSetVolume(float percent);
    int fAdvance();
    double fGetTrackLength(const std::string& name);
    int fGetCount() const { return static_cast<int>(tracks.size()); }

    float fGetVolume() const { return volume; }
    bool fIsPlaying() const { return playing; }
    // Null before the first fPlay and after fClear.
    KS_MUSIC_TRACK* fGetCurrentTrack() { return current == tracks.end() ? nullptr : current->second.get(); }

private:
    using KS_TRACK_MAP = std::map<std::string, std::unique_ptr<KS_MUSIC_TRACK>>;

    // Sorted by name, which is also the playing order: "track10" comes before "track2".
    KS_TRACK_MAP tracks;
    // A factor, not a percentage: 1 is 100 percent.
    float volume = 1.0f;
    // Set by fPlay to let the group advance; it does not tell whether a sound can be heard.
    bool playing = false;
    // Must stay declared after tracks, because the constructor initialises it from tracks.end()
    // and members are built in order of declaration.
    KS_TRACK_MAP::iterator current;
};

class KC_MUSIC_MANAGER {
public:
    KC_MUSIC_MANAGER();
    ~KC_MUSIC_MANAGER();
    KC_MUSIC_MANAGER(const KC_MUSIC_MANAGER&) = delete;
    KC_MUSIC_MANAGER& operator=(const KC_MUSIC_MANAGER&) = delete;

    int fLoadFromXml(const pugi::xml_node& element);
    KC_MUSIC_GROUP* fFindGroup(const std::string& name);
    int fLoad(const std::string& group);
    int fRelease(const std::string& group);
    int fClear(const std::string& group);
    int fPlay(const std::string& group, float checkInterval);
    int fSetVolume(const std::string& group, float percent);
    int fPlayTrack(const std::string& group, const std::string& track);
    int fPlayTrackDelayed(const std::string& group, const std::string& track, float delay);
    double fGetTrackLength(const std::string& group, const std::string& track);
    int fGetGroupCount() const { return static_cast<int>(groups.size()); }
    int fGetTrackCount() const;
    void fUpdate();

private:
    std::map<std::string, std::unique_ptr<KC_MUSIC_GROUP>> groups;
    bool automaticAdvance = false;
    float checkInterval = 1.0f;
    // Frame time added up since the last check, in the same unit as checkInterval.
    float timer = 0;
};
