// config.xml: the written form, the round trip, a corrupt file, and names that would leave the folder.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Exercises saving and loading of the game's settings through the real file on disk, always on the
// one game object that fGetGame() hands out. Because that object outlives a test, the fixture
// copies its settings before changing them and puts them back afterwards. XDG_DATA_HOME points
// into a scratch folder meanwhile, so the tests can plant a file, load it, and compare the result
// code and the settings in memory.
class Config : public ::testing::Test {
protected:
    void SetUp() override {
        game = KC_GAME::fGetGame();
        // Copies only the settings part of the game object; it must come before the assignments
        // below, or TearDown would restore the test's values.
        saved = *game;
        game->companyName = "Co";
        game->gameName = "Nonograms Deluxe";
        game->windowSize = KS_POINT2(1024, 768);
    }
    void TearDown() override { static_cast<KS_GAME_SETTINGS&>(*game) = saved; }
    // Built from fixed names, not from the game's current ones, so it stays put when a test or a
    // load changes companyName or gameName.
    fs::path fFile() const { return dataHome / "Co" / "Nonograms Deluxe" / "config.xml"; }
    void fWrite(const std::string& text) const { WriteBytes(fFile(), text); }

    KC_GAME* game = nullptr;
    KS_GAME_SETTINGS saved;
    const ScratchFolder scratch;
    // Declaration order matters: the path comes from scratch, and dataHomeSetting takes its
    // characters from this member, so both must be constructed in this sequence.
    const fs::path dataHome = scratch.path();
    const ScopedEnv dataHomeSetting{"XDG_DATA_HOME", dataHome.c_str()};
};

} // namespace

TEST_F(Config, SavedWithSignatureAndWithoutIndentation) {
    ASSERT_EQ(game->fSaveConfig(), 1);
    // Compares the whole file byte for byte, so the UTF-8 signature, the attribute order and the
    // missing final line break are all part of the expected form.
    EXPECT_EQ(ReadBytes(fFile()),
              "\xEF\xBB\xBF<?xml version=\"1.0\"?><vantoro_settings game_name=\"Nonograms Deluxe\" "
              "company_name=\"Co\" resolution=\"1024 768\"/>");
}

TEST_F(Config, MissingFileIsWrittenThenRead) {
    // Differs from SetUp's 1024 x 768, so the check after the load shows that creating the file
    // kept the current size.
    game->windowSize = KS_POINT2(800, 600);
    ASSERT_EQ(game->fLoadConfig(), 1);
    EXPECT_TRUE(fs::exists(fFile()));
    EXPECT_EQ(game->windowSize, KS_POINT2(800, 600));

    fWrite("<vantoro_settings game_name=\"Nonograms Deluxe\" company_name=\"Co\" resolution=\"1280 720\"/>");
    ASSERT_EQ(game->fLoadConfig(), 1);
    EXPECT_EQ(game->windowSize, KS_POINT2(1280, 720));

    fWrite("<vantoro_settings game_name=\"Nonograms Deluxe\" company_name=\"Co\" resolution=\"640\"/>");
    ASSERT_EQ(game->fLoadConfig(), 1);
    // The size to keep is the 1280 x 720 loaded just before, not the one from SetUp.
    EXPECT_EQ(game->windowSize, KS_POINT2(1280, 720)) << "a short resolution leaves the size";
}

TEST_F(Config, CorruptFileKeepsTheSettings) {
    // The first text breaks off after a complete game_name, so the checks also show that nothing
    // from a partly parsed file is applied.
    for (const char* corrupt :
         {"<vantoro_settings game_name=\"x\" company_name=", "", "\xEF\xBB\xBF", "not xml"}) {
        fWrite(corrupt);
        EXPECT_EQ(game->fLoadConfig(), -1) << corrupt;
        EXPECT_EQ(game->gameName, "Nonograms Deluxe");
        EXPECT_EQ(game->companyName, "Co");
        EXPECT_EQ(game->windowSize, KS_POINT2(1024, 768));
    }
}

TEST_F(Config, NamesThatWouldLeaveTheFolderAreRefused) {
    for (const char* name : {"../outside", "a/b", "..", "a\\..\\b"}) {
        game->companyName = name;
        EXPECT_EQ(game->fSaveConfig(), -1) << name;
        EXPECT_EQ(game->fLoadConfig(), -1) << name;
    }
    // Must run before fWrite below puts a file into this folder.
    EXPECT_TRUE(fs::is_empty(dataHome)) << "nothing was created";
    EXPECT_FALSE(fs::exists(dataHome.parent_path() / "outside"));

    // Names read from the file are refused the same way; the others are taken.
    game->companyName = "Co";
    fWrite("<vantoro_settings game_name=\"../../evil\" company_name=\"Other\" resolution=\"800 600\"/>");
    // Values are judged one by one: the bad game name is dropped, yet the load succeeds and takes
    // the company and size.
    ASSERT_EQ(game->fLoadConfig(), 1);
    EXPECT_EQ(game->gameName, "Nonograms Deluxe");
    EXPECT_EQ(game->companyName, "Other");
    EXPECT_EQ(game->windowSize, KS_POINT2(800, 600));
}

TEST_F(Config, EmptyNamesAndOutOfRangeSizesKeepTheSettings) {
    const char* documents[] = {
        "<vantoro_settings resolution=\"1024 768\"/>", // no names at all
        "<vantoro_settings game_name=\"\" company_name=\"\" resolution=\"1024 768\"/>",
        "<vantoro_settings game_name=\"Nonograms Deluxe\" company_name=\"Co\" resolution=\"-800 600\"/>",
        "<vantoro_settings game_name=\"Nonograms Deluxe\" company_name=\"Co\" resolution=\"0 600\"/>",
        "<vantoro_settings game_name=\"Nonograms Deluxe\" company_name=\"Co\" resolution=\"4294968320 "
        "768\"/>",
        "<vantoro_settings game_name=\"Nonograms Deluxe\" company_name=\"Co\" resolution=\"800 "
        "99999999999999999999\"/>",
        "<vantoro_settings game_name=\"Nonograms Deluxe\" company_name=\"Co\" resolution=\"100000 600\"/>",
    };
    for (const char* document : documents) {
        fWrite(document);
        // Unlike corrupt XML, a well-formed file with unusable values still loads with 1.
        EXPECT_EQ(game->fLoadConfig(), 1) << document;
        EXPECT_EQ(game->gameName, "Nonograms Deluxe") << document;
        EXPECT_EQ(game->companyName, "Co") << document;
        EXPECT_EQ(game->windowSize, KS_POINT2(1024, 768)) << document;
    }

    // Without a name there is no settings folder: nothing is written next to the others.
    game->gameName = "";
    EXPECT_EQ(game->fSaveConfig(), -1);
    EXPECT_EQ(game->fLoadConfig(), -1);
    // This is the path that joining an empty game name would give.
    EXPECT_FALSE(fs::exists(dataHome / "Co" / "config.xml"));
}

TEST_F(Config, AnOversizedFileIsNotRead) {
    std::string document = "<vantoro_settings game_name=\"Big\" company_name=\"Co\" resolution=\"800 600\"/>";
    // Trailing spaces leave the XML well formed, so only the length, now above 64 KiB, can cause
    // the refusal.
    document.append(64 * 1024, ' ');
    fWrite(document);
    EXPECT_EQ(game->fLoadConfig(), -1);
    EXPECT_EQ(game->gameName, "Nonograms Deluxe");
    EXPECT_EQ(game->windowSize, KS_POINT2(1024, 768));
}
