// Profile base: the binary record byte for byte, damaged records, the XML form and its numbers.
#include "framework/gPlayer.h"

#include "core/KC_BINARY_STREAM.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/comma_locale.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using KOR_GF::gPlayer;

// "Zoë東", sound 50, music 25.5, tutorial passed, system cursor, counters errors 3 and health 5.
const std::string kRecord = std::string("\x07\x00\x00\x00"
                                        "Zo\xC3\xAB\xE6\x9D\xB1"
                                        "\x00\x00\x48\x42"
                                        "\x00\x00\xCC\x41"
                                        "\x01\x00"
                                        "\x02\x00\x00\x00"
                                        "\x06\x00\x00\x00"
                                        "errors"
                                        "\x03\x00\x00\x00"
                                        "\x06\x00\x00\x00"
                                        "health"
                                        "\x05\x00\x00\x00",
                                        4 + 7 + 4 + 4 + 2 + 4 + 10 + 4 + 10 + 4);

// Sound volume stays unset, so the record's 50 comes from the constructor's default. Health is set
// before errors, yet the record lists errors first: the counters are written in key order, not in
// the order they were set.
gPlayer RecordProfile() {
    gPlayer p(L"Zo\u00EB\u6771");
    p.fSetMusicVolume(25.5f);
    p.passed_tutorial = true;
    p.fSetGameCursor(false);
    p.fSetItemCount("health", 5);
    p.fSetItemCount("errors", 3);
    return p;
}

// The stream is closed before the file is read back, so the bytes compared are the finished file.
// Checks here are EXPECT, since ASSERT may only stand in a function returning void. Each call
// reuses the name "record" in the folder.
std::string Written(const gPlayer& p, const ScratchFolder& dir) {
    KC_BINARY_STREAM out;
    EXPECT_TRUE(out.fOpen(dir / "record"));
    p.fWriteBinary(out);
    EXPECT_TRUE(out.fClose());
    return ReadBytes(dir / "record");
}

// Reads the bytes into the profile; answers fReadBinary's result and, in largest, the largest
// block the reading asked for.
bool Read(const std::string& bytes, gPlayer& into, const ScratchFolder& dir, size_t* largest = nullptr) {
    WriteBytes(dir / "record", bytes);
    KC_BINARY_STREAM in;
    EXPECT_TRUE(in.fOpen(dir / "record"));
    // Created after the file is open, so that the probe covers the fReadBinary call and not the
    // set-up before it.
    LargestAllocation probe;
    const bool read = into.fReadBinary(in);
    if (largest) *largest = probe.fBytes();
    return read;
}

// Raw format adds no indentation or line breaks, so a test can compare the node with one plain
// string.
std::string Xml(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

TEST(PlayerRecord, WritesAndReadsTheRecordByteForByte) {
    ScratchFolder dir;
    EXPECT_EQ(Written(RecordProfile(), dir), kRecord);

    // A fresh profile has music 50, tutorial not passed and game cursor on, so 25.5, true and
    // false below can only have come from the record.
    gPlayer back;
    ASSERT_TRUE(Read(kRecord, back, dir));
    EXPECT_EQ(back.fGetName(), L"Zo\u00EB\u6771");
    EXPECT_EQ(back.fGetNameUtf8(), "Zo\xC3\xAB\xE6\x9D\xB1");
    EXPECT_EQ(back.fGetSoundVolume(), 50.0f);
    EXPECT_EQ(back.fGetMusicVolume(), 25.5f);
    EXPECT_TRUE(back.fGetPassedTutorial());
    EXPECT_FALSE(back.fGetGameCursor());
    EXPECT_EQ(back.fGetItems(), (std::map<std::string, int32_t>{{"errors", 3}, {"health", 5}}));
    // Writing the profile just read must give the same 53 bytes, which catches a field that is
    // read but altered on the way.
    EXPECT_EQ(Written(back, dir), kRecord);
}

TEST(PlayerRecord, ReadingKeepsCountersTheRecordDoesNotName) {
    ScratchFolder dir;
    gPlayer p;
    // Reading merges into the counters already there: start_hint is not in the record and stays 2,
    // health goes from 9 to the record's 5, and errors is added.
    p.fSetItemCount("start_hint", 2);
    p.fSetItemCount("health", 9);
    ASSERT_TRUE(Read(kRecord, p, dir));
    EXPECT_EQ(p.fGetItems(),
              (std::map<std::string, int32_t>{{"errors", 3}, {"health", 5}, {"start_hint", 2}}));
}

// A record holding what no game writes is damage: a volume outside 0-100 or no number, a counter
// below zero or beyond what play reaches. The limits themselves read.
TEST(PlayerRecord, ValuesNoGameWritesFailTheRecord) {
    struct Case {
        const char* what;
        // Byte offset of the four bytes to replace. Sound starts at 11, after the 4-byte length
        // and 7 name bytes, and music at 15; the errors count is at 35 and the health count at 49.
        size_t at;
        // Holds a float's bit pattern or an integer alike: 0x42C80000 is 100.0f and 0x42C90000 is
        // 100.5f. NaN has its own case because it compares false with both limits, so a check for
        // "below 0 or above 100" alone would let it pass.
        uint32_t bits;
        bool reads;
    } cases[] = {
        {"sound volume 100", 11, 0x42C80000u, true},    {"music volume 0", 15, 0x00000000u, true},
        {"health a billion", 49, 1000000000u, true},    {"sound volume -1", 11, 0xBF800000u, false},
        {"music volume 100.5", 15, 0x42C90000u, false}, {"music volume NaN", 15, 0x7FC00000u, false},
        {"health -1", 49, 0xFFFFFFFFu, false},          {"errors 1509949538", 35, 1509949538u, false},
    };
    ScratchFolder dir;
    for (const Case& c : cases) {
        std::string bytes = kRecord;
        // Low byte first, as the record stores numbers: a billion is 0x3B9ACA00, so bytes 49 to 52
        // become 00 CA 9A 3B.
        for (int i = 0; i < 4; ++i)
            bytes[c.at + i] = static_cast<char>(c.bits >> (8 * i));
        gPlayer p;
        EXPECT_EQ(Read(bytes, p, dir), c.reads) << c.what;
    }
}

TEST(PlayerRecord, ANoCounterRecordEndsWithAZeroCount) {
    ScratchFolder dir;
    const std::string bytes = Written(gPlayer(L"Ann"), dir);
    // The explicit length is needed because the text holds zero bytes, at which a plain C string
    // would end. After the name come two volumes of 50, the flags 0 and 1, and a counter count
    // that is written even when it is 0.
    EXPECT_EQ(bytes, std::string("\x03\x00\x00\x00"
                                 "Ann"
                                 "\x00\x00\x48\x42\x00\x00\x48\x42\x00\x01\x00\x00\x00\x00",
                                 4 + 3 + 8 + 2 + 4));
}

TEST(PlayerRecord, EveryShortOrOverlongRecordFailsWithoutAllocatingWhatIsNotThere) {
    ScratchFolder dir;
    // Prefixes of 0 to 52 bytes; the longest lacks just the last byte of the health count, so a
    // cut inside the final number must fail too.
    for (size_t n = 0; n < kRecord.size(); ++n) {
        gPlayer p;
        EXPECT_FALSE(Read(kRecord.substr(0, n), p, dir)) << "prefix " << n;
    }
    // As a length or count this is 0xFFFFFFFF, far more than the file holds. It replaces four
    // bytes by four, so the fields after it keep their offsets.
    const std::string huge("\xFF\xFF\xFF\xFF", 4);
    struct Case {
        const char* what;
        size_t at;
    } cases[] = {{"name length", 0}, {"counter count", 21}, {"key length", 25}, {"second key length", 39}};
    for (const Case& c : cases) {
        std::string bytes = kRecord;
        bytes.replace(c.at, 4, huge);
        gPlayer p;
        size_t largest = 0;
        EXPECT_FALSE(Read(bytes, p, dir, &largest)) << c.what;
        // The failing read is checked on every build, the block size only where the probe works.
        // The record has 53 bytes, so a block of 1024 or more would mean the damaged length was
        // believed before the data was found missing.
        if (LargestAllocation::fAvailable()) {
            EXPECT_LT(largest, 1024u) << c.what;
        }
    }
}

TEST(PlayerXml, AbsentAttributesReadZeroAndCountersFollowTheSiblingRule) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<p name='B\xC3\xA9' passed_tutorial='yes'><playeritems>"
                                "<skipped name='before' count='1'/>"
                                "<item name='a' count='2'/><item name='a' count='3'/>"
                                "<other name='after' count='-4'/><item count='6'/>"
                                "</playeritems></p>"));
    // Counting starts at the first item element and then takes every later sibling whatever its
    // tag: "before" is dropped, "after" is kept with its -4. The second "a" overwrites the first,
    // and the item without a name lands under the empty key.
    const gPlayer fromXml(doc.child("p"));
    EXPECT_EQ(fromXml.fGetName(), L"B\u00E9");
    EXPECT_EQ(fromXml.fGetSoundVolume(), 0.0f);
    EXPECT_EQ(fromXml.fGetMusicVolume(), 0.0f);
    EXPECT_FALSE(fromXml.fGetGameCursor());
    EXPECT_TRUE(fromXml.fGetPassedTutorial());
    EXPECT_EQ(fromXml.fGetItems(), (std::map<std::string, int32_t>{{"", 6}, {"a", 3}, {"after", -4}}));

    const gPlayer byDefault;
    EXPECT_EQ(byDefault.fGetSoundVolume(), 50.0f);
    EXPECT_TRUE(byDefault.fGetGameCursor());
}

TEST(PlayerXml, TheSetterIgnoresNegativesAndTheGetterInsertsNothing) {
    gPlayer p;
    p.fSetItemCount("errors", 3);
    p.fSetItemCount("errors", -1);
    p.fSetItemCount("health", -1);
    // Asked before the map is compared, so an entry inserted by the getter would show up there.
    EXPECT_EQ(p.fGetItemCount("missing"), 0);
    EXPECT_EQ(p.fGetItems(), (std::map<std::string, int32_t>{{"errors", 3}}));
}

// Numbers are "%g" and read back under the "C" rules even where the locale writes "0,5".
TEST(PlayerXml, SavesAndReadsNumbersByTheCRulesWhateverTheLocale) {
    CommaLocale comma;
    if (!comma.fActive()) GTEST_SKIP() << "no de_DE locale can be made";
    gPlayer p(L"\u00C5sa");
    p.fSetSoundVolume(12.5f);
    // "%g" keeps six significant digits, so 33.33333 is saved as 33.3333, and that shorter number
    // is what reading gives back below.
    p.fSetMusicVolume(100.0f / 3.0f);
    p.fSetItemCount("start_hint", 2);
    pugi::xml_document doc;
    p.fSaveToNode(doc.append_child("player"));
    EXPECT_EQ(Xml(doc.first_child()),
              "<player name=\"\xC3\x85sa\" sound_volume=\"12.5\" music_volume=\"33.3333\" "
              "passed_tutorial=\"false\" game_cursor=\"true\"><playeritems>"
              "<item name=\"start_hint\" count=\"2\"/></playeritems></player>");
    // The comma locale is still active here; a reader following it would stop at the point and
    // take "12.5" as 12.
    const gPlayer back(doc.first_child());
    EXPECT_EQ(back.fGetSoundVolume(), 12.5f);
    EXPECT_FLOAT_EQ(back.fGetMusicVolume(), 33.3333f);
    EXPECT_EQ(back.fGetName(), L"\u00C5sa");
    EXPECT_EQ(back.fGetItemCount("start_hint"), 2);
}

} // namespace
