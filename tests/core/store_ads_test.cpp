// Purchase service and ad configuration, loaded from the fixtures in data/.
#include "core/KC_AD_MANAGER.h"
#include "core/KC_STORE.h"

#include <gtest/gtest.h>

#include "tests/support/source_dir.h"
#include <cstdlib>
#include <string>

namespace {

// The returned node points into doc, so the caller must keep doc alive for as long as it uses the
// node. A failed load is recorded together with the path, but the test carries on with whatever
// root doc then has.
pugi::xml_node fLoadFixture(pugi::xml_document& doc, const char* name) {
    const std::string path = fSourceDir() + "/tests/core/data/" + name;
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    return doc.document_element();
}

// The store is one object shared by the whole process, so it is emptied both before and after each
// test. Without that, products would add up from one test to the next and the exact counts would
// fail.
class Store : public ::testing::Test {
protected:
    void SetUp() override { fReset(); }
    void TearDown() override { fReset(); }
    static void fReset() {
        KC_STORE* store = KC_STORE::fGetStore();
        store->products.clear();
        // The tests install lambdas that capture their own locals by reference. Clearing them here
        // keeps a later purchase from calling into a test body that has already returned.
        store->beginCallback = nullptr;
        store->grantCallback = nullptr;
        store->finishCallback = nullptr;
    }
    KC_STORE* store = KC_STORE::fGetStore();
};

TEST_F(Store, LoadsProductsWithNameAndIdOnly) {
    pugi::xml_document doc;
    store->fLoadProducts(fLoadFixture(doc, "store.xml"));
    // Exactly three entries are kept. The lookups below show that the entry without an id and the
    // one without a name are not among them.
    ASSERT_EQ(store->products.size(), 3u);
    EXPECT_EQ(store->products[1].name, "pack_1");
    EXPECT_EQ(store->products[1].product_id, "com.example.pack1");
    for (const KS_STORE_PRODUCT& product : store->products) {
        EXPECT_EQ(product.price, "0.99");
        EXPECT_EQ(product.available, 1);
        EXPECT_EQ(product.number, 0.0);
    }
    EXPECT_EQ(store->fFindProduct("no_id"), nullptr);
    // Two products share the name second_chance. The name lookup answers the one with
    // com.example.second, while the duplicate can still be reached through its own id.
    EXPECT_EQ(store->fFindProduct("second_chance")->product_id, "com.example.second");
    EXPECT_EQ(store->fFindProductById("com.example.second.dup")->name, "second_chance");
    EXPECT_EQ(store->fFindProductById("com.example.noname"), nullptr);

    // An empty node leaves the list as it was; it neither clears the products nor adds one.
    store->fLoadProducts(pugi::xml_node());
    EXPECT_EQ(store->products.size(), 3u);
}

TEST_F(Store, BuyRunsTheCallbacksInOrder) {
    pugi::xml_document doc;
    store->fLoadProducts(fLoadFixture(doc, "store.xml"));
    std::string calls;
    store->beginCallback = [&] { calls += "begin;"; };
    store->grantCallback = [&](KS_STORE_PRODUCT* p, int32_t value) {
        calls += "grant " + p->name + " " + std::to_string(value) + ";";
    };
    store->finishCallback = [&](KS_STORE_PRODUCT* p, int32_t value) {
        calls += "finish " + p->name + " " + std::to_string(value) + ";";
    };

    EXPECT_TRUE(store->fBuy("pack_1"));
    // The whole purchase has run by the time fBuy returns. The grant callback receives 0 and the
    // finish callback receives 1.
    EXPECT_EQ(calls, "begin;grant pack_1 0;finish pack_1 1;");

    // The log is emptied so that the two refused purchases can be checked together: an unknown
    // name and an unavailable product must not even reach the begin callback.
    calls.clear();
    EXPECT_FALSE(store->fBuy("missing"));
    // The lookup answers the stored product itself, so clearing the flag through the pointer
    // changes what the next fBuy sees.
    store->fFindProduct("pack_1")->available = 0;
    EXPECT_FALSE(store->fBuy("pack_1"));
    EXPECT_EQ(calls, "");
}

TEST_F(Store, BuyWithOnlyTheGrantCallback) {
    pugi::xml_document doc;
    store->fLoadProducts(fLoadFixture(doc, "store.xml"));
    int grants = 0;
    // The begin and finish callbacks are still null from the reset, so this purchase succeeds only
    // if fBuy skips callbacks that are not set.
    store->grantCallback = [&](KS_STORE_PRODUCT* p, int32_t value) {
        ++grants;
        EXPECT_EQ(value, 0);
        // Comparing addresses proves that the callback gets the product held in the store and not
        // a copy of it.
        EXPECT_EQ(p, &store->products[0]);
    };
    EXPECT_TRUE(store->fBuy("second_chance"));
    EXPECT_EQ(grants, 1);
}

TEST(AdManager, LoadsRecognisedPlacementsOnce) {
    pugi::xml_document doc;
    const pugi::xml_node root = fLoadFixture(doc, "ads.xml");
    KC_AD_MANAGER ads;
    EXPECT_FALSE(ads.fHasPlacement("menu"));
    // A failed load must leave the manager unloaded, because a successful one blocks later loads
    // and the real file is read next.
    EXPECT_FALSE(ads.fLoadFromXml(pugi::xml_node()));
    EXPECT_FALSE(ads.fIsLoaded());

    ASSERT_TRUE(ads.fLoadFromXml(root));
    EXPECT_TRUE(ads.fIsLoaded());
    struct Case {
        const char* name;
        int32_t provider, location; // -1: rejected
    } cases[] = {
        {"game_over", 1, 3},          {"levels", 2, 2},        {"capital_provider", -1, -1},
        {"capital_location", -1, -1}, {"no_location", -1, -1}, {"", 1, 2},
    };
    // Rows with -1 must have no placement at all. The last row has an empty name and is still
    // found, so an empty name is no reason to reject a placement.
    for (const auto& c : cases) {
        const KS_AD_PLACEMENT* placement = ads.fFindPlacement(c.name);
        if (c.provider < 0) {
            EXPECT_EQ(placement, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(placement, nullptr) << c.name;
        EXPECT_EQ(placement->provider, c.provider) << c.name;
        EXPECT_EQ(placement->location, c.location) << c.name;
    }
    // The first of two placements with one name wins.
    EXPECT_EQ(ads.fFindPlacement("menu")->provider, 0);
    EXPECT_EQ(ads.fFindPlacement("menu")->location, 1);
    EXPECT_TRUE(ads.fHasPlacement("menu"));
    // Even for a placement that exists, fShow answers null.
    EXPECT_EQ(ads.fShow("menu"), nullptr);
    EXPECT_EQ(ads.fQuery(), 0);

    pugi::xml_document other;
    other.load_string("<ads><a name=\"late\" provider=\"apple\" location=\"top\"/></ads>");
    // Once loaded, the manager refuses a second document: its placement is not added and the
    // earlier ones stay.
    EXPECT_FALSE(ads.fLoadFromXml(other.document_element()));
    EXPECT_FALSE(ads.fHasPlacement("late"));
    EXPECT_TRUE(ads.fHasPlacement("levels"));
}

TEST(AdManager, EmptyRootStillLoads) {
    pugi::xml_document doc;
    doc.load_string("<ads/>");
    KC_AD_MANAGER ads;
    // Loading succeeds with no placements in the root, so fIsLoaded says nothing about whether
    // there is anything to show.
    EXPECT_TRUE(ads.fLoadFromXml(doc.document_element()));
    EXPECT_TRUE(ads.fIsLoaded());
    EXPECT_FALSE(ads.fHasPlacement("menu"));
}

TEST(AdManager, CodeTables) {
    EXPECT_EQ(fAdProviderCode("apple"), 0);
    EXPECT_EQ(fAdProviderCode("pellowick"), 2);
    // Names must match exactly. The trailing space makes this an unknown provider with code 3, the
    // same as empty text; for locations the unknown code is 4, which "Full" gets.
    EXPECT_EQ(fAdProviderCode("apple "), 3);
    EXPECT_EQ(fAdProviderCode(""), 3);
    EXPECT_EQ(fAdLocationCode("t"), 1);
    EXPECT_EQ(fAdLocationCode("bottom"), 2);
    EXPECT_EQ(fAdLocationCode("fullscreen"), 3);
    EXPECT_EQ(fAdLocationCode("Full"), 4);
    EXPECT_EQ(fAdLocationCode(""), 4);
}

TEST(AdManager, DelegateIsStoredNotCalled) {
    // All three overrides raise one counter, so a single check at the end covers every
    // notification. The delegate is declared before the manager and therefore outlives it.
    struct Delegate : KOR::KC_AD_DELEGATE {
        int calls = 0;
        void fOnAdLoaded(KC_AD_MANAGER*, KS_AD_PLACEMENT*) override { ++calls; }
        void fOnAdClosed(KC_AD_MANAGER*, KS_AD_PLACEMENT*) override { ++calls; }
        void fOnAdFailed(KC_AD_MANAGER*, KS_AD_PLACEMENT*) override { ++calls; }
    } delegate;
    pugi::xml_document doc;
    KC_AD_MANAGER ads;
    EXPECT_EQ(ads.fGetDelegate(), nullptr);
    ads.fSetDelegate(&delegate);
    ads.fLoadFromXml(fLoadFixture(doc, "ads.xml"));
    ads.fShow("menu");
    EXPECT_EQ(ads.fGetDelegate(), &delegate);
    EXPECT_EQ(delegate.calls, 0);
}

} // namespace
