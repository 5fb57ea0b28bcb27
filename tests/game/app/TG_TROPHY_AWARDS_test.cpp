// Trophy awards: the flags rebuilt from a profile without pay, the trophy for all the others after
// the last of its set, and one pop-up at a time after the delay, pausing a running level.
#include "game/app/TG_GAME_CONTROLLER.h"

#include "tests/game/app/controller_test_support.h"

#include "framework/G_TROPHY_LIST.h"
#include "game/app/gPlayerList.h"

#include <gtest/gtest.h>

namespace {

// Each bonus is a different power of two, so a score shows exactly which trophies were paid: 538
// from a start of 10 can only be 16 + 512.
const char* const kTrophies = R"(<trophies>
  <t name="tr_pack_1" bonus="1"><condition value_type="float" value="1" operator=">="/></t>
  <t name="tr_pack_2" bonus="2"><condition value_type="float" value="1" operator=">="/></t>
  <t name="pc_tr_without_hint" bonus="4"><condition value_type="int" value="2" operator=">="/></t>
  <t name="tr_without_error" bonus="8"><condition value_type="int" value="2" operator=">="/></t>
  <t name="tr_hint_use" bonus="16"><condition value_type="int" value="1" operator=">="/></t>
  <t name="tr_stars_1" bonus="32"><condition value_type="int" value="1" operator=">="/></t>
  <t name="tr_stars_2" bonus="64"><condition value_type="int" value="2" operator=">="/></t>
  <t name="tr_stars_3" bonus="128"><condition value_type="int" value="2" operator=">="/></t>
  <t name="tr_gold_coin" bonus="256"><condition value_type="int" value="100000" operator=">="/></t>
  <t name="tr_all_trophy" bonus="512"><condition value_type="bool" value="true" operator="=="/></t>
</trophies>)";

// The trophy list is shared by the process and loaded once, so its flags carry over from test to
// test. The tests therefore begin with fEvaluateTrophies, which sets them again from the profile.
KOR_GF::G_TROPHY_LIST& Trophies() {
    static const bool loaded = [] {
        pugi::xml_document doc;
        doc.load_string(kTrophies);
        return game::fGetTrophies().fLoadFromNode(doc.document_element());
    }();
    EXPECT_TRUE(loaded);
    return game::fGetTrophies();
}

class TrophyAwards : public ::testing::Test {
protected:
    void SetUp() override {
        Trophies();
        fLoadPacks(controller.fGetPackDescriptions(),
                   "<p id=\"0\" key=\"a\" stars2pass=\"0\" price=\"0\" path=\"p1\"/>"
                   "<p id=\"1\" key=\"b\" stars2pass=\"0\" price=\"0\" path=\"p2\"/>");
        // Only hint_use keeps the set incomplete. The two levels with 3 stars must also count for
        // tr_stars_2, since no level has exactly 2. The score of 10 is far from the 100000 of
        // tr_gold_coin, which stays open without holding back tr_all_trophy.
        std::unique_ptr<game::TG_PLAYER> owned = fProfile(
            "collector",
            "<statisctic score=\"10\" hint_use=\"0\" without_hint_max=\"2\" without_error_max=\"2\"/>"
            "<packs><pack id=\"0\"><level id=\"1\" stars=\"3\"/><level id=\"2\" stars=\"3\"/></pack>"
            "<pack id=\"1\"><level id=\"1\" stars=\"1\"/></pack></packs>");
        profile = owned.get();
        ASSERT_TRUE(game::fGetPlayerList().fAdd(owned));
        game::fGetPlayerList().fSelect(profile);
        // The window manager outlives the fixture and owns the pop-up, so the window is made by
        // the first test and found by the others. Its list of shown trophies has to be emptied
        // each time for the same reason.
        popup = game::fGetWindowManager().fFind<FAKE_TROPHY_POPUP>("Trophy_Get");
        if (popup == nullptr) {
            pugi::xml_document doc;
            doc.load_string("<w _name=\"Trophy_Get\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"/>");
            popup = new FAKE_TROPHY_POPUP(doc.document_element());
            game::fGetWindowManager().fAdd(popup);
        }
        popup->shown.clear();
    }
    void TearDown() override { game::fGetPlayerList().fRemove(L"collector"); }
    // The hint that completes the set, as the level screen reports it.
    void UseHint() {
        // The profile and the trophy list are changed together, so a later evaluation of the
        // profile would agree with the flag. The controller hears of the trophy only if fUpdate
        // reports it.
        profile->hint_use = 1;
        if (Trophies().fUpdate("tr_hint_use", KOR_GF::G_TROPHY_VALUE::fInt(1)))
            controller.fOnTrophyGot(Trophies().fFind("tr_hint_use"));
    }
    // One frame of the controller's pop-up work, the player closing the pop-up at once.
    void Frame() {
        // The updates after the hide let the window finish closing, so the next frame finds no
        // pop-up open and any resume is already in the log.
        controller.fUpdateTrophyPopups();
        game::fGetWindowManager().fHide("Trophy_Get");
        for (int i = 0; i < 3; ++i)
            game::fGetWindowManager().fUpdate();
    }

    APP_WORLD world;
    CALL_LOG log;
    FAKE_LEVEL level{log};
    // A controller of the test's own, so its queue and delay start fresh, while the player list,
    // trophies and windows are the shared ones.
    game::TG_GAME_CONTROLLER controller;
    game::TG_PLAYER* profile = nullptr;
    FAKE_TROPHY_POPUP* popup = nullptr;
};

TEST_F(TrophyAwards, ChoosingAProfileSetsTheFlagsAndPaysNothing) {
    controller.fEvaluateTrophies(profile);
    for (const char* name : {"tr_pack_1", "tr_pack_2", "pc_tr_without_hint", "tr_without_error", "tr_stars_1",
                             "tr_stars_2", "tr_stars_3"})
        EXPECT_TRUE(Trophies().fIsGot(name)) << name;
    for (const char* name : {"tr_hint_use", "tr_gold_coin", "tr_all_trophy"})
        EXPECT_FALSE(Trophies().fIsGot(name)) << name;
    EXPECT_TRUE(controller.fGetTrophyQueue().empty());
    EXPECT_EQ(profile->score, 10u);

    // The counter is changed in the profile alone, without fOnTrophyGot, so the new flags can come
    // only from the evaluation. Even the trophy for the whole set then leaves the score at 10.
    profile->hint_use = 3;
    controller.fEvaluateTrophies(profile);
    EXPECT_TRUE(Trophies().fIsGot("tr_all_trophy")) << "decided after all the others";
    EXPECT_EQ(profile->score, 10u);
}

TEST_F(TrophyAwards, TheLastOfTheSetBringsTheAllTrophiesAward) {
    controller.fEvaluateTrophies(profile);
    UseHint();
    // 10 + 16 + 512 = 538, reached before any pop-up has been shown: payment does not wait for the
    // display.
    EXPECT_EQ(profile->score, 10u + 16u + 512u) << "both bonuses are paid at once";
    const std::vector<KOR_GF::G_TROPHY*>& queue = controller.fGetTrophyQueue();
    ASSERT_EQ(queue.size(), 2u);
    // The queue is shown from its back, so the trophy that completed the set comes before the one
    // it brought.
    EXPECT_EQ(queue.back()->fGetName(), "tr_hint_use") << "shown first";
    EXPECT_EQ(queue.front()->fGetName(), "tr_all_trophy");

    // Five frames for two trophies: the spare ones show that neither is displayed twice.
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    ASSERT_EQ(popup->shown.size(), 2u);
    EXPECT_EQ(popup->shown[0]->fGetName(), "tr_hint_use");
    EXPECT_EQ(popup->shown[1]->fGetName(), "tr_all_trophy");
}

TEST_F(TrophyAwards, PopUpsWaitForTheDelayAndForEachOther) {
    controller.fEvaluateTrophies(profile);
    UseHint();
    controller.fSetGameplay(&level);
    level.loaded = true;
    kcFRAME_DT = 0.5f;
    // With frames of 0.5 the four calls of the loop find 1.9, 1.4, 0.9 and 0.4 left, all above 0.
    // The fifth finds the delay used up and opens the pop-up.
    controller.fSetTrophyPopupDelay(1.9f);
    for (int frame = 0; frame < 4; ++frame) {
        controller.fUpdateTrophyPopups();
        EXPECT_TRUE(popup->shown.empty()) << "the delay is still above 0 at frame " << frame;
    }
    controller.fUpdateTrophyPopups();
    ASSERT_EQ(popup->shown.size(), 1u);
    EXPECT_EQ(log, (CALL_LOG{"pause"})) << "the running level pauses under the pop-up";
    // The second trophy is still queued and the delay is over, so only the open window holds it
    // back.
    controller.fUpdateTrophyPopups();
    EXPECT_EQ(popup->shown.size(), 1u) << "one pop-up at a time";

    game::fGetWindowManager().fHide("Trophy_Get");
    for (int frame = 0; frame < 3; ++frame)
        game::fGetWindowManager().fUpdate();
    EXPECT_EQ(log, (CALL_LOG{"pause", "resume"}));
    controller.fUpdateTrophyPopups();
    EXPECT_EQ(popup->shown.size(), 2u);
    // The second pop-up is still open in the shared manager and must be closed before another test
    // uses it.
    game::fGetWindowManager().fHideAll();
    for (int frame = 0; frame < 3; ++frame)
        game::fGetWindowManager().fUpdate();
}

// The pause and the resume belong to the pop-up they were set for: a later pop-up over a level
// paused by another window, or with no level at all, leaves the level alone.
TEST_F(TrophyAwards, APopUpResumesOnlyTheLevelItPaused) {
    controller.fEvaluateTrophies(profile);
    UseHint();
    controller.fSetGameplay(&level);
    level.loaded = true;
    Frame();
    EXPECT_EQ(log, (CALL_LOG{"pause", "resume"}));

    // Set directly, not through fPause, so the log stays as it was and any new entry would come
    // from the controller.
    level.paused = true; // the pause menu is open
    Frame();
    ASSERT_EQ(popup->shown.size(), 2u);
    EXPECT_EQ(log, (CALL_LOG{"pause", "resume"})) << "the paused level stays paused";

    // The trophy is handed over directly, without its condition being met, just to have a third
    // pop-up.
    controller.fOnTrophyGot(Trophies().fFind("tr_gold_coin"));
    controller.fSetGameplay(nullptr);
    // With the pause flag cleared, only the missing gameplay pointer can explain why nothing is
    // logged.
    level.paused = false;
    Frame();
    ASSERT_EQ(popup->shown.size(), 3u);
    EXPECT_EQ(log, (CALL_LOG{"pause", "resume"}));
}

} // namespace
