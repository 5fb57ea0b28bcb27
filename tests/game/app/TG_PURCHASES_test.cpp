// Purchases granted at once, as the store does here: what each product changes in the current
// profile, what it tells the level screen, and the second chance offered again after a failure.
#include "game/app/TG_GAME_CONTROLLER.h"

#include "tests/game/app/controller_test_support.h"

#include "core/KC_STORE.h"
#include "framework/G_SHOP_CATALOGUE.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "game/app/gPlayerList.h"

#include <gtest/gtest.h>

namespace {

// A fixed clock makes the heart arithmetic repeatable: spend times are written relative to this
// value, and no test depends on when it runs.
constexpr std::int64_t kNOW = 1'800'000'000;
std::int64_t Now() {
    return kNOW;
}

class Purchases : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalogue belongs to the whole process, so the static runs the loading once and
        // later tests only check its stored result. It holds two steps for each item, as siblings
        // for health (5, 7) and nested for errors (4, 6).
        static const bool catalogueLoaded = [] {
            pugi::xml_document doc;
            doc.load_string(
                "<store><item name=\"health\" value=\"5\"/><item name=\"health\" value=\"7\"/>"
                "<item name=\"errors\" value=\"4\"><item name=\"errors\" value=\"6\"/></item></store>");
            return game::fGetStoreItems().fLoadFromNode(doc.document_element());
        }();
        ASSERT_TRUE(catalogueLoaded);
        game::TG_HEART_TIMER::fSetWallClock(Now);
        game::fSetHasInAppStore(true);
        // The buyer owns a maximum of 5 hearts with 2 left, and an errors count of 3, below both
        // steps on sale. Packs 0 and 2 share a key, so one purchase has to open two packs.
        std::unique_ptr<game::TG_PLAYER> owned = fProfile(
            "buyer",
            "<playeritems><item name=\"health\" count=\"5\"/><item name=\"errors\" "
            "count=\"3\"/></playeritems>"
            "<health count=\"2\" time_refill_heart=\"1200\"/>"
            "<packs><pack id=\"0\" lock=\"true\" InAppKey=\"pack_forest\"><level id=\"1\"/></pack>"
            "<pack id=\"1\" lock=\"true\" InAppKey=\"pack_sea\"><level id=\"1\"/></pack>"
            "<pack id=\"2\" lock=\"true\" InAppKey=\"pack_forest\"><level id=\"1\"/></pack></packs>");
        profile = owned.get();
        // One spend time for each missing heart: 5 - 2 = 3, at kNOW - 100, - 99 and - 98. All are
        // more recent than the refill time of 1200, so no heart comes back by itself.
        for (int i = 0; i < 3; ++i)
            profile->fGetHeartTimer().spend_times.push_back(static_cast<std::int32_t>(kNOW - 100 + i));
        ASSERT_TRUE(game::fGetPlayerList().fAdd(owned));
        game::fGetPlayerList().fSelect(profile);
        game::fGetController().fSetGameplay(&level);
    }
    void TearDown() override {
        // The controller outlives the fixture, so it has to let go of the level before that member
        // is destroyed.
        game::fGetController().fSetGameplay(nullptr);
        game::fGetPlayerList().fRemove(L"buyer");
        game::fSetHasInAppStore(false);
        game::TG_HEART_TIMER::fSetWallClock(nullptr);
    }
    void Grant(const char* name) {
        KS_STORE_PRODUCT product;
        product.name = name;
        game::fOnPurchaseGrant(&product, 0);
    }
    std::int32_t Hearts() const { return profile->fGetHeartTimer().count; }

    // The log is declared before the level, which keeps a reference to it.
    APP_WORLD world;
    CALL_LOG log;
    FAKE_LEVEL level{log};
    game::TG_PLAYER* profile = nullptr;
};

TEST_F(Purchases, HealthRaisesTheMaximumToTheNextItemAndFillsEveryHeart) {
    // The owned maximum is 5, so the step of 5 is passed over and 7 is taken. Hearts go from 2 to
    // 7, and with none missing no spend time may remain.
    Grant("health");
    EXPECT_EQ(profile->fGetItemCount("health"), 7) << "the item of 5 is owned already";
    EXPECT_EQ(Hearts(), 7);
    EXPECT_TRUE(profile->fGetHeartTimer().spend_times.empty());
    EXPECT_EQ(log, (CALL_LOG{"buy health"}));

    log.clear();
    Grant("health");
    EXPECT_EQ(profile->fGetItemCount("health"), 7) << "no item left above 7: nothing changes";
    EXPECT_TRUE(log.empty());
}

TEST_F(Purchases, EachProductChangesItsOwnCounter) {
    Grant("errors");
    EXPECT_EQ(profile->fGetItemCount("errors"), 4);
    Grant("errors");
    EXPECT_EQ(profile->fGetItemCount("errors"), 6) << "the next step of the item";
    EXPECT_EQ(log, (CALL_LOG{"buy errors", "buy errors"}));

    // The grant opens packs by key, not by id, so it must reach past pack 1 to pack 2.
    Grant("pack_forest");
    EXPECT_FALSE(profile->fFindPack(0)->lock);
    EXPECT_TRUE(profile->fFindPack(1)->lock) << "another key";
    EXPECT_FALSE(profile->fFindPack(2)->lock);

    // A refill stops at the owned maximum of 5 and leaves that maximum as it was.
    Grant("refill_health");
    EXPECT_EQ(Hearts(), 5);
    Grant("unknown_thing");
    EXPECT_EQ(Hearts(), 5);
    EXPECT_EQ(profile->fGetItemCount("health"), 5);
}

TEST_F(Purchases, SecondChanceOutsideALossStillGivesAHeart) {
    // Hearts go from 2 to 3 and spend times from 3 to 2, which keeps their sum equal to the
    // maximum of 5.
    Grant("second_chance");
    EXPECT_EQ(Hearts(), 3);
    EXPECT_EQ(profile->fGetHeartTimer().spend_times.size(), 2u) << "the oldest spend time is dropped";
    EXPECT_EQ(log, (CALL_LOG{"grant-second-chance"}));
}

TEST_F(Purchases, WithoutACurrentProfileNothingChanges) {
    // The level is still set here, so the empty log shows that the missing profile alone stops
    // both grants. The profile pointer must not be used after this line.
    game::fGetPlayerList().fRemove(L"buyer");
    Grant("refill_health");
    Grant("second_chance");
    EXPECT_TRUE(log.empty());
}

TEST_F(Purchases, AFailedSecondChanceIsOfferedAgain) {
    KS_STORE_PRODUCT chance;
    chance.name = "second_chance";
    KS_STORE_PRODUCT pack;
    pack.name = "pack_sea";
    game::fOnPurchaseStart();
    EXPECT_TRUE(game::fGetController().fIsPurchaseRunning());
    // Of these four finishes only this one, the second chance with result 0, may log an offer.
    // Result 1, another product and a null product add nothing.
    game::fOnPurchaseFinish(&chance, 0);
    EXPECT_FALSE(game::fGetController().fIsPurchaseRunning());
    game::fOnPurchaseFinish(&chance, 1);
    game::fOnPurchaseFinish(&pack, 0);
    game::fOnPurchaseFinish(nullptr, 0);
    EXPECT_EQ(log, (CALL_LOG{"offer-second-chance"}));
}

} // namespace
