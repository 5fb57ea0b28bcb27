// Sound device and sources: formats, bad input, delayed starts, and what OpenAL actually plays.
#include "core/KC_SOUND_DEVICE.h"

#include "SERVICE/KC_TIMER.h"
#include "sound_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <list>
#include <thread>

using namespace sound_test;

namespace {

using KS_CLOCK = std::chrono::steady_clock;

void fPause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Waits until the sound's playing flag equals `playing`; false when `seconds` passed first.
bool fWaitFlag(KC_SOUND_SOURCE* sound, bool playing, double seconds) {
    const auto deadline = KS_CLOCK::now() + std::chrono::duration<double>(seconds);
    while (sound->fGetPlayingFlag() != playing) {
        if (KS_CLOCK::now() > deadline) return false;
        fPause(0.005);
    }
    return true;
}

std::vector<unsigned char> fTone(double seconds, int channels, int frequency = 440) {
    const std::string path = fMakeTone(seconds, channels, frequency);
    return path.empty() ? std::vector<unsigned char>() : fReadBytes(path);
}

KC_SOUND_SOURCE* fCreate(KC_SOUND_DEVICE& device, const std::vector<unsigned char>& bytes, bool whole) {
    return device.fCreateSource(bytes.data(), static_cast<int32_t>(bytes.size()), 1, whole);
}

std::string fEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A device on OpenAL Soft's null back end (the test environment's default).
class SoundDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(device.fOpen(), 1);
        kcFRAME_DT = 0.125f;
    }
    void TearDown() override {
        for (KC_SOUND_SOURCE* source : made)
            device.fRemoveSource(source);
    }
    // The source plays from its own copy of the bytes, kept while the test runs.
    KC_SOUND_SOURCE* fMake(const std::vector<unsigned char>& bytes, bool whole) {
        KC_SOUND_SOURCE* source = fCreate(device, kept.emplace_back(bytes), whole);
        if (source) made.push_back(source);
        return source;
    }

    std::list<std::vector<unsigned char>> kept;
    KC_SOUND_DEVICE device;
    std::vector<KC_SOUND_SOURCE*> made;
};

} // namespace

TEST_F(SoundDevice, OpensMonoAndStereoWithTheirFormatRateAndLength) {
    struct Case {
        double seconds;
        int channels;
        pf::SoundFormat format;
    };
    for (const Case& c : {Case{0.2, 1, pf::SoundFormat::mono16}, Case{3, 2, pf::SoundFormat::stereo16}}) {
        const std::vector<unsigned char> bytes = fTone(c.seconds, c.channels);
        ASSERT_FALSE(bytes.empty()) << "sox made no tone";
        for (bool whole : {true, false}) {
            KC_SOUND_SOURCE* source = fMake(bytes, whole);
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(source->fGetFormat(), c.format);
            EXPECT_EQ(source->fGetRate(), 44100);
            EXPECT_NEAR(source->fGetTotalTime(), c.seconds, 0.001);
            EXPECT_EQ(source->fIsWhole(), whole);
            // Whole: the decoded sound; streamed: one stream buffer.
            EXPECT_EQ(source->fGetPcmSize(),
                      whole ? static_cast<int32_t>(c.seconds * 44100) * 2 * c.channels : 48000);
        }
    }
    EXPECT_EQ(device.fGetSourceCount(), 4u);
}

TEST_F(SoundDevice, BytesThatAreNoOggVorbisAnswer112AndMakeNoSource) {
    const std::vector<unsigned char> tone = fTone(0.2, 1);
    ASSERT_FALSE(tone.empty());
    std::vector<unsigned char> wave(4096, 0);
    std::memcpy(wave.data(), "RIFF\x24\x10\0\0WAVEfmt ", 16);
    const std::vector<std::vector<unsigned char>> cases = {
        {},                                                          // nothing
        wave,                                                        // another format
        std::vector<unsigned char>(tone.begin(), tone.begin() + 40), // cut inside the headers
    };
    for (const auto& bytes : cases) {
        KC_SOUND_SOURCE source;
        EXPECT_EQ(source.fOpen(bytes.data(), static_cast<int32_t>(bytes.size()), 1, true), -112);
        EXPECT_EQ(source.fPlay(), 0);
        EXPECT_FALSE(source.fIsPlaying());
        for (bool whole : {true, false})
            EXPECT_EQ(fMake(bytes, whole), nullptr);
    }
    EXPECT_EQ(device.fGetSourceCount(), 0u);
}

TEST_F(SoundDevice, DelayedStartCountsDownFrameTimesOnTicks) {
    const std::vector<unsigned char> bytes = fTone(3, 1);
    KC_SOUND_SOURCE* now = fMake(bytes, true);
    KC_SOUND_SOURCE* later = fMake(bytes, true);
    ASSERT_TRUE(now && later);

    now->fPlayDelayed(0);
    EXPECT_TRUE(now->fHasPlayer());

    later->fPlayDelayed(0.5f); // four ticks of 0.125 s
    for (int tick = 1; tick <= 3; ++tick) {
        later->fUpdate();
        EXPECT_FALSE(later->fHasPlayer()) << "tick " << tick;
    }
    later->fUpdate();
    EXPECT_TRUE(later->fHasPlayer());
    EXPECT_TRUE(later->fIsPlaying());
    EXPECT_EQ(later->fGetStartDelay(), 0.0f);

    // Running out while the sound still plays changes nothing.
    EXPECT_EQ(later->fPlay(), 1);
    later->fPlayDelayed(0.125f);
    later->fUpdate();
    EXPECT_TRUE(later->fIsPlaying());
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 2);
}

TEST_F(SoundDevice, AStreamedSoundEndsOnceAndStartsAgain) {
    KC_SOUND_SOURCE* stream = fMake(fTone(0.2, 2), false);
    ASSERT_NE(stream, nullptr);
    KS_TICKER ticker(device);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(stream->fPlay(), 0);
        EXPECT_TRUE(stream->fGetPlayingFlag());
        const auto started = KS_CLOCK::now();
        ASSERT_TRUE(fWaitFlag(stream, false, 2.0)) << "round " << round;
        EXPECT_GT(std::chrono::duration<double>(KS_CLOCK::now() - started).count(), 0.15);
        EXPECT_FALSE(stream->fHasPlayer());
    }
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 0);
}

// ---- Children: each runs in its own process with the OpenAL set-up its parent gives it.

// Plays the sound of VANTORO_SOUND_FILE whole, streamed, streamed again, then whole at half gain
// after a delay, with quiet gaps between.
TEST(DISABLED_SoundChild, PlaysEachWay) {
    const std::vector<unsigned char> bytes = fReadBytes(fEnv("VANTORO_SOUND_FILE"));
    KC_SOUND_DEVICE device;
    ASSERT_EQ(device.fOpen(), 1);
    kcFRAME_DT = 0.01f;
    KC_SOUND_SOURCE* whole = fCreate(device, bytes, true);
    KC_SOUND_SOURCE* stream = fCreate(device, bytes, false);
    ASSERT_TRUE(whole && stream);
    const double length = whole->fGetTotalTime() + 1.0;
    {
        KS_TICKER ticker(device);
        fPause(0.3);
        for (KC_SOUND_SOURCE* sound : {whole, stream, stream}) {
            ASSERT_EQ(sound->fPlay(), 0);
            ASSERT_TRUE(fWaitFlag(sound, false, length))
                << (sound == whole ? "whole" : "streamed") << " did not end";
            EXPECT_FALSE(sound->fHasPlayer());
            fPause(0.3);
        }
        // The gain waits on the sound for the player that the delayed start makes.
        whole->fSetGain(0.5f);
        whole->fPlayDelayed(0.1f);
        EXPECT_FALSE(whole->fHasPlayer());
        ASSERT_TRUE(fWaitFlag(whole, true, 1.0));
        ASSERT_TRUE(fWaitFlag(whole, false, length));
        fPause(0.3);
    }
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 0);
    device.fRemoveSource(whole);
    device.fRemoveSource(stream);
}

// Sixteen long tones hold every player; a seventeenth sound is refused, and sounds once it is
// started again after the others stopped.
TEST(DISABLED_SoundChild, SeventeenthSource) {
    const std::vector<unsigned char> low = fReadBytes(fEnv("VANTORO_SOUND_FILE"));
    const std::vector<unsigned char> high = fReadBytes(fEnv("VANTORO_SOUND_FILE_2"));
    KC_SOUND_DEVICE device;
    ASSERT_EQ(device.fOpen(), 1);
    kcFRAME_DT = 0.01f;
    std::vector<KC_SOUND_SOURCE*> sixteen;
    for (int i = 0; i < 16; ++i) {
        sixteen.push_back(fCreate(device, low, i % 2 == 0));
        ASSERT_NE(sixteen.back(), nullptr);
        sixteen.back()->fSetGain(1.0f / 16);
    }
    KC_SOUND_SOURCE* seventeenth = fCreate(device, high, true);
    ASSERT_NE(seventeenth, nullptr);
    {
        KS_TICKER ticker(device);
        fPause(0.3);
        for (KC_SOUND_SOURCE* source : sixteen)
            ASSERT_EQ(source->fPlay(), 0);
        EXPECT_EQ(seventeenth->fPlay(), 0);
        EXPECT_FALSE(seventeenth->fHasPlayer());
        EXPECT_FALSE(seventeenth->fGetPlayingFlag());
        EXPECT_EQ(kcSOUND_SOURCE_COUNT, 16);
        fPause(0.5);
        for (KC_SOUND_SOURCE* source : sixteen)
            source->fStop();
        EXPECT_EQ(kcSOUND_SOURCE_COUNT, 0);
        fPause(0.5);
        EXPECT_EQ(seventeenth->fPlay(), 0);
        EXPECT_TRUE(seventeenth->fHasPlayer());
        ASSERT_TRUE(fWaitFlag(seventeenth, false, 2.0));
        fPause(0.3);
    }
    for (KC_SOUND_SOURCE* source : sixteen)
        device.fRemoveSource(source);
    device.fRemoveSource(seventeenth);
}

// Without a sound device every sound operation does nothing and returns at once.
TEST(DISABLED_SoundChild, NoDevice) {
    const std::vector<unsigned char> bytes = fReadBytes(fEnv("VANTORO_SOUND_FILE"));
    KC_SOUND_DEVICE device;
    EXPECT_EQ(device.fOpen(), -1);
    EXPECT_FALSE(device.fIsOpen());
    kcFRAME_DT = 0.5f;
    for (bool whole : {true, false}) {
        KC_SOUND_SOURCE* source = fCreate(device, bytes, whole);
        ASSERT_NE(source, nullptr);
        EXPECT_NEAR(source->fGetTotalTime(), 0.2, 0.001);
        EXPECT_EQ(source->fPlay(), 0);
        source->fPlayDelayed(0.25f);
        source->fSetGain(0.5f);
        for (int i = 0; i < 3; ++i) {
            device.fUpdate();
            source->fUpdate();
        }
        source->fSeek(100);
        source->fRestart();
        source->fStop();
        EXPECT_FALSE(source->fHasPlayer());
        EXPECT_FALSE(source->fGetPlayingFlag());
        EXPECT_FALSE(source->fIsPlaying());
        EXPECT_EQ(device.fRemoveSource(source), 1);
        EXPECT_EQ(device.fRemoveSource(source), -1);
    }
    EXPECT_EQ(fCreate(device, std::vector<unsigned char>(100, 7), true), nullptr);
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 0);
}

// ---- Parents.

TEST(SoundWave, EachSoundPlaysWholeAndStreamedForItsFullLengthAtItsGain) {
    struct Case {
        double seconds;
        int channels;
        bool truncated; // cut inside its last page: plays the pages before it and ends
    };
    const std::vector<Case> cases = {
        {0.2, 1, false}, {0.2, 2, false}, {3, 1, false}, {3, 2, false}, {3, 2, true}};
    std::vector<double> lengths;
    std::vector<KS_RECORDING> recordings(cases.size());
    std::vector<std::future<int>> children;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::string file = fMakeTone(c.seconds, c.channels, 440);
        ASSERT_FALSE(file.empty()) << "sox made no tone";
        std::vector<unsigned char> bytes = fReadBytes(file);
        if (c.truncated) {
            const std::string page = "OggS";
            const auto last = std::find_end(bytes.begin(), bytes.end(), page.begin(), page.end());
            bytes.resize(static_cast<size_t>(last - bytes.begin()) + 100);
            file = fTempDir() + "/truncated.ogg";
            fWriteBytes(file, bytes);
        }
        KC_SOUND_SOURCE probe; // no device: decodes nothing, knows the length
        ASSERT_EQ(probe.fOpen(bytes.data(), static_cast<int32_t>(bytes.size()), 1, false), 1);
        lengths.push_back(probe.fGetTotalTime());
        if (c.truncated) {
            EXPECT_GT(lengths.back(), 0.5);
            EXPECT_LT(lengths.back(), c.seconds - 0.2);
        }
        children.push_back(std::async(std::launch::async, [file, &recording = recordings[i]] {
            return fRecordChild("DISABLED_SoundChild.PlaysEachWay", {file}, recording);
        }));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << cases[i].seconds << " s, " << cases[i].channels << " channels"
                                          << (cases[i].truncated ? ", truncated" : ""));
        ASSERT_EQ(children[i].get(), 0);
        const std::vector<KS_SEGMENT> segments = recordings[i].fSegments();
        ASSERT_EQ(segments.size(), 4u) << "whole, streamed, streamed again, whole delayed at half gain"
                                       << ::testing::PrintToString(segments);
        for (const KS_SEGMENT& segment : segments) {
            EXPECT_NEAR(segment.length, lengths[i], 0.02);
            EXPECT_NEAR(segment.frequency, 440, 10);
        }
        EXPECT_NEAR(segments[1].rms / segments[0].rms, 1.0, 0.05);
        EXPECT_NEAR(segments[2].rms / segments[0].rms, 1.0, 0.05);
        EXPECT_NEAR(segments[3].rms / segments[0].rms, 0.5, 0.05);
    }
}

TEST(SoundWave, SeventeenthSourceStaysSilentUntilStartedAgain) {
    const std::string low = fMakeTone(3, 1, 440);
    const std::string high = fMakeTone(0.2, 1, 1000);
    ASSERT_FALSE(low.empty() || high.empty());
    KS_RECORDING recording;
    ASSERT_EQ(fRecordChild("DISABLED_SoundChild.SeventeenthSource", {low, high}, recording), 0);
    const std::vector<KS_SEGMENT> segments = recording.fSegments();
    ASSERT_EQ(segments.size(), 2u);
    // The sixteen for about 0.5 s, without the seventeenth's 1000 Hz; then the seventeenth alone.
    EXPECT_GT(segments[0].length, 0.4);
    EXPECT_LT(recording.fToneShare(segments[0].start, segments[0].length, 1000), 0.02);
    EXPECT_GT(recording.fToneShare(segments[1].start, segments[1].length, 1000), 0.9);
    EXPECT_NEAR(segments[1].length, 0.2, 0.02);
}

TEST(SoundWave, WithoutADeviceEverythingIsANoOp) {
    const std::string tone = fMakeTone(0.2, 1, 440);
    ASSERT_FALSE(tone.empty());
    EXPECT_EQ(fRunChild("DISABLED_SoundChild.NoDevice",
                        {{"ALSOFT_DRIVERS", "none"}, {"VANTORO_SOUND_FILE", tone}}, 30),
              0);
}
