// Pack descriptions: required attributes, 16-bit ids, titles taken once, and the first level's
// lock by the profile's stars.
#include "game/app/TG_PACK_DESCRIPTION.h"

#include "core/KC_STRING_TABLE.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_PROGRESS.h"
#include "tests/support/engine_world.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using game::TG_PACK_DESCRIPTIONS;

// Loads pack records from XML and checks which are kept, how they are found and how their star
// threshold opens a pack's first level. The string table has to be filled before the records load,
// since each title is looked up at that point and then stored. The records differ on purpose: one
// has an id above 16 bits, one lacks a price, one lacks an id, one has another element name and
// one repeats an id.
const char* kPacks = "<packs>"
                     "<pack id='65537' key='p_forest' stars2pass='0' price='0' path='data/levels/forest'>"
                     "<background><FILE>forest.png</FILE></background></pack>"
                     "<pack id='2' key='p_sea' stars2pass='30' path='data/levels/sea'/>"
                     "<any id='3' key='p_hills' stars2pass='30' price='200' path='data/levels/hills'/>"
                     "<pack id='1' key='p_twin' stars2pass='5' price='5' path='twin'/>"
                     "<pack key='p_noid' stars2pass='1' price='1' path='x'/>"
                     "</packs>";

class PackDescriptions : public ::testing::Test {
protected:
    void SetUp() override {
        pugi::xml_document sheet;
        ASSERT_TRUE(
            sheet.load_string("<Workbook><Worksheet><Table>"
                              "<Row><Cell><Data>p_forest</Data></Cell><Cell><Data>Forest</Data></Cell></Row>"
                              "</Table></Worksheet></Workbook>"));
        game::fGetStrings().fClear();
        game::fGetStrings().fLoadFromXml(sheet);
        ASSERT_TRUE(doc.load_string(kPacks));
        packs.fLoadFromNode(doc.first_child());
    }
    void TearDown() override { game::fGetStrings().fClear(); }

    pugi::xml_document doc;
    TG_PACK_DESCRIPTIONS packs;
};

TEST_F(PackDescriptions, KeepCompleteRecordsWithSixteenBitIdsAndTitlesTakenOnce) {
    // Five records go in and three stay: p_sea has no price and p_noid no id, so both are dropped.
    // The element name does not matter, so the record under "any" is kept.
    ASSERT_EQ(packs.fGetAll().size(), 3u);
    const auto& forest = *packs.fGetAll()[0];
    // 65537 is 65536 + 1, and only the low 16 bits are kept.
    EXPECT_EQ(forest.fGetId(), 1);
    EXPECT_EQ(forest.fGetTitle(), L"Forest");
    EXPECT_EQ(forest.fGetPath(), "data/levels/forest");
    ASSERT_NE(forest.fGetBackground(), nullptr);
    EXPECT_EQ(forest.fGetBackground()->fGetFile(), "forest.png");
    const auto& hills = *packs.fGetAll()[1];
    EXPECT_EQ(hills.fGetId(), 3);
    EXPECT_EQ(hills.stars2pass, 30);
    EXPECT_EQ(hills.price, 200);
    // The string table has no row for p_hills, so the title is this fallback text rather than
    // empty.
    EXPECT_EQ(hills.fGetTitle(), std::wstring(L"etwas"));
    // A record without a background element still gets a background object, with an empty file
    // name.
    ASSERT_NE(hills.fGetBackground(), nullptr);
    EXPECT_EQ(hills.fGetBackground()->fGetFile(), "");
    // p_twin also has id 1 and stays in the list, but a search returns the first match.
    EXPECT_EQ(packs.fFind(1), &forest);
    EXPECT_EQ(packs.fFind(2), nullptr);

    game::fGetStrings().fClear();
    EXPECT_EQ(forest.fGetTitle(), L"Forest");

    pugi::xml_document out;
    forest.fSaveToNode(out.append_child("pack"));
    std::ostringstream text;
    out.first_child().print(text, "", pugi::format_raw);
    // The id is written in its shortened form; title, stars, price and background are not written.
    EXPECT_EQ(text.str(), "<pack id=\"1\" key=\"p_forest\" path=\"data/levels/forest\"/>");
}

TEST_F(PackDescriptions, OpenAPacksFirstLevelByTheProfilesStars) {
    game::TG_PACK_PROGRESS pack;
    pack.id = 65539; // description 3, 30 stars
    for (int i = 0; i < 2; ++i)
        pack.levels.push_back(std::make_unique<game::TG_LEVEL_PROGRESS>(i));
    struct Case {
        int32_t total;
        bool locked;
    } cases[] = {{29, true}, {30, false}, {29, false}, {-1, false}}; // once open, it stays open
    for (const Case& c : cases) {
        pack.fLockFirstLevelByStars(c.total, packs);
        EXPECT_EQ(pack.levels[0]->lock, c.locked) << c.total;
        EXPECT_TRUE(pack.levels[1]->lock);
    }
    // Pack 2 was dropped on loading, so there is no threshold to compare with and the lock stays
    // as it is.
    pack.id = 2;
    pack.levels[0]->lock = false;
    pack.fLockFirstLevelByStars(0, packs);
    EXPECT_FALSE(pack.levels[0]->lock);
    game::TG_PACK_PROGRESS empty;
    empty.id = 3;
    // Description 3 exists but the pack has no levels, so the call must cope without a first one.
    empty.fLockFirstLevelByStars(0, packs);
}

TEST(PackDescriptionFile, ReadsThroughTheRepository) {
    ScratchFolder dir;
    WriteBytes(dir / "data/share/main/other/packs_description.xml", kPacks);
    // The world is declared after the scratch folder and so is destroyed before the folder its
    // resources come from.
    ENGINE_WORLD world{{.resources = dir.path(), .mounts = {{"data/share/main/other", ""}}}};
    ASSERT_TRUE(world.fOpened());
    TG_PACK_DESCRIPTIONS packs;
    EXPECT_FALSE(packs.fLoadFromFile("data/share/main/other missing.xml"));
    ASSERT_TRUE(packs.fLoadFromFile("data/share/main/other packs_description.xml"));
    EXPECT_EQ(packs.fGetAll().size(), 3u);
    // A count of zero after loading shows that the file's resource was released again.
    EXPECT_EQ(world.repository.fFind("data/share/main/other packs_description.xml")->mRefCount, 0);
}

} // namespace
