// Resource repository: naming, mounting, reference counts through get, release, unmount and unload.
#include "core/KC_RESOURCE_REPOSITORY.h"

#include "KC_BUILD_SETTINGS.h"
#include "core/KC_EVENT.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RENDER.h"
#include "core/KC_SOUND_DEVICE.h"
#include "platform/pf_image.h"
#include "platform/pf_null_device.h"

#include "tests/core/files_scratch.h"
#include "tests/core/sound_test_support.h"

#include <pugixml.hpp>

namespace {

// Resources/ with main files, a folder group, an encrypted pack and an unencrypted one.
class Repository : public ::testing::Test {
protected:
    // numbers.xml exists in the main folder and in the group with different "from" values, so a
    // test can tell which copy answered. The packs are built from src, which is not mounted
    // itself.
    void SetUp() override {
        WriteBytes(mDir / "numbers.xml", "<numbers from='main'/>");
        WriteBytes(mDir / "a.txt", "main a");
        WriteBytes(mDir / "broken.xml", "<a><b></a>");
        // A legal file name with a blank in it, which looks just like a group name followed by an
        // entry name.
        WriteBytes(mDir / "nogroup numbers.xml", "<numbers from='blank'/>");
        WriteBytes(mDir / "data/share/main/GameProcess/numbers.xml", "<numbers from='group'/>");
        WriteBytes(mDir / "data/share/main/GameProcess/only.xml", "<only from='group'/>");
        WriteBytes(mDir / "data/share/main/GameProcess/a.txt", "group a");
        WriteBytes(mDir / "src/sound.xml", "<sound from='pack'/>");
        WriteBytes(mDir / "src/fonts/main.png", TextBytes(5000));
        // The -r switch walks into fonts, which also stores an entry for the folder itself;
        // PacksReadThroughTheirPassword looks for it.
        Zip(mDir / "src", "-r -P '" VANTORO_PACK_PASSWORD "'", mDir / "data/share/main/other",
            "sound.xml fonts");
        Zip(mDir / "src", "-r", mDir / "data/open.zip", "sound.xml fonts");
        std::filesystem::create_directories(mDir / "data/empty");
        // A file that exists but does not start like a pack, for the mount that has to fail.
        WriteBytes(mDir / "data/notapack.bin", "Rar!");
    }

    // The name stays a plain pointer so that a test can pass null through to fMount.
    int Mount(const char* name, const std::string& password = "") { return mRepo.fMount(name, password); }
    // A null document gives "(none)", which keeps a failed get apart from a document that merely
    // lacks the attribute and gives an empty string.
    std::string FromAttribute(pugi::xml_document* doc) {
        return doc ? doc->first_child().attribute("from").value() : "(none)";
    }

    // The order of these members matters: mResources is built from the path of mDir, and
    // destruction runs backwards, so the repository goes before the folder it reads from.
    ScratchFolder mDir;
    ResourcesAt mResources{mDir.path()};
    KC_RESOURCE_REPOSITORY mRepo;
};

TEST_F(Repository, NamesFindTheMainMapFirstAndGroupsByTheirBlank) {
    ASSERT_EQ(Mount(""), 1);
    ASSERT_EQ(Mount("data/share/main/GameProcess"), 1);
    // A plain name is looked up in the main map first and then in the groups. With a blank, the
    // part before it names the group, but a full name found in the main map still wins, as
    // "nogroup numbers.xml" shows. Group names are case-sensitive, and text after a second blank
    // is not ignored.
    struct Case {
        const char* name;
        const char* from;
    } cases[] = {
        {"numbers.xml", "main"},
        {"data/share/main/GameProcess numbers.xml", "group"},
        {"only.xml", "group"},
        {"nogroup numbers.xml", "blank"},
        {"data/share/main/GameProcess ", "(none)"},
        {"data/share/main/GameProcess numbers.xml x", "(none)"},
        {"data/share/main/gameprocess numbers.xml", "(none)"},
        {"data/share/main/GameProcess nogroup", "(none)"},
    };
    for (const Case& c : cases) {
        pugi::xml_document* doc = mRepo.fGetXml(c.name);
        EXPECT_EQ(FromAttribute(doc), c.from) << c.name;
        // The rows that find nothing pass null here, so fRelease has to accept it.
        mRepo.fRelease(doc);
    }
}

TEST_F(Repository, MountResults) {
    EXPECT_EQ(Mount(nullptr), -1);
    EXPECT_EQ(Mount("data/missing"), -1);
    EXPECT_EQ(Mount("data/empty"), -1);
    EXPECT_EQ(Mount("data/notapack.bin"), -1);
    // None of the four failed mounts may leave an empty group behind.
    EXPECT_EQ(mRepo.fGetGroupCount(), 0);

    EXPECT_EQ(Mount("data/share/main/GameProcess"), 1);
    // The folder has not changed since the first mount, so there is nothing to add and the answer
    // is -110. The new file below makes the next mount succeed.
    EXPECT_EQ(Mount("data/share/main/GameProcess"), -110);
    WriteBytes(mDir / "data/share/main/GameProcess/later.xml", "<later/>");
    EXPECT_EQ(Mount("data/share/main/GameProcess"), 1) << "a different listing extends the group";
    EXPECT_NE(mRepo.fFind("data/share/main/GameProcess later.xml"), nullptr);
    EXPECT_EQ(mRepo.fGetGroupCount(), 1);
    // Three files from SetUp and later.xml; names already listed are not counted twice.
    EXPECT_EQ(mRepo.fFindGroup("data/share/main/GameProcess")->fGetCount(), 4);

    // A main folder without files answers 0, where an empty group folder answers -1.
    ScratchFolder empty;
    ResourcesAt inEmpty(empty.path());
    EXPECT_EQ(Mount(""), 0);
}

TEST_F(Repository, PacksReadThroughTheirPassword) {
    ASSERT_EQ(Mount("data/share/main/other", VANTORO_PACK_PASSWORD), 1);
    // A password given for a pack without encryption does no harm; its entries still read.
    ASSERT_EQ(Mount("data/open.zip", VANTORO_PACK_PASSWORD), 1);
    EXPECT_EQ(FromAttribute(mRepo.fGetXml("data/share/main/other sound.xml")), "pack");
    EXPECT_EQ(FromAttribute(mRepo.fGetXml("data/open.zip sound.xml")), "pack");
    std::int32_t size = 0;
    const void* bytes = mRepo.fGetRaw("data/share/main/other fonts/main.png", &size);
    ASSERT_NE(bytes, nullptr);
    // The size is exactly 5000 for this pack entry, while the raw read of a loose file in
    // ASecondKindOfALoadedEntryIsRefused counts one zero byte more.
    EXPECT_EQ(std::string(static_cast<const char*>(bytes), size), TextBytes(5000));
    EXPECT_NE(mRepo.fFind("data/share/main/other fonts/"), nullptr) << "folder entries are listed";
    // Names inside a pack are case-sensitive too.
    EXPECT_EQ(mRepo.fFind("data/share/main/other Fonts/main.png"), nullptr);
}

TEST_F(Repository, AWrongPasswordFailsTheReadAndReportsIt) {
    // Both are static because the recorder's lambda has no captures. The count is set back for
    // repeated runs.
    static std::string message;
    static int errors = 0;
    errors = 0;
    // The comma expression counts the call, copies the message while it is current, and answers 0.
    KS_EVENT recorder([](void*, void*) { return ++errors, message = kcMESSAGE, 0; });
    KS_EVENT* const saved = kcEVENT_ERROR;
    kcEVENT_ERROR = &recorder;
    // A zip keeps its list of names readable without the password, so the mount succeeds and the
    // mistake shows at the first read.
    ASSERT_EQ(Mount("data/share/main/other", "not the password"), 1);
    // fGetXml fails silently, as the zero count shows; fGetRaw on the same entry raises the one
    // event.
    EXPECT_EQ(mRepo.fGetXml("data/share/main/other sound.xml"), nullptr);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(mRepo.fGetRaw("data/share/main/other sound.xml"), nullptr);
    kcEVENT_ERROR = saved;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, "Cant load res ");
    // A failed read must leave the entry unloaded, or a later get would take it for good data.
    EXPECT_FALSE(mRepo.fFind("data/share/main/other sound.xml")->mLoaded);
}

TEST_F(Repository, ADocumentStaysUntilItsLastReleaseAndCanLoadAgain) {
    ASSERT_EQ(Mount(""), 1);
    pugi::xml_document* first = mRepo.fGetXml("numbers.xml");
    ASSERT_NE(first, nullptr);
    // The second get hands out the same document and raises the count to 2, so two releases are
    // needed.
    EXPECT_EQ(mRepo.fGetXml("numbers.xml"), first);
    KS_RESOURCE* entry = mRepo.fFind("numbers.xml");
    EXPECT_EQ(entry->mRefCount, 2);
    EXPECT_EQ(mRepo.fFindByData(first), entry);

    // A release just counts down. Memory is freed in fUnloadUnused, and this one has to spare the
    // document because one holder is left.
    mRepo.fRelease(first);
    mRepo.fUnloadUnused();
    EXPECT_TRUE(entry->mLoaded);
    EXPECT_EQ(entry->mData, first);

    mRepo.fRelease(first);
    EXPECT_GE(mRepo.fUnloadUnused(), 1);
    // Unloading frees the data but keeps the entry at its address, so the name can be loaded again
    // and the pointer in this test stays valid.
    EXPECT_EQ(mRepo.fFind("numbers.xml"), entry);
    EXPECT_FALSE(entry->mLoaded);
    EXPECT_EQ(entry->mData, nullptr);
    EXPECT_EQ(FromAttribute(mRepo.fGetXml("numbers.xml")), "main");

    // An address that belongs to no entry is refused and must not lower any other count; the 1
    // comes from the get just above.
    int unknown = 0;
    EXPECT_FALSE(mRepo.fRelease(&unknown));
    EXPECT_EQ(entry->mRefCount, 1);
}

TEST_F(Repository, MalformedOrMissingDocumentsAnswerNull) {
    ASSERT_EQ(Mount(""), 1);
    EXPECT_EQ(mRepo.fGetXml("broken.xml"), nullptr);
    EXPECT_FALSE(mRepo.fFind("broken.xml")->mLoaded);
    EXPECT_EQ(mRepo.fGetXml("missing.xml"), nullptr);
    EXPECT_EQ(mRepo.fGetRaw("missing.xml"), nullptr);
    // The mount listed a.txt, so the name is still found and the failure has to come from reading
    // the file.
    std::filesystem::remove(mDir / "a.txt");
    EXPECT_EQ(mRepo.fGetXml("a.txt"), nullptr) << "listed, then deleted";
}

TEST_F(Repository, ASecondKindOfALoadedEntryIsRefused) {
    ASSERT_EQ(Mount(""), 1);
    std::int32_t size = 0;
    void* raw = mRepo.fGetRaw("numbers.xml", &size);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(size, 23) << "22 bytes and the counted zero byte";
    // A raw block is not a document, so handing it out as one would give the caller a pointer of
    // the wrong type. The refusal leaves data and type as they were.
    EXPECT_EQ(mRepo.fGetXml("numbers.xml"), nullptr);
    KS_RESOURCE* entry = mRepo.fFind("numbers.xml");
    EXPECT_EQ(entry->mData, raw);
    EXPECT_EQ(entry->mType, KS_RESOURCE::TYPE_RAW_KEPT);
    EXPECT_EQ(mRepo.fGetRaw("numbers.xml"), raw);

    // Two raw gets succeeded, so two releases are due. Had the refused fGetXml been counted, the
    // entry would stay held, and the document could not be loaded at the end.
    EXPECT_EQ(mRepo.fReleaseRawByName("numbers.xml"), 0);
    mRepo.fReleaseRawByName("numbers.xml");
    mRepo.fUnloadUnused();
    EXPECT_EQ(FromAttribute(mRepo.fGetXml("numbers.xml")), "main");
}

TEST_F(Repository, AnUnmountedGroupLetsGoOfItsEntriesOnceReleased) {
    ASSERT_EQ(Mount("data/share/main/GameProcess"), 1);
    pugi::xml_document* held = mRepo.fGetXml("data/share/main/GameProcess only.xml");
    ASSERT_NE(held, nullptr);
    // The answer is true even though one entry is still held; the group is then marked as pending
    // and goes away later.
    EXPECT_TRUE(mRepo.fUnmount("data/share/main/GameProcess"));

    KS_RESOURCE_GROUP* group = mRepo.fFindGroup("data/share/main/GameProcess");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->mUnmountPending);
    // Of the three entries the two unheld ones are dropped at once. The held one stays, because
    // its document is still in use.
    EXPECT_EQ(group->fGetCount(), 1) << "entries nobody holds go at once";
    EXPECT_EQ(mRepo.fFind("data/share/main/GameProcess only.xml")->mData, held);
    EXPECT_EQ(mRepo.fFind("numbers.xml"), nullptr);

    mRepo.fUnloadUnused();
    EXPECT_EQ(mRepo.fGetGroupCount(), 1) << "still held";
    // Releasing the last document does not remove the group by itself; the next fUnloadUnused does
    // both, first the entry and then the empty group.
    mRepo.fRelease(held);
    EXPECT_EQ(mRepo.fUnloadUnused(), 1);
    EXPECT_EQ(mRepo.fGetGroupCount(), 0);
    EXPECT_EQ(mRepo.fFind("only.xml"), nullptr);

    // Unmounting what is not mounted counts as done, and so does null.
    EXPECT_TRUE(mRepo.fUnmount("data/never-mounted"));
    EXPECT_TRUE(mRepo.fUnmount(nullptr));
}

TEST_F(Repository, MountingAgainRevivesAPendingGroup) {
    ASSERT_EQ(Mount("data/share/main/GameProcess"), 1);
    pugi::xml_document* held = mRepo.fGetXml("only.xml");
    mRepo.fUnmount("data/share/main/GameProcess");
    // A pending group can be mounted again from the unchanged folder with 1, not -110, because its
    // dropped entries have to come back.
    EXPECT_EQ(Mount("data/share/main/GameProcess"), 1);
    EXPECT_EQ(mRepo.fFind("only.xml")->mData, held) << "a loaded entry is never replaced";
    mRepo.fRelease(held);
    // The mount also cleared the pending mark. If it had not, this unload would remove the group
    // now that nothing is held.
    mRepo.fUnloadUnused();
    EXPECT_EQ(mRepo.fGetGroupCount(), 1);
    // only.xml stayed through it all, and the mount added the two dropped entries again.
    EXPECT_EQ(mRepo.fFindGroup("data/share/main/GameProcess")->fGetCount(), 3);
}

TEST_F(Repository, UnmountingTheMainMap) {
    ASSERT_EQ(Mount(""), 1);
    void* held = mRepo.fGetRaw("a.txt");
    // For the main map, false says that a held entry remains. A named group in the same state
    // answers true.
    EXPECT_FALSE(mRepo.fUnmount(""));
    EXPECT_EQ(mRepo.fFind("numbers.xml"), nullptr);
    EXPECT_EQ(mRepo.fFind("a.txt")->mData, held);
    mRepo.fUnloadUnused();
    EXPECT_NE(mRepo.fFind("a.txt"), nullptr);
    mRepo.fRelease(held);
    mRepo.fUnloadUnused();
    // After an unmount the entry itself goes once it is unused, whereas in a mounted map just its
    // data would go.
    EXPECT_EQ(mRepo.fFind("a.txt"), nullptr);
    EXPECT_TRUE(mRepo.fUnmount(""));
}

TEST_F(Repository, MovingEntriesKeepsWhereTheyAreReadFrom) {
    ASSERT_EQ(Mount(""), 1);
    ASSERT_EQ(Mount("data/share/main/GameProcess"), 1);
    // The main map already has numbers.xml and a.txt, so those two stay behind and the answer is
    // -1. The move is still done in part: only.xml goes over, which leaves 2 of 3.
    EXPECT_EQ(mRepo.fMoveEntriesToMain("data/share/main/GameProcess"), -1);
    EXPECT_EQ(mRepo.fFindGroup("data/share/main/GameProcess")->fGetCount(), 2) << "names main already holds";
    EXPECT_EQ(FromAttribute(mRepo.fGetXml("numbers.xml")), "main");
    pugi::xml_document* only = mRepo.fGetXml("only.xml");
    // The entry keeps its container, and the main folder has no only.xml, so a read by the new map
    // alone would fail.
    ASSERT_NE(only, nullptr) << "moved, still read from its folder";
    // One of the two groups is not mounted, so nothing can be moved.
    EXPECT_EQ(mRepo.fMoveEntries("data/missing", "data/share/main/GameProcess"), -1);
}

} // namespace

namespace {

// Textures through a renderer on the null device.
class RepositoryTextures : public Repository {
protected:
    // The pictures are written before the main map is mounted, because a mount lists the files
    // that exist at that moment.
    void SetUp() override {
        Repository::SetUp();
        const std::uint32_t pixels[8] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu,
                                         0xFF000000u, 0xFF808080u, 0x80FF0000u, 0x00000000u};
        ASSERT_TRUE(pf::writePng(mDir / "tile.png", 4, 2, pixels));
        WriteBytes(mDir / "bad.png", "not an image");
        // The null device lets textures be made and counted without a window or a graphics card.
        mRender = std::make_unique<KC_RENDER>(std::make_unique<pf::NullDevice>());
        ASSERT_EQ(mRender->fInit(nullptr, 0.1f, 0.0f), 1);
        ASSERT_EQ(Mount(""), 1);
    }

    // A member of the derived fixture, so it is destroyed before the base's mRepo; what the
    // repository does in its destructor runs after the renderer is gone.
    std::unique_ptr<KC_RENDER> mRender;
};

TEST_F(RepositoryTextures, ATextureIsMadeOnceAndGivenBackAfterItsLastRelease) {
    // The renderer may own textures already, such as its default one, so the test compares with
    // this count and not with zero.
    const std::size_t before = mRender->fTextureCount();
    KS_TEXTURE* texture = mRepo.fGetTexture("tile.png");
    // A failed get would answer the default texture and not null, so this is the check that the
    // picture was really read.
    ASSERT_NE(texture, mRender->fGetDefaultTexture());
    EXPECT_EQ(texture->fGetSize(), KS_POINT2(4, 2));
    EXPECT_EQ(mRepo.fGetTexture("tile.png"), texture);
    EXPECT_EQ(mRender->fTextureCount(), before + 1);

    EXPECT_TRUE(mRepo.fReleaseTexture(texture));
    mRepo.fUnloadUnused();
    EXPECT_EQ(mRender->fTextureCount(), before + 1);
    // Two gets need two releases, and the pointer and the name work on the same count. The texture
    // outlives the first unload and goes with the second.
    EXPECT_TRUE(mRepo.fReleaseTextureByName("tile.png"));
    mRepo.fUnloadUnused();
    EXPECT_EQ(mRender->fTextureCount(), before);
    EXPECT_FALSE(mRepo.fFind("tile.png")->mLoaded);
}

TEST_F(RepositoryTextures, UnknownOrBadPicturesGiveTheDefaultTextureUncounted) {
    KS_TEXTURE* fallback = mRender->fGetDefaultTexture();
    // Callers always get something to draw with here, both for a name that is not listed and for a
    // file that is no picture.
    EXPECT_EQ(mRepo.fGetTexture("missing.png"), fallback);
    EXPECT_EQ(mRepo.fGetTexture("bad.png"), fallback);
    EXPECT_FALSE(mRepo.fFind("bad.png")->mLoaded);
    EXPECT_EQ(mRepo.fFind("bad.png")->mRefCount, 0);
    // The default texture is tied to no entry. Releasing it is refused, so a caller that gives
    // back whatever it got cannot upset a count.
    EXPECT_EQ(mRepo.fFindByData(fallback), nullptr);
    EXPECT_FALSE(mRepo.fReleaseTexture(fallback));
    EXPECT_FALSE(mRepo.fReleaseTextureByName("missing.png"));
}

TEST_F(RepositoryTextures, AnEntryServesOnlyTheKindItWasLoadedAs) {
    KS_TEXTURE* texture = mRepo.fGetTexture("tile.png");
    // Each getter refuses in its own way: null for documents and raw data, the default texture for
    // pictures.
    EXPECT_EQ(mRepo.fGetXml("tile.png"), nullptr);
    EXPECT_EQ(mRepo.fGetRaw("tile.png"), nullptr);
    EXPECT_EQ(mRepo.fFind("tile.png")->mData, texture);
    ASSERT_NE(mRepo.fGetXml("numbers.xml"), nullptr);
    EXPECT_EQ(mRepo.fGetTexture("numbers.xml"), mRender->fGetDefaultTexture());
    // The refused texture get must not count, or one release would no longer be enough to free the
    // document.
    EXPECT_EQ(mRepo.fFind("numbers.xml")->mRefCount, 1);
}

} // namespace

namespace {

// Sounds through a device on OpenAL Soft's null back end.
class RepositorySounds : public Repository {
protected:
    void SetUp() override {
        Repository::SetUp();
        // The sound is made at run time with the sox tool, so the test needs it installed. The
        // copy has to be there before the mount lists the folder.
        const std::string tone = sound_test::fMakeTone(0.2, 1, 440);
        ASSERT_FALSE(tone.empty()) << "sox made no tone";
        std::filesystem::copy_file(tone, mDir / "click.ogg");
        ASSERT_EQ(mDevice.fOpen(), 1);
        ASSERT_EQ(Mount(""), 1);
    }

    KC_SOUND_DEVICE mDevice;
};

TEST_F(RepositorySounds, ASourceIsMadeOnceAndLeavesTheDeviceAfterItsLastRelease) {
    KC_SOUND_SOURCE* source = mRepo.fGetSound("click.ogg", 1, true);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->fIsWhole());
    // The arguments differ from the first get, yet the same source comes back: once it is loaded,
    // its name decides.
    EXPECT_EQ(mRepo.fGetSound("click.ogg", 2, false), source);
    EXPECT_EQ(mDevice.fGetSourceCount(), 1u);
    // Raw access to a loaded sound is refused, although the entry keeps sound bytes of its own.
    EXPECT_EQ(mRepo.fGetRaw("click.ogg"), nullptr) << "loaded as a sound";

    mRepo.fReleaseSound(source);
    mRepo.fUnloadUnused();
    EXPECT_EQ(mDevice.fGetSourceCount(), 1u);
    mRepo.fReleaseSound(source);
    mRepo.fUnloadUnused();
    EXPECT_EQ(mDevice.fGetSourceCount(), 0u);
    EXPECT_FALSE(mRepo.fFind("click.ogg")->mLoaded);
    // The entry holds the bytes beside the source, so both have to be gone after the unload.
    EXPECT_EQ(mRepo.fFind("click.ogg")->mSoundBytes, nullptr);
}

TEST_F(RepositorySounds, BytesThatAreNoSoundAnswerNull) {
    // The file exists and reads well, but its bytes are XML. The failure comes after the read,
    // when the device is asked to make a source from them.
    EXPECT_EQ(mRepo.fGetSound("numbers.xml", 1, true), nullptr);
    EXPECT_FALSE(mRepo.fFind("numbers.xml")->mLoaded);
    EXPECT_EQ(mRepo.fGetSound("missing.ogg", 1, true), nullptr);
    EXPECT_EQ(mDevice.fGetSourceCount(), 0u);
    // If the failed get had left data or a kind on the entry, this get would be refused as a
    // second kind.
    EXPECT_NE(mRepo.fGetXml("numbers.xml"), nullptr) << "nothing was kept of the failed sound";
}

} // namespace

namespace {

// Checks of pictures, sounds and documents, in the Resources folder and in a pack, and the files
// that names stand for in messages.
class RepositoryChecks : public Repository {
protected:
    // Files go into src first and are then packed, since a pack holds what existed when it was
    // made. The main map stays unmounted here; the one test that needs it mounts it.
    void SetUp() override {
        Repository::SetUp();
        const std::uint32_t pixels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
        ASSERT_TRUE(pf::writePng(mDir / "src/tile.png", 2, 2, pixels));
        const std::string tone = sound_test::fMakeTone(0.2, 1, 440);
        ASSERT_FALSE(tone.empty()) << "sox made no tone";
        WriteBytes(mDir / "src/click.ogg", ReadBytes(tone));
        WriteBytes(mDir / "src/garbage.png", "these bytes are no picture at all");
        // The start is that of a real Ogg file, so a check of the first four bytes would pass it.
        WriteBytes(mDir / "src/garbage.ogg", "OggS and then nothing of a Vorbis stream");
        WriteBytes(mDir / "src/broken.xml", "<a><b></a>");
        WriteBytes(mDir / "src/empty.xml", "");
        const char* const names = "tile.png click.ogg garbage.png garbage.ogg broken.xml empty.xml sound.xml";
        Zip(mDir / "src", "-P '" VANTORO_PACK_PASSWORD "'", mDir / "data/checked", names);
        // This pack is locked with another password than the one it is mounted with below. The
        // mount works, and reading its entry fails.
        Zip(mDir / "src", "-P 'another password'", mDir / "data/locked", "tile.png");
        // The first 100 bytes still start like a pack, but a zip keeps its directory at the end,
        // so nothing can be listed. This file is left unmounted.
        WriteBytes(mDir / "data/cut", ReadBytes(mDir / "data/checked").substr(0, 100));
        ASSERT_EQ(Mount("data/checked", VANTORO_PACK_PASSWORD), 1);
        ASSERT_EQ(Mount("data/locked", VANTORO_PACK_PASSWORD), 1);
        ASSERT_EQ(Mount("data/share/main/GameProcess"), 1);
    }
};

TEST_F(RepositoryChecks, AFileChecksAsWhatItsNameSays) {
    // The extension picks the check. a.txt passes with plain text that would fail as XML, while
    // garbage.ogg fails in spite of its opening bytes. tile.ogg fails because the pack has no
    // entry of that name, and the data/cut row because no such group is mounted.
    const struct {
        const char* name;
        bool whole;
    } cases[] = {
        {"data/checked tile.png", true},
        {"data/checked click.ogg", true},
        {"data/checked sound.xml", true},
        {"data/checked garbage.png", false},
        {"data/checked garbage.ogg", false},
        {"data/checked broken.xml", false},
        {"data/checked empty.xml", false},
        {"data/checked missing.png", false},
        {"data/checked tile.ogg", false},
        {"data/locked tile.png", false},
        {"data/cut tile.png", false},
        {"data/share/main/GameProcess a.txt", true},
        {"data/share/main/GameProcess numbers.xml", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mRepo.fCheck(c.name), c.whole) << c.name;
    // Pictures and sounds are looked at, not loaded; a document is loaded, unheld, for its next get.
    EXPECT_FALSE(mRepo.fFind("data/checked tile.png")->mLoaded);
    EXPECT_FALSE(mRepo.fFind("data/checked click.ogg")->mLoaded);
    EXPECT_TRUE(mRepo.fFind("data/checked sound.xml")->mLoaded);
    // A loaded but unheld document can be freed by the next fUnloadUnused, so a caller that needs
    // it has to get it first.
    EXPECT_EQ(mRepo.fFind("data/checked sound.xml")->mRefCount, 0);

    // fCheckFile takes a path below the Resources folder and needs no mount, as src shows.
    EXPECT_TRUE(mRepo.fCheckFile("src/tile.png"));
    EXPECT_TRUE(mRepo.fCheckFile("src/sound.xml"));
    EXPECT_FALSE(mRepo.fCheckFile("src/garbage.png"));
    EXPECT_FALSE(mRepo.fCheckFile("src/broken.xml"));
    EXPECT_FALSE(mRepo.fCheckFile("src/missing.png"));
    // A folder has no bytes to check, so it fails like a missing file.
    EXPECT_FALSE(mRepo.fCheckFile("src"));
}

TEST_F(RepositoryChecks, ANameStandsForItsFileOrForThePackThatCouldNotBeRead) {
    // Needed for the plain a.txt, which exists in the main folder and in the group: the main one
    // has to win.
    ASSERT_EQ(Mount(""), 1);
    // A mounted group gives its name, a slash and the entry, even when the entry is missing.
    // data/cut is a file on disk that could not be mounted, so the pack itself is named as the
    // cause. data/missing is not there at all and is written like a folder. A plain name found in
    // a group gets that group's path, and one found nowhere comes back unchanged.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"data/checked tile.png", "data/checked/tile.png"},
        {"data/checked missing.png", "data/checked/missing.png"},
        {"data/cut tile.png", "data/cut"},
        {"data/missing tile.png", "data/missing/tile.png"},
        {"a.txt", "a.txt"},
        {"only.xml", "data/share/main/GameProcess/only.xml"},
        {"nowhere.xml", "nowhere.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mRepo.fFileOf(c.name), c.file) << c.name;
}

} // namespace
