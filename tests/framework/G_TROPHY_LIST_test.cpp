// Trophies: the condition table, the trophies file and the got state.
#include "framework/G_TROPHY_LIST.h"

#include "tests/support/engine_world.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using KOR_GF::G_TROPHY;
using KOR_GF::G_TROPHY_CONDITION;
using KOR_GF::G_TROPHY_LIST;
using KOR_GF::G_TROPHY_VALUE;

// Checks how a reported value is weighed against a trophy's condition, how trophies are read from
// a file and how one becomes got. This helper builds a trophy with a single condition in memory
// and returns that condition, so the tests of evaluation need no file; the TrophyFile tests write
// files to a scratch folder and go through the list. Evaluation gives a float, which for >= and ==
// can be a ratio instead of 0 or 1, and fUpdate turns it into a yes only for the report that wins
// the trophy.
G_TROPHY_CONDITION Condition(const char* type, const char* op, const char* value) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("condition");
    e.append_attribute("value_type").set_value(type);
    e.append_attribute("operator").set_value(op);
    e.append_attribute("value").set_value(value);
    // The document node takes the place of the trophy element, since a trophy reads its conditions
    // from the children of the node it is given.
    G_TROPHY trophy(doc);
    EXPECT_EQ(trophy.fGetConditions().size(), 1u);
    // Returned by value, because the trophy ends with this function. The check above does not stop
    // the helper, so at() is used to throw on an empty list.
    return trophy.fGetConditions().at(0);
}

// For numbers >= and == give reported / target, in whole numbers for int and uint: 4 / 5 is 0, 10
// / 5 is 2, -7 / 5 is -1 and 7 / 2 is 3. A target of 0 gives 0 instead of a division, even where
// the comparison holds. The other operators give 0 or 1.
TEST(TrophyCondition, EvaluatesEveryOperatorAndValueType) {
    // NaN is unequal to every number and neither above nor below one, so != gives 1 and > gives 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* type;
        const char* op;
        const char* target;
        // The condition's type decides how the value is read, not the type reported: -1 against a
        // uint condition is 4294967295, which is not below 5.
        G_TROPHY_VALUE reported;
        // The smallest int32_t divided by -1 is 2147483648, one more than int32_t can hold, so
        // that row needs a wider division.
        float expected;
    } cases[] = {
        {"int", ">=", "5", G_TROPHY_VALUE::fInt(4), 0.0f},
        {"int", ">=", "5", G_TROPHY_VALUE::fInt(5), 1.0f},
        {"int", ">=", "5", G_TROPHY_VALUE::fInt(10), 2.0f},
        {"int", "==", "5", G_TROPHY_VALUE::fInt(10), 2.0f},
        {"int", "==", "5", G_TROPHY_VALUE::fInt(-7), -1.0f},
        {"int", ">=", "0", G_TROPHY_VALUE::fInt(3), 0.0f},
        {"int", "==", "0", G_TROPHY_VALUE::fInt(0), 0.0f},
        {"int", ">=", "-1", G_TROPHY_VALUE::fInt(std::numeric_limits<int32_t>::min()), 2147483648.0f},
        {"int", ">", "5", G_TROPHY_VALUE::fInt(6), 1.0f},
        {"int", "<", "5", G_TROPHY_VALUE::fInt(-6), 1.0f},
        {"int", "<=", "5", G_TROPHY_VALUE::fInt(5), 1.0f},
        {"int", "!=", "5", G_TROPHY_VALUE::fInt(5), 0.0f},
        {"uint", "<", "5", G_TROPHY_VALUE::fInt(-1), 0.0f},
        {"uint", ">=", "2", G_TROPHY_VALUE::fUInt(7), 3.0f},
        {"uint", "==", "0", G_TROPHY_VALUE::fUInt(7), 0.0f},
        {"float", ">=", "0.5", G_TROPHY_VALUE::fFloat(0.25f), 0.5f},
        {"float", "==", "0.5", G_TROPHY_VALUE::fFloat(1.0f), 2.0f},
        {"float", "<", "0.5", G_TROPHY_VALUE::fFloat(0.25f), 1.0f},
        {"float", "!=", "0.5", G_TROPHY_VALUE::fFloat(nan), 1.0f},
        {"float", ">", "0.5", G_TROPHY_VALUE::fFloat(nan), 0.0f},
        {"bool", "==", "true", G_TROPHY_VALUE::fBool(true), 1.0f},
        {"bool", ">=", "true", G_TROPHY_VALUE::fBool(false), 0.0f},
        {"bool", ">", "false", G_TROPHY_VALUE::fBool(true), 1.0f},
        {"bool", "!=", "true", G_TROPHY_VALUE::fUInt(0x101), 0.0f}, // only the low byte counts
        {"word", "==", "yes", G_TROPHY_VALUE::fBool(true), 1.0f},   // unknown type: bool
        {"int", "=>", "5", G_TROPHY_VALUE::fInt(10), 2.0f},         // unknown operator: ">="
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.op + " " + c.target);
        EXPECT_EQ(Condition(c.type, c.op, c.target).fEvaluate(c.reported), c.expected);
    }
}

// An empty condition name is not a wildcard: 5 is above 0, yet the report named score gets 0 and
// only the nameless one gets 1.
TEST(TrophyCondition, ANamedReportMeetsOnlyAConditionOfThatName) {
    const G_TROPHY_CONDITION unnamed = Condition("int", ">", "0");
    G_TROPHY_VALUE named = G_TROPHY_VALUE::fInt(5);
    named.name = "score";
    EXPECT_EQ(unnamed.fEvaluate(named), 0.0f);
    EXPECT_EQ(unnamed.fEvaluate(G_TROPHY_VALUE::fInt(5)), 1.0f);
}

class TrophyFile : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(mDir / "trophies.xml",
                   "<trophies>"
                   "<trophy name='tr_score' gc_id='gc.score' desc='d_score' image_open='o.png' "
                   "image_close='c.png' bonus='25'>"
                   "<condition value_type='uint' operator='&gt;=' value='100'/></trophy>"
                   "<t name='tr_two'><condition value_type='int' operator='&gt;' value='0'/>"
                   "<condition value_type='int' operator='&gt;' value='1'/></t>"
                   "<trophy name='tr_skip'><condition value_type='int' value='1'/>"
                   "<other value_type='float' operator='&gt;=' value='0.5'/></trophy>"
                   "<trophy name='tr_none'/>"
                   "<trophy name='tr_score' bonus='99'/>"
                   "</trophies>");
        // The child is an ordinary trophy, so the name of the root is what gets this file refused.
        WriteBytes(mDir / "wrong.xml", "<achievements><trophy name='x'/></achievements>");
        // The world was built on the folder while it was still empty, so it is mounted again once
        // the files are there.
        ASSERT_TRUE(mWorld.fRemount());
    }

    // Has to stay above mWorld, whose initializer takes the folder's path; members are also
    // destroyed in reverse, so the world goes first.
    ScratchFolder mDir;
    ENGINE_WORLD mWorld{{.resources = mDir.path()}};
};

TEST_F(TrophyFile, ReadsEveryChildAndItsConditionsAndReleasesTheDocument) {
    G_TROPHY_LIST list;
    ASSERT_TRUE(list.fLoadFromFile("trophies.xml"));
    // Children count whatever their element is called, so the one named t is among the five, and
    // so is the second tr_score.
    ASSERT_EQ(list.fCount(), 5);
    // Two trophies share this name and the first one is found, hence the bonus 25 and not 99.
    const G_TROPHY* score = list.fFind("tr_score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->fGetGcId(), "gc.score");
    EXPECT_EQ(score->fGetDesc(), "d_score");
    EXPECT_EQ(score->fGetImageOpen(), "o.png");
    EXPECT_EQ(score->fGetImageClose(), "c.png");
    EXPECT_EQ(score->fGetBonus(), 25);
    EXPECT_EQ(list.fFind("tr_two")->fGetConditions().size(), 2u);
    // The condition without an operator is skipped; its sibling of another name is read.
    ASSERT_EQ(list.fFind("tr_skip")->fGetConditions().size(), 1u);
    EXPECT_EQ(list.fFind("tr_skip")->fGetConditions()[0].value_type, G_TROPHY_CONDITION::TYPE_FLOAT);
    EXPECT_EQ(mWorld.repository.fFind("trophies.xml")->mRefCount, 0);

    EXPECT_FALSE(list.fLoadFromFile("wrong.xml"));
    EXPECT_FALSE(list.fLoadFromFile("missing.xml"));
    // Neither failed load empties or changes the number of trophies read before.
    EXPECT_EQ(list.fCount(), 5);
}

TEST_F(TrophyFile, OnlyATrophyOfExactlyOneMetConditionIsGotAndOnlyOnceUntilReset) {
    G_TROPHY_LIST list;
    ASSERT_TRUE(list.fLoadFromFile("trophies.xml"));
    // In whole numbers 99 / 100 is 0 and 100 / 100 is 1, so the trophy is won on reaching 100 and
    // not before.
    EXPECT_FALSE(list.fUpdate("tr_score", G_TROPHY_VALUE::fUInt(99)));
    EXPECT_TRUE(list.fUpdate("tr_score", G_TROPHY_VALUE::fUInt(100)));
    EXPECT_TRUE(list.fIsGot("tr_score"));
    EXPECT_FALSE(list.fUpdate("tr_score", G_TROPHY_VALUE::fUInt(500)));
    // 100 meets both conditions of tr_two, but a trophy with two conditions is not won this way,
    // nor is tr_none, which has none.
    EXPECT_FALSE(list.fUpdate("tr_two", G_TROPHY_VALUE::fInt(100)));
    EXPECT_FALSE(list.fUpdate("tr_none", G_TROPHY_VALUE::fInt(100)));
    EXPECT_FALSE(list.fUpdate("tr_missing", G_TROPHY_VALUE::fInt(100)));
    EXPECT_FALSE(list.fIsGot("tr_missing"));
    EXPECT_FALSE(list.fSetValue("tr_score", G_TROPHY_VALUE::fInt(1)));

    list.fResetGot();
    EXPECT_FALSE(list.fIsGot("tr_score"));
    // The reset clears the got state and keeps the trophies, so the same report wins again.
    EXPECT_TRUE(list.fUpdate("tr_score", G_TROPHY_VALUE::fUInt(100)));
}

} // namespace
