// Sound device and sources on the null output in fixed steps (formats, bad input, delayed starts,
// streams, the player cap), and what OpenAL Soft's wave back-end actually plays.
#include "core/KC_SOUND_DEVICE.h"

#include "core/KC_TIMER.h"
#include "sound_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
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

// A device on the null output; time moves in fixed steps of the fake clock.
class SoundDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sound.device.fIsOpen());
        kcFRAME_DT = 1.0f / 60;
    }
    KC_SOUND_SOURCE* fMake(const std::vector<unsigned char>& bytes, bool whole) {
        return sound.fCreate(bytes, whole);
    }
    bool fUntilStopped(KC_SOUND_SOURCE* source, double seconds) {
        return sound.fRunUntil([source] { return !source->fGetPlayingFlag(); }, seconds);
    }

    KS_NULL_SOUND sound;
    KC_SOUND_DEVICE& device = sound.device;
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

// The sound thread ticks every 10 ms while the game updates 60 times a second: a delay runs out
// after the time it names, whatever the frame time is.
TEST_F(SoundDevice, DelayedStartWaitsTheTimeThatPassed) {
    const std::vector<unsigned char> bytes = fTone(3, 1);
    KC_SOUND_SOURCE* now = fMake(bytes, true);
    KC_SOUND_SOURCE* later = fMake(bytes, true);
    ASSERT_TRUE(now && later);

    now->fPlayDelayed(0);
    EXPECT_TRUE(now->fHasPlayer());

    const double asked = sound.fNow();
    later->fPlayDelayed(0.5f);
    ASSERT_TRUE(sound.fRunUntil([&] { return later->fHasPlayer(); }, 2.0));
    EXPECT_NEAR(sound.fNow() - asked, 0.5, 0.011) << "started within a tick of 0.5 s";
    EXPECT_TRUE(later->fIsPlaying());
    EXPECT_EQ(later->fGetStartDelay(), 0.0f);

    // Running out while the sound still plays changes nothing.
    EXPECT_EQ(later->fPlay(), 1);
    later->fPlayDelayed(0.125f);
    sound.fRun(0.2);
    EXPECT_TRUE(later->fIsPlaying());
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 2);
    EXPECT_EQ(sound.output->fHeard().size(), 2u);
}

TEST_F(SoundDevice, AStreamedSoundEndsOnceAndStartsAgain) {
    KC_SOUND_SOURCE* stream = fMake(fTone(0.2, 2), false);
    ASSERT_NE(stream, nullptr);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(stream->fPlay(), 0);
        EXPECT_TRUE(stream->fGetPlayingFlag());
        const double started = sound.fNow();
        ASSERT_TRUE(fUntilStopped(stream, 2.0)) << "round " << round;
        EXPECT_GT(sound.fNow() - started, 0.15);
        EXPECT_FALSE(stream->fHasPlayer());
    }
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 0);
    const auto heard = sound.output->fHeard();
    ASSERT_EQ(heard.size(), 2u) << "each start plays from the beginning";
    for (const auto& stretch : heard)
        EXPECT_NEAR(stretch.fLength(), 0.2, 0.001);
}

// A sound thread held up longer than both stream buffers last finds its player run dry: the sound
// goes on where it stopped, nothing played twice.
TEST_F(SoundDevice, AStreamThatRanDryGoesOnWhereItStopped) {
    KC_SOUND_SOURCE* stream = fMake(fTone(3, 2), false);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->fPlay(), 0);
    sound.fRun(0.5);
    sound.clock.fAdvance(800);
    ASSERT_TRUE(fUntilStopped(stream, 5.0));
    const auto heard = sound.output->fHeard();
    ASSERT_EQ(heard.size(), 2u) << "before and after the hold-up";
    EXPECT_NEAR(heard[0].fLength() + heard[1].fLength(), 3.0, 0.001);
    EXPECT_EQ(sound.output->fErrorCount(), 0);
}

// Whole, streamed, streamed again, then whole at half gain after a delay: each start is heard once,
// for the sound's full length, at its gain. Sounds longer than the two stream buffers are refilled
// on the ticks and still play as one stretch.
TEST_F(SoundDevice, EachSoundPlaysWholeAndStreamedForItsFullLengthAtItsGain) {
    struct Case {
        double seconds;
        int channels;
        bool truncated; // cut inside its last page: plays the pages before it and ends
    };
    for (const Case& c : {Case{0.2, 1, false}, Case{0.2, 2, false}, Case{0.5, 2, false}, Case{3, 1, false},
                          Case{3, 2, false}, Case{3, 2, true}}) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s, " << c.channels << " channels"
                                          << (c.truncated ? ", truncated" : ""));
        std::vector<unsigned char> bytes = fTone(c.seconds, c.channels);
        ASSERT_FALSE(bytes.empty());
        if (c.truncated) {
            const std::string page = "OggS";
            const auto last = std::find_end(bytes.begin(), bytes.end(), page.begin(), page.end());
            bytes.resize(static_cast<size_t>(last - bytes.begin()) + 100);
        }
        KC_SOUND_SOURCE* whole = fMake(bytes, true);
        KC_SOUND_SOURCE* stream = fMake(bytes, false);
        ASSERT_TRUE(whole && stream);
        const double length = whole->fGetTotalTime();
        if (c.truncated) {
            EXPECT_GT(length, 0.5);
            EXPECT_LT(length, c.seconds - 0.2);
        }
        sound.output->fClearHeard();
        for (KC_SOUND_SOURCE* source : {whole, stream, stream}) {
            ASSERT_EQ(source->fPlay(), 0);
            ASSERT_TRUE(fUntilStopped(source, length + 1));
            EXPECT_FALSE(source->fHasPlayer());
            sound.fRun(0.3);
        }
        whole->fSetGain(0.5f);
        whole->fPlayDelayed(0.1f);
        EXPECT_FALSE(whole->fHasPlayer());
        ASSERT_TRUE(sound.fRunUntil([&] { return whole->fGetPlayingFlag(); }, 1.0));
        ASSERT_TRUE(fUntilStopped(whole, length + 1));

        const auto heard = sound.output->fHeard();
        ASSERT_EQ(heard.size(), 4u);
        const float gains[] = {1, 1, 1, 0.5f};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(heard[i].fLength(), length, 0.001) << i;
            EXPECT_EQ(heard[i].gain, gains[i]) << i;
            EXPECT_EQ(heard[i].format, whole->fGetFormat()) << i;
        }
        EXPECT_EQ(kcSOUND_SOURCE_COUNT, 0);
        EXPECT_EQ(sound.output->fErrorCount(), 0);
    }
}

// Sixteen long sounds hold every player; a seventeenth is refused, and plays once it is started
// again after the others stopped.
TEST_F(SoundDevice, SeventeenthSourceStaysSilentUntilStartedAgain) {
    const std::vector<unsigned char> low = fTone(3, 1);
    const std::vector<unsigned char> high = fTone(0.2, 2, 1000);
    std::vector<KC_SOUND_SOURCE*> sixteen;
    for (int i = 0; i < 16; ++i) {
        sixteen.push_back(fMake(low, i % 2 == 0));
        ASSERT_NE(sixteen.back(), nullptr);
    }
    KC_SOUND_SOURCE* seventeenth = fMake(high, true);
    ASSERT_NE(seventeenth, nullptr);
    for (KC_SOUND_SOURCE* source : sixteen)
        ASSERT_EQ(source->fPlay(), 0);
    EXPECT_EQ(seventeenth->fPlay(), 0);
    EXPECT_FALSE(seventeenth->fHasPlayer());
    EXPECT_FALSE(seventeenth->fGetPlayingFlag());
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 16);
    EXPECT_EQ(sound.output->fLivePlayers(), 16);
    sound.fRun(0.5);
    for (KC_SOUND_SOURCE* source : sixteen)
        source->fStop();
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 0);
    sound.fRun(0.5);
    EXPECT_EQ(seventeenth->fPlay(), 0);
    EXPECT_TRUE(seventeenth->fHasPlayer());
    ASSERT_TRUE(fUntilStopped(seventeenth, 2.0));

    const auto heard = sound.output->fHeard();
    ASSERT_EQ(heard.size(), 17u);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(heard[i].format, pf::SoundFormat::mono16);
        EXPECT_NEAR(heard[i].fLength(), 0.5, 0.001);
    }
    EXPECT_EQ(heard[16].format, pf::SoundFormat::stereo16);
    EXPECT_NEAR(heard[16].fLength(), 0.2, 0.001);
}

// Without a sound device every sound operation does nothing.
TEST(SoundNoDevice, EverythingIsANoOp) {
    KS_NULL_SOUND sound(false);
    EXPECT_FALSE(sound.device.fIsOpen());
    EXPECT_EQ(sound.device.fOpen(), -1);
    const std::vector<unsigned char> bytes = fTone(0.2, 1);
    kcFRAME_DT = 0.5f;
    for (bool whole : {true, false}) {
        KC_SOUND_SOURCE* source = sound.fCreate(bytes, whole);
        ASSERT_NE(source, nullptr);
        EXPECT_NEAR(source->fGetTotalTime(), 0.2, 0.001);
        EXPECT_EQ(source->fPlay(), 0);
        source->fPlayDelayed(0.25f);
        source->fSetGain(0.5f);
        sound.fRun(1.0);
        source->fSeek(100);
        source->fRestart();
        source->fStop();
        EXPECT_FALSE(source->fHasPlayer());
        EXPECT_FALSE(source->fGetPlayingFlag());
        EXPECT_FALSE(source->fIsPlaying());
    }
    EXPECT_EQ(sound.fCreate(std::vector<unsigned char>(100, 7), true), nullptr);
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 0);
    EXPECT_EQ(sound.output->fLiveBuffers(), 0);
    EXPECT_TRUE(sound.output->fHeard().empty());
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
        // Whole, streamed, streamed again, whole delayed at half gain. A sound thread held up by a
        // loaded machine can split a stream; how many stretches a stream makes is shown on fixed
        // steps (SoundDevice.EachSoundPlaysWholeAndStreamedForItsFullLengthAtItsGain).
        const std::vector<KS_SEGMENT> segments = recordings[i].fSegments();
        ASSERT_GE(segments.size(), 4u) << ::testing::PrintToString(segments);
        double streamed = 0;
        for (size_t s = 0; s < segments.size(); ++s) {
            EXPECT_NEAR(segments[s].frequency, 440, 10) << s;
            if (s == 0 || s + 1 == segments.size()) {
                EXPECT_NEAR(segments[s].length, lengths[i], 0.02) << s;
            } else {
                EXPECT_NEAR(segments[s].rms / segments[0].rms, 1.0, 0.05) << s;
                streamed += segments[s].length;
            }
        }
        EXPECT_GT(streamed, 2 * lengths[i] - 0.04) << "both streamed plays to their end";
        EXPECT_NEAR(segments.back().rms / segments[0].rms, 0.5, 0.05);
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
