// The sound device and its sources: Ogg Vorbis held in memory, decoded whole or streamed.
#include "core/KC_SOUND_DEVICE.h"

#include "core/KC_TIMER.h"
#include "platform/pf_al_device.h"
#include "platform/pf_system.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// A device lists the open sources and, on each fUpdate tick, walks the list so that streams are
// refilled, delays run down and finished sounds give their player back. A source reads compressed
// bytes through the memory callbacks, decodes them into its PCM buffer and uploads that to the
// device's output; a whole sound does this once in fOpen, a stream again and again while it plays.
// Players are scarce and exist only between fPlay and fStop, counted across the sources. One
// global lock covers the list, the players and the count, and a source takes its output from
// kcSOUND_DEVICE, so the device has to exist first.
KC_SOUND_DEVICE* kcSOUND = nullptr;

KC_MUTEX kcSOUND_LOCK;
std::atomic<int> kcSOUND_SOURCE_COUNT{0};
KC_SOUND_DEVICE* kcSOUND_DEVICE = nullptr;

namespace {

// Runs during static initialisation, after the lock above it in this file is constructed, so the
// lock is ready before main starts.
const bool kcSOUND_LOCK_READY = (kcSOUND_LOCK.fInit(), true);

// Guards nest on one thread: fPlay holds one while fCheckError calls fStop, which takes another.
// The lock must therefore let its holder take it again.
class KS_SOUND_GUARD {
public:
    KS_SOUND_GUARD() { kcSOUND_LOCK.fLock(); }
    ~KS_SOUND_GUARD() { kcSOUND_LOCK.fUnlock(); }
    KS_SOUND_GUARD(const KS_SOUND_GUARD&) = delete;
    KS_SOUND_GUARD& operator=(const KS_SOUND_GUARD&) = delete;
};

// Whole-mode decoding grows the PCM buffer as it goes; the stream's claimed length only reserves,
// and never more than this, so a damaged length field cannot ask for gigabytes up front.
constexpr int64_t kcMAX_PCM_RESERVE = 64 << 20;

// Gives what is left when less is there than asked for, and 0 at the end, which the decoder takes
// as end of data. With 1000 bytes, position 900 and 500 wanted, it copies 100 and moves to 1000.
size_t fMemoryRead(void* destination, size_t size, size_t count, void* source) {
    auto* memory = static_cast<KS_SOUND_MEMORY*>(source);
    if (size == 0) return 0;
    const size_t left = static_cast<size_t>(memory->size - memory->position);
    const size_t bytes = std::min(size * count, left);
    if (bytes == 0) return 0;
    std::memcpy(destination, memory->bytes + memory->position, bytes);
    memory->position += static_cast<int32_t>(bytes);
    return bytes / size;
}

int fMemorySeek(void* source, ogg_int64_t offset, int origin) {
    auto* memory = static_cast<KS_SOUND_MEMORY*>(source);
    ogg_int64_t target;
    switch (origin) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = memory->position + offset;
        break;
    case SEEK_END:
        target = memory->size + offset;
        break;
    default:
        return -1;
    }
    // The position just past the last byte is allowed, because the decoder seeks to the end to
    // learn the length; a refused seek leaves the position unchanged.
    if (target < 0 || target > memory->size) return -1;
    memory->position = static_cast<int32_t>(target);
    return 0;
}

long fMemoryTell(void* source) {
    return static_cast<KS_SOUND_MEMORY*>(source)->position;
}

// Nothing to close: the bytes are borrowed from the caller of fOpen and must outlive the source,
// since a stream reads them while it plays.
int fMemoryClose(void*) {
    return 0;
}

const ov_callbacks kcMEMORY_CALLBACKS = {fMemoryRead, fMemorySeek, fMemoryClose, fMemoryTell};

} // namespace

KC_SOUND_SOURCE::KC_SOUND_SOURCE() = default;

KC_SOUND_SOURCE::~KC_SOUND_SOURCE() {
    KS_SOUND_GUARD guard;
    // Stopping comes first because fStop rewinds the decoder, which is freed next. It also deletes
    // a stream's buffers, so only a whole sound's buffer is left to delete below.
    if (player != 0) fStop();
    if (decoder) {
        ov_clear(decoder);
        delete decoder;
    }
    if (whole && output && buffer1 != 0) {
        output->deleteBuffer(buffer1);
        output->takeError();
    }
}

bool KC_SOUND_SOURCE::fIsOggVorbisStart(const void* bytes, std::size_t size) {
    // Page header: "OggS", version 0, flags (bit 1 opens a stream), ..., the segment count at 26
    // and the segment table; the first packet follows: type 1, "vorbis".
    constexpr std::size_t kSEGMENT_COUNT = 26;
    constexpr unsigned char kBEGINS_STREAM = 0x02;
    // The hex escape ends at the "v", which is no hex digit, so the text is the byte 1 followed by
    // "vorbis".
    static const char kIDENTIFICATION[] = "\x01vorbis";
    const auto* start = static_cast<const unsigned char*>(bytes);
    if (start == nullptr || size <= kSEGMENT_COUNT || std::memcmp(start, "OggS", 4) != 0 || start[4] != 0 ||
        !(start[5] & kBEGINS_STREAM))
        return false;
    // The segment table has as many bytes as the count says, and the packet starts right after it.
    // With one segment that is 26 + 1 + 1 = 28, so with the 7 identification bytes at least 35
    // bytes are needed.
    const std::size_t packet = kSEGMENT_COUNT + 1 + start[kSEGMENT_COUNT];
    const std::size_t length = sizeof kIDENTIFICATION - 1;
    return packet + length <= size && std::memcmp(start + packet, kIDENTIFICATION, length) == 0;
}

// Answers 1, or -112 when the bytes do not open as Ogg Vorbis. Without a sound device it still
// succeeds, so the length can be asked for, but the source stays silent.
int KC_SOUND_SOURCE::fOpen(const void* bytes, int32_t size, int32_t count, bool wholeFlag) {
    bufferCount = count;
    whole = wholeFlag;
    memory.bytes = static_cast<const unsigned char*>(bytes);
    memory.size = bytes ? std::max(size, 0) : 0;
    memory.position = 0;

    auto* file = new OggVorbis_File;
    if (ov_open_callbacks(&memory, file, nullptr, 0, kcMEMORY_CALLBACKS) != 0) {
        delete file;
        return -112;
    }
    decoder = file;
    memory.comment = ov_comment(decoder, -1);
    memory.info = ov_info(decoder, -1);
    format = memory.info->channels == 1 ? pf::SoundFormat::mono16 : pf::SoundFormat::stereo16;
    rate = static_cast<int32_t>(memory.info->rate);
    position = KS_VECTOR3();
    playing = false;
    startDelay = 0;

    output = kcSOUND_DEVICE ? kcSOUND_DEVICE->fGetOutput() : nullptr;
    if (whole) {
        const int64_t total = std::max<int64_t>(ov_pcm_total(decoder, -1), 0);
        // Four bytes hold one 16-bit stereo sample. A minute at 44100 Hz is 2646000 samples, so
        // 10584000 bytes are reserved, well under the cap; an unknown length counts as 0 and the
        // buffer grows while decoding.
        pcm.reserve(static_cast<size_t>(std::min(total * 4, kcMAX_PCM_RESERVE)));
        if (output) {
            // Decoded before taking the lock: the device does not list the source yet, so only
            // the upload keeps the sound thread waiting.
            const int32_t bytes = fDecode(-1);
            KS_SOUND_GUARD guard;
            buffer1 = output->createBuffer();
            output->takeError();
            fUpload(buffer1, bytes);
        }
    } else {
        pcmSize = kcSTREAM_BUFFER_BYTES;
        pcm.resize(kcSTREAM_BUFFER_BYTES);
    }
    return 1;
}

// Decodes up to limit bytes into the PCM buffer (limit < 0: to the end of the stream). Answers the
// byte count, or the decoder's error when it failed before giving any bytes.
int32_t KC_SOUND_SOURCE::fDecode(int32_t limit) {
    int32_t done = 0;
    int section = 0;
    for (;;) {
        if (limit >= 0 && done >= limit) break;
        // The first pass takes all the reserved room, or 64 KB if that is more; later passes
        // double the size once fewer than 4096 bytes are free. This keeps the room given to
        // ov_read above zero, as a read into no room would look like the end of the stream.
        if (limit < 0 && pcm.size() - done < 4096)
            pcm.resize(std::max({pcm.capacity(), pcm.size() * 2, size_t{65536}}));
        const int32_t room = (limit >= 0 ? limit : static_cast<int32_t>(pcm.size())) - done;
        // One call gives a piece of the stream at most, often far less than the room, hence the
        // loop. The arguments ask for little-endian, two-byte, signed samples.
        const long got =
            ov_read(decoder, reinterpret_cast<char*>(pcm.data()) + done, room, 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue; // a gap in the data; decoding goes on after it
        if (got < 0) {
            if (done == 0) return static_cast<int32_t>(got);
            break;
        }
        done += static_cast<int32_t>(got);
    }
    return done;
}

// Above zero the buffer holds sound; zero is the end of the stream and below zero a decode error.
// Callers treat both of the latter as the end of the data.
int32_t KC_SOUND_SOURCE::fFillBuffer(uint32_t buffer) {
    return fUpload(buffer, fDecode(whole ? -1 : static_cast<int32_t>(pcm.size())));
}

int32_t KC_SOUND_SOURCE::fUpload(uint32_t buffer, int32_t bytes) {
    if (bytes < 0) return bytes;
    if (bytes > 0) output->bufferData(buffer, format, pcm.data(), bytes, rate);
    output->takeError();
    if (whole) {
        // The sound lives in its OpenAL buffer from now on.
        pcmSize = bytes;
        pcm.clear();
        pcm.shrink_to_fit();
    }
    return bytes;
}

// Call with the lock held, since the limit check and the count are separate steps. The count rises
// only once a player exists, so a failed attempt uses up no place.
bool KC_SOUND_SOURCE::fGenSource() {
    if (kcSOUND_SOURCE_COUNT >= kcSOUND_MAX_PLAYERS) return false;
    player = output->createPlayer();
    if (output->takeError() || player == 0) {
        player = 0;
        return false;
    }
    ++kcSOUND_SOURCE_COUNT;
    return true;
}

void KC_SOUND_SOURCE::fDeleteSource() {
    if (player == 0) return;
    output->deletePlayer(player);
    player = 0;
    --kcSOUND_SOURCE_COUNT;
}

// True means the sound has been stopped and its player deleted, so callers must not touch the
// player afterwards.
bool KC_SOUND_SOURCE::fCheckError() {
    if (!output->takeError()) return false;
    fStop();
    return true;
}

// Fills both stream buffers before queueing them: OpenAL refuses a filled buffer queued behind
// an empty one.
void KC_SOUND_SOURCE::fQueueStream() {
    // A clip that fits in one buffer queues only the first; the second finds no data and sets
    // endOfData. That unqueued buffer still exists until fStop deletes it.
    buffer1 = output->createBuffer();
    buffer2 = output->createBuffer();
    endOfData = false;
    for (uint32_t buffer : {buffer1, buffer2}) {
        if (fFillBuffer(buffer) <= 0) {
            endOfData = true;
            break;
        }
        output->queueBuffer(player, buffer);
    }
}

// Answers 1 only when the sound was already playing. A fresh start, a missing output and a lack of
// free players all answer 0; fIsPlaying tells them apart.
int KC_SOUND_SOURCE::fPlay() {
    if (!output) return 0;
    KS_SOUND_GUARD guard;
    if (playing) return 1;
    if (!fGenSource()) return 0;
    playing = true;
    output->setGain(player, gain);
    if (whole) {
        output->setBuffer(player, buffer1);
    } else {
        fQueueStream();
    }
    output->play(player);
    fCheckError();
    return 0;
}

void KC_SOUND_SOURCE::fPlayDelayed(float seconds) {
    if (seconds <= 0) {
        fPlay();
        return;
    }
    KS_SOUND_GUARD guard;
    startDelay = seconds;
    // Only the due time is noted here; fUpdate starts the sound on the first tick at or after it.
    // A delay of 0.25 seconds adds 250 ms.
    startAt = pf::fTickMs() + static_cast<uint32_t>(std::lround(static_cast<double>(seconds) * 1000));
}

// The decoder goes back to the start so that the next fPlay begins there. The player is deleted
// before the stream buffers because OpenAL refuses to delete a buffer a player still uses. A whole
// sound keeps its buffer for the next play.
void KC_SOUND_SOURCE::fStop() {
    if (!output) return;
    KS_SOUND_GUARD guard;
    if (player == 0) return;
    ov_pcm_seek(decoder, 0);
    output->stop(player);
    fDeleteSource();
    if (!whole) {
        output->deleteBuffer(buffer1);
        output->deleteBuffer(buffer2);
        buffer1 = buffer2 = 0;
    }
    output->takeError();
    endOfData = false;
    playing = false;
}

void KC_SOUND_SOURCE::fRestart() {
    fStop();
    fPlay();
}

// Works only while the source has a player, and keeps that player. The sample counts from the
// start of the sound.
void KC_SOUND_SOURCE::fSeek(int64_t sample) {
    if (!output) return;
    KS_SOUND_GUARD guard;
    if (player == 0) return;
    output->stop(player);
    if (whole) {
        output->setSampleOffset(player, sample);
    } else {
        // Setting buffer 0 empties the queue, without which the old buffers could not be deleted.
        // The decoder must be moved before fQueueStream, which decodes from wherever it stands.
        output->setBuffer(player, 0);
        output->deleteBuffer(buffer1);
        output->deleteBuffer(buffer2);
        ov_pcm_seek(decoder, sample);
        fQueueStream();
    }
    if (fCheckError()) return;
    output->play(player);
    fCheckError();
}

// Asks the player itself, so a stream that ran dry answers false until the next tick revives it,
// while fHasPlayer still answers true.
bool KC_SOUND_SOURCE::fIsPlaying() {
    KS_SOUND_GUARD guard;
    if (player == 0 || !playing) return false;
    return output->state(player) == pf::PlayerState::playing;
}

bool KC_SOUND_SOURCE::fHasPlayer() {
    KS_SOUND_GUARD guard;
    return player != 0;
}

float KC_SOUND_SOURCE::fGetStartDelay() {
    KS_SOUND_GUARD guard;
    return startDelay;
}

double KC_SOUND_SOURCE::fGetTotalTime() const {
    return decoder ? ov_time_total(decoder, -1) : 0.0;
}

void KC_SOUND_SOURCE::fSetPosition(float x, float y, float z) {
    position.x = x;
    position.y = y;
    position.z = z;
}

void KC_SOUND_SOURCE::fSetGain(float value) {
    KS_SOUND_GUARD guard;
    // OpenAL refuses a negative gain, so it becomes 0. The value is kept for a source without a
    // player, and fPlay hands it to the new one.
    gain = std::max(value, 0.0f);
    if (player != 0) {
        output->setGain(player, gain);
        fCheckError();
    }
}

void KC_SOUND_SOURCE::fUpdate() {
    KS_SOUND_GUARD guard;
    if (startDelay > 0) {
        // The time that passed on the clock: ticks come every 10 ms or so, not once a frame.
        const int32_t left = static_cast<int32_t>(startAt - pf::fTickMs());
        startDelay = left > 0 ? static_cast<float>(left) / 1000.0f : 0.0f;
        if (startDelay <= 0) fPlay();
        return;
    }
    if (!output || player == 0 || !playing) return;

    if (whole) {
        // A whole sound that has played out gives its player back here, making room for another
        // source.
        if (output->state(player) != pf::PlayerState::playing) fStop();
        return;
    }
    bool refilled = false;
    if (!endOfData) {
        // One buffer a tick while playing. A player that ran dry would start again from the front
        // of its queue, so every buffer it has played is refilled first.
        const bool dry = output->state(player) != pf::PlayerState::playing;
        for (int processed = output->processedBuffers(player); processed > 0 && !endOfData; --processed) {
            const uint32_t buffer = output->unqueueBuffer(player);
            if (fFillBuffer(buffer) > 0) {
                output->queueBuffer(player, buffer);
                refilled = true;
            } else {
                endOfData = true; // end of the data, or a decode error: the buffer stays out
            }
            if (fCheckError()) return;
            if (!dry) break;
        }
    }
    fResume(refilled);
}

// The player stops once it has played every queued buffer: at the end of the data with nothing
// new queued that ends the sound; before it, the player ran dry and plays on.
void KC_SOUND_SOURCE::fResume(bool refilled) {
    if (output->state(player) != pf::PlayerState::playing) {
        // If a dry player had two played buffers and only the first could be refilled, refilled is
        // true and that last piece still plays. A later tick finds the player stopped with nothing
        // new and ends the sound.
        if (endOfData && !refilled) {
            fStop();
            return;
        }
        if (timePlayed > 0) {
            output->play(player);
            if (fCheckError()) return;
        }
    }
    timePlayed += kcFRAME_DT;
}

// Cuts the source from a closing device but leaves the object alive. With output null, playing,
// stopping and seeking do nothing, and the destructor has no player or buffer left to free.
void KC_SOUND_SOURCE::fDetach() {
    if (!output) return;
    fStop();
    if (whole && buffer1 != 0) output->deleteBuffer(buffer1);
    buffer1 = 0;
    output->takeError();
    output = nullptr;
}

KC_SOUND_DEVICE::KC_SOUND_DEVICE() : KC_SOUND_DEVICE(nullptr) {}

// A given output takes the place of the OpenAL one. The newest device becomes the one that sources
// opened from now on play through.
KC_SOUND_DEVICE::KC_SOUND_DEVICE(std::unique_ptr<pf::SoundDevice> device)
    : output(device ? std::move(device) : pf::createAlDevice()) {
    kcSOUND_DEVICE = this;
}

KC_SOUND_DEVICE::~KC_SOUND_DEVICE() {
    KS_SOUND_GUARD guard;
    // Sources must let go of their players and buffers before the output closes. They are not
    // deleted here, so pointers held elsewhere remain valid.
    for (KC_SOUND_SOURCE* source : sources)
        source->fDetach();
    output->close();
    sources.clear();
    if (kcSOUND_DEVICE == this) kcSOUND_DEVICE = nullptr;
}

namespace {

void fStore(const KS_VECTOR3& vector, float out[3]) {
    out[0] = vector.x;
    out[1] = vector.y;
    out[2] = vector.z;
}

} // namespace

int KC_SOUND_DEVICE::fOpen() {
    KS_SOUND_GUARD guard;
    if (output->isOpen()) return 1;
    if (!output->open()) return -1;
    lastError = output->deviceError();
    listenerPosition = KS_VECTOR3(1, 1, 1);
    listenerVelocity = KS_VECTOR3(0, 0, 0);
    listenerAt = KS_VECTOR3(1, 1, 2);
    listenerUp = KS_VECTOR3(0, 0, 0);
    float position[3], velocity[3], at[3], up[3];
    fStore(listenerPosition, position);
    fStore(listenerVelocity, velocity);
    fStore(listenerAt, at);
    fStore(listenerUp, up);
    output->setListener(position, velocity, at, up);
    output->takeError();
    lastError = output->deviceError();
    return 1;
}

void KC_SOUND_DEVICE::fUpdate() {
    KS_SOUND_GUARD guard;
    if (!output->isOpen()) return;
    for (KC_SOUND_SOURCE* source : sources)
        source->fUpdate();
}

KC_SOUND_SOURCE* KC_SOUND_DEVICE::fCreateSource(const void* bytes, int32_t size, int32_t bufferCount,
                                                bool whole) {
    auto* source = new KC_SOUND_SOURCE;
    // Opening, with its possibly long decoding, happens before the source is listed, so fUpdate
    // cannot meet a half-open one. Bytes that fail to open give null and nothing is listed.
    if (source->fOpen(bytes, size, bufferCount, whole) != 1) {
        delete source;
        return nullptr;
    }
    KS_SOUND_GUARD guard;
    sources.push_back(source);
    return source;
}

// The lock is held through the delete, so no tick can be using the source. A pointer that is not
// listed, null included, answers -1 and is left alone.
int KC_SOUND_DEVICE::fRemoveSource(KC_SOUND_SOURCE* source) {
    KS_SOUND_GUARD guard;
    auto found = std::find(sources.begin(), sources.end(), source);
    if (found == sources.end()) return -1;
    sources.erase(found);
    delete source;
    return 1;
}

void KC_SOUND_DEVICE::fSetListenerPosition() {
    KS_SOUND_GUARD guard;
    if (!output->isOpen()) return;
    float position[3];
    fStore(listenerPosition, position);
    output->setListenerPosition(position);
    output->takeError();
}

int32_t KC_SOUND_DEVICE::fGetError() {
    return output->deviceError();
}

size_t KC_SOUND_DEVICE::fGetSourceCount() {
    KS_SOUND_GUARD guard;
    return sources.size();
}
