// Music manager: groups and tracks from XML, answers for unknown names, the round-robin advance and
// group volumes on fixed steps, and what the wave back-end plays of them.
#include "core/KC_MUSIC_MANAGER.h"
#include "core/KC_SOUND_DEVICE.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_SOUND_LIBRARY.h"
#include "core/KC_TIMER.h"
#include "core/KC_XML_RESOURCE.h"

#include "files_scratch.h"
#include "sound_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace sound_test;

namespace {

// Track b stands before a to show later that play follows the names, not the document. The second
// "click" and the values "Yes" and "t" probe duplicates and the loose reading of booleans.
const char* const kcSOUND_XML = R"(<sound>
  <group name="music">
    <track name="b" path="data/music b.ogg" streamed="true" cnt_buffers="3" looped="1"/>
    <track name="a" path="data/music a.ogg"/>
  </group>
  <group name="sounds">
    <track name="click" path="click.ogg" streamed="false"/>
    <track name="win" path="win.ogg" streamed="Yes"/>
    <track name="click" path="click2.ogg" streamed="t"/>
  </group>
</sound>)";

// Gives each test a fresh manager with the two groups read but no sounds attached. A failed assert
// in SetUp keeps the test body from running on an empty manager.
class MusicManager : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(xml.load_string(kcSOUND_XML));
        ASSERT_EQ(manager.fLoadFromXml(xml.child("sound")), 1);
    }
    pugi::xml_document xml;
    KC_MUSIC_MANAGER manager;
};

} // namespace

TEST_F(MusicManager, ReadsGroupsAndTracksFromXml) {
    EXPECT_EQ(manager.fGetGroupCount(), 2);
    EXPECT_EQ(manager.fGetTrackCount(), 4); // the later "click" replaced the earlier one

    struct Case {
        const char* group;
        const char* track;
        const char* path;
        bool streamed; // true decodes whole
        // 0 when the attribute is absent. The two flags likewise default to false.
        int buffers;
        bool looped;
    };
    for (const Case& c : {Case{"music", "b", "data/music b.ogg", true, 3, true},
                          Case{"music", "a", "data/music a.ogg", false, 0, false},
                          Case{"sounds", "click", "click2.ogg", true, 0, false},
                          Case{"sounds", "win", "win.ogg", true, 0, false}}) {
        SCOPED_TRACE(c.track);
        KC_MUSIC_GROUP* group = manager.fFindGroup(c.group);
        // ASSERT, not EXPECT, because the next line follows the pointer. A failure in one case
        // ends the whole loop.
        ASSERT_NE(group, nullptr);
        const KS_MUSIC_TRACK* track = group->fFindTrack(c.track);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->name, c.track);
        EXPECT_EQ(track->path, c.path);
        EXPECT_EQ(track->streamed, c.streamed);
        EXPECT_EQ(track->bufferCount, c.buffers);
        EXPECT_EQ(track->looped, c.looped);
        // Reading the XML only describes the tracks. A sound is attached later, by fLoad or by a
        // test.
        EXPECT_EQ(track->sound, nullptr);
    }

    // A second read replaces a group of the same name.
    pugi::xml_document again;
    // The elements are called g and t here: they are taken by position in the tree and not by tag
    // name. The new "music" drops a and b rather than merging, so 1 track plus 2 in "sounds" make
    // 3.
    again.load_string("<sound><g name='music'><t name='c' path='c.ogg'/></g></sound>");
    manager.fLoadFromXml(again.child("sound"));
    EXPECT_EQ(manager.fFindGroup("music")->fGetCount(), 1);
    EXPECT_EQ(manager.fGetTrackCount(), 3);
}

// Two kinds of answer: loading, releasing, clearing and the length give 0 for an unknown name,
// while playing and setting the volume give -1.
TEST_F(MusicManager, UnknownGroupsAndTracksAnswerAsGiven) {
    EXPECT_EQ(manager.fFindGroup("nope"), nullptr);
    EXPECT_EQ(manager.fLoad("nope"), 0);
    EXPECT_EQ(manager.fRelease("nope"), 0);
    EXPECT_EQ(manager.fClear("nope"), 0);
    EXPECT_EQ(manager.fSetVolume("nope", 50), -1);
    EXPECT_EQ(manager.fPlayTrack("nope", "a"), -1);
    EXPECT_EQ(manager.fPlayTrack("music", "nope"), -1);
    EXPECT_EQ(manager.fPlayTrackDelayed("music", "nope", 1), -1);
    EXPECT_EQ(manager.fGetTrackLength("music", "nope"), 0);
    // Known tracks without a sound (not loaded, or their file was missing).
    EXPECT_EQ(manager.fPlayTrack("music", "a"), -1);
    EXPECT_EQ(manager.fGetTrackLength("music", "a"), 0);
    EXPECT_EQ(manager.fPlay("nope", 2.5f), -1);

    // Clearing empties the group but keeps it, so fFindGroup still finds it and fPlay has to cope
    // with a group without tracks.
    EXPECT_EQ(manager.fClear("sounds"), 1);
    EXPECT_EQ(manager.fFindGroup("sounds")->fGetCount(), 0);
    EXPECT_EQ(manager.fPlay("sounds", 2.5f), -1); // empty group
}

// Sounds through the repository (Resources in a scratch folder) and a device on the null output.
class MusicRepository : public ::testing::Test {
protected:
    // Builds a folder with two good sounds, a damaged one and three XML documents, mounts it, and
    // then makes this repository the global one that resource loading uses.
    void SetUp() override {
        const std::string tone = fMakeTone(0.2, 1, 440);
        ASSERT_FALSE(tone.empty()) << "sox made no tone";
        std::filesystem::create_directories(folder / "data");
        std::filesystem::copy_file(tone, folder / "data/a.ogg");
        std::filesystem::copy_file(tone, folder / "data/b.ogg");
        // Starts with the four letters of a real Ogg page but holds no stream, so a check of the
        // signature alone would accept it.
        WriteBytes(folder / "data/broken.ogg", "OggS but not really");
        WriteBytes(folder / "sound.xml", R"(<sound><group name="music">
            <track name="whole" path="data a.ogg" streamed="true" cnt_buffers="2"/>
            <track name="stream" path="data b.ogg" streamed="false"/>
            <track name="missing" path="data none.ogg"/>
            <track name="broken" path="data broken.ogg"/>
          </group></sound>)");
        // Each oddity has its own entry: a second child named a, b without a buffcount, and c
        // whose file does not exist.
        WriteBytes(folder / "library.xml", R"(<sounds>
            <s name="a" path="data a.ogg" buffcount="1" streamed="true"/>
            <s name="a" path="data b.ogg" buffcount="1" streamed="false"/>
            <s name="b" path="data b.ogg" streamed="false"/>
            <s name="c" path="data none.ogg" buffcount="1" streamed="false"/>
          </sounds>)");
        WriteBytes(folder / "nosounds.xml", "<music/>");
        ASSERT_TRUE(device.fIsOpen());
        ASSERT_EQ(repository.fMount(""), 1);
        ASSERT_EQ(repository.fMount("data"), 1);
        kcRESOURCES = &repository;
    }
    // Puts back the global pointer, which would otherwise point to a destroyed repository once the
    // fixture is gone.
    void TearDown() override { kcRESOURCES = found; }

    // The order of the members matters, as they are destroyed from the last to the first: the
    // repository goes before the sound device its sounds live on, and the folder goes last.
    ScratchFolder folder;
    ResourcesAt resources{folder.path()};
    KS_NULL_SOUND sound;
    KC_SOUND_DEVICE& device = sound.device;
    KC_RESOURCE_REPOSITORY repository;
    // Read while the fixture is constructed, before SetUp replaces the global pointer.
    KC_RESOURCE_REPOSITORY* const found = kcRESOURCES;
};

TEST_F(MusicRepository, LoadGetsEachTrackItsSoundAndReleaseGivesThemBack) {
    KC_XML_RESOURCE xml("sound.xml");
    ASSERT_TRUE(xml);
    KC_MUSIC_MANAGER manager;
    manager.fLoadFromXml(xml->child("sound"));
    // The document is given up before the sounds are loaded, so the manager must have its own
    // copies of names and paths.
    xml.fReset();
    ASSERT_EQ(manager.fLoad("music"), 1);

    KC_MUSIC_GROUP* music = manager.fFindGroup("music");
    KC_SOUND_SOURCE* whole = music->fFindTrack("whole")->sound;
    KC_SOUND_SOURCE* stream = music->fFindTrack("stream")->sound;
    ASSERT_TRUE(whole && stream);
    EXPECT_TRUE(whole->fIsWhole()) << "streamed=\"true\" decodes the whole file";
    EXPECT_FALSE(stream->fIsWhole());
    // A missing and a broken file both leave the track without a sound. The load of the group
    // still answers 1, and the good tracks are not affected.
    EXPECT_EQ(music->fFindTrack("missing")->sound, nullptr);
    EXPECT_EQ(music->fFindTrack("broken")->sound, nullptr);
    EXPECT_EQ(device.fGetSourceCount(), 2u);
    EXPECT_NEAR(manager.fGetTrackLength("music", "whole"), 0.2, 0.001);
    EXPECT_EQ(manager.fPlayTrack("music", "missing"), -1);

    // A second load keeps the sounds it has: one reference each.
    manager.fLoad("music");
    EXPECT_EQ(music->fFindTrack("whole")->sound, whole);
    EXPECT_EQ(manager.fRelease("music"), 1);
    EXPECT_EQ(music->fFindTrack("whole")->sound, nullptr);
    // fRelease only gives back the references. The sources leave the device when the repository
    // unloads what nobody uses.
    repository.fUnloadUnused();
    EXPECT_EQ(device.fGetSourceCount(), 0u);
}

TEST_F(MusicRepository, SoundLibraryTakesEachCompleteNameOnce) {
    KC_SOUND_LIBRARY missing;
    EXPECT_FALSE(missing.fOpen("none.xml"));
    {
        KC_SOUND_LIBRARY wrong;
        EXPECT_FALSE(wrong.fOpen("nosounds.xml"));
    }
    repository.fUnloadUnused();
    EXPECT_FALSE(repository.fFind("nosounds.xml")->mLoaded) << "the document without sounds went back";

    {
        KC_SOUND_LIBRARY library;
        ASSERT_TRUE(library.fOpen("library.xml"));
        library.fLoadAll();
        ASSERT_TRUE(library.fHas("a"));
        EXPECT_TRUE(library.fGet("a")->fIsWhole()) << "the first of two children named a";
        EXPECT_FALSE(library.fHas("b")) << "no buffcount";
        // fGet answers null for a missing file as well as for an unknown name. Only fHas tells
        // them apart.
        EXPECT_TRUE(library.fHas("c"));
        EXPECT_EQ(library.fGet("c"), nullptr) << "a missing file is kept as no sound";
        EXPECT_EQ(library.fGet("z"), nullptr);
        EXPECT_EQ(device.fGetSourceCount(), 1u);
        // This gives back the sounds but not the document, which the library holds until it is
        // destroyed at the end of the scope.
        library.fReleaseAll();
        repository.fUnloadUnused();
        EXPECT_EQ(device.fGetSourceCount(), 0u);
        EXPECT_TRUE(repository.fFind("library.xml")->mLoaded) << "held while the library lives";
    }
    repository.fUnloadUnused();
    EXPECT_FALSE(repository.fFind("library.xml")->mLoaded);
}

// Drives the manager by hand, with no sound ticks, so a track counts as ended exactly when the
// test stops it.
TEST_F(MusicManager, APlayingGroupStartsItsNextTrackAtEachCheckOnceTheCurrentOneEnded) {
    KS_NULL_SOUND sound;
    const std::string path = fMakeTone(3, 1, 440);
    ASSERT_FALSE(path.empty());
    const std::vector<unsigned char> bytes = fReadBytes(path);
    KC_MUSIC_GROUP* music = manager.fFindGroup("music");
    KS_MUSIC_TRACK* a = music->fFindTrack("a");
    KS_MUSIC_TRACK* b = music->fFindTrack("b");
    // One source decoded whole and one streamed, so the advance is tried with both kinds.
    a->sound = sound.fCreate(bytes, true);
    b->sound = sound.fCreate(bytes, false);
    ASSERT_TRUE(a->sound && b->sound);

    // The volume is set before the start and is a percentage: 40 becomes a gain of 0.4.
    manager.fSetVolume("music", 40);
    EXPECT_EQ(manager.fPlay("music", 2.5f), 1);
    EXPECT_EQ(music->fGetCurrentTrack(), a); // the first in name order
    EXPECT_TRUE(a->sound->fGetPlayingFlag());
    EXPECT_FLOAT_EQ(a->sound->fGetGain(), 0.4f);

    // Five frames of 0.5 s make one interval of 2.5 s. Both values are exact in a float, so the
    // sum reaches the interval on the fifth update without rounding error.
    kcFRAME_DT = 0.5f;
    auto checks = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            manager.fUpdate();
    };
    checks(5); // a check while a still plays changes nothing
    EXPECT_EQ(music->fGetCurrentTrack(), a);
    a->sound->fStop();
    // Four updates reach 2.0 s since the last check, so the ended track is not noticed yet. The
    // fifth brings the check and starts b.
    checks(4);
    EXPECT_EQ(music->fGetCurrentTrack(), a) << "no check before the interval";
    checks(1);
    EXPECT_EQ(music->fGetCurrentTrack(), b);
    EXPECT_TRUE(b->sound->fGetPlayingFlag());
    b->sound->fStop();
    checks(5);
    EXPECT_EQ(music->fGetCurrentTrack(), a) << "round again after the last";
    EXPECT_TRUE(a->sound->fGetPlayingFlag());
    EXPECT_EQ(manager.fGetTrackLength("music", "b"), 3.0);
}

// Fixed steps: 60 frames a second on the main thread, the sound thread's ticks every 10 ms.
class MusicOnSteps : public ::testing::Test {
protected:
    void SetUp() override {
        low = fTone(0.2, 1, 440);
        high = fTone(0.2, 2, 1000);
        ASSERT_FALSE(low.empty() || high.empty());
        // The frame time is global, so it is set here lest a value from an earlier test carry
        // over.
        kcFRAME_DT = 1.0f / 60;
    }
    static std::vector<unsigned char> fTone(double seconds, int channels, int frequency) {
        // An empty path means that no tone could be made. It becomes an empty buffer, which the
        // assert in SetUp catches.
        const std::string path = fMakeTone(seconds, channels, frequency);
        return path.empty() ? std::vector<unsigned char>() : fReadBytes(path);
    }

    // Declared before sound, so the bytes are destroyed after the sound device and its sources.
    std::vector<unsigned char> low, high;
    KS_NULL_SOUND sound;
    KC_MUSIC_MANAGER manager;
};

TEST_F(MusicOnSteps, GroupAdvancesAThenBThenAEvery2500ms) {
    pugi::xml_document xml;
    xml.load_string("<sound><group name='music'><t name='b'/><t name='a'/></group></sound>");
    manager.fLoadFromXml(xml.child("sound"));
    KC_MUSIC_GROUP* music = manager.fFindGroup("music");
    // a is mono and b is stereo, so the output format tells below which of them was heard.
    music->fFindTrack("a")->sound = sound.fCreate(low, false);
    music->fFindTrack("b")->sound = sound.fCreate(high, true);

    ASSERT_EQ(manager.fPlay("music", 2.5f), 1);
    // Starts fall at about 0, 2.5 and 5.0 s, and the third tone ends near 5.2 s. Stopping at 5.6 s
    // catches it whole and ends well before the next check at 7.5 s.
    sound.fRun(5.6, [&] { manager.fUpdate(); });
    const auto heard = sound.output->fHeard();
    ASSERT_EQ(heard.size(), 3u);
    const pf::SoundFormat expected[] = {pf::SoundFormat::mono16, pf::SoundFormat::stereo16,
                                        pf::SoundFormat::mono16};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(heard[i].format, expected[i]) << i;
        EXPECT_NEAR(heard[i].fLength(), 0.2, 0.001) << i;
    }
    // Each check comes 2.5 s of frame time after the last one, give or take a frame.
    EXPECT_NEAR(heard[1].start - heard[0].start, 2.5, 0.02);
    EXPECT_NEAR(heard[2].start - heard[1].start, 2.5, 0.02);
}

// A group at half volume plays a track and a delayed track at half gain; a group at volume 0
// starts nothing; a running track falls silent when its group goes to 0.
TEST_F(MusicOnSteps, GroupVolumeHalvesTheGainOfDelayedStartsTooAndZeroIsSilent) {
    const std::vector<unsigned char> longTone = fTone(3, 2, 440);
    pugi::xml_document xml;
    xml.load_string("<sound><g name='loud'><t name='short'/><t name='long'/></g>"
                    "<g name='silent'><t name='short'/></g></sound>");
    manager.fLoadFromXml(xml.child("sound"));
    KC_SOUND_SOURCE* shortSound = sound.fCreate(low, true);
    KC_SOUND_SOURCE* longSound = sound.fCreate(longTone, false);
    KC_SOUND_SOURCE* quiet = sound.fCreate(low, false);
    manager.fFindGroup("loud")->fFindTrack("short")->sound = shortSound;
    manager.fFindGroup("loud")->fFindTrack("long")->sound = longSound;
    manager.fFindGroup("silent")->fFindTrack("short")->sound = quiet;

    ASSERT_EQ(manager.fPlayTrack("loud", "short"), 1);
    // Run without a frame callback: manager.fUpdate is not called in this test, so delayed starts
    // and volume changes have to work without it. Half a second lets the 0.2 s tone end before the
    // volume changes.
    sound.fRun(0.5);
    manager.fSetVolume("loud", 50);
    // Taken just before the call, so the start heard later can be measured against the delay.
    const double delayed = sound.fNow();
    ASSERT_EQ(manager.fPlayTrackDelayed("loud", "short", 0.1f), 1);
    sound.fRun(0.6);

    manager.fSetVolume("silent", 0);
    // A start in a silent group counts as a success and answers 1, unlike the -1 for a track
    // without a sound. No player is made, so nothing is left that could become audible later.
    EXPECT_EQ(manager.fPlayTrack("silent", "short"), 1);
    EXPECT_EQ(manager.fPlayTrackDelayed("silent", "short", 0.05f), 1);
    EXPECT_FALSE(quiet->fHasPlayer());

    manager.fSetVolume("loud", 100);
    ASSERT_EQ(manager.fPlayTrack("loud", "long"), 1);
    sound.fRun(0.5);
    // The long tone lasts 3 s and has run for 0.5 s. After 0.7 s more it must still be playing, so
    // volume 0 mutes a running track and does not stop it.
    manager.fSetVolume("loud", 0);
    sound.fRun(0.7);
    EXPECT_TRUE(longSound->fGetPlayingFlag()) << "still running, at gain 0";
    EXPECT_FALSE(quiet->fGetPlayingFlag());

    const auto heard = sound.output->fHeard();
    // Full volume, delayed at half volume, and the long track. The two starts in the silent group
    // must not show up as entries.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].gain, 1.0f);
    EXPECT_NEAR(heard[0].fLength(), 0.2, 0.001);
    EXPECT_FLOAT_EQ(heard[1].gain, 0.5f) << "the delayed start at the group's 50%";
    // The allowance covers one tick of 10 ms, the step at which a delayed start can take effect.
    EXPECT_NEAR(heard[1].start - delayed, 0.1, 0.011) << "after the delay's time, at 60 frames a second";
    EXPECT_NEAR(heard[1].fLength(), 0.2, 0.001);
    EXPECT_EQ(heard[2].gain, 1.0f);
    // The heard part ends where the gain drops to 0, not where the source stops.
    EXPECT_NEAR(heard[2].fLength(), 0.5, 0.001) << "then nothing at volume 0";
}

// Plays group "music" (tracks a and b) with a check every 2.5 s, the frame time measured, until
// the group is back at a and a has ended.
TEST(DISABLED_MusicChild, AdvancesEvery2500ms) {
    KC_SOUND_DEVICE device;
    ASSERT_EQ(device.fOpen(), 1);
    const std::vector<unsigned char> low = fReadBytes(std::getenv("VANTORO_SOUND_FILE"));
    const std::vector<unsigned char> high = fReadBytes(std::getenv("VANTORO_SOUND_FILE_2"));
    pugi::xml_document xml;
    xml.load_string("<sound><group name='music'><t name='b'/><t name='a'/></group></sound>");
    KC_MUSIC_MANAGER manager;
    manager.fLoadFromXml(xml.child("sound"));
    KC_MUSIC_GROUP* music = manager.fFindGroup("music");
    music->fFindTrack("a")->sound =
        device.fCreateSource(low.data(), static_cast<int32_t>(low.size()), 1, false);
    music->fFindTrack("b")->sound =
        device.fCreateSource(high.data(), static_cast<int32_t>(high.size()), 1, true);

    // The device is ticked from here until the reset below. The pause puts some silence before the
    // first tone.
    auto ticker = std::make_unique<KS_TICKER>(device);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(manager.fPlay("music", 2.5f), 1);
    KS_MUSIC_TRACK* a = music->fFindTrack("a");
    int advances = 0;
    auto last = std::chrono::steady_clock::now();
    const auto end = last + std::chrono::seconds(30);
    // Two advances mean a to b and back to a. The loop then waits for a to end, and the limit of
    // 30 s stops it if the group never advances.
    while (last < end && (advances < 2 || a->sound->fGetPlayingFlag())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        const auto now = std::chrono::steady_clock::now();
        // A sleep of 16 ms may take longer. Using the measured time keeps the 2.5 s interval true
        // to the clock, where a fixed step would stretch it.
        kcFRAME_DT = std::chrono::duration<float>(now - last).count();
        last = now;
        // An advance is recognised by the current track changing across the update.
        KS_MUSIC_TRACK* before = music->fGetCurrentTrack();
        manager.fUpdate();
        if (music->fGetCurrentTrack() != before) ++advances;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The ticking ends before the sources are removed, so no tick can meet a source that is going
    // away.
    ticker.reset();
    device.fRemoveSource(music->fFindTrack("a")->sound);
    device.fRemoveSource(music->fFindTrack("b")->sound);
}

TEST(MusicWave, GroupAdvancesAThenBThenAEvery2500ms) {
    const std::string low = fMakeTone(0.2, 1, 440);
    const std::string high = fMakeTone(0.2, 2, 1000);
    ASSERT_FALSE(low.empty() || high.empty());
    KS_RECORDING recording;
    // 0 is the child's success, so failed asserts in the child fail this test too.
    ASSERT_EQ(fRecordChild("DISABLED_MusicChild.AdvancesEvery2500ms", {low, high}, recording), 0);
    const std::vector<KS_SEGMENT> segments = recording.fSegments();
    ASSERT_EQ(segments.size(), 3u);
    // The pitch identifies the track in the recording, as the format does in the test on fixed
    // steps.
    const double expected[] = {440, 1000, 440};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(segments[i].frequency, expected[i], 20) << i;
        EXPECT_NEAR(segments[i].length, 0.2, 0.02) << i;
    }
    // The spacing of the checks is shown on fixed steps (MusicOnSteps), where a loaded machine
    // cannot stretch it.
}

// A group at half volume plays a track and a delayed track at half gain; a group at volume 0
// starts nothing; a running track falls silent when its group goes to 0.
TEST(DISABLED_MusicChild, GroupVolumes) {
    KC_SOUND_DEVICE device;
    ASSERT_EQ(device.fOpen(), 1);
    // Only set once: this test measures no frames and does not call manager.fUpdate.
    kcFRAME_DT = 0.01f;
    const std::vector<unsigned char> shortTone = fReadBytes(std::getenv("VANTORO_SOUND_FILE"));
    const std::vector<unsigned char> longTone = fReadBytes(std::getenv("VANTORO_SOUND_FILE_2"));
    auto make = [&](const std::vector<unsigned char>& bytes, bool whole) {
        return device.fCreateSource(bytes.data(), static_cast<int32_t>(bytes.size()), 1, whole);
    };
    pugi::xml_document xml;
    xml.load_string("<sound><g name='loud'><t name='short'/><t name='long'/></g>"
                    "<g name='silent'><t name='short'/></g></sound>");
    KC_MUSIC_MANAGER manager;
    manager.fLoadFromXml(xml.child("sound"));
    KC_SOUND_SOURCE* shortSound = make(shortTone, true);
    KC_SOUND_SOURCE* longSound = make(longTone, true);
    KC_SOUND_SOURCE* quiet = make(shortTone, false);
    manager.fFindGroup("loud")->fFindTrack("short")->sound = shortSound;
    manager.fFindGroup("loud")->fFindTrack("long")->sound = longSound;
    manager.fFindGroup("silent")->fFindTrack("short")->sound = quiet;

    auto ticker = std::make_unique<KS_TICKER>(device);
    auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    pause(300);
    ASSERT_EQ(manager.fPlayTrack("loud", "short"), 1);
    // The 0.2 s tone leaves about 0.3 s of silence here, which separates it from the next one in
    // the recording.
    pause(500);
    manager.fSetVolume("loud", 50);
    ASSERT_EQ(manager.fPlayTrackDelayed("loud", "short", 0.1f), 1);
    pause(600);

    manager.fSetVolume("silent", 0);
    EXPECT_EQ(manager.fPlayTrack("silent", "short"), 1);
    EXPECT_EQ(manager.fPlayTrackDelayed("silent", "short", 0.05f), 1);
    EXPECT_FALSE(quiet->fHasPlayer());

    manager.fSetVolume("loud", 100);
    ASSERT_EQ(manager.fPlayTrack("loud", "long"), 1);
    pause(500);
    manager.fSetVolume("loud", 0);
    pause(700);
    EXPECT_TRUE(longSound->fGetPlayingFlag()) << "still running, at gain 0";
    EXPECT_FALSE(quiet->fGetPlayingFlag());
    ticker.reset();
    for (KC_SOUND_SOURCE* source : {shortSound, longSound, quiet})
        device.fRemoveSource(source);
}

TEST(MusicWave, GroupVolumeHalvesTheGainOfDelayedStartsTooAndZeroIsSilent) {
    const std::string shortTone = fMakeTone(0.2, 1, 440);
    const std::string longTone = fMakeTone(3, 2, 440);
    ASSERT_FALSE(shortTone.empty() || longTone.empty());
    KS_RECORDING recording;
    ASSERT_EQ(fRecordChild("DISABLED_MusicChild.GroupVolumes", {shortTone, longTone}, recording), 0);
    const std::vector<KS_SEGMENT> segments = recording.fSegments();
    ASSERT_EQ(segments.size(), 3u) << ::testing::PrintToString(segments);
    EXPECT_NEAR(segments[0].length, 0.2, 0.02);
    EXPECT_NEAR(segments[1].length, 0.2, 0.02);
    // Only the ratio of the two levels is checked, as it does not depend on the overall level of
    // the recording. Both segments come from the same tone, so half the gain means half the rms.
    EXPECT_NEAR(segments[1].rms / segments[0].rms, 0.5, 0.05) << "the delayed start at the group's 50%";
    // The long track for about 0.5 s (slept, so maybe longer), then nothing at volume 0; exact
    // on fixed steps (MusicOnSteps).
    EXPECT_GT(segments[2].length, 0.4);
    EXPECT_LT(segments[2].length, 2.5);
}
