// Fuzzes the game's sound list (sound.xml): any bytes as the document, its "sound" element read
// into groups and tracks; every group fetches its sounds from a folder that holds tone.ogg, gets a
// volume, plays, advances on fixed frames, plays its tracks by name, is released and cleared.
#include "core/KC_MUSIC_MANAGER.h"

#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_SOUND_DEVICE.h"
#include "core/KC_TIMER.h"
#include "platform/pf_null_sound_device.h"
#include "platform/pf_system.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fuzz_absolute_paths.h"

#include <pugixml.hpp>

#include "tests/support/source_dir.h"
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

struct SOUND_WORLD {
    SOUND_WORLD() {
        device = new KC_SOUND_DEVICE(std::make_unique<pf::NullSoundDevice>());
        device->fOpen();
        KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesDir(fSourceDir() + "/tests/fuzz_corpus/sound_source/");
        repository.fMount("");
        kcRESOURCES = &repository;
    }
    FakeClock clock;
    KC_SOUND_DEVICE* device = nullptr;
    KC_RESOURCE_REPOSITORY repository;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SOUND_WORLD* world = new SOUND_WORLD();
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    KC_MUSIC_MANAGER manager;
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node sound = std::string(root.name()) == "sound" ? root : root.child("sound");
    manager.fLoadFromXml(sound);
    std::set<std::string> groups = {"music", "sounds"};
    std::set<std::string> tracks;
    for (pugi::xml_node group : sound.children()) {
        groups.insert(group.attribute("name").as_string());
        for (pugi::xml_node track : group.children())
            tracks.insert(track.attribute("name").as_string());
    }
    kcFRAME_DT = 0.5f;
    for (const std::string& group : groups) {
        manager.fLoad(group);
        manager.fSetVolume(group, 80.0f);
        manager.fPlay(group, 1.0f);
        for (const std::string& track : tracks) {
            manager.fPlayTrack(group, track);
            manager.fPlayTrackDelayed(group, track, 0.5f);
            volatile double length = manager.fGetTrackLength(group, track);
            (void)length;
        }
    }
    for (int frame = 0; frame < 8; ++frame) {
        world->clock.fAdvance(500);
        world->device->fUpdate();
        manager.fUpdate();
    }
    for (const std::string& group : groups) {
        manager.fRelease(group);
        manager.fClear(group);
    }
    world->repository.fUnloadUnused();
    return 0;
}
