// A sound device without output: players play through their buffers in time on the platform clock
// (pf::fTickMs, so a test's clock drives them) and every stretch that would be heard is recorded.
// It refuses what OpenAL Soft refuses in the calls the sources make: queueing a filled buffer
// behind an empty one, changing or deleting a buffer in use, setting a buffer while playing,
// unqueueing a buffer not yet processed. Thread-safe.
#pragma once

#include "platform/pf_sound_device.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace pf {

class NullSoundDevice : public SoundDevice {
public:
    // A stretch of one player playing at one gain above 0; seconds on the platform clock.
    struct Stretch {
        uint32_t player = 0;
        SoundFormat format = SoundFormat::mono16;
        int32_t rate = 0;
        float gain = 0;
        double start = 0;
        double end = -1; // below 0 while it lasts
        double fLength() const { return end - start; }
    };

    // What the next calls answer.
    bool opens = true;
    int maxPlayers = 256;

    NullSoundDevice();
    ~NullSoundDevice() override;

    // What was heard, in order of start; stretches that ended by now carry their end.
    std::vector<Stretch> fHeard();
    void fClearHeard();
    // Refused calls so far, including those already read by takeError().
    int fErrorCount();
    int fLivePlayers();
    int fLiveBuffers();
    // The gain of a player; -1 when there is no such player.
    float fGain(uint32_t player);

    bool open() override;
    void close() override;
    bool isOpen() const override;
    int32_t deviceError() override { return 0; }
    bool takeError() override;

    void setListener(const float position[3], const float velocity[3], const float at[3],
                     const float up[3]) override;
    void setListenerPosition(const float position[3]) override;

    uint32_t createBuffer() override;
    void deleteBuffer(uint32_t buffer) override;
    void bufferData(uint32_t buffer, SoundFormat format, const void* pcm, int32_t bytes,
                    int32_t rate) override;

    uint32_t createPlayer() override;
    void deletePlayer(uint32_t player) override;
    void setGain(uint32_t player, float gain) override;
    void setBuffer(uint32_t player, uint32_t buffer) override;
    void queueBuffer(uint32_t player, uint32_t buffer) override;
    uint32_t unqueueBuffer(uint32_t player) override;
    int processedBuffers(uint32_t player) override;
    void play(uint32_t player) override;
    void stop(uint32_t player) override;
    void setSampleOffset(uint32_t player, int64_t sample) override;
    PlayerState state(uint32_t player) override;

    float listenerPosition[3] = {0, 0, 0};
    float listenerVelocity[3] = {0, 0, 0};
    float listenerAt[3] = {0, 0, 0};
    float listenerUp[3] = {0, 0, 0};

private:
    struct Buffer {
        bool filled = false;
        SoundFormat format = SoundFormat::mono16;
        int32_t rate = 0;
        int32_t bytes = 0;
        int users = 0;
        double fSeconds() const;
        int64_t fSamples() const;
    };
    struct Player {
        PlayerState state = PlayerState::initial;
        float gain = 1;
        std::vector<uint32_t> queue;
        size_t current = 0;   // the buffer playing; those before it are processed
        double offset = 0;    // seconds into the current buffer
        int64_t pending = -1; // a sample offset for the next start
        double clock = 0;     // played up to this time
        int stretch = -1;     // index of its open stretch
    };

    double fNow();
    void fAdvance();
    void fOpenStretch(uint32_t name, Player& player, double at);
    void fCloseStretch(Player& player, double at);
    void fFail();
    Player* fPlayer(uint32_t name);
    Buffer* fBuffer(uint32_t name);
    void fRelease(Player& player);
    void fSeekTo(Player& player, int64_t sample);

    std::mutex lock;
    std::atomic<bool> opened{false};
    bool error = false;
    int errors = 0;
    uint32_t nextName = 1;
    uint32_t lastTick = 0;
    uint64_t elapsedMs = 0;
    bool clockStarted = false;
    std::map<uint32_t, Buffer> buffers;
    std::map<uint32_t, Player> players;
    std::vector<Stretch> heard;
};

} // namespace pf
