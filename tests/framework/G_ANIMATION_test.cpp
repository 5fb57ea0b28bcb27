// Frame animations at fixed frame times: the flag table as frame sequences, the accumulator and
// delay timing, flipping, the XML and the grid through texture loading.
#include "framework/G_ANIMATION.h"
#include "tests/framework/framework_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KOR_GF::G_ANIMATION;

struct Animation : ::testing::Test {
    ENGINE_WORLD world{fFrameworkSetup()};

    // The frame on screen, read back from the texture rectangle of a cols x 1 sheet.
    static int fShown(const G_ANIMATION& a) {
        const float left = std::min(a.fGetQuad()[0].u, a.fGetQuad()[1].u);
        return static_cast<int>(left / a.columnWidth + 0.5f);
    }
    // The frame shown by fPlay, then the frame after every tick that showed one, until it stops or
    // `ticks` ticks have run; "." marks the stop.
    static std::string fSequence(G_ANIMATION& a, int ticks) {
        std::string out = std::to_string(fShown(a));
        for (int i = 0; i < ticks && a.fIsPlaying(); ++i)
            if (a.fUpdate() == 1) out += " " + std::to_string(fShown(a));
        if (!a.fIsPlaying()) out += " .";
        return out;
    }
    static G_ANIMATION fFourFrames(bool loop, bool pingPong, bool reverese) {
        G_ANIMATION a;
        a.fSetGrid(KS_POINT2(4, 1));
        a.frames = 4;
        a.fps = 120; // one frame per tick at 1/60 s
        a.loop = loop;
        a.pingPong = pingPong;
        a.reverese = reverese;
        return a;
    }
};

TEST_F(Animation, FlagTableAsFrameSequences) {
    kcFRAME_DT = 1.0f / 60.0f;
    struct CASE {
        bool loop, pingPong, reverese;
        const char* frames;
    };
    const CASE cases[] = {
        {true, false, true, "0 0 1 2 3 0 1 2 3 0"},   // the defaults: round and round
        {true, true, true, "0 0 1 2 3 2 1 0 1 2"},    // ping-pong, each end once per pass
        {true, true, false, "3 3 2 1 0 1 2 3 2 1"},   // ping-pong from the last frame
        {false, false, true, "0 0 1 2 3 ."},          // once through, stops on the last
        {false, true, true, "0 0 1 2 3 2 1 0 ."},     // there and back, stops on frame 0
        {false, true, false, "3 3 ."},                // shows the last frame and stops
        {true, false, false, "3 3 0 1 2 3 0 1 2 3"},  // loop alone: from the last, then wraps
        {false, false, false, "3 3 0 1 2 3 0 1 2 3"}, // no flag: the same, never stops
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "loop " << c.loop << " ping_pong " << c.pingPong << " reverese " << c.reverese);
        G_ANIMATION a = fFourFrames(c.loop, c.pingPong, c.reverese);
        a.fPlay(0);
        EXPECT_EQ(fSequence(a, 9), c.frames);
    }
}

TEST_F(Animation, ReplayKeepsTheStep) {
    kcFRAME_DT = 1.0f / 60.0f;
    G_ANIMATION a = fFourFrames(false, true, true);
    a.fPlay(0);
    fSequence(a, 20);
    EXPECT_EQ(a.fGetStep(), -1);
    a.fPlay(0);
    EXPECT_EQ(fSequence(a, 20), "0 0 .");
}

TEST_F(Animation, OneFrameOnlyEverShowsFrameZero) {
    kcFRAME_DT = 1.0f / 60.0f;
    for (int flags = 0; flags < 8; ++flags) {
        G_ANIMATION a = fFourFrames(flags & 1, flags & 2, flags & 4);
        a.frames = 1;
        a.fPlay(0);
        const std::string seq = fSequence(a, 6);
        EXPECT_EQ(seq.find_first_not_of("0 ."), std::string::npos) << flags << ": " << seq;
    }
}

TEST_F(Animation, AccumulatorNeedsMoreThanOneFrameAndDropsTheExcess) {
    G_ANIMATION a = fFourFrames(true, false, true);
    kcFRAME_DT = 1.0f / 60.0f;
    a.fps = 30; // 0.5, 1.0, 1.5: every third tick
    a.fPlay(0);
    std::string ticks;
    for (int i = 0; i < 9; ++i)
        ticks += std::to_string(a.fUpdate());
    EXPECT_EQ(ticks, "001001001");

    a.fps = 1000; // never more than one frame per tick
    a.fPlay(0);
    a.fUpdate();
    a.fUpdate();
    EXPECT_EQ(fShown(a), 1);

    kcFRAME_DT = 0.0f; // a zero step does nothing
    EXPECT_EQ(a.fUpdate(), 0);
    a.fStop();
    kcFRAME_DT = 1.0f / 60.0f;
    EXPECT_EQ(a.fUpdate(), 0);
    a.fResume();
    EXPECT_EQ(a.fUpdate(), 1);
}

TEST_F(Animation, DelayHoldsTheFirstAdvance) {
    G_ANIMATION a = fFourFrames(true, false, true);
    a.fps = 10;
    kcFRAME_DT = 0.2f;
    a.fPlay(0.5f);
    EXPECT_EQ(a.fUpdate(), 0); // 0.2 s
    EXPECT_EQ(a.fUpdate(), 0); // 0.4 s
    EXPECT_EQ(a.fUpdate(), 1); // 0.6 s: the delay ran out and this tick already accumulates
}

TEST_F(Animation, FlipMirrorsEachCell) {
    G_ANIMATION a = fFourFrames(true, false, true);
    a.flip = true;
    a.fSetFrame(1);
    EXPECT_EQ(a.fGetQuad()[0].u, 0.5f);
    EXPECT_EQ(a.fGetQuad()[1].u, 0.25f);
    a.fSetFrame(6); // modulo the frame count
    EXPECT_EQ(a.fGetCurrent(), 2);
}

TEST_F(Animation, XmlAndTheGridThroughTextureLoading) {
    XML_TEXT xml(
        "<a><FILE>sheet.png</FILE><SIZE>10 10</SIZE>"
        "<ANIMATION loop='0' ping_pong='yes' reverese='false' flip='T' grid='4 2' frames='6' fps='12'/></a>");
    G_ANIMATION a(xml.fRoot());
    EXPECT_FALSE(a.loop);
    EXPECT_TRUE(a.pingPong);
    EXPECT_FALSE(a.reverese);
    EXPECT_TRUE(a.flip);
    EXPECT_EQ(a.frames, 6);
    EXPECT_EQ(a.fps, 12.0f);
    EXPECT_EQ(a.rowHeight, 0.5f);
    a.fLoadTexture(); // the explicit SIZE gives way to one cell of the sheet
    EXPECT_EQ(a.fGetWidth(), 32);
    EXPECT_EQ(a.fGetHeight(), 32);
    EXPECT_EQ(a.key.fAddressMode(), 3);
    a.fPlay(0);
    EXPECT_EQ(a.fGetCurrent(), 5);
    EXPECT_EQ(a.fGetQuad()[1].u, 0.25f); // frame 5: column 1 of row 1, mirrored
    EXPECT_EQ(a.fGetQuad()[0].v, 0.5f);

    XML_TEXT plain("<a><FILE>sheet.png</FILE></a>");
    G_ANIMATION b;
    EXPECT_EQ(b.fLoadFromNode(plain.fRoot()), -1);
    EXPECT_EQ(b.fGetFile(), "sheet.png");

    // Counts below 1 count as 1: no division by zero.
    XML_TEXT broken("<a><ANIMATION grid='3' frames='0'/></a>");
    G_ANIMATION c(broken.fRoot());
    EXPECT_EQ(c.fGetGrid().x, 1);
    EXPECT_EQ(c.fGetGrid().y, 1);
    EXPECT_EQ(c.frames, 1);
    c.fPlay(0);
    c.fUpdate();
}

TEST_F(Animation, AssignmentAppliesTheOldGridThenCopiesTheFields) {
    G_ANIMATION source("sheet.png");
    source.fSetGrid(KS_POINT2(4, 2));
    source.fLoadTexture();
    G_ANIMATION target("dots.png");
    target.fSetGrid(KS_POINT2(2, 1));
    target = source;
    EXPECT_EQ(target.fGetWidth(), 64); // the sheet through the target's old 2 x 1 grid
    EXPECT_EQ(target.fGetGrid().x, 4);
    EXPECT_EQ(world.fRefs("sheet.png"), 2);
    G_ANIMATION copy(source);
    EXPECT_EQ(copy.fGetGrid().y, 2);
    EXPECT_EQ(world.fRefs("sheet.png"), 3);
}

} // namespace
