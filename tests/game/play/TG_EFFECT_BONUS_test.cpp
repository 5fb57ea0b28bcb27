// Bonus effect: the template from its element, the three steps of a flight at fixed frame times,
// the amount at arrival only, the fade, and bonuses flying together.
#include "game/play/TG_EFFECT_BONUS.h"
#include "tests/game/play/play_test_support.h"

#include "core/KC_STRING_TABLE.h"

#include <gtest/gtest.h>

namespace {

using game::TG_EFFECT_BONUS;

// The first text takes the amount as its number. The second mixes in a conversion that no number
// fits, to test what is left of it.
const char* const kStrings = R"(<Workbook><Worksheet><Table>
    <Row><Cell><Data>bonus_text</Data></Cell><Cell><Data>+%i</Data></Cell></Row>
    <Row><Cell><Data>bad_text</Data></Cell><Cell><Data>%s and %i%%</Data></Cell></Row>
    </Table></Worksheet></Workbook>)";

// One play of the animation lasts 4 / 8 = 0.5 s; the flight from (100, 100) to (400, 500) is 500
// pixels at 1000 pixels per second; the text floats 30 pixels up in 0.25 s.
const char* const kBonus = R"(<bonus_effect speed="1000" deflection="-40.7" endpos="400 500">
    <sprite_sunime><FILE>data/share/image/game corner16.png</FILE>
        <ANIMATION loop="false" grid="4 1" frames="4" fps="8"/></sprite_sunime>
    <font fntName="numbers" fntColor="FF102030" fntHotSpot="HS_MID">
        <motion time="0.25" start="420 480" endoffset="0 -30"/>
        <text value="bonus_text"/>
    </font>
    <particles_follow/>
    </bonus_effect>)";

// Loading fills the template's own members and also the class's static values, which all bonuses
// share. The world is declared first because the load looks up its font there.
struct Bonus : ::testing::Test {
    Bonus() {
        XML_TEXT sheet(kStrings);
        strings.fLoadFromXml(sheet.doc);
        XML_TEXT bonus(kBonus);
        bonusTemplate.fLoad(bonus.fRoot(), world.fonts, strings);
        // Being a power of two, the step adds up without rounding: 0.5 s is exactly 32 frames and
        // 0.25 s exactly 16. The frame numbers expected below depend on this.
        kcFRAME_DT = 1.0f / 64.0f; // sums of it are exact
    }
    // The static values outlive the fixture, so they are put back here; otherwise a later test
    // would start with this flight's speed and end point.
    ~Bonus() override {
        TG_EFFECT_BONUS::flightSpeed = 1.0f;
        TG_EFFECT_BONUS::deflection = 0;
        TG_EFFECT_BONUS::endPosition = KS_VECTOR2();
        TG_EFFECT_BONUS::textTime = 1.0f;
        TG_EFFECT_BONUS::textOffset = KS_VECTOR2();
    }

    // The level screen's part: what each handler does, with the frame it ran in.
    struct SCREEN {
        int frame = 0;
        int counter = 0;
        std::vector<std::string> log;
        // The trail starts from this handler and not by itself, which is why it is still quiet
        // while the animation plays on the cell.
        static void fShown(void* user, TG_EFFECT_BONUS* bonus) {
            static_cast<SCREEN*>(user)->fNote("shown");
            bonus->fStartTrail();
        }
        // The amount goes into the text and the counter together, so nothing is paid before the
        // bonus lands.
        static void fArrived(void* user, TG_EFFECT_BONUS* bonus) {
            SCREEN* screen = static_cast<SCREEN*>(user);
            screen->fNote("arrived");
            bonus->fSetAmount(5);
            screen->counter += 5;
        }
        static void fFinished(void* user, TG_EFFECT_BONUS*) { static_cast<SCREEN*>(user)->fNote("finished"); }
        // An entry is the step and its frame, such as "arrived 64", so one comparison checks both
        // order and timing.
        void fNote(const char* what) { log.push_back(std::string(what) + " " + std::to_string(frame)); }
    };

    PLAY_WORLD world;
    KC_STRING_TABLE strings;
    TG_EFFECT_BONUS bonusTemplate;
};

TEST_F(Bonus, TemplateAndSharedValues) {
    EXPECT_FLOAT_EQ(TG_EFFECT_BONUS::flightSpeed, 1000.0f);
    // The file says -40.7; the fraction is cut off towards zero, not rounded to -41.
    EXPECT_EQ(TG_EFFECT_BONUS::deflection, -40);
    EXPECT_EQ(TG_EFFECT_BONUS::endPosition, KS_VECTOR2(400, 500));
    EXPECT_FLOAT_EQ(TG_EFFECT_BONUS::textTime, 0.25f);
    EXPECT_EQ(TG_EFFECT_BONUS::textOffset, KS_VECTOR2(0, -30));
    EXPECT_EQ(bonusTemplate.text, L"+%i");
    EXPECT_EQ(bonusTemplate.textTransform.fGetPositionXY(), KS_VECTOR2(420, 480));
    EXPECT_EQ(bonusTemplate.fontStyle.font, world.fonts.fGet("numbers"));
    EXPECT_EQ(bonusTemplate.fontStyle.color.fGetArgb(), 0xFF102030u);
    EXPECT_EQ(bonusTemplate.animation.fGetFrames(), 4);
    TG_EFFECT_BONUS copy(bonusTemplate);
    EXPECT_EQ(copy.text, L"+%i");
    EXPECT_EQ(copy.animation.fGetFile(), "data/share/image/game corner16.png");
    // The amount replaces the pattern in the copy's own text. The template must keep "+%i", or the
    // next bonus copied from it would have no place for its number.
    copy.fSetAmount(12);
    EXPECT_EQ(copy.text, L"+12");
    EXPECT_TRUE(copy.textShown);
    EXPECT_EQ(bonusTemplate.text, L"+%i");
    TG_EFFECT_BONUS bad(bonusTemplate);
    bad.text = strings.fGetW("bad_text"); // a text whose conversions do not fit the amount
    // Only %i takes the number and %% becomes a single percent sign; the %s stays as plain text
    // and is never read as an argument.
    bad.fSetAmount(7);
    EXPECT_EQ(bad.text, L"%s and 7%");
}

TEST_F(Bonus, FlightShowsThenFliesThenFadesAndPaysOnlyOnArrival) {
    SCREEN screen;
    TG_EFFECT_BONUS bonus(bonusTemplate);
    KOR_GF::G_EFFECT_LIST effects;
    effects.fAdd(
        bonus.fLaunch(KS_VECTOR2(100, 100), &screen, SCREEN::fShown, SCREEN::fArrived, SCREEN::fFinished));
    EXPECT_TRUE(bonus.animation.fIsPlaying());
    KS_COLOR halfWay;
    KS_VECTOR2 textHalfWay;
    // The loop ends when the list is empty. The limit of 200 makes a flight that never finishes
    // fail the checks below and not hang the run.
    for (screen.frame = 1; screen.frame <= 200 && effects.fGetCount() > 0; ++screen.frame) {
        effects.fUpdate();
        // The steps themselves are timed by the effect list; the next two tests leave this call
        // out and still get their frames.
        bonus.fUpdate();
        // The animation lasts 0.5 s, or 32 frames, so 31 is the last frame before the flight
        // starts.
        if (screen.frame == 31) { // still on the cell
            EXPECT_FALSE(bonus.trail.system.emitting);
            EXPECT_EQ(bonus.animation.fGetTransform()->fGetPositionXY(), KS_VECTOR2(100, 100));
        }
        if (screen.frame == 33) {
            EXPECT_TRUE(bonus.trail.system.emitting);
        }
        // The flight takes 500 / 1000 = 0.5 s, another 32 frames, so it lands at 64 and nothing
        // may be paid at 63.
        if (screen.frame == 63) {
            EXPECT_EQ(screen.counter, 0);
        } // in flight
        // The text floats for 16 frames after landing at 64, so 72 is the middle: 480 - 15 = 465
        // in height and about half the alpha.
        if (screen.frame == 72) {
            halfWay = bonus.fontStyle.color;
            textHalfWay = bonus.textTransform.fGetPositionXY();
        }
    }
    // The colour bot writes its target in the tick after its time has run out.
    const std::vector<std::string> expected = {"shown 32", "arrived 64", "finished 81"};
    // On the cell 32 frames, in flight 32, fading 16 and one closing tick: 32 + 32 + 16 + 1 = 81.
    EXPECT_EQ(screen.log, expected);
    EXPECT_EQ(screen.counter, 5);
    EXPECT_EQ(bonus.text, L"+5");
    EXPECT_EQ(bonus.animation.fGetTransform()->fGetPositionXY(), KS_VECTOR2(400, 500));
    EXPECT_EQ(bonus.fontStyle.color.fGetArgb(), 0x00FFFFFFu);
    EXPECT_NEAR(bonus.textTransform.fGetPositionXY().y, 450.0f, 0.01f);
    EXPECT_NEAR(textHalfWay.y, 465.0f, 0.01f);
    // The alpha falls by about 255 / 16 = 16 in a frame, so the tolerance allows for one frame
    // either way.
    EXPECT_NEAR(halfWay.a, 0x80, 16);
}

TEST_F(Bonus, TwoBonusesFlyTogetherAndEachPaysOnce) {
    SCREEN screen;
    TG_EFFECT_BONUS first(bonusTemplate), second(bonusTemplate);
    KOR_GF::G_EFFECT_LIST effects;
    effects.fAdd(
        first.fLaunch(KS_VECTOR2(100, 100), &screen, SCREEN::fShown, SCREEN::fArrived, SCREEN::fFinished));
    // 300 pixels take 0.3 s, or 19.2 frames, which rounds up to 20: it lands at 32 + 20 = 52 and
    // finishes 17 frames later, at 69.
    effects.fAdd(
        second.fLaunch(KS_VECTOR2(400, 200), &screen, SCREEN::fShown, SCREEN::fArrived, SCREEN::fFinished));
    for (screen.frame = 1; screen.frame <= 300 && effects.fGetCount() > 0; ++screen.frame)
        effects.fUpdate();
    EXPECT_EQ(screen.counter, 10);
    // 300 pixels for the second take 20 frames, 500 for the first 32.
    const std::vector<std::string> expected = {"shown 32",   "shown 32",    "arrived 52",
                                               "arrived 64", "finished 69", "finished 81"};
    EXPECT_EQ(screen.log, expected);
    EXPECT_EQ(first.fontStyle.color.fGetArgb(), 0x00FFFFFFu);
    EXPECT_EQ(second.fontStyle.color.fGetArgb(), 0x00FFFFFFu);
}

TEST_F(Bonus, AnimationWithoutFrameRateStaysOnTheCellOneSecond) {
    SCREEN screen;
    TG_EFFECT_BONUS bonus(bonusTemplate);
    // Without a rate, 4 frames / 0 gives no length, so one second stands in: 64 frames on the
    // cell, then 32 of flight to 96 and 17 more to 113.
    bonus.animation.fps = 0.0f;
    KOR_GF::G_EFFECT_LIST effects;
    effects.fAdd(
        bonus.fLaunch(KS_VECTOR2(100, 100), &screen, SCREEN::fShown, SCREEN::fArrived, SCREEN::fFinished));
    for (screen.frame = 1; screen.frame <= 300 && effects.fGetCount() > 0; ++screen.frame)
        effects.fUpdate();
    const std::vector<std::string> expected = {"shown 64", "arrived 96", "finished 113"};
    EXPECT_EQ(screen.log, expected);
}

TEST_F(Bonus, DrawsTheFlightThenOnlyTheText) {
    TG_EFFECT_BONUS bonus(bonusTemplate);
    world.fClearBatch();
    bonus.fDraw();
    EXPECT_EQ(world.fBatchCount(), 4); // the animation; the trail holds no particle yet
    // Setting the amount switches the drawing over: from here the animation is left out. A quad
    // has four vertices, so the count of 8 is the two digits alone.
    bonus.fSetAmount(55);
    world.fClearBatch();
    bonus.fDraw();
    EXPECT_EQ(world.fBatchCount(), 8); // the two digits; the font has no '+'
    EXPECT_NEAR(world.fBatchVertex(0).y, 480.0f, 12.0f);
}

} // namespace
