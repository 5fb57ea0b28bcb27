// Hearts: spending, refill by the wall clock and by the frame-time countdown, XML and binary forms.
#include "game/app/TG_HEART_TIMER.h"

#include "SERVICE/KC_PLATFORM.h"
#include "core/KC_BINARY_STREAM.h"
#include "core/KC_TIMER.h"
#include "framework/G_XML_NUMBERS.h"
#include "framework/gPlayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Atomic because the timer is also used on the loader thread while profiles load. Null selects the
// system clock.
std::atomic<TG_HEART_TIMER::WALL_CLOCK> gWallClock{nullptr};

std::int64_t fNow() {
    // Copied once, so the null test and the call use the same pointer even if the clock is swapped
    // in between.
    const TG_HEART_TIMER::WALL_CLOCK clock = gWallClock;
    return clock ? clock() : fGetUnixTime();
}

// Seconds are 32-bit on disk.
std::int32_t fToSeconds(std::int64_t value) {
    // Values outside the 32-bit range stop at its ends instead of wrapping round.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void TG_HEART_TIMER::fSetWallClock(WALL_CLOCK clock) {
    gWallClock = clock;
}

// clockSeen is copied along with the spend times, so the copy still notices a clock set back since
// the original's last reading.
TG_HEART_TIMER::TG_HEART_TIMER(const TG_HEART_TIMER& other, const KOR_GF::gPlayer* newOwner)
    : increment(other.increment), count(other.count), time_refill_heart(other.time_refill_heart),
      countdown(other.countdown), owner(newOwner), spend_times(other.spend_times),
      clockSeen(other.clockSeen) {}

// Keeps each heart's age when the clock goes back. With a last reading of 1000 and a clock now at
// 400, a spend time of 900 becomes 300 and is still 100 seconds old. The initial 0 makes the first
// reading shift nothing.
std::int64_t TG_HEART_TIMER::fReadClock() {
    const std::int64_t now = fNow();
    if (clockSeen > now) {
        const std::int64_t back = clockSeen - now;
        for (std::int32_t& t : spend_times)
            t = fToSeconds(t - back);
    }
    clockSeen = now;
    return now;
}

std::int32_t TG_HEART_TIMER::fGetMaximum() const {
    return owner ? owner->fGetItemCount("health") : 0;
}

bool TG_HEART_TIMER::fSpend() {
    if (count <= 0) return false;
    --count;
    const std::int64_t now = fReadClock();
    // Hearts refill one after another. With an interval of 600, a heart spent at 1000 is stored as
    // 1000 and returns at 1600; one spent at 1100 is stored as 1600 and returns at 2200. The clock
    // is read first because that may shift the entry used here.
    const std::int64_t from =
        spend_times.empty() ? now : std::int64_t{spend_times.back()} + time_refill_heart;
    spend_times.push_back(fToSeconds(from));
    fRefresh();
    return true;
}

bool TG_HEART_TIMER::fAddHeart() {
    if (count >= fGetMaximum()) return false;
    ++count;
    // The list can be empty although hearts are missing, for instance after loading from XML.
    if (!spend_times.empty()) spend_times.pop_front();
    fRefresh();
    return true;
}

// Hearts come back one by one in a loop rather than through fAddHeart's own refresh, so a long list
// of spend times cannot deepen the stack.
bool TG_HEART_TIMER::fRefresh() {
    const std::int64_t now = fReadClock();
    if (spend_times.empty() && count < fGetMaximum()) spend_times.push_back(fToSeconds(now));
    for (;;) {
        if (count >= fGetMaximum()) {
            increment = false;
            countdown = 0.0;
            return false;
        }
        if (spend_times.empty()) return increment;
        const std::int64_t oldest = spend_times.front();
        // With an interval of 600, spend times 1000 and 1600 and the clock at 1700, the first
        // heart is 700 old and returns; the second is 100 old, so the countdown becomes 1600 + 600
        // - 1700 = 500. The maximum is tested again after each heart.
        if (now - oldest >= time_refill_heart) {
            ++count;
            spend_times.pop_front();
            continue;
        }
        increment = true;
        countdown = static_cast<double>(oldest + time_refill_heart - now);
        return true;
    }
}

// Frame time only drives the countdown between refreshes. When it runs out, fAddHeart refreshes
// and sets it again from the wall clock, so drift does not add up.
void TG_HEART_TIMER::fTick() {
    if (!increment) return;
    countdown -= kcFRAME_DT;
    if (countdown <= 0.0) fAddHeart();
}

void TG_HEART_TIMER::fLoadFromNode(pugi::xml_node element) {
    increment = element.attribute("increment").as_bool();
    count = element.attribute("count").as_int();
    countdown = KOR_GF::fXmlDouble(element.attribute("countdown"));
    time_refill_heart = KOR_GF::fTruncateToInt(KOR_GF::fXmlDouble(element.attribute("time_refill_heart")));
}

void TG_HEART_TIMER::fSaveToNode(pugi::xml_node profile) const {
    pugi::xml_node e = profile.append_child("health");
    KOR_GF::fSetXmlBool(e, "increment", increment);
    KOR_GF::fSetXmlInt(e, "count", count);
    KOR_GF::fSetXmlG(e, "countdown", countdown);
    KOR_GF::fSetXmlInt(e, "time_refill_heart", time_refill_heart);
}

// Fields are read in the order fWriteBinary writes them; change both together. They are stored
// before they are checked, so after false the timer is partly filled. Spend times are appended, so
// start with an empty list.
bool TG_HEART_TIMER::fReadBinary(KC_BINARY_STREAM& stream) {
    stream.fReadBool(increment);
    stream.fReadInt(count);
    stream.fReadDouble(countdown);
    stream.fReadLong(time_refill_heart);
    if (!KOR_GF::gPlayer::fIsAmount(count) || !KOR_GF::gPlayer::fIsAmount(time_refill_heart) ||
        !std::isfinite(countdown))
        return false;
    std::int32_t n = 0;
    // The count is checked against the bytes left before the loop relies on it.
    if (!stream.fReadCount(n, sizeof(std::int32_t))) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t t = 0;
        stream.fReadLong(t);
        spend_times.push_back(t);
    }
    return !stream.fHasFailed();
}

void TG_HEART_TIMER::fWriteBinary(KC_BINARY_STREAM& stream) const {
    stream.fWriteBool(increment);
    stream.fWriteInt(count);
    stream.fWriteDouble(countdown);
    stream.fWriteLong(time_refill_heart);
    stream.fWriteUInt(static_cast<std::uint32_t>(spend_times.size()));
    for (std::int32_t t : spend_times)
        stream.fWriteLong(t);
}

} // namespace game
