// Player list and players.save: the hand-computed file both ways, damaged files, failed saves and
// the list's name rules.
#include "game/app/gPlayerList.h"

#include "game/app/TG_STORE_SWITCH.h"
#include "tests/game/app/players_save_fixture.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::TG_PLAYER;
using KOR_GF::gPlayerList;

// Sets the edition's in-app switch for one test.
class InAppStore {
public:
    explicit InAppStore(bool on) { game::fSetHasInAppStore(on); }
    ~InAppStore() { game::fSetHasInAppStore(false); }
};

std::string Folder(const ScratchFolder& dir) {
    return dir.path() + "/";
}

std::string SaveFile(const ScratchFolder& dir) {
    return dir / gPlayerList::kFILE_NAME;
}

std::unique_ptr<TG_PLAYER> Profile(const wchar_t* name) {
    return std::make_unique<TG_PLAYER>(std::wstring(name));
}

void Add(gPlayerList& list, const wchar_t* name) {
    auto p = Profile(name);
    ASSERT_TRUE(list.fAdd(p));
}

class PlayersSave : public ::testing::TestWithParam<bool> {
protected:
    InAppStore inApp{GetParam()};
    ScratchFolder dir;
    const std::string fixture = PlayersSaveFixture(GetParam());
};

TEST_P(PlayersSave, TheHandComputedFileReadsAndWritesByteForByte) {
    WriteBytes(SaveFile(dir), fixture);
    gPlayerList list;
    ASSERT_TRUE(list.fLoad(Folder(dir)));
    EXPECT_FALSE(list.fIsDamaged());
    ASSERT_EQ(list.fNames(), (std::vector<std::wstring>{L"Ann", L"Bo"}));
    EXPECT_EQ(list.fGetCurrent(), list.fFind(L"Bo"));

    const TG_PLAYER& ann = *list.fFind(L"Ann");
    EXPECT_EQ(ann.fGetMusicVolume(), 25.0f);
    EXPECT_EQ(ann.fGetItemCount("errors"), 3);
    const game::TG_HEART_TIMER& hearts = ann.fGetHeartTimer();
    EXPECT_TRUE(hearts.increment);
    EXPECT_EQ(hearts.count, 3);
    EXPECT_EQ(hearts.countdown, 1200.0);
    EXPECT_EQ(hearts.time_refill_heart, 1800);
    EXPECT_EQ(hearts.spend_times, (std::deque<int32_t>{1700000000, 1700001800}));
    EXPECT_EQ(ann.health, 7);
    EXPECT_EQ(ann.score, 1234u);
    EXPECT_EQ(ann.without_error, 1u);
    EXPECT_EQ(ann.bad_level_max, 2u);
    EXPECT_EQ(ann.min_level_time, 42.5f);
    ASSERT_EQ(ann.packs.size(), 2u);
    EXPECT_EQ(ann.packs[0]->lock, GetParam());
    EXPECT_EQ(ann.packs[0]->InAppKey, GetParam() ? "pk1" : "");
    ASSERT_EQ(ann.packs[0]->levels.size(), 2u);
    const game::TG_LEVEL_PROGRESS& first = *ann.packs[0]->levels[0];
    EXPECT_TRUE(first.fIsOpen());
    EXPECT_EQ(first.stars, 3);
    EXPECT_EQ(first.best_time, 35.0f);
    EXPECT_EQ(first.file, "a.xml");
    EXPECT_EQ(ann.packs[0]->levels[1]->index, 1);
    EXPECT_EQ(list.fFind(L"Bo")->fGetSoundVolume(), 100.0f);

    ScratchFolder other;
    ASSERT_TRUE(list.fSave(Folder(other)));
    EXPECT_EQ(ReadBytes(SaveFile(other)), fixture);
}

// Every prefix and every one-byte change loads: the complete profiles before the damage, never a
// block larger than the file (the file reader's own buffer aside).
TEST_P(PlayersSave, EveryPrefixAndOneByteChangeLoadsWhatIsWhole) {
    const size_t firstEnd = PlayersSaveFixtureFirstEnd(GetParam());
    const size_t bound = std::max<size_t>(fixture.size(), 16384);
    for (size_t n = 0; n < fixture.size(); ++n) {
        WriteBytes(SaveFile(dir), fixture.substr(0, n));
        gPlayerList list;
        LargestAllocation probe;
        ASSERT_TRUE(list.fLoad(Folder(dir)));
        EXPECT_LE(probe.fBytes(), bound);
        EXPECT_TRUE(list.fIsDamaged()) << "prefix " << n;
        EXPECT_EQ(list.fCount(), n >= firstEnd ? 1 : 0) << "prefix " << n;
    }
    for (size_t at = 0; at < fixture.size(); ++at) {
        for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::string bytes = fixture;
            bytes[at] = static_cast<char>(value);
            WriteBytes(SaveFile(dir), bytes);
            gPlayerList list;
            LargestAllocation probe;
            ASSERT_TRUE(list.fLoad(Folder(dir)));
            EXPECT_LE(probe.fBytes(), bound) << "byte " << at << " = " << int(value);
            EXPECT_LE(list.fCount(), 2);
        }
    }
}

TEST_P(PlayersSave, ADamagedFileIsKeptAsBadOnceAndTheWholeProfilesSurvive) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::wstring> kept;
    } cases[] = {
        {"stray bytes", fixture + "xyz", {L"Ann", L"Bo"}},
        {"cut in the second profile", fixture.substr(0, fixture.size() - 10), {L"Ann"}},
        {"more profiles counted", Hex("00 03000000") + fixture.substr(11), {L"Ann", L"Bo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        WriteBytes(SaveFile(folder), c.bytes);
        gPlayerList list;
        ASSERT_TRUE(list.fLoad(Folder(folder)));
        EXPECT_EQ(list.fNames(), c.kept);
        EXPECT_TRUE(list.fTakeDamageNotice());
        EXPECT_FALSE(list.fTakeDamageNotice());

        ASSERT_TRUE(list.fSave(Folder(folder)));
        EXPECT_EQ(ReadBytes(SaveFile(folder) + gPlayerList::kDAMAGED_SUFFIX), c.bytes);
        gPlayerList again;
        ASSERT_TRUE(again.fLoad(Folder(folder)));
        EXPECT_FALSE(again.fIsDamaged());
        EXPECT_EQ(again.fNames(), c.kept);
        // A later save leaves the kept file alone.
        WriteBytes(SaveFile(folder) + gPlayerList::kDAMAGED_SUFFIX, "kept");
        ASSERT_TRUE(again.fSave(Folder(folder)));
        EXPECT_EQ(ReadBytes(SaveFile(folder) + gPlayerList::kDAMAGED_SUFFIX), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(InAppStore, PlayersSave, ::testing::Bool());

TEST(PlayerListFile, MissingEmptyAndRewrittenFiles) {
    ScratchFolder dir;
    gPlayerList list;
    EXPECT_FALSE(list.fLoad(Folder(dir)));
    EXPECT_FALSE(list.fIsDamaged());

    ASSERT_TRUE(list.fSave(dir / "new/deeper/"));
    EXPECT_EQ(ReadBytes(dir / "new/deeper/players.save"), std::string(5, '\0'));

    for (const wchar_t* name : {L"A", L"B", L"C"})
        Add(list, name);
    ASSERT_TRUE(list.fSave(Folder(dir)));
    gPlayerList one;
    Add(one, L"A");
    ASSERT_TRUE(one.fSave(Folder(dir)));
    gPlayerList back;
    ASSERT_TRUE(back.fLoad(Folder(dir)));
    EXPECT_EQ(back.fNames(), (std::vector<std::wstring>{L"A"}));
    EXPECT_EQ(back.fGetCurrent(), back.fFind(L"A"));
    EXPECT_FALSE(back.fIsDamaged());
}

TEST(PlayerListFile, AFailedSaveAnswersFalseAndLeavesTheFileWhole) {
    ScratchFolder dir;
    gPlayerList list;
    Add(list, L"A");
    WriteBytes(dir / "file", "x");
    EXPECT_FALSE(list.fSave(dir / "file/"));

    // A damaged file that cannot be put aside is not replaced.
    const std::string damaged = Hex("01 05000000 41");
    WriteBytes(SaveFile(dir), damaged);
    gPlayerList loaded;
    ASSERT_TRUE(loaded.fLoad(Folder(dir)));
    ASSERT_TRUE(loaded.fIsDamaged());
    std::filesystem::create_directories(SaveFile(dir) + gPlayerList::kDAMAGED_SUFFIX + "/x");
    EXPECT_FALSE(loaded.fSave(Folder(dir)));
    EXPECT_EQ(ReadBytes(SaveFile(dir)), damaged);
    EXPECT_TRUE(loaded.fIsDamaged());
}

TEST(PlayerListNames, AreExactAndUniqueAndTheCurrentFollowsTheRules) {
    gPlayerList list;
    Add(list, L"Ann");
    Add(list, L"ann");
    Add(list, L"J\u00F6rg");
    auto twin = Profile(L"Ann");
    EXPECT_FALSE(list.fAdd(twin));
    EXPECT_NE(twin, nullptr);
    EXPECT_EQ(list.fCount(), 3);
    EXPECT_EQ(list.fGetCurrent(), list.fFind(L"Ann"));
    EXPECT_FALSE(list.fSelectByName(L"ANN"));
    EXPECT_EQ(list.fGetCurrent(), list.fFind(L"Ann"));
    EXPECT_TRUE(list.fSelect(list.fFind(L"J\u00F6rg")));
    EXPECT_FALSE(list.fSelect(nullptr));

    ScratchFolder dir;
    ASSERT_TRUE(list.fSave(Folder(dir)));
    gPlayerList back;
    ASSERT_TRUE(back.fLoad(Folder(dir)));
    EXPECT_EQ(back.fNames(), (std::vector<std::wstring>{L"Ann", L"ann", L"J\u00F6rg"}));
    EXPECT_EQ(back.fGetCurrent(), back.fFind(L"J\u00F6rg"));

    EXPECT_TRUE(back.fRemove(L"J\u00F6rg"));
    EXPECT_EQ(back.fGetCurrent(), nullptr);
    EXPECT_FALSE(back.fRemove(L"J\u00F6rg"));
    ASSERT_TRUE(back.fSave(Folder(dir)));
    EXPECT_EQ(ReadBytes(SaveFile(dir))[0], '\0');
}

TEST(PlayerListNames, ARecordTwiceKeepsTheFirstAndAnUnknownCurrentKeepsTheFirstLoaded) {
    ScratchFolder dir;
    gPlayerList list;
    auto first = Profile(L"A");
    first->score = 1;
    ASSERT_TRUE(list.fAdd(first));
    Add(list, L"B");
    ASSERT_TRUE(list.fSave(Folder(dir)));
    std::string bytes = ReadBytes(SaveFile(dir));
    // has_current, "A", count 2, A's record (score 1), B's record: make it "A" (score 0) and the
    // current name "Z".
    bytes[5] = 'Z';
    const size_t secondName = bytes.size() - 80;
    ASSERT_EQ(bytes[secondName], 'B');
    bytes[secondName] = 'A';
    WriteBytes(SaveFile(dir), bytes);
    gPlayerList back;
    ASSERT_TRUE(back.fLoad(Folder(dir)));
    EXPECT_EQ(back.fCount(), 1);
    EXPECT_EQ(back.fFind(L"A")->score, 1u);
    EXPECT_EQ(back.fGetCurrent(), back.fFind(L"A"));
    EXPECT_FALSE(back.fIsDamaged());
}

} // namespace
