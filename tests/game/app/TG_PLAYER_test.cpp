// The game's profile: the template player's XML, deep copies and the queries over packs.
#include "game/app/TG_PLAYER.h"

#include "core/KC_BINARY_STREAM.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "tests/support/comma_locale.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

using game::TG_PLAYER;

// Reads a whole profile from this XML and checks the loaded fields, the saved form, the deep copy
// and the queries over packs. Record turns a profile into bytes, so the round trip and the copy
// are compared as a whole instead of field by field. The in-app store switch is global and affects
// both reading and writing, so it is set before a load and put back afterwards. Two of the four
// packs are broken on purpose: one has no id, the other has a level without one.
const char* kTemplate =
    "<player name='player' sound_volume='80' music_volume='60.5' game_cursor='true'>"
    "<playeritems><item name='health' count='5'/><item name='errors' count='3'/></playeritems>"
    "<packs>"
    "<pack id='1' lock='true' InAppKey='pk'><level id='1' lock='false' file='a.xml'/>"
    "<level id='2' file='b.xml'/></pack>"
    "<pack><level id='1'/></pack>"
    "<pack id='3'><level id='1'/><level id='2'/><level lock='false'/></pack>"
    "<pack id='4'><level id='1' stars='2' best_time='61.5'/></pack>"
    "</packs>"
    "<statisctic health='-2' score='100' hint_use='3' without_hint_max='4' without_hint='1' "
    "without_error_max='6' without_error='2' bad_level_max='7' bad_level='0' "
    "min_level_time='9999.5'/>"
    "<health increment='false' count='5' countdown='0' time_refill_heart='1800'/>"
    "</player>";

// The binary record: equal records mean equal profiles.
std::string Record(const TG_PLAYER& p) {
    ScratchFolder dir;
    KC_BINARY_STREAM out;
    EXPECT_TRUE(out.fOpen(dir / "p"));
    p.fWriteBinary(out);
    // Closed before the file is read back, so that all written bytes are in it.
    EXPECT_TRUE(out.fClose());
    return ReadBytes(dir / "p");
}

TEST(PlayerTemplate, ReadsPacksStatisticsAndHeartsAndDropsBrokenPacks) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kTemplate));
    TG_PLAYER p;
    p.fLoadFromNode(doc.child("player"));
    // One level without an id costs the whole pack: pack 3 is dropped although its first two
    // levels are complete.
    ASSERT_EQ(p.packs.size(), 2u);
    EXPECT_EQ(p.packs[0]->id, 1);
    // The kept packs close up, so a position in the list says nothing about the id: pack 4 is at
    // index 1.
    EXPECT_EQ(p.packs[1]->id, 4);
    EXPECT_EQ(p.packs[1]->levels[0]->stars, 2);
    // This number comes from the "statisctic" element and is separate from the heart count, which
    // is read from the "health" element.
    EXPECT_EQ(p.health, -2);
    EXPECT_EQ(p.score, 100u);
    EXPECT_EQ(p.without_error_max, 6u);
    EXPECT_EQ(p.bad_level_max, 7u);
    EXPECT_EQ(p.min_level_time, 9999.5f);
    EXPECT_EQ(p.fGetHeartTimer().count, 5);
    EXPECT_EQ(p.fGetHeartTimer().time_refill_heart, 1800);
    // The maximum is the count of the "health" item among the player's items, not an attribute of
    // the heart timer's element.
    EXPECT_EQ(p.fGetHeartTimer().fGetMaximum(), 5);

    // The constructor from an element reads the base part only.
    const TG_PLAYER baseOnly(doc.child("player"));
    EXPECT_EQ(baseOnly.fGetSoundVolume(), 80.0f);
    EXPECT_TRUE(baseOnly.packs.empty());
    EXPECT_EQ(baseOnly.score, 0u);
}

TEST(PlayerTemplate, WithoutStatisticsOrHeartsEverythingIsZero) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<player name='x'/>"));
    TG_PLAYER p;
    // Values other than zero are set first, to tell a field that is reset from one that is left
    // alone.
    p.score = 5;
    p.fGetHeartTimer().count = 3;
    p.fLoadFromNode(doc.child("player"));
    EXPECT_EQ(p.score, 5u); // no "statisctic": left as it was
    // A missing "health" element does reset the heart timer, unlike the missing statistics above.
    EXPECT_EQ(p.fGetHeartTimer().count, 0);
    EXPECT_EQ(p.fGetHeartTimer().time_refill_heart, 0);
    EXPECT_FALSE(p.fGetHeartTimer().increment);
}

TEST(PlayerTemplate, TheXmlFormRoundTripsWhateverTheLocale) {
    // Under a locale with a decimal comma, numbers such as 9999.5 must still be written and read
    // with a point.
    CommaLocale comma;
    for (bool inApp : {false, true}) {
        // Both settings are run because a pack's lock and InAppKey are kept only with the store
        // on; pack 1 has both.
        game::fSetHasInAppStore(inApp);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(kTemplate));
        TG_PLAYER p;
        p.fLoadFromNode(doc.child("player"));
        // The template's countdown is 0, which would survive even a faulty conversion; 12.25 has a
        // fraction and is exact in binary.
        p.fGetHeartTimer().countdown = 12.25;
        pugi::xml_document saved;
        p.fSaveToNode(saved.append_child("player"));
        TG_PLAYER back;
        back.fLoadFromNode(saved.child("player"));
        EXPECT_EQ(Record(back), Record(p)) << "in-app " << inApp;
        EXPECT_EQ(std::string(saved.child("player").child("statisctic").attribute("min_level_time").value()),
                  "9999.5");
    }
    // The switch outlives this test, so it is put back for the ones that follow.
    game::fSetHasInAppStore(false);
}

TEST(PlayerCopy, SharesNoPackLevelOrHeartRecord) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kTemplate));
    TG_PLAYER p;
    p.fLoadFromNode(doc.child("player"));
    // Spend times are set by hand, so that the copy has a list that could be shared by mistake.
    p.fGetHeartTimer().spend_times = {10, 20};
    const auto copy = p.fClone();
    EXPECT_EQ(Record(*copy), Record(p));
    copy->packs[0]->levels[0]->stars = 3;
    copy->fGetHeartTimer().spend_times.push_back(30);
    copy->fSetItemCount("health", 9);
    EXPECT_EQ(p.packs[0]->levels[0]->stars, 0);
    EXPECT_EQ(p.fGetHeartTimer().spend_times.size(), 2u);
    // The copied timer must ask its new owner for the maximum. If it still pointed to the original
    // player, this would be 5.
    EXPECT_EQ(copy->fGetHeartTimer().fGetMaximum(), 9);
    EXPECT_EQ(p.fGetHeartTimer().fGetMaximum(), 5);
}

TEST(PlayerPacks, FindsFirstsCountsStarsAndKeys) {
    TG_PLAYER p;
    // Id 7 appears twice, to show which queries stop at the first match and which return all.
    for (int32_t id : {7, 8, 7}) {
        p.packs.push_back(std::make_unique<game::TG_PACK_PROGRESS>());
        p.packs.back()->id = id;
        p.packs.back()->InAppKey = id == 7 ? "forest" : "";
    }
    for (int i = 0; i < 100; ++i) {
        p.packs[0]->levels.push_back(std::make_unique<game::TG_LEVEL_PROGRESS>(i));
        p.packs[0]->levels.back()->id = i;
        p.packs[0]->levels.back()->stars = 3;
    }
    p.packs[1]->levels.push_back(std::make_unique<game::TG_LEVEL_PROGRESS>(0));
    p.packs[1]->levels.back()->stars = 4;
    p.packs[1]->levels.back()->fSetLocked(false);

    EXPECT_EQ(p.fFindPack(7), p.packs[0].get());
    EXPECT_EQ(p.fFindPack(9), nullptr);
    EXPECT_EQ(p.fFindLevel(7, 42), p.packs[0]->levels[42].get());
    EXPECT_EQ(p.fFindLevel(9, 0), nullptr);
    EXPECT_TRUE(p.fPackHasOpenLevel(8));
    // The levels of pack 7 were never unlocked and start locked; an unknown pack such as 9 gives
    // the same answer.
    EXPECT_FALSE(p.fPackHasOpenLevel(7));
    EXPECT_FALSE(p.fPackHasOpenLevel(9));
    // Only exactly three stars count, so the level with 4 in pack 8 is left out.
    EXPECT_EQ(p.fCountThreeStarLevels(), 100);
    // 100 levels of 3 stars plus one of 4 make 304, more than a byte can hold.
    EXPECT_EQ(p.fTotalStars(), 304);
    // Both packs with the key are returned, in list order, although they share an id.
    EXPECT_EQ(p.fPacksWithKey("forest"),
              (std::vector<game::TG_PACK_PROGRESS*>{p.packs[0].get(), p.packs[2].get()}));
    EXPECT_TRUE(p.fPacksWithKey("none").empty());
}

} // namespace
