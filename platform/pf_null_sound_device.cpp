// The sound device of tests and silent runs: players keep time on the platform clock.
#include "platform/pf_null_sound_device.h"

#include "platform/pf_system.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pf {

// Imitates playback without making a sound: players hold queues of buffers, and the time passed on
// the platform clock decides how far each has got. Nothing runs in the background; calls that
// depend on progress first bring the players up to now through fAdvance. Audible runs are logged
// as stretches with a start and an end, where -1 means still going on. Public methods that touch
// players or buffers take the lock themselves, while the private helpers expect it to be held, so
// a helper must not call those methods.
double NullSoundDevice::Buffer::fSeconds() const {
    return rate > 0 ? static_cast<double>(fSamples()) / rate : 0.0;
}

// Counts by frame size, 2 bytes for mono16 and 4 otherwise: 88200 bytes of mono16 are 44100
// samples, one second at a rate of 44100.
int64_t NullSoundDevice::Buffer::fSamples() const {
    return bytes / (format == SoundFormat::mono16 ? 2 : 4);
}

NullSoundDevice::NullSoundDevice() = default;
NullSoundDevice::~NullSoundDevice() = default;

std::vector<NullSoundDevice::Stretch> NullSoundDevice::fHeard() {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    std::vector<Stretch> out;
    for (const Stretch& stretch : heard) {
        // Leaves out stretches without length, such as the one that remains when the gain changes
        // in the same millisecond as the start.
        if (stretch.end < 0 || stretch.end > stretch.start) out.push_back(stretch);
    }
    return out;
}

void NullSoundDevice::fClearHeard() {
    std::lock_guard<std::mutex> guard(lock);
    // Players whose queue has run out are stopped first, so that only stretches really going on
    // are carried over.
    fAdvance();
    // Stretches that last go on from now.
    std::vector<Stretch> open;
    for (auto& [name, player] : players) {
        if (player.stretch < 0) continue;
        open.push_back(heard[static_cast<size_t>(player.stretch)]);
        open.back().start = player.clock;
        // A stretch is known by its index in heard, and the indices shift when finished ones are
        // dropped, so each player gets its place in the new list.
        player.stretch = static_cast<int>(open.size()) - 1;
    }
    heard = std::move(open);
}

int NullSoundDevice::fErrorCount() {
    std::lock_guard<std::mutex> guard(lock);
    return errors;
}

int NullSoundDevice::fLivePlayers() {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(players.size());
}

int NullSoundDevice::fLiveBuffers() {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(buffers.size());
}

float NullSoundDevice::fGain(uint32_t name) {
    std::lock_guard<std::mutex> guard(lock);
    Player* player = fPlayer(name);
    // -1 marks an unknown name, which no player's gain can be mistaken for, since setGain refuses
    // negative values. Asking raises no error.
    return player ? player->gain : -1.0f;
}

bool NullSoundDevice::open() {
    if (!opens) return false;
    opened = true;
    return true;
}

void NullSoundDevice::close() {
    std::lock_guard<std::mutex> guard(lock);
    // Stretches are brought up to date and ended before the players go. The list itself is kept,
    // so it can still be read after closing.
    fAdvance();
    const double now = fNow();
    for (auto& [name, player] : players)
        fCloseStretch(player, now);
    players.clear();
    buffers.clear();
    opened = false;
}

bool NullSoundDevice::isOpen() const {
    return opened;
}

bool NullSoundDevice::takeError() {
    std::lock_guard<std::mutex> guard(lock);
    // Reading clears the flag, so a failure is reported once; the count in errors stays.
    return std::exchange(error, false);
}

void NullSoundDevice::setListener(const float position[3], const float velocity[3], const float at[3],
                                  const float up[3]) {
    std::lock_guard<std::mutex> guard(lock);
    std::memcpy(listenerPosition, position, sizeof listenerPosition);
    std::memcpy(listenerVelocity, velocity, sizeof listenerVelocity);
    std::memcpy(listenerAt, at, sizeof listenerAt);
    std::memcpy(listenerUp, up, sizeof listenerUp);
}

void NullSoundDevice::setListenerPosition(const float position[3]) {
    std::lock_guard<std::mutex> guard(lock);
    std::memcpy(listenerPosition, position, sizeof listenerPosition);
}

uint32_t NullSoundDevice::createBuffer() {
    std::lock_guard<std::mutex> guard(lock);
    if (!opened) {
        fFail();
        return 0;
    }
    // Buffers and players draw their names from one counter, so the two kinds do not share a name.
    const uint32_t name = nextName++;
    buffers[name] = Buffer{};
    return name;
}

void NullSoundDevice::deleteBuffer(uint32_t name) {
    std::lock_guard<std::mutex> guard(lock);
    if (name == 0) return;
    fAdvance();
    Buffer* buffer = fBuffer(name);
    // A buffer has users as long as it sits in a queue, even when it has been played through. It
    // has to be unqueued or released first.
    if (!buffer || buffer->users > 0) {
        fFail();
        return;
    }
    buffers.erase(name);
}

void NullSoundDevice::bufferData(uint32_t name, SoundFormat format, const void*, int32_t bytes,
                                 int32_t rate) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Buffer* buffer = fBuffer(name);
    // The size must come to whole frames: 6 bytes pass as mono16 but are refused for a 4-byte
    // frame. A queued buffer cannot be refilled, as the progress of its players is worked out from
    // its length.
    const int32_t frame = format == SoundFormat::mono16 ? 2 : 4;
    if (!buffer || buffer->users > 0 || bytes < 0 || bytes % frame != 0 || rate <= 0) {
        fFail();
        return;
    }
    buffer->filled = true;
    buffer->format = format;
    buffer->rate = rate;
    buffer->bytes = bytes;
}

uint32_t NullSoundDevice::createPlayer() {
    std::lock_guard<std::mutex> guard(lock);
    // The limit counts living players, so deleting one makes room for another.
    if (!opened || static_cast<int>(players.size()) >= maxPlayers) {
        fFail();
        return 0;
    }
    const uint32_t name = nextName++;
    players[name] = Player{};
    return name;
}

void NullSoundDevice::deletePlayer(uint32_t name) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    if (!player) {
        fFail();
        return;
    }
    // The stretch has to be ended while the player still knows its index. Releasing the queue then
    // lets its buffers be deleted or refilled.
    fCloseStretch(*player, fNow());
    fRelease(*player);
    players.erase(name);
}

void NullSoundDevice::setGain(uint32_t name, float gain) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    if (!player || gain < 0) {
        fFail();
        return;
    }
    // Setting the same gain again must not split a stretch in two.
    if (gain == player->gain) return;
    player->gain = gain;
    // A stretch has a single gain, so a change during play ends it and starts another. At gain 0
    // no new one is opened, and the silence shows as a gap.
    if (player->state == PlayerState::playing) {
        const double now = fNow();
        fCloseStretch(*player, now);
        fOpenStretch(name, *player, now);
    }
}

void NullSoundDevice::setBuffer(uint32_t name, uint32_t buffer) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    if (!player || player->state == PlayerState::playing || player->state == PlayerState::paused ||
        (buffer != 0 && !fBuffer(buffer))) {
        fFail();
        return;
    }
    // The new buffer replaces the whole queue; buffer 0 just empties it.
    fRelease(*player);
    if (buffer != 0) {
        player->queue.push_back(buffer);
        ++buffers[buffer].users;
    }
    player->state = PlayerState::initial;
}

void NullSoundDevice::queueBuffer(uint32_t name, uint32_t buffer) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    Buffer* added = fBuffer(buffer);
    if (!player || !added) {
        fFail();
        return;
    }
    if (!player->queue.empty()) {
        const Buffer& first = buffers[player->queue.front()];
        // The buffers in a queue must agree in format and rate with the first one, and filled ones
        // do not mix with unfilled ones. This lets one stretch describe a run across several
        // buffers.
        if (first.filled != added->filled ||
            (first.filled && (first.format != added->format || first.rate != added->rate))) {
            fFail();
            return;
        }
    }
    player->queue.push_back(buffer);
    ++added->users;
}

uint32_t NullSoundDevice::unqueueBuffer(uint32_t name) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    // current is both the index of the playing buffer and the number played through, so 0 means
    // there is nothing to take.
    if (!player || player->state == PlayerState::initial || player->current == 0) {
        fFail();
        return 0;
    }
    const uint32_t buffer = player->queue.front();
    player->queue.erase(player->queue.begin());
    --buffers[buffer].users;
    // Everything moved one place forward: with three queued and current at 2, two remain and
    // current becomes 1.
    --player->current;
    return buffer;
}

int NullSoundDevice::processedBuffers(uint32_t name) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    if (!player) {
        fFail();
        return 0;
    }
    return player->state == PlayerState::initial ? 0 : static_cast<int>(player->current);
}

void NullSoundDevice::play(uint32_t name) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    if (!player) {
        fFail();
        return;
    }
    const double now = fNow();
    fCloseStretch(*player, now);
    // A start from any state but paused goes back to the front of the queue, so processed buffers
    // that were not unqueued play again.
    if (player->state != PlayerState::paused) {
        player->current = 0;
        player->offset = 0;
        // An offset past the end leaves current at the queue's size, and the next line then turns
        // that into a start from the beginning. The offset counts for this start alone.
        if (player->pending >= 0) fSeekTo(*player, player->pending);
        if (player->current >= player->queue.size()) player->current = 0;
        player->pending = -1;
    }
    player->clock = now;
    // An empty queue ends here: the player is stopped at once and no stretch is logged.
    if (player->current >= player->queue.size()) {
        player->state = PlayerState::stopped;
        return;
    }
    player->state = PlayerState::playing;
    fOpenStretch(name, *player, now);
}

void NullSoundDevice::stop(uint32_t name) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    if (!player) {
        fFail();
        return;
    }
    fCloseStretch(*player, fNow());
    player->state = PlayerState::stopped;
    // Counts the whole queue as processed, so all its buffers can be unqueued right away.
    player->current = player->queue.size();
    player->offset = 0;
    player->pending = -1;
}

void NullSoundDevice::setSampleOffset(uint32_t name, int64_t sample) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    int64_t total = 0;
    if (player) {
        for (uint32_t buffer : player->queue)
            total += buffers[buffer].fSamples();
    }
    const bool running =
        player && (player->state == PlayerState::playing || player->state == PlayerState::paused);
    // A player that is not running keeps any offset for its next start, which ignores one past the end.
    if (!player || sample < 0 || (running && sample >= total)) {
        fFail();
        return;
    }
    if (running) {
        const double now = fNow();
        fCloseStretch(*player, now);
        // fSeekTo counts from the current buffer, so the player is put back to the front before
        // the jump.
        player->current = 0;
        player->offset = 0;
        fSeekTo(*player, sample);
        if (player->state == PlayerState::playing) fOpenStretch(name, *player, now);
    } else {
        player->pending = sample;
    }
}

PlayerState NullSoundDevice::state(uint32_t name) {
    std::lock_guard<std::mutex> guard(lock);
    fAdvance();
    Player* player = fPlayer(name);
    if (!player) {
        fFail();
        return PlayerState::stopped;
    }
    return player->state;
}

double NullSoundDevice::fNow() {
    const uint32_t tick = fTickMs();
    if (!clockStarted) {
        clockStarted = true;
        elapsedMs = tick;
    } else {
        // The subtraction is unsigned and stays right when the 32-bit tick wraps: from 0xFFFFFFF0
        // to 0x10 it gives 32 ms. More than one full wrap between two calls would go unnoticed.
        elapsedMs += static_cast<uint32_t>(tick - lastTick);
    }
    lastTick = tick;
    return static_cast<double>(elapsedMs) / 1000.0;
}

// Plays every playing player up to now: buffers played through are processed, and a player whose
// queue ran out stops at the moment it did.
void NullSoundDevice::fAdvance() {
    const double now = fNow();
    for (auto& [name, player] : players) {
        if (player.state != PlayerState::playing) continue;
        // Walks from the last update to now. With one-second buffers, offset 0.8, clock 10.0 and
        // now 11.5, the first buffer ends at 10.2 and the second at 11.2, and the third is left at
        // offset 0.3.
        double at = player.clock;
        for (;;) {
            if (player.current >= player.queue.size()) {
                player.state = PlayerState::stopped;
                fCloseStretch(player, at);
                break;
            }
            const double left = buffers[player.queue[player.current]].fSeconds() - player.offset;
            // A buffer without data lasts 0 seconds and is passed at once.
            if (at + left <= now) {
                at += left;
                player.offset = 0;
                ++player.current;
                continue;
            }
            player.offset += now - at;
            break;
        }
        player.clock = now;
    }
}

void NullSoundDevice::fOpenStretch(uint32_t name, Player& player, double at) {
    // A silent player or one with nothing left gets no stretch, and its index stays at -1.
    if (player.gain <= 0 || player.current >= player.queue.size()) return;
    const Buffer& buffer = buffers[player.queue[player.current]];
    heard.push_back(Stretch{name, buffer.format, buffer.rate, player.gain, at, -1});
    player.stretch = static_cast<int>(heard.size()) - 1;
}

// Does nothing when no stretch is open, so callers need not check first.
void NullSoundDevice::fCloseStretch(Player& player, double at) {
    if (player.stretch < 0) return;
    heard[static_cast<size_t>(player.stretch)].end = at;
    player.stretch = -1;
}

void NullSoundDevice::fFail() {
    error = true;
    ++errors;
}

NullSoundDevice::Player* NullSoundDevice::fPlayer(uint32_t name) {
    // Looks up with find because operator[] would create an entry for an unknown name.
    auto found = players.find(name);
    return found == players.end() ? nullptr : &found->second;
}

NullSoundDevice::Buffer* NullSoundDevice::fBuffer(uint32_t name) {
    auto found = buffers.find(name);
    return found == buffers.end() ? nullptr : &found->second;
}

// A buffer queued twice counts as two users and loses both here. The player's state is left to the
// caller.
void NullSoundDevice::fRelease(Player& player) {
    for (uint32_t buffer : player.queue)
        --buffers[buffer].users;
    player.queue.clear();
    player.current = 0;
    player.offset = 0;
}

// Takes whole buffers off the sample number until it falls inside one: with buffers of 1000 and
// 500 samples, 1200 lands in the second, 200 samples in. Past the end, current reaches the queue's
// size and offset is not changed.
void NullSoundDevice::fSeekTo(Player& player, int64_t sample) {
    while (player.current < player.queue.size()) {
        const Buffer& buffer = buffers[player.queue[player.current]];
        if (sample < buffer.fSamples()) {
            player.offset = buffer.rate > 0 ? static_cast<double>(sample) / buffer.rate : 0.0;
            return;
        }
        sample -= buffer.fSamples();
        ++player.current;
    }
}

} // namespace pf
