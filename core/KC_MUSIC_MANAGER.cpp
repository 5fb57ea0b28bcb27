// Named groups of named tracks played by name: group volumes and round-robin advance of a group.
#include "core/KC_MUSIC_MANAGER.h"

#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_SOUND_DEVICE.h"
#include "core/KC_TIMER.h"

// Reads groups of tracks from XML, fetches their sounds from the repository and plays them one
// after another. Reading the XML stores names and paths but no sound, so fLoad has to run before a
// track can start. fPlay then starts a group's first track and turns on the updates, in which
// fUpdate adds up frame time and lets playing groups advance. The manager finds a group by name
// and passes the call on to it.
void KS_MUSIC_TRACK::fLoadFromXml(const pugi::xml_node& element) {
    name = element.attribute("name").as_string();
    path = element.attribute("path").as_string();
    streamed = element.attribute("streamed").as_bool();
    bufferCount = element.attribute("cnt_buffers").as_int();
    looped = static_cast<bool>(element.attribute("looped"));
    sound = nullptr;
}

KC_MUSIC_GROUP::KC_MUSIC_GROUP() : current(tracks.end()) {}

void KC_MUSIC_GROUP::fLoadFromXml(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        auto track = std::make_unique<KS_MUSIC_TRACK>();
        track->fLoadFromXml(child);
        // The move takes effect in the assignment, after the name has been read as the key. A
        // repeated name replaces the earlier track.
        tracks[track->name] = std::move(track);
    }
}

KS_MUSIC_TRACK* KC_MUSIC_GROUP::fFindTrack(const std::string& name) {
    auto found = tracks.find(name);
    return found == tracks.end() ? nullptr : found->second.get();
}

int KC_MUSIC_GROUP::fLoad() {
    if (!kcRESOURCES) return 1;
    for (auto& [name, track] : tracks) {
        // Tracks that already have a sound are skipped, so a second call does not fetch them
        // again. Without a repository the answer is still 1, but the sounds stay null and starting
        // a track answers -1.
        if (!track->sound)
            track->sound = kcRESOURCES->fGetSound(track->path, track->bufferCount, track->streamed);
    }
    return 1;
}

int KC_MUSIC_GROUP::fRelease() {
    for (auto& [name, track] : tracks) {
        if (track->sound && kcRESOURCES) kcRESOURCES->fReleaseSound(track->sound);
        // Cleared so that a later fLoad fetches the sound again.
        track->sound = nullptr;
    }
    return 1;
}

void KC_MUSIC_GROUP::fClear() {
    tracks.clear();
    // Clearing the map invalidates the iterator, so it goes back to the end, which means no
    // current track. Sounds are not released here; fRelease needs the tracks and so has to come
    // before.
    current = tracks.end();
}

int KC_MUSIC_GROUP::fPlay() {
    if (tracks.empty()) return -1;
    // The map is sorted by name, so the first track is the first in that order, not in the XML.
    current = tracks.begin();
    fStartTrack(current->second.get());
    playing = true;
    return 1;
}

int KC_MUSIC_GROUP::fStartTrack(KS_MUSIC_TRACK* track) {
    if (!track || !track->sound) return -1;
    // At volume 0 nothing is started, yet the answer is 1; -1 is kept for a missing track or
    // sound.
    if (volume > 0) {
        track->sound->fSetGain(volume);
        track->sound->fRestart();
    }
    return 1;
}

int KC_MUSIC_GROUP::fStartTrackDelayed(KS_MUSIC_TRACK* track, float delay) {
    if (!track || !track->sound) return -1;
    if (volume > 0) {
        // The gain stays on the sound, so the player that the delayed start makes gets it too.
        track->sound->fSetGain(volume);
        track->sound->fPlayDelayed(delay);
    }
    return 1;
}

int KC_MUSIC_GROUP::fStartTrackByName(const std::string& name) {
    KS_MUSIC_TRACK* track = fFindTrack(name);
    return track ? fStartTrack(track) : -1;
}

int KC_MUSIC_GROUP::fStartTrackDelayedByName(const std::string& name, float delay) {
    KS_MUSIC_TRACK* track = fFindTrack(name);
    return track ? fStartTrackDelayed(track, delay) : -1;
}

void KC_MUSIC_GROUP::fSetVolume(float percent) {
    // 50 percent becomes a gain of 0.5. Sounds already loaded change at once; later ones receive
    // it when their track starts.
    volume = percent / 100.0f;
    for (auto& [name, track] : tracks) {
        if (track->sound) track->sound->fSetGain(volume);
    }
}

int KC_MUSIC_GROUP::fAdvance() {
    if (!playing || tracks.empty()) return 0;
    // Waits while the current sound plays. A track without a sound does not hold the group up.
    if (current != tracks.end() && current->second->sound && current->second->sound->fGetPlayingFlag())
        return 0;
    // The end is tested before the increment, since it must not be stepped past. With tracks a, b
    // and c, c is followed by a; a single track follows itself.
    if (current == tracks.end() || ++current == tracks.end()) current = tracks.begin();
    fStartTrack(current->second.get());
    return 1;
}

double KC_MUSIC_GROUP::fGetTrackLength(const std::string& name) {
    KS_MUSIC_TRACK* track = fFindTrack(name);
    return track && track->sound ? track->sound->fGetTotalTime() : 0.0;
}

KC_MUSIC_MANAGER::KC_MUSIC_MANAGER() = default;
KC_MUSIC_MANAGER::~KC_MUSIC_MANAGER() = default;

int KC_MUSIC_MANAGER::fLoadFromXml(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        auto group = std::make_unique<KC_MUSIC_GROUP>();
        group->fLoadFromXml(child);
        groups[child.attribute("name").as_string()] = std::move(group);
    }
    return 1;
}

KC_MUSIC_GROUP* KC_MUSIC_MANAGER::fFindGroup(const std::string& name) {
    auto found = groups.find(name);
    return found == groups.end() ? nullptr : found->second.get();
}

int KC_MUSIC_MANAGER::fLoad(const std::string& name) {
    KC_MUSIC_GROUP* group = fFindGroup(name);
    // An unknown group answers 0 here and in fRelease and fClear, but -1 in the play and volume
    // calls.
    return group ? group->fLoad() : 0;
}

int KC_MUSIC_MANAGER::fRelease(const std::string& name) {
    KC_MUSIC_GROUP* group = fFindGroup(name);
    return group ? group->fRelease() : 0;
}

int KC_MUSIC_MANAGER::fClear(const std::string& name) {
    KC_MUSIC_GROUP* group = fFindGroup(name);
    if (!group) return 0;
    group->fClear();
    return 1;
}

int KC_MUSIC_MANAGER::fPlay(const std::string& name, float interval) {
    // Set before the lookup, so even an unknown name turns the updates on.
    automaticAdvance = true;
    KC_MUSIC_GROUP* group = fFindGroup(name);
    if (!group) return -1;
    // Interval and timer are shared by the groups, so the latest call sets the pace for those
    // already playing.
    checkInterval = interval;
    timer = 0;
    return group->fPlay();
}

int KC_MUSIC_MANAGER::fSetVolume(const std::string& name, float percent) {
    KC_MUSIC_GROUP* group = fFindGroup(name);
    if (!group) return -1;
    group->fSetVolume(percent);
    return 1;
}

int KC_MUSIC_MANAGER::fPlayTrack(const std::string& name, const std::string& track) {
    KC_MUSIC_GROUP* group = fFindGroup(name);
    return group ? group->fStartTrackByName(track) : -1;
}

int KC_MUSIC_MANAGER::fPlayTrackDelayed(const std::string& name, const std::string& track, float delay) {
    KC_MUSIC_GROUP* group = fFindGroup(name);
    return group ? group->fStartTrackDelayedByName(track, delay) : -1;
}

double KC_MUSIC_MANAGER::fGetTrackLength(const std::string& name, const std::string& track) {
    KC_MUSIC_GROUP* group = fFindGroup(name);
    return group ? group->fGetTrackLength(track) : 0.0;
}

int KC_MUSIC_MANAGER::fGetTrackCount() const {
    int count = 0;
    for (const auto& [name, group] : groups)
        count += group->fGetCount();
    return count;
}

void KC_MUSIC_MANAGER::fUpdate() {
    if (!automaticAdvance) return;
    timer += kcFRAME_DT;
    if (timer < checkInterval) return;
    // The excess is dropped: with an interval of 1 and frames of 0.4, the check comes at 1.2 and
    // counting restarts from 0. A finished track may thus be followed by a pause of about one
    // interval.
    timer = 0;
    for (auto& [name, group] : groups) {
        if (group->fIsPlaying()) group->fAdvance();
    }
}
