// Shop catalogue: the store file's list rule, nested steps and counting by name.
#include "framework/G_SHOP_CATALOGUE.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using KOR_GF::G_SHOP_CATALOGUE;
using KOR_GF::G_SHOP_ENTRY;

// Checks how a shop catalogue is built from a store element and then queried. The fixture parses
// this text and loads it before each of its tests, so the list, the step lookup and the count by
// name are judged on the same data, while the ShopFile tests build their own documents. In the
// text the header before the first item is left out, a nested item is the next step of the one
// around it, and value is the owned count at which a step stops applying.
const char* kStore =
    "<store>"
    "<header name='health' value='100'/>"
    "<item name='health' value='6' price='50' annotation='a_health' image='h.png' InAppKey='hp'>"
    "  <item name='health' value='7' price='80'/>"
    "</item>"
    "<refill name='refill_health' price='30' endless='yes'/>"
    "<item name='errors' value='4'><item name='errors' value='5'/></item>"
    "<item name='errors' value='9' endless='1'/>"
    "</store>";

class Shop : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test reads a catalogue that was
    // not loaded.
    void SetUp() override {
        ASSERT_TRUE(doc.load_string(kStore));
        ASSERT_TRUE(catalogue.fLoadFromNode(doc.child("store")));
    }
    pugi::xml_document doc;
    G_SHOP_CATALOGUE catalogue;
};

TEST_F(Shop, ReadsFromTheFirstItemOnWhateverTheFollowingNames) {
    const auto& entries = catalogue.fGetEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0]->name, "health");
    EXPECT_EQ(entries[0]->price, 50);
    EXPECT_EQ(entries[0]->annotation, "a_health");
    EXPECT_EQ(entries[0]->image, "h.png");
    EXPECT_EQ(entries[0]->InAppKey, "hp");
    ASSERT_EQ(entries[0]->children.size(), 1u);
    EXPECT_EQ(entries[1]->name, "refill_health");
    EXPECT_TRUE(entries[1]->endless);
    // refill_health has no value attribute, which reads as 0.
    EXPECT_EQ(entries[1]->value, 0);
}

// The step found is the first whose value is above the owned count, outer before nested: health
// owned 6 passes over value 6 and gives the nested 7, and owned 7 gives none. An endless entry
// applies at any count, so errors owned 50 gets past 4 and 5 to the later entry with value 9.
TEST_F(Shop, FindsTheStepThatAppliesToTheOwnedCount) {
    struct Case {
        const char* name;
        int32_t owned;
        int32_t value; // of the entry found; -1 for none
        int32_t price;
    } cases[] = {
        {"health", 5, 6, 50},  {"health", 6, 7, 80},           {"health", 7, -1, 0},
        {"health", -9, 6, 50}, {"refill_health", 1000, 0, 30}, {"errors", 4, 5, 0},
        {"errors", 50, 9, 0},  {"Health", 0, -1, 0},           {"", 0, -1, 0},
    };
    for (const Case& c : cases) {
        const G_SHOP_ENTRY* found = catalogue.fFindAvailable(c.name, c.owned);
        SCOPED_TRACE(std::string(c.name) + " owned " + std::to_string(c.owned));
        if (c.value < 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->value, c.value);
        EXPECT_EQ(found->price, c.price);
    }
}

// The outer health item and its nested step make 2, without the header of that name. One endless
// entry turns the whole name into -1, though errors has two finite steps as well.
TEST_F(Shop, CountsEntriesByNameAndEndlessOnesAsUnlimited) {
    EXPECT_EQ(catalogue.fCountByName("health"), 2);
    EXPECT_EQ(catalogue.fCountByName("errors"), -1);
    EXPECT_EQ(catalogue.fCountByName("refill_health"), -1);
    EXPECT_EQ(catalogue.fCountByName("second_chance"), 0);
}

TEST(ShopFile, WithoutItemsIsEmptyAndWithoutElementIsRefused) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<store><note name='health' value='3'/></store>"));
    G_SHOP_CATALOGUE catalogue;
    EXPECT_TRUE(catalogue.fLoadFromNode(doc.child("store")));
    EXPECT_TRUE(catalogue.fGetEntries().empty());
    // child() gives a null node for a name it cannot find, and that is a failed load, unlike a
    // store with nothing to sell.
    EXPECT_FALSE(catalogue.fLoadFromNode(doc.child("missing")));
}

// A file of steps nested 100000 deep loads (it used to exhaust the stack) and keeps the steps down to
// the deepest level read; step n is worth n.
TEST(ShopFile, StepsNestedWithoutEndAreReadDownToTheDepthLimit) {
    std::string text = "<store>";
    const int depth = 100000;
    for (int n = 1; n <= depth; ++n)
        text += "<item name='health' value='" + std::to_string(n) + "'>";
    for (int n = 1; n <= depth; ++n)
        text += "</item>";
    text += "</store>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    G_SHOP_CATALOGUE catalogue;
    ASSERT_TRUE(catalogue.fLoadFromNode(doc.child("store")));
    const int deepest = G_SHOP_ENTRY::kMAX_DEPTH;
    EXPECT_EQ(catalogue.fCountByName("health"), deepest);
    // Step n applies while fewer than n are owned, so owning deepest - 1 gives the last step kept
    // and owning deepest gives none.
    const G_SHOP_ENTRY* last = catalogue.fFindAvailable("health", deepest - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->value, deepest);
    EXPECT_TRUE(last->children.empty());
    EXPECT_EQ(catalogue.fFindAvailable("health", deepest), nullptr);
}

} // namespace
