// The null sound device answers the calls the sound sources make as OpenAL Soft does (on its null
// back end here): the same script gives the same states, counts and refusals on both.
#include "platform/pf_al_device.h"
#include "platform/pf_null_sound_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs one script of calls against two sound devices through their common interface, so that a
// difference in state, count or refusal fails for the device that differs. Made pairs a test name
// with a factory; the fixture makes and opens a new device for each run, and fCheck reports
// whether a call was refused since the last check. The steps of the script build on each other:
// each one works on the queue and the player state left by those before it.
struct Made {
    const char* name;
    std::unique_ptr<pf::SoundDevice> (*make)();
};

class SoundOutput : public ::testing::TestWithParam<Made> {
protected:
    void SetUp() override {
        device = GetParam().make();
        ASSERT_TRUE(device->open());
        device->takeError();
    }
    // GoogleTest calls this even when SetUp failed, so the device may not have opened.
    void TearDown() override { device->close(); }

    // "ok" or "refused" for the calls since the last check.
    std::string fCheck() { return device->takeError() ? "refused" : "ok"; }
    // The byte count must not exceed the size of pcm, as nothing here checks it. A stereo 16-bit
    // frame takes 4 bytes, so 4 * 4410 bytes last a tenth of a second.
    uint32_t fFilled(int32_t bytes) {
        const uint32_t buffer = device->createBuffer();
        device->bufferData(buffer, pf::SoundFormat::stereo16, pcm.data(), bytes, 44100);
        return buffer;
    }

    std::unique_ptr<pf::SoundDevice> device;
    std::vector<unsigned char> pcm = std::vector<unsigned char>(4 * 44100 * 2, 0);
};

} // namespace

TEST_P(SoundOutput, RefusesWhatOpenAlSoftRefuses) {
    const uint32_t player = device->createPlayer();
    ASSERT_NE(player, 0u);
    EXPECT_EQ(device->state(player), pf::PlayerState::initial);
    EXPECT_EQ(device->processedBuffers(player), 0);

    const uint32_t empty = device->createBuffer();
    const uint32_t full = fFilled(4 * 44100 * 2); // two seconds
    EXPECT_EQ(fCheck(), "ok");

    device->queueBuffer(player, empty);
    EXPECT_EQ(fCheck(), "ok");
    device->queueBuffer(player, full);
    EXPECT_EQ(fCheck(), "refused") << "a filled buffer behind an empty one";
    // Setting buffer 0 empties the queue, so the filled buffer can be queued next.
    device->setBuffer(player, 0);
    EXPECT_EQ(fCheck(), "ok");

    device->queueBuffer(player, full);
    device->queueBuffer(player, fFilled(4 * 4410));
    EXPECT_EQ(fCheck(), "ok");
    EXPECT_EQ(device->unqueueBuffer(player), 0u);
    EXPECT_EQ(fCheck(), "refused") << "nothing processed yet";
    // The refusal must leave the old data in place: 400 bytes are only 100 frames, and the offset
    // of 44100 set further down needs the full two seconds.
    device->bufferData(full, pf::SoundFormat::stereo16, pcm.data(), 400, 44100);
    EXPECT_EQ(fCheck(), "refused") << "new data for a queued buffer";
    device->deleteBuffer(full);
    EXPECT_EQ(fCheck(), "refused") << "deleting a queued buffer";

    device->play(player);
    EXPECT_EQ(device->state(player), pf::PlayerState::playing);
    device->setBuffer(player, full);
    EXPECT_EQ(fCheck(), "refused") << "setting the buffer while playing";
    device->setGain(player, -1);
    EXPECT_EQ(fCheck(), "refused");
    device->setGain(player, 0.5f);
    EXPECT_EQ(fCheck(), "ok");

    device->stop(player);
    EXPECT_EQ(device->state(player), pf::PlayerState::stopped);
    EXPECT_EQ(device->processedBuffers(player), 2) << "a stop marks the whole queue processed";
    // Buffers leave in the order they were queued, so the long one comes first and the short one
    // remains.
    EXPECT_EQ(device->unqueueBuffer(player), full);
    EXPECT_EQ(device->processedBuffers(player), 1);
    EXPECT_EQ(fCheck(), "ok");

    // A whole sound: one buffer; a stopped player keeps an offset past the end and starts from the
    // beginning, a playing one refuses it.
    device->setBuffer(player, 0);
    // The buffer can be set again because it was unqueued and the player is stopped.
    device->setBuffer(player, full);
    device->setSampleOffset(player, -1);
    EXPECT_EQ(fCheck(), "refused");
    // The sound has 88200 frames, numbered from 0, so this offset is the first one past its end.
    device->setSampleOffset(player, 2 * 44100);
    EXPECT_EQ(fCheck(), "ok");
    device->play(player);
    EXPECT_EQ(device->state(player), pf::PlayerState::playing);
    device->setSampleOffset(player, 2 * 44100);
    EXPECT_EQ(fCheck(), "refused");
    device->setSampleOffset(player, 44100);
    EXPECT_EQ(fCheck(), "ok");

    // A player without buffers stops as it starts.
    const uint32_t bare = device->createPlayer();
    device->play(bare);
    EXPECT_EQ(device->state(bare), pf::PlayerState::stopped);

    device->deletePlayer(player);
    device->deletePlayer(bare);
    // The player that used this buffer is deleted first, since a buffer in use is refused.
    device->deleteBuffer(full);
    device->deleteBuffer(0);
    EXPECT_EQ(fCheck(), "ok");
    // Called only for the error it raises; the returned state is not looked at.
    device->state(player);
    EXPECT_EQ(fCheck(), "refused") << "a deleted player";
}

INSTANTIATE_TEST_SUITE_P(Devices, SoundOutput,
                         ::testing::Values(Made{"openal", [] { return pf::createAlDevice(); }},
                                           Made{"null",
                                                []() -> std::unique_ptr<pf::SoundDevice> {
                                                    // The return type is spelled out because the lambda
                                                    // must convert to the plain function pointer in
                                                    // Made, which returns a pointer to the base class.
                                                    return std::make_unique<pf::NullSoundDevice>();
                                                }}),
                         [](const auto& info) { return std::string(info.param.name); });
