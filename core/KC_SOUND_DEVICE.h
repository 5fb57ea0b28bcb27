// The sound device and its sources: Ogg Vorbis held in memory, decoded whole or streamed, played
// through a pf::SoundDevice output (OpenAL Soft, or the null device of tests). The device owns its
// output and deletes a listed source when it is removed; the repository owns the bytes a source
// plays from. The main thread makes, plays, stops and removes sources; the sound thread calls
// fUpdate every 10 ms.
#pragma once

#include "core/KC_THREAD.h"
#include "core/KS_VECTOR3.h"
#include "platform/pf_sound_device.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct OggVorbis_File;
struct vorbis_comment;
struct vorbis_info;

// Guards the source list and every output call for a source, on the main and the sound thread.
extern KC_MUTEX kcSOUND_LOCK;
// Output players held by sources right now, 0 to kcSOUND_MAX_PLAYERS; changed under kcSOUND_LOCK.
extern std::atomic<int> kcSOUND_SOURCE_COUNT;
inline constexpr int kcSOUND_MAX_PLAYERS = 16;

// The Ogg bytes as the decoder's memory callbacks see them.
struct KS_SOUND_MEMORY {
    vorbis_comment* comment = nullptr;
    vorbis_info* info = nullptr;
    const unsigned char* bytes = nullptr;
    int32_t size = 0;
    int32_t position = 0;
};

class KC_SOUND_SOURCE {
public:
    static constexpr int32_t kcSTREAM_BUFFER_BYTES = 48000;

    KC_SOUND_SOURCE();
    ~KC_SOUND_SOURCE();
    KC_SOUND_SOURCE(const KC_SOUND_SOURCE&) = delete;
    KC_SOUND_SOURCE& operator=(const KC_SOUND_SOURCE&) = delete;

    // Bytes an Ogg Vorbis stream's start needs to show what it is (fIsOggVorbisStart).
    static constexpr std::size_t kcSTART_BYTES = 64;
    // Whether the bytes begin an Ogg Vorbis stream: a first page that opens a stream and carries a
    // Vorbis identification header. Only the start is looked at, nothing is decoded.
    static bool fIsOggVorbisStart(const void* bytes, std::size_t size);

    // 1, or -112 when the bytes are no Ogg Vorbis stream. The bytes must outlive the source.
    int fOpen(const void* bytes, int32_t size, int32_t bufferCount, bool whole);
    // 1 when it was already playing, else 0.
    int fPlay();
    // Starts on the first tick once that much time has passed on the platform clock (0: now).
    void fPlayDelayed(float seconds);
    void fStop();
    void fRestart();
    void fSeek(int64_t sample);
    bool fIsPlaying();
    double fGetTotalTime() const;
    void fSetPosition(float x, float y, float z);
    // Gain of the player, kept for players made later (restarts, delayed starts).
    void fSetGain(float gain);
    // One tick of the sound thread.
    void fUpdate();

    // Set from a start that got a player until the sound is stopped; readable without the lock.
    bool fGetPlayingFlag() const { return playing.load(); }
    bool fHasPlayer();
    float fGetStartDelay();
    bool fIsWhole() const { return whole; }
    pf::SoundFormat fGetFormat() const { return format; }
    int32_t fGetRate() const { return rate; }
    int32_t fGetPcmSize() const { return pcmSize; }
    float fGetGain() const { return gain; }
    const KS_VECTOR3& fGetPosition() const { return position; }

private:
    friend class KC_SOUND_DEVICE;

    int32_t fFillBuffer(uint32_t buffer);
    int32_t fDecode(int32_t limit);
    int32_t fUpload(uint32_t buffer, int32_t bytes);
    bool fGenSource();
    void fDeleteSource();
    bool fCheckError();
    void fQueueStream();
    void fResume(bool refilled);
    // The device goes: the source stops and never plays again.
    void fDetach();

    int32_t pcmSize = 0;
    OggVorbis_File* decoder = nullptr;
    int32_t bufferCount = 1;
    std::vector<unsigned char> pcm;
    float timePlayed = 0;
    KS_SOUND_MEMORY memory;
    pf::SoundFormat format = pf::SoundFormat::mono16;
    uint32_t player = 0;
    uint32_t buffer1 = 0;
    uint32_t buffer2 = 0;
    int32_t rate = 0;
    KS_VECTOR3 position;
    bool whole = false;
    std::atomic<bool> playing{false};
    float startDelay = 0;
    uint32_t startAt = 0; // the clock's milliseconds at which a delayed start is due
    // The device's output when the source was opened while it was open; without one nothing plays.
    pf::SoundDevice* output = nullptr;
    float gain = 1.0f;
    // Streaming: the decoder has given its last bytes; the source ends when its player stops.
    bool endOfData = false;
};

class KC_SOUND_DEVICE {
public:
    // The output is OpenAL Soft's default device unless one is given here (null: OpenAL Soft).
    KC_SOUND_DEVICE();
    explicit KC_SOUND_DEVICE(std::unique_ptr<pf::SoundDevice> output);
    // Stops the sources it lists and closes the output; the sources stay, silent.
    ~KC_SOUND_DEVICE();
    KC_SOUND_DEVICE(const KC_SOUND_DEVICE&) = delete;
    KC_SOUND_DEVICE& operator=(const KC_SOUND_DEVICE&) = delete;

    // 1, or -1 when there is no sound device.
    int fOpen();
    void fUpdate();
    KC_SOUND_SOURCE* fCreateSource(const void* bytes, int32_t size, int32_t bufferCount, bool whole);
    int fRemoveSource(KC_SOUND_SOURCE* source);
    void fSetListenerPosition();
    int32_t fGetError();

    bool fIsOpen() const { return output->isOpen(); }
    // The output while it is open, else null.
    pf::SoundDevice* fGetOutput() { return fIsOpen() ? output.get() : nullptr; }
    size_t fGetSourceCount();

private:
    std::unique_ptr<pf::SoundDevice> output;
    KS_VECTOR3 listenerPosition;
    KS_VECTOR3 listenerVelocity;
    KS_VECTOR3 listenerAt;
    KS_VECTOR3 listenerUp;
    int32_t lastError = 0;
    std::vector<KC_SOUND_SOURCE*> sources;
};

extern KC_SOUND_DEVICE* kcSOUND_DEVICE;

// The service's sound device, set by KC_GAME::fInit.
extern KC_SOUND_DEVICE* kcSOUND;
