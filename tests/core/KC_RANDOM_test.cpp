// The random generator's values from seed 0 and the rules of its draws.
#include "core/KC_RANDOM.h"

#include <gtest/gtest.h>

TEST(Random, DrawsFromSeedZero) {
    KC_RANDOM random(0);
    // Each draw advances once: the states are 0x3C6EF35F, 0x47502932, 0xD1CCF6E9, 0xAAF95334.
    EXPECT_EQ(random.fNext(), 1013904223);
    EXPECT_EQ(random.fNext(), 1196435762);
    EXPECT_EQ(random.fNext(), 1372387049); // the top bit of 3519870697 dropped
    EXPECT_EQ(random.state, 3519870697u);

    random.fSetSeed(0);
    EXPECT_NEAR(random.fFloat(0.0f, 100.0f), 23.605707f, 1e-4f); // top 16 bits 15470
    EXPECT_NEAR(random.fSigned(), -4428.6260f, 1e-2f);           // 18256
    // fBool answers the state's top bit.
    EXPECT_TRUE(random.fBool());  // 0xD1CCF6E9
    EXPECT_TRUE(random.fBool());  // 0xAAF95334
    EXPECT_FALSE(random.fBool()); // 0x6252E503
}

TEST(Random, IntegerRanges) {
    struct Case {
        int32_t lo, hi, expected;
    };
    // From seed 0 the first draw's low 31 bits are 1013904223.
    const Case cases[] = {
        {0, 10, 3}, {10, 0, 13}, {-5, 5, -2}, {0, 1, 0}, {100, 101, 100}, {INT32_MIN, INT32_MAX, INT32_MIN},
    };
    for (const Case& c : cases) {
        KC_RANDOM random(0);
        EXPECT_EQ(random.fInt(c.lo, c.hi), c.expected) << c.lo << ".." << c.hi;
        EXPECT_EQ(random.state, 1013904223u);
    }
    KC_RANDOM random(77);
    EXPECT_EQ(random.fInt(5, 5), 5);
    EXPECT_EQ(random.state, 77u) << "an empty range draws nothing";
    EXPECT_EQ(random.fFloat(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        const int32_t up = random.fInt(3, 8);
        EXPECT_TRUE(up >= 3 && up < 8) << up;
        const int32_t down = random.fInt(8, 3);
        EXPECT_TRUE(down >= 8 && down < 13) << down;
        const float f = random.fFloat(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f) << f;
    }
}

TEST(Random, PointDrawsXFirstAndCurrentFollowsTheLastBuilt) {
    KC_RANDOM first(0);
    EXPECT_EQ(kcRANDOM_CURRENT, &first);
    {
        KC_RANDOM second(5);
        EXPECT_EQ(kcRANDOM_CURRENT, &second);
        second.fSetSeed(0);
        EXPECT_EQ(kcRANDOM_CURRENT, &second);
        const KS_POINT2 p = second.fPointInRect(0, 0, 10, 1000);
        EXPECT_EQ(p.x, 3);   // 1013904223 % 10
        EXPECT_EQ(p.y, 762); // 1196435762 % 1000
    }
    EXPECT_EQ(kcRANDOM_CURRENT, nullptr) << "no pointer to a destroyed generator";
}
