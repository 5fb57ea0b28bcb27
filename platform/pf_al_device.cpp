// The OpenAL Soft sound device.
#include "platform/pf_al_device.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace pf {

namespace {

// Implements the sound device interface on OpenAL: one default output device with one context,
// which open makes current and close tears down. The methods in between pass plain integer names
// of buffers and players to the library, where a player is an OpenAL source. They act on the
// current context, so open must have succeeded first. Buffer and player calls do not report a
// failure themselves; the caller learns of it through takeError.
ALenum alFormat(SoundFormat format) {
    return format == SoundFormat::mono16 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

class AlDevice : public SoundDevice {
public:
    ~AlDevice() override { close(); }

    bool open() override {
        if (device) return true;
        device = alcOpenDevice(nullptr);
        if (!device) return false;
        context = alcCreateContext(device, nullptr);
        // A device without a context is closed again, so isOpen, which looks at the device alone,
        // answers true only after a full open.
        if (!context) {
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        alcMakeContextCurrent(context);
        return true;
    }

    void close() override {
        if (context) {
            // A context must not be current when it is destroyed, and it has to go before the
            // device it was made on.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }

    bool isOpen() const override { return device != nullptr; }
    int32_t deviceError() override { return alcGetError(device); }
    // Reading the error also clears it, so one call answers for everything since the last one.
    bool takeError() override { return alGetError() != AL_NO_ERROR; }

    void setListener(const float position[3], const float velocity[3], const float at[3],
                     const float up[3]) override {
        const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
        alListenerfv(AL_POSITION, position);
        alListenerfv(AL_VELOCITY, velocity);
        alListenerfv(AL_ORIENTATION, orientation);
    }
    void setListenerPosition(const float position[3]) override { alListenerfv(AL_POSITION, position); }

    uint32_t createBuffer() override {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        return buffer;
    }
    void deleteBuffer(uint32_t buffer) override {
        const ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }
    void bufferData(uint32_t buffer, SoundFormat format, const void* pcm, int32_t bytes,
                    int32_t rate) override {
        alBufferData(buffer, alFormat(format), pcm, bytes, rate);
    }

    uint32_t createPlayer() override {
        ALuint player = 0;
        alGenSources(1, &player);
        return player;
    }
    void deletePlayer(uint32_t player) override {
        const ALuint name = player;
        alDeleteSources(1, &name);
    }
    void setGain(uint32_t player, float gain) override { alSourcef(player, AL_GAIN, gain); }
    void setBuffer(uint32_t player, uint32_t buffer) override {
        alSourcei(player, AL_BUFFER, static_cast<ALint>(buffer));
    }
    void queueBuffer(uint32_t player, uint32_t buffer) override {
        const ALuint name = buffer;
        alSourceQueueBuffers(player, 1, &name);
    }
    uint32_t unqueueBuffer(uint32_t player) override {
        ALuint buffer = 0;
        // Only a buffer that has finished playing can be taken off; otherwise OpenAL records an
        // error and the 0 set above is returned, so ask processedBuffers first.
        alSourceUnqueueBuffers(player, 1, &buffer);
        return buffer;
    }
    int processedBuffers(uint32_t player) override {
        ALint processed = 0;
        alGetSourcei(player, AL_BUFFERS_PROCESSED, &processed);
        return processed;
    }
    void play(uint32_t player) override { alSourcePlay(player); }
    void stop(uint32_t player) override { alSourceStop(player); }
    void setSampleOffset(uint32_t player, int64_t sample) override {
        // OpenAL takes a 32-bit offset here, so the sample must not exceed 2147483647.
        alSourcei(player, AL_SAMPLE_OFFSET, static_cast<ALint>(sample));
    }
    PlayerState state(uint32_t player) override {
        // Starting from AL_STOPPED makes a failed query read as stopped.
        ALint value = AL_STOPPED;
        alGetSourcei(player, AL_SOURCE_STATE, &value);
        switch (value) {
        case AL_INITIAL:
            return PlayerState::initial;
        case AL_PLAYING:
            return PlayerState::playing;
        case AL_PAUSED:
            return PlayerState::paused;
        default:
            return PlayerState::stopped;
        }
    }

private:
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

} // namespace

std::unique_ptr<SoundDevice> createAlDevice() {
    return std::make_unique<AlDevice>();
}

} // namespace pf
