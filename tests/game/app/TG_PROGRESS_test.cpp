// Level and pack progress: keeping the best, the XML forms by edition, lookups and sums.
#include "game/app/TG_PROGRESS.h"

#include "game/app/TG_STORE_SWITCH.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using game::TG_LEVEL_PROGRESS;
using game::TG_PACK_PROGRESS;

// Checks how a level merges loaded results with those it already holds, how a pack reads and
// writes its XML with and without an in-app store, and how lookups and sums treat the edges.
// Loading a level is a merge and not a plain overwrite, so the tests set the stored values first.
// Saved packs are compared as raw text, which fixes the order and the form of the attributes too.
std::string Xml(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

TEST(LevelProgress, KeepsTheBestStarsAndTime) {
    // The higher star count is kept and the lower time, so 35 stays against 40.5 but gives way to
    // 20. A stored time of 0 means no time yet, so 40.5 replaces it. A loaded "nan" replaces 35.
    struct Case {
        int32_t storedStars;
        const char* stars;
        float storedTime;
        const char* time;
        int32_t keptStars;
        float keptTime;
    } cases[] = {
        {3, "2", 35.0f, "40.5", 3, 35.0f}, {1, "2", 0.0f, "40.5", 2, 40.5f}, {0, "0", 35.0f, "35", 0, 35.0f},
        {2, "3", 35.0f, "20", 3, 20.0f},   {0, "-1", 35.0f, "nan", 0, NAN},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        pugi::xml_node e = doc.append_child("level");
        e.append_attribute("id").set_value("7");
        e.append_attribute("stars").set_value(c.stars);
        e.append_attribute("best_time").set_value(c.time);
        TG_LEVEL_PROGRESS level(0);
        level.stars = c.storedStars;
        level.best_time = c.storedTime;
        ASSERT_TRUE(level.fLoadFromNode(e));
        EXPECT_EQ(level.fGetStars(), c.keptStars) << c.stars;
        // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
        if (std::isnan(c.keptTime))
            EXPECT_TRUE(std::isnan(level.fGetBestTime()));
        else
            EXPECT_EQ(level.fGetBestTime(), c.keptTime) << c.time;
        EXPECT_FALSE(level.fIsOpen()); // no "lock": locked as made
    }
    pugi::xml_document doc;
    TG_LEVEL_PROGRESS level(0);
    // An element without an id is refused.
    EXPECT_FALSE(level.fLoadFromNode(doc.append_child("level")));
}

TEST(PackProgress, LockAndKeyCountOnlyInEditionsWithAnInAppStore) {
    const char* xml = "<pack id='3' lock='true' InAppKey='pk'><level id='1' lock='0' file='a.xml'/>"
                      "<other id='2' stars='3' best_time='12.25'/></pack>";
    // The switch is set before loading because it decides whether the pack's lock and key are read
    // at all, not only whether they are saved.
    for (bool inApp : {false, true}) {
        game::fSetHasInAppStore(inApp);
        pugi::xml_document in;
        ASSERT_TRUE(in.load_string(xml));
        TG_PACK_PROGRESS pack;
        ASSERT_TRUE(pack.fLoadFromNode(in.first_child()));
        EXPECT_EQ(pack.lock, inApp);
        EXPECT_EQ(pack.has_lock, inApp);
        EXPECT_EQ(pack.InAppKey, inApp ? "pk" : "");
        ASSERT_EQ(pack.levels.size(), 2u);
        // The index is the position in the pack. The child named "other" is read as a level like
        // the first and is saved under the name "level".
        EXPECT_EQ(pack.levels[1]->index, 1);
        pugi::xml_document out;
        pack.fSaveToNode(out.append_child("pack"));
        EXPECT_EQ(Xml(out.first_child()),
                  std::string("<pack id=\"3\"") + (inApp ? " lock=\"true\" InAppKey=\"pk\"" : "") +
                      "><level id=\"1\" stars=\"0\" lock=\"false\" best_time=\"0\" file=\"a.xml\"/>"
                      "<level id=\"2\" stars=\"3\" lock=\"true\" best_time=\"12.25\" file=\"\"/></pack>");
    }
    game::fSetHasInAppStore(false);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<pack id='1'><level id='1'/><level id='2'/><level file='x'/><level id='4'/></pack>"));
    TG_PACK_PROGRESS broken;
    // The third level has no id, and that fails the whole pack.
    EXPECT_FALSE(broken.fLoadFromNode(doc.first_child()));
    TG_PACK_PROGRESS noId;
    // This walks to that same third child and loads it as a pack, which fails because it has no
    // id.
    EXPECT_FALSE(noId.fLoadFromNode(doc.first_child().first_child().next_sibling().next_sibling()));
}

TEST(PackProgress, LookupsSumsAndShares) {
    TG_PACK_PROGRESS pack;
    EXPECT_EQ(pack.fGetLevel(0), nullptr);
    EXPECT_FALSE(pack.fIsLastLevel(nullptr));
    // An empty pack has a share of 0 instead of a division by zero.
    EXPECT_EQ(pack.fPlayedShare(), 0.0f);
    EXPECT_FALSE(pack.fHasOpenLevel());
    for (int i = 0; i < 90; ++i) {
        pack.levels.push_back(std::make_unique<TG_LEVEL_PROGRESS>(i));
        // Ids 0 and 1 are replaced by 5, so index 0, 1 and 5 share an id and id 1 does not exist.
        // The lookups below must return the first of the three and null.
        pack.levels.back()->id = i < 2 ? 5 : i;
        // The first 85 levels have 3 stars; of the last five only 85, 87 and 89 do. That makes 88
        // played levels and 88 * 3 = 264 stars.
        pack.levels.back()->stars = i < 85 ? 3 : 3 * (i % 2);
    }
    EXPECT_EQ(pack.fGetLevel(-1), nullptr);
    EXPECT_EQ(pack.fGetLevel(90), nullptr);
    EXPECT_EQ(pack.fGetLevel(89), pack.levels[89].get());
    EXPECT_EQ(pack.fFindLevel(5), pack.levels[0].get());
    EXPECT_EQ(pack.fFindLevel(1), nullptr);
    EXPECT_TRUE(pack.fIsLastLevel(pack.levels[89].get()));
    EXPECT_FALSE(pack.fIsLastLevel(pack.levels[88].get()));
    EXPECT_FALSE(pack.fHasOpenLevel());
    // A single open level anywhere in the pack is enough.
    pack.levels[60]->fSetLocked(false);
    EXPECT_TRUE(pack.fHasOpenLevel());
    EXPECT_EQ(pack.fPlayedShare(), 88.0f / 90.0f);
    // The full sum: beyond 85 levels of 3 stars a byte would wrap.
    EXPECT_EQ(pack.fSumStars(), 264);
    // Summing also stores the result in the pack.
    EXPECT_EQ(pack.star_total, 264);

    const TG_PACK_PROGRESS copy(pack);
    // The stored sum is not copied and starts at 0, while the levels are cloned with their lock
    // state.
    EXPECT_EQ(copy.star_total, 0);
    ASSERT_EQ(copy.levels.size(), 90u);
    EXPECT_NE(copy.levels[0].get(), pack.levels[0].get());
    EXPECT_TRUE(copy.levels[60]->fIsOpen());
}

} // namespace
