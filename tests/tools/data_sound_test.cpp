// A listening check of the built data tree: every track of sound.xml, played through the music
// manager from its pack into OpenAL Soft's wave back end, is heard for its whole length at about
// the level of its loudest sample.
#include "KC_BUILD_SETTINGS.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_MUSIC_MANAGER.h"
#include "core/KC_SOUND_DEVICE.h"
#include "core/KC_XML_RESOURCE.h"
#include "tests/core/sound_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_world.h"

#include "data_tree.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sound_test;

namespace {

const char* const kSoundList = VANTORO_DATA_GEN "/sound/data/share/main/other/sound.xml";

struct Track {
    std::string group, name, file;
    bool whole; // "streamed" true: decoded whole at loading
};

std::vector<Track> Tracks() {
    std::vector<Track> tracks;
    pugi::xml_document list;
    if (!list.load_file(kSoundList)) return tracks;
    for (pugi::xml_node group : list.child("sound").children("group")) {
        for (pugi::xml_node track : group.children("track")) {
            std::string path = track.attribute("path").as_string();
            std::replace(path.begin(), path.end(), ' ', '/');
            tracks.push_back({group.attribute("name").as_string(), track.attribute("name").as_string(),
                              VANTORO_DATA_GEN "/sound/" + path, track.attribute("streamed").as_bool()});
        }
    }
    return tracks;
}

// One value of `sox FILE -n stat`, such as "Length (seconds)".
double SoxStat(const std::string& file, const std::string& label) {
    const std::string out = fCommand("sox '" + file + "' -n stat 2>&1");
    const size_t at = out.find(label);
    return at == std::string::npos ? -1.0 : std::atof(out.c_str() + out.find(':', at) + 1);
}

// Plays the track VANTORO_SOUND_FILE_2 of the group VANTORO_SOUND_FILE to its end.
TEST(DISABLED_DataSoundChild, PlaysOneTrack) {
    const std::string group = std::getenv("VANTORO_SOUND_FILE");
    const std::string name = std::getenv("VANTORO_SOUND_FILE_2");
    fEnterDataTree();
    KC_SOUND_DEVICE device;
    ASSERT_EQ(device.fOpen(), 1);
    ENGINE_WORLD world{{.resources = VANTORO_DATA_DIR,
                        .mounts = {{"data/share/main/other", VANTORO_PACK_PASSWORD},
                                   {"data/share/sound", VANTORO_PACK_PASSWORD}}}};
    KC_XML_RESOURCE list("data/share/main/other sound.xml");
    ASSERT_TRUE(list);
    KC_MUSIC_MANAGER manager;
    manager.fLoadFromXml(list->child("sound"));
    ASSERT_GT(manager.fLoad(group), 0);
    manager.fSetVolume(group, 100.0f);
    KS_MUSIC_TRACK* track = manager.fFindGroup(group)->fFindTrack(name);
    ASSERT_TRUE(track != nullptr && track->sound != nullptr);
    const double length = manager.fGetTrackLength(group, name);
    {
        KS_TICKER ticker(device);
        ASSERT_GE(manager.fPlayTrack(group, name), 0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(length + 10.0);
        std::this_thread::sleep_for(100ms);
        while (track->sound->fGetPlayingFlag() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
    }
    manager.fRelease(group);
    list.fReset();
    world.repository.fUnloadUnused();
}

TEST(DataSound, EveryTrackIsHeardInFullNearItsPeak) {
    const std::vector<Track> tracks = Tracks();
    ASSERT_FALSE(tracks.empty()) << kSoundList;
    for (const char* needed :
         {"levelshow", "levelwin", "levelloose", "fulltileclick", "emptytileclick", "errorclick"})
        EXPECT_TRUE(std::any_of(tracks.begin(), tracks.end(), [&](const Track& t) {
            return t.group == "sounds" && t.name == needed;
        })) << needed;
    EXPECT_GE(std::count_if(tracks.begin(), tracks.end(), [](const Track& t) { return t.group == "music"; }),
              2);
    // A song decoded whole holds its PCM (about 11 MB a minute) for the whole run.
    for (const Track& track : tracks)
        EXPECT_FALSE(track.group == "music" && track.whole) << track.name << " is not streamed";

    // The children play at the pace of the clock, so they run side by side.
    std::vector<std::future<std::pair<int, KS_RECORDING>>> played;
    for (const Track& track : tracks) {
        played.push_back(std::async(std::launch::async, [track] {
            KS_RECORDING recording;
            const int code = fRecordChild("DISABLED_DataSoundChild.PlaysOneTrack", {track.group, track.name},
                                          recording, 150);
            return std::make_pair(code, std::move(recording));
        }));
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        const auto [code, recording] = played[i].get();
        EXPECT_EQ(code, 0) << track.name;
        ASSERT_GT(recording.rate, 0) << track.name;
        const double length = SoxStat(track.file, "Length (seconds)");
        const double peak = SoxStat(track.file, "Maximum amplitude");
        ASSERT_GT(length, 0.0) << track.file;
        // Heard from the first to the last sample above a whisper.
        const std::vector<float>& s = recording.samples;
        const auto loud = [](float v) { return std::fabs(v) > 0.003f; };
        const auto first = std::find_if(s.begin(), s.end(), loud);
        const auto last = std::find_if(s.rbegin(), s.rend(), loud);
        ASSERT_NE(first, s.end()) << track.name << " is silent";
        const double heard = static_cast<double>(std::distance(first, last.base())) / recording.rate;
        EXPECT_GT(heard, length - std::max(0.03, 0.15 * length)) << track.name;
        // A stream that ran dry under load may stretch what is heard, never double it.
        EXPECT_LT(heard, length + 1.0) << track.name;
        float recordedPeak = 0.0f;
        for (float v : s)
            recordedPeak = std::max(recordedPeak, std::fabs(v));
        EXPECT_GT(recordedPeak, 0.7 * peak) << track.name;
        EXPECT_GT(peak, 0.2) << track.name << " is quiet at its source";
    }
}

} // namespace
