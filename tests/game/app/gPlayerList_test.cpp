// Player list and players.save: the hand-computed file both ways, damaged files and values, files
// that cannot be read, failed saves and the list's name rules.
#include "game/app/gPlayerList.h"

#include "KC_BUILD_SETTINGS.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "platform/pf_file.h"
#include "tests/game/app/players_save_fixture.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>

namespace {

using game::TG_PLAYER;
using KOR_GF::gPlayerList;

// Sets the edition's in-app switch for one test.
class InAppStore {
public:
    // The switch is global, so the destructor puts it to off, not to the value found before. Tests
    // that never touch it therefore run as an edition without a store, and two of these objects
    // must not overlap in one test.
    explicit InAppStore(bool on) { game::fSetHasInAppStore(on); }
    ~InAppStore() { game::fSetHasInAppStore(false); }
};

// Paths given to fLoad and fSave end in a slash, since the file name is appended straight to them.
std::string Folder(const ScratchFolder& dir) {
    return dir.path() + "/";
}

std::string SaveFile(const ScratchFolder& dir) {
    return dir / gPlayerList::kFILE_NAME;
}

std::unique_ptr<TG_PLAYER> Profile(const wchar_t* name) {
    return std::make_unique<TG_PLAYER>(std::wstring(name));
}

// fAdd takes the pointer by reference, so it needs a named variable. The ASSERT returns from this
// helper only: the calling test goes on after a failure.
void Add(gPlayerList& list, const wchar_t* name) {
    auto p = Profile(name);
    ASSERT_TRUE(list.fAdd(p));
}

// Each test runs once per edition. The parameter sets both the switch and the fixture's shape, and
// the two must agree, because pack records hold a lock and a key only when the switch is on.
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
    // The current profile comes from the name at the head of the file, not from the order of the
    // records: Ann is first, yet Bo is current.
    EXPECT_EQ(list.fGetCurrent(), list.fFind(L"Bo"));

    const TG_PLAYER& ann = *list.fFind(L"Ann");
    EXPECT_EQ(ann.fGetMusicVolume(), 25.0f);
    EXPECT_EQ(ann.fGetItemCount("errors"), 3);
    const game::TG_HEART_TIMER& hearts = ann.fGetHeartTimer();
    EXPECT_TRUE(hearts.increment);
    EXPECT_EQ(hearts.count, 3);
    EXPECT_EQ(hearts.countdown, 1200.0);
    EXPECT_EQ(hearts.time_refill_heart, 1800);
    // The second time is the first plus one refill interval, 1700000000 + 1800.
    EXPECT_EQ(hearts.spend_times, (std::deque<int32_t>{1700000000, 1700001800}));
    EXPECT_EQ(ann.health, 7);
    EXPECT_EQ(ann.score, 1234u);
    EXPECT_EQ(ann.without_error, 1u);
    EXPECT_EQ(ann.bad_level_max, 2u);
    EXPECT_EQ(ann.min_level_time, 42.5f);
    ASSERT_EQ(ann.packs.size(), 2u);
    // Without a store the record has no lock or key, so the pack must read as unlocked with an
    // empty key.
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

    // Writing into another folder proves that the bytes come from the list and not from the file
    // already there. The comparison also covers fields not checked above, such as hint_use.
    ScratchFolder other;
    ASSERT_TRUE(list.fSave(Folder(other)));
    EXPECT_EQ(ReadBytes(SaveFile(other)), fixture);
}

// Every prefix and every one-byte change loads: the complete profiles before the damage, never a
// block larger than the file (the file reader's own buffer aside).
TEST_P(PlayersSave, EveryPrefixAndOneByteChangeLoadsWhatIsWhole) {
    const size_t firstEnd = PlayersSaveFixtureFirstEnd(GetParam());
    // A damaged length or count must be checked against the bytes left before anything is reserved
    // for it. With 0x7F in the top byte of the profile count, for example, 2 becomes 0x7F000002,
    // over two billion. The 16384 leaves room for the reader's own buffer.
    const size_t bound = std::max<size_t>(fixture.size(), 16384);
    // The loop stops short of the full size, so each prefix lacks at least one byte and must count
    // as damaged. That includes n = 0: an empty file is damage, while a missing one makes fLoad
    // answer false.
    for (size_t n = 0; n < fixture.size(); ++n) {
        WriteBytes(SaveFile(dir), fixture.substr(0, n));
        gPlayerList list;
        LargestAllocation probe;
        ASSERT_TRUE(list.fLoad(Folder(dir)));
        EXPECT_LE(probe.fBytes(), bound);
        EXPECT_TRUE(list.fIsDamaged()) << "prefix " << n;
        // Ann counts from the first prefix that holds her whole record. Bo never does, as his
        // record ends with the file.
        EXPECT_EQ(list.fCount(), n >= firstEnd ? 1 : 0) << "prefix " << n;
    }
    // Damage is not expected for every change: some give another valid value, or write the byte
    // that was already there. What must hold is that the load succeeds, stays within the bound and
    // yields no more than the two profiles.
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

// The third case replaces the 11 bytes of the head (flag 1, name length 4, "Bo" 2, count 4) with
// one that has no current name and counts three profiles. Both real records read, then the third
// is missing.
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
        // Taking the notice clears it, so the player is told once per damaged load.
        EXPECT_TRUE(list.fTakeDamageNotice());
        EXPECT_FALSE(list.fTakeDamageNotice());
        // Set aside when found, before any save, so the notice is true and a crash keeps it.
        EXPECT_EQ(list.fGetDamagedCopy(), SaveFile(folder) + gPlayerList::kDAMAGED_SUFFIX);
        EXPECT_EQ(ReadBytes(SaveFile(folder) + gPlayerList::kDAMAGED_SUFFIX), c.bytes);

        // The save replaces the damaged players.save with a whole one and must not write over the
        // copy set aside at loading.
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

// Bool() yields false and true, the editions without and with an in-app store.
INSTANTIATE_TEST_SUITE_P(InAppStore, PlayersSave, ::testing::Bool());

// A record holding what no game writes is damage, as a cut one is: the profiles before it are
// kept, the notice is given and the file is set aside. The limits themselves read.
TEST(PlayerListValues, ARecordWithValuesNoGameWritesIsDamage) {
    using SPOIL = std::function<void(TG_PLAYER&)>;
    // Gives the profile one pack with one level and returns that level. The reference stays good
    // because the level is held through a pointer. The cases capture this lambda by reference, so
    // it has to be declared before them and outlive them.
    const auto Level = [](TG_PLAYER& p) -> game::TG_LEVEL_PROGRESS& {
        p.packs.push_back(std::make_unique<game::TG_PACK_PROGRESS>());
        p.packs.back()->levels.push_back(std::make_unique<game::TG_LEVEL_PROGRESS>(0));
        return *p.packs.back()->levels.back();
    };
    // The cases sit on both sides of a limit where there is one: 1000000000 coins read and
    // 1000000001 do not; a run equal to its longest (7 and 7) reads, and a run of 2 with a longest
    // of 1 does not.
    struct Case {
        const char* what;
        SPOIL spoil;
        bool possible;
    } cases[] = {
        {"three stars, a billion coins", [&](TG_PLAYER& p) { Level(p).stars = 3, p.score = 1000000000; },
         true},
        {"runs at their longest", [](TG_PLAYER& p) { p.without_hint = p.without_hint_max = 7; }, true},
        {"stars 1509949538", [&](TG_PLAYER& p) { Level(p).stars = 1509949538; }, false},
        {"stars -1", [&](TG_PLAYER& p) { Level(p).stars = -1; }, false},
        {"best time -1", [&](TG_PLAYER& p) { Level(p).best_time = -1.0f; }, false},
        {"best time NaN", [&](TG_PLAYER& p) { Level(p).best_time = std::nanf(""); }, false},
        {"coins past a billion", [](TG_PLAYER& p) { p.score = 1000000001; }, false},
        {"hints used 2^31", [](TG_PLAYER& p) { p.hint_use = 0x80000000u; }, false},
        {"health -1", [](TG_PLAYER& p) { p.health = -1; }, false},
        {"a run longer than its longest", [](TG_PLAYER& p) { p.without_error = 2, p.without_error_max = 1; },
         false},
        {"a losing run longer than its longest", [](TG_PLAYER& p) { p.bad_level = 1; }, false},
        {"shortest time NaN", [](TG_PLAYER& p) { p.min_level_time = std::nanf(""); }, false},
        {"hearts -1", [](TG_PLAYER& p) { p.fGetHeartTimer().count = -1; }, false},
        {"heart interval -1", [](TG_PLAYER& p) { p.fGetHeartTimer().time_refill_heart = -1; }, false},
        {"countdown infinite", [](TG_PLAYER& p) { p.fGetHeartTimer().countdown = HUGE_VAL; }, false},
        {"hints 1509949538", [](TG_PLAYER& p) { p.fSetItemCount("start_hint", 1509949538); }, false},
        {"volume 250", [](TG_PLAYER& p) { p.fSetSoundVolume(250.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        gPlayerList list;
        // A sound profile goes in ahead of the spoilt one, to show that damage costs only the
        // records from the bad one on.
        Add(list, L"A");
        auto spoilt = Profile(L"B");
        c.spoil(*spoilt);
        ASSERT_TRUE(list.fAdd(spoilt));
        // Saving does not check the values, so the ordinary writer can produce the bad file; it is
        // the reader that rejects it.
        ASSERT_TRUE(list.fSave(Folder(dir)));
        const std::string bytes = ReadBytes(SaveFile(dir));

        gPlayerList back;
        ASSERT_TRUE(back.fLoad(Folder(dir)));
        EXPECT_EQ(back.fIsDamaged(), !c.possible);
        EXPECT_EQ(back.fNames(),
                  c.possible ? (std::vector<std::wstring>{L"A", L"B"}) : (std::vector<std::wstring>{L"A"}));
        EXPECT_EQ(back.fTakeDamageNotice(), !c.possible);
        // Where no copy is expected, the missing file reads as an empty string.
        EXPECT_EQ(ReadBytes(SaveFile(dir) + gPlayerList::kDAMAGED_SUFFIX), c.possible ? "" : bytes);
    }
}

// A second damaged file keeps the copy of the first: each goes under a name of its own.
TEST(PlayerListFile, EveryDamagedFileIsSetAsideUnderANameOfItsOwn) {
    ScratchFolder dir;
    // The first file announces a current name of 5 bytes and holds one; the second has no current
    // name and counts two profiles that do not follow.
    const std::string first = Hex("01 05000000 41");
    const std::string second = Hex("00 02000000");
    for (const std::string& damaged : {first, second}) {
        WriteBytes(SaveFile(dir), damaged);
        gPlayerList list;
        ASSERT_TRUE(list.fLoad(Folder(dir)));
        ASSERT_TRUE(list.fIsDamaged());
    }
    // Copy 1 bears the plain suffix; the number is added from the second copy on.
    EXPECT_EQ(ReadBytes(gPlayerList::fDamagedCopyName(SaveFile(dir), 1)), first);
    EXPECT_EQ(ReadBytes(gPlayerList::fDamagedCopyName(SaveFile(dir), 2)), second);
    EXPECT_EQ(gPlayerList::fDamagedCopyName(SaveFile(dir), 2), SaveFile(dir) + ".bad.2");
}

// A players.save that is there but cannot be read is no damage and no empty list: it is left as it
// is, nothing is copied aside, and no save replaces it in this run. Permission cases run in a child
// without root's privileges, as root reads any file.
TEST(PlayerListFile, AFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        int reason;
        bool unprivileged;
    } cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, EISDIR, false},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         pf::kNOT_A_REGULAR_FILE, false},
        {"larger than the limit",
         [](const std::string& path) {
             WriteBytes(path, PlayersSaveFixture(false));
             // Growing the file to one byte past the limit keeps the valid records at its start,
             // so only the size can be the reason for refusing it.
             std::filesystem::resize_file(path, VANTORO_PLAYERS_SAVE_LIMIT + 1);
         },
         pf::kFILE_TOO_LARGE, false},
        {"write-only (0200)",
         [](const std::string& path) {
             WriteBytes(path, PlayersSaveFixture(false));
             chmod(path.c_str(), 0200);
         },
         EACCES, true},
        {"mode 000",
         [](const std::string& path) {
             WriteBytes(path, PlayersSaveFixture(false));
             chmod(path.c_str(), 0);
         },
         EACCES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        c.make(SaveFile(dir));
        if (c.unprivileged) {
            // The child must own the folder as well: it could then create and rename files there,
            // so a refused save comes from the list and not from the folder's permissions.
            ASSERT_TRUE(fGiveToUnprivileged(dir.path()));
            ASSERT_TRUE(fGiveToUnprivileged(SaveFile(dir)));
        }
        // What is there: its kind, and a regular file's bytes.
        const auto Found = [&] {
            // The kind is asked for first and only a regular file is read, as opening a FIFO
            // without a writer would block the test.
            const auto kind = std::filesystem::symlink_status(SaveFile(dir)).type();
            return std::make_pair(kind, kind == std::filesystem::file_type::regular ? ReadBytes(SaveFile(dir))
                                                                                    : "");
        };
        const auto before = Found();
        // Runs in the child of EXPECT_EXIT, whose failed expectations would not reach the parent.
        // The results are gathered in one flag and returned as the exit code: 0 for good, 1 for a
        // failed check, 2 when privileges could not be dropped.
        const auto check = [&] {
            // If the load blocks on the FIFO, the alarm kills the child and the case fails instead
            // of hanging.
            alarm(10);
            if (c.unprivileged && !fDropPrivileges()) std::_Exit(2);
            gPlayerList list;
            LargestAllocation probe;
            // An unreadable file still makes fLoad answer true; only fGetUnreadReason tells it
            // from an empty list.
            bool ok = list.fLoad(Folder(dir)) && list.fCount() == 0 && !list.fIsDamaged();
            ok = ok && probe.fBytes() < 65536 && list.fGetUnreadReason() == c.reason;
            Add(list, L"Newcomer");
            ok = ok && !list.fSave(Folder(dir)) && list.fGetSaveError() == c.reason &&
                 list.fGetFailedFile() == SaveFile(dir);
            std::_Exit(ok ? 0 : 1);
        };
        EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
        EXPECT_TRUE(Found() == before);
        // The only entry is players.save itself: no damaged copy and no temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
            << "nothing beside it";
    }
}

TEST(PlayerListFile, MissingEmptyAndRewrittenFiles) {
    ScratchFolder dir;
    gPlayerList list;
    EXPECT_FALSE(list.fLoad(Folder(dir)));
    EXPECT_FALSE(list.fIsDamaged());

    // The save creates the missing folders. An empty list takes five bytes: the flag for no
    // current profile and a four-byte count of zero.
    ASSERT_TRUE(list.fSave(dir / "new/deeper/"));
    EXPECT_EQ(ReadBytes(dir / "new/deeper/players.save"), std::string(5, '\0'));

    for (const wchar_t* name : {L"A", L"B", L"C"})
        Add(list, name);
    ASSERT_TRUE(list.fSave(Folder(dir)));
    gPlayerList one;
    Add(one, L"A");
    // One profile is saved over three. Bytes left from the longer file would be read as damage
    // below.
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
    // "file" is a regular file, so no folder can be made at that path.
    EXPECT_FALSE(list.fSave(dir / "file/"));

    // A damaged file that cannot be put aside (every name for a copy taken) is not replaced.
    const std::string damaged = Hex("01 05000000 41");
    WriteBytes(SaveFile(dir), damaged);
    for (int copy = 1; copy <= gPlayerList::kMOST_DAMAGED_COPIES; ++copy)
        WriteBytes(gPlayerList::fDamagedCopyName(SaveFile(dir), copy), "earlier");
    gPlayerList loaded;
    ASSERT_TRUE(loaded.fLoad(Folder(dir)));
    ASSERT_TRUE(loaded.fIsDamaged());
    EXPECT_EQ(loaded.fGetDamagedCopy(), "");
    // The load itself succeeds and keeps the reason no copy was made. The save then refuses,
    // naming the copy as the failed file, because replacing players.save would destroy the only
    // record of the damaged bytes.
    EXPECT_EQ(loaded.fGetDamagedCopyError(), EEXIST);
    EXPECT_FALSE(loaded.fSave(Folder(dir)));
    EXPECT_EQ(loaded.fGetFailedFile(), SaveFile(dir) + gPlayerList::kDAMAGED_SUFFIX);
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
    // A refused profile stays with the caller; fAdd takes ownership only when it succeeds.
    EXPECT_NE(twin, nullptr);
    EXPECT_EQ(list.fCount(), 3);
    // The first profile added becomes current and later ones do not displace it. A failed
    // selection leaves it as it is too.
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
    // Removing the current profile picks no successor, though two remain, and the saved file then
    // starts with a zero flag.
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
    // B's record is the last 84 bytes: 4 for the name length, 1 for the letter and 79 for the rest
    // of a fresh profile. The letter is thus 80 bytes from the end. A change to the record format
    // moves it, which the next check catches.
    const size_t secondName = bytes.size() - 80;
    ASSERT_EQ(bytes[secondName], 'B');
    bytes[secondName] = 'A';
    WriteBytes(SaveFile(dir), bytes);
    gPlayerList back;
    ASSERT_TRUE(back.fLoad(Folder(dir)));
    EXPECT_EQ(back.fCount(), 1);
    // The score of 1 marks the first record; the renamed second one has 0.
    EXPECT_EQ(back.fFind(L"A")->score, 1u);
    EXPECT_EQ(back.fGetCurrent(), back.fFind(L"A"));
    EXPECT_FALSE(back.fIsDamaged());
}

} // namespace
