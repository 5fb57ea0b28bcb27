// A hand-computed players.save: "Ann" (counters, hearts on their way, statistics, two packs) and
// the current player "Bo" (defaults but full volume). The pack records carry their lock and key
// only for editions with an in-app store.
#pragma once

#include <cstdlib>
#include <string>

// Bytes from hexadecimal pairs; blanks are skipped.
inline std::string Hex(const char* text) {
    std::string bytes;
    for (const char* p = text; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char pair[3] = {p[0], p[1], 0};
        bytes.push_back(static_cast<char>(std::strtoul(pair, nullptr, 16)));
        p += 2;
    }
    return bytes;
}

inline std::string PlayersSaveFixture(bool inApp) {
    std::string b;
    b += Hex("01 02000000 426F"); // current "Bo"
    b += Hex("02000000");         // two profiles
    // Ann: name, sound 50, music 25, tutorial passed, game cursor
    b += Hex("03000000 416E6E 00004842 0000C841 01 01");
    b += Hex("02000000 06000000 6572726F7273 03000000 06000000 6865616C7468 05000000"); // errors 3, health 5
    // hearts: running, 3 hearts, countdown 1200, interval 1800, spend times 1700000000 and +1800
    b += Hex("01 03000000 0000000000C09240 08070000 02000000 00F15365 08F85365");
    // health 7, score 1234, hint_use 5, without_hint_max 4, without_hint 2, without_error_max 3,
    // without_error 1, bad_level_max 2, bad_level 0, min_level_time 42.5
    b += Hex("07000000 D2040000 05000000 04000000 02000000 03000000 01000000 02000000 00000000 00002A42");
    b += Hex("02000000"); // two packs
    b += Hex("01000000");
    if (inApp) b += Hex("01 01 03000000 706B31"); // locked, key "pk1"
    b += Hex("02000000");
    b += Hex("00000000 00 01000000 03000000 00000C42 05000000 612E786D6C"); // open, 3 stars, 35 s, "a.xml"
    b += Hex("01000000 01 02000000 00000000 00000000 00000000");            // locked, nothing yet
    b += Hex("02000000");
    if (inApp) b += Hex("00 00000000"); // no lock given, no key
    b += Hex("00000000");
    // Bo: sound 100, music 0, no flags, no counters; 5 hearts, interval 1800; all else zero
    b += Hex("02000000 426F 0000C842 00000000 00 00 00000000");
    b += Hex("00 05000000 0000000000000000 08070000 00000000");
    b += Hex("00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000");
    b += Hex("00000000");
    return b;
}

// Where the first profile's record ends (the second's begins).
inline std::size_t PlayersSaveFixtureFirstEnd(bool inApp) {
    return PlayersSaveFixture(inApp).size() - (6 + 8 + 2 + 4 + 21 + 40 + 4);
}
