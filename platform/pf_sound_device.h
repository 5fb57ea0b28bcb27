// The sound output the sound sources talk to: buffers of 16-bit PCM, players that play one buffer
// or a queue of buffers, and the listener. Buffers and players are numbers, 0 for none. The
// device keeps an error state like OpenAL's: a refused call sets it and takeError() reads and
// clears it. Calls may come from any thread; the caller serialises those that touch one player.
#pragma once

#include <cstdint>

namespace pf {

enum class SoundFormat { mono16, stereo16 };
enum class PlayerState { initial, playing, paused, stopped };

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Opens the default output; false when there is none. close() ends every player and buffer.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The output's own error code, 0 for none (OpenAL's context error); reading clears it.
    virtual int32_t deviceError() = 0;
    // True when a call since the last check was refused; clears the state.
    virtual bool takeError() = 0;

    // The listener: position, velocity and orientation ("at" and "up").
    virtual void setListener(const float position[3], const float velocity[3], const float at[3],
                             const float up[3]) = 0;
    virtual void setListenerPosition(const float position[3]) = 0;

    // Buffers. Data is given as little-endian signed 16-bit samples, channels interleaved.
    virtual uint32_t createBuffer() = 0;
    virtual void deleteBuffer(uint32_t buffer) = 0;
    virtual void bufferData(uint32_t buffer, SoundFormat format, const void* pcm, int32_t bytes,
                            int32_t rate) = 0;

    // Players. createPlayer answers 0 when no player is to be had.
    virtual uint32_t createPlayer() = 0;
    virtual void deletePlayer(uint32_t player) = 0;
    virtual void setGain(uint32_t player, float gain) = 0;
    // One buffer to play, replacing the queue; 0 empties it. Only while not playing.
    virtual void setBuffer(uint32_t player, uint32_t buffer) = 0;
    // Streaming: buffers play in queue order; those played through count as processed and can be
    // taken off the front of the queue and refilled.
    virtual void queueBuffer(uint32_t player, uint32_t buffer) = 0;
    virtual uint32_t unqueueBuffer(uint32_t player) = 0;
    virtual int processedBuffers(uint32_t player) = 0;
    // play() starts from the front of the queue (a paused player resumes); a player that has
    // played every buffer stops by itself. stop() marks every queued buffer processed.
    virtual void play(uint32_t player) = 0;
    virtual void stop(uint32_t player) = 0;
    virtual void setSampleOffset(uint32_t player, int64_t sample) = 0;
    virtual PlayerState state(uint32_t player) = 0;
};

} // namespace pf
