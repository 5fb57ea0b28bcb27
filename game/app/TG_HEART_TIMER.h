// Hearts of one profile and their refill: one heart comes back per interval of wall-clock time,
// up to the owner's counter "health". Spend times are whole wall-clock seconds, so hearts come back
// while the game is closed; the countdown shown runs on frame time. Held by value by its profile,
// which it reads the maximum from. Main thread only (the player list reads it during loading).
#pragma once

#include <cstdint>
#include <deque>

#include <pugixml.hpp>

class KC_BINARY_STREAM;

namespace KOR_GF {
class gPlayer;
}

namespace game {

class TG_HEART_TIMER {
public:
    // Seconds since 1970; tests put their own clock in, null puts the system's back.
    using WALL_CLOCK = std::int64_t (*)();
    static void fSetWallClock(WALL_CLOCK clock);

    explicit TG_HEART_TIMER(const KOR_GF::gPlayer* owner) : owner(owner) {}
    // Every field and spend time of the other timer, for a new owner.
    TG_HEART_TIMER(const TG_HEART_TIMER& other, const KOR_GF::gPlayer* newOwner);
    TG_HEART_TIMER(const TG_HEART_TIMER&) = delete;
    TG_HEART_TIMER& operator=(const TG_HEART_TIMER&) = delete;

    // One heart less; it comes back one interval after the now or after the last heart on its way.
    // False with no heart left.
    bool fSpend();
    // One heart more, dropping the oldest spend time; false at the maximum.
    bool fAddHeart();
    // Brings back every heart whose interval has passed and sets the countdown to the next one;
    // answers whether a heart is on its way. Hearts missing with none on its way (a raised
    // maximum) start one on its way now. A clock set back since the timer last read it shifts
    // the spend times with it; a spend time in the future is otherwise kept (a heart given back
    // early leaves the next one's interval counting from its own spend time).
    bool fRefresh();
    // Counts the countdown down by the frame time; a heart comes back when it runs out.
    void fTick();
    std::int32_t fGetMaximum() const;

    // Absent attributes and a missing element read 0; spend times are not part of the XML form.
    void fLoadFromNode(pugi::xml_node element);
    // Appends the child "health" to the profile's element.
    void fSaveToNode(pugi::xml_node profile) const;
    // False when the record is cut short, its count is more than the bytes left, or it holds values
    // no game writes (hearts or an interval that are not amounts, a countdown that is no number).
    bool fReadBinary(KC_BINARY_STREAM& stream);
    void fWriteBinary(KC_BINARY_STREAM& stream) const;

    bool increment = false;
    std::int32_t count = 0;
    std::int32_t time_refill_heart = 0;
    double countdown = 0.0;
    const KOR_GF::gPlayer* owner;
    std::deque<std::int32_t> spend_times;

private:
    // The wall clock now; when it reads earlier than at the timer's last reading, the clock was
    // set back and the spend times move back with it.
    std::int64_t fReadClock();

    std::int64_t clockSeen = 0; // the last reading, 0 before the first; not stored
};

} // namespace game
