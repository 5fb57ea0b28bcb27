// Start-up configuration on sample trees: game.xml, editions.xml, data.xml, the settings
// document, the resource list, and the side-strip maths.
#include "game/app/TG_GAME_CONFIG.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "tests/core/files_scratch.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

// Drives both the sample edition and the failure cases that leave out one child at a time. A name
// added here also needs an entry in Edition's map, because values.at throws for an unknown key.
const char* const kEditionChildren[] = {
    "scenes", "store",    "tutorial",       "trophies",         "inapp",
    "ad",     "platform", "heart",          "pack_logic_stars", "store_button",
    "player", "free",     "default_player", "url_file",         "exe_file"};

// Builds one edition element; skip names a child to leave out and inapp fills the in-app file
// name. The player file carries the type, so a test can tell which edition was read, and the flags
// are spelled in different ways ("true", "yes", "0", "True") to exercise the parsing.
std::string Edition(const std::string& type, const std::string& skip = "", const std::string& inapp = "") {
    std::string xml = "<edition type=\"" + type + "\">";
    const std::map<std::string, std::string> values = {{"scenes", "file=\"scenes.xml\""},
                                                       {"store", "file=\"store.xml\""},
                                                       {"tutorial", "file=\"tutorial.xml\""},
                                                       {"trophies", "file=\"trophies.xml\""},
                                                       {"inapp", "file=\"" + inapp + "\""},
                                                       {"ad", "file=\"ad.xml\""},
                                                       {"platform", "type=\"Other\""},
                                                       {"heart", "param=\"true\""},
                                                       {"pack_logic_stars", "param=\"yes\""},
                                                       {"store_button", "param=\"0\""},
                                                       {"player", "file=\"player_" + type + ".xml\""},
                                                       {"free", "param=\"false\""},
                                                       {"default_player", "param=\"True\""},
                                                       {"url_file", "param=\"\""},
                                                       {"exe_file", "param=\"run.sh\""}};
    for (const char* child : kEditionChildren) {
        if (child != skip) xml += "<" + std::string(child) + " " + values.at(child) + "/>";
    }
    return xml + "</edition>";
}

// A Resources tree in a scratch folder that is the working folder while it lives, with its own
// repository and settings folder.
class SampleTree {
public:
    SampleTree() : resources(dir / "Resources"), dataHome("XDG_DATA_HOME", (dir / "home").c_str()) {
        // The working folder and the repository pointer are saved before anything changes them,
        // since the first Write below already mounts a new repository through paths relative to
        // Resources.
        oldDir = std::filesystem::current_path();
        std::filesystem::create_directories(dir / "Resources/data/en");
        std::filesystem::current_path(dir / "Resources");
        oldRepository = kcRESOURCES;
        kcGAME = KC_GAME::fGetGame();
        kcGAME->desktopSize = KS_POINT2(1920, 1080);
        game::fResetGameConfig();
        Write("game.xml", "<g><company value=\"Tolvane\"/><product value=\"Nonograms\"/>"
                          "<edition value=\"pc\"/><lang value=\"en\"/></g>");
        // Two editions of type pc follow the mac one; only the second names an in-app file, which
        // shows which of them was taken.
        Write("data/share/main/other/editions.xml", "<editions>" + Edition("mac") + Edition("pc") +
                                                        Edition("pc", "", "second.xml") + "</editions>");
        Write("data/data.xml", "<d><ear><ear_tile><FILE>side tile.png</FILE></ear_tile>"
                               "<ear_line><FILE>side line.png</FILE></ear_line></ear></d>");
        // One folder that exists, one entry without a value and one folder that is missing: only
        // the first is expected among the mounted packs.
        Write("data/share/main/other/resource_list.xml",
              "<r><p value=\"data/share/font\"/><p/><p value=\"missing/pack\"/></r>");
        WriteBytes(dir / "Resources/data/share/font/fonts.xml", "<fonts/>");
        WriteBytes(dir / "Resources/data/en/strings.xml", "<Workbook/>");
    }

    // Mounts list their files when mounted, so every change of the tree mounts it anew.
    void Mount() {
        // The global pointer is cleared first because the assignment below destroys the previous
        // repository, and nothing should reach it through kcRESOURCES meanwhile. The three folders
        // are all mounted under the empty prefix.
        kcRESOURCES = nullptr;
        repository = std::make_unique<KC_RESOURCE_REPOSITORY>();
        repository->fMount("", "");
        repository->fMount("data", "");
        repository->fMount("data/share/main/other", "");
        kcRESOURCES = repository.get();
    }
    // Runs before the members are destroyed: the global pointer is put back while the repository
    // still exists, and the working folder is left before the scratch folder goes away.
    ~SampleTree() {
        game::fResetGameConfig();
        kcRESOURCES = oldRepository;
        std::filesystem::current_path(oldDir);
    }

    // Names are relative to Resources. Settings files lie outside it, so tests write those
    // directly and need no new mount.
    void Write(const std::string& name, const std::string& text) {
        WriteBytes(dir / "Resources/" + name, text);
        Mount();
    }
    void Remove(const std::string& name) {
        std::filesystem::remove(dir / "Resources/" + name);
        Mount();
    }
    // Spelled out from the company and product in the sample game.xml, so it holds only while a
    // test keeps those two names.
    std::string SettingsFile() { return dir / "home/Tolvane/Nonograms/game.xml"; }

    // Must stay the first member: resources and dataHome are initialised from its path, and as
    // members die in reverse order it also outlives them.
    ScratchFolder dir;
    ResourcesAt resources;
    ScopedEnv dataHome;
    std::unique_ptr<KC_RESOURCE_REPOSITORY> repository;
    KC_RESOURCE_REPOSITORY* oldRepository = nullptr;
    std::filesystem::path oldDir;
};

class Config : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) { tree->Write(name, text); }
    std::string SettingsFile() { return tree->SettingsFile(); }
    std::string Dir(const std::string& name) { return tree->dir / name; }
    // A pointer, so that a test can throw the tree away and build a fresh one midway.
    std::unique_ptr<SampleTree> tree = std::make_unique<SampleTree>();
};

TEST_F(Config, ReadsGameFileEditionAndSettingsFolder) {
    ASSERT_TRUE(game::fLoadGameConfig("game.xml")) << kcMESSAGE;
    EXPECT_EQ(game::fGetCompanyName(), "Tolvane");
    EXPECT_EQ(game::fGetProductName(), "Nonograms");
    EXPECT_EQ(game::fGetLanguage(), "en");
    EXPECT_FALSE(game::fIsFullscreen());
    // The folder is the data home, then company, then product, and it ends with a slash.
    EXPECT_EQ(game::fGetSettingsFolder(), Dir("home/Tolvane/Nonograms/"));
    const game::TG_EDITION& e = game::fGetEdition();
    // The first edition of the matching type; the later duplicate with an in-app file is not read.
    EXPECT_EQ(e.player, "player_pc.xml");
    EXPECT_EQ(e.inapp, "");
    // Would be true had the later pc edition with second.xml been read.
    EXPECT_FALSE(game::fHasInAppStore());
    EXPECT_EQ(e.platform, 1);
    EXPECT_TRUE(e.heart);
    EXPECT_TRUE(e.pack_logic_stars);
    EXPECT_FALSE(e.store_button);
    EXPECT_TRUE(e.default_player);
    // The sample editions have no leaderboard child and still load, so unlike the children in
    // kEditionChildren it is optional.
    EXPECT_EQ(e.leaderboard, "");
    EXPECT_EQ(e.exe_file, "run.sh");
    EXPECT_FALSE(game::fIsMobile());
    EXPECT_EQ(kcGAME->windowSize, KS_POINT2(1024, 768));
    EXPECT_TRUE(kcGAME->keepAspect);
}

TEST_F(Config, EveryMissingRequiredPieceFailsAndNamesItsFile) {
    struct Case {
        const char* file;
        std::string text; // empty: the file is removed
        // Text the failure message must contain: the missing element for a gap in game.xml,
        // otherwise the name of the file at fault.
        const char* named;
    };
    std::vector<Case> cases = {
        {"game.xml", "", "game.xml"},
        {"game.xml", "<g><product value=\"P\"/><edition value=\"pc\"/><lang value=\"en\"/></g>", "company"},
        {"game.xml", "<g><company value=\"C\"/><edition value=\"pc\"/><lang value=\"en\"/></g>", "product"},
        {"game.xml", "<g><company value=\"C\"/><product value=\"P\"/><lang value=\"en\"/></g>", "edition"},
        {"game.xml", "<g><company value=\"C\"/><product value=\"P\"/><edition value=\"pc\"/></g>", "lang"},
        {"game.xml", "<g><company/><product value=\"P\"/><edition value=\"pc\"/><lang value=\"en\"/>",
         "game.xml"},
        {"data/share/main/other/editions.xml", "", "editions.xml"},
        {"data/share/main/other/editions.xml", "<e>" + Edition("mac") + "</e>", "editions.xml"},
        {"data/share/main/other/editions.xml", "<e><edit type=\"pc\"/></e>", "editions.xml"},
        {"data/data.xml", "", "data.xml"},
    };
    // Adds fifteen cases, each a pc edition complete but for one child, so no child may be dropped
    // silently.
    for (const char* child : kEditionChildren)
        cases.push_back(
            {"data/share/main/other/editions.xml", "<e>" + Edition("pc", child) + "</e>", "editions.xml"});
    for (const Case& c : cases) {
        // The old tree must be gone before the new one is built. Otherwise the new one would save
        // the old tree's folder and repository as those to return to, and the old destructor would
        // then undo the new set-up.
        tree.reset();
        tree = std::make_unique<SampleTree>();
        if (c.text.empty())
            tree->Remove(c.file);
        else
            tree->Write(c.file, c.text);
        // The message is global, so text left from the previous case could otherwise satisfy the
        // search below.
        kcMESSAGE.clear();
        EXPECT_FALSE(game::fLoadGameConfig("game.xml")) << c.file << " " << c.text;
        EXPECT_NE(kcMESSAGE.find(c.named), std::string::npos) << kcMESSAGE;
    }
}

TEST_F(Config, SettingsDocumentRemembersFullScreen) {
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    game::fSetFullscreen(true);
    ASSERT_TRUE(game::fSaveSettings());
    const std::string saved = ReadBytes(SettingsFile());
    // rfind with position 0 tests whether the text starts with the byte order mark and the XML
    // declaration.
    EXPECT_EQ(saved.rfind("\xEF\xBB\xBF<?xml", 0), 0u) << saved;
    EXPECT_NE(saved.find("\t<fullscreen value=\"true\""), std::string::npos) << saved;

    // Forgets the value held in memory, so the true below can only come from the saved document.
    game::fResetGameConfig();
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    EXPECT_TRUE(game::fIsFullscreen());

    // An unreadable document switches full screen off; a missing one keeps game.xml's value.
    WriteBytes(SettingsFile(), "<game><fullscreen value=");
    game::fResetGameConfig();
    // game.xml now asks for full screen, so the false expected next shows that the broken document
    // decides and not this value.
    Write("game.xml", "<g><company value=\"Tolvane\"/><product value=\"Nonograms\"/><edition value=\"pc\"/>"
                      "<lang value=\"en\"/><fullscreen value=\"1\"/></g>");
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    EXPECT_FALSE(game::fIsFullscreen());
    std::filesystem::remove(SettingsFile());
    game::fResetGameConfig();
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    EXPECT_TRUE(game::fIsFullscreen());
}

TEST_F(Config, NamesThatWouldLeaveTheSettingsFolderGiveNone) {
    // As a folder name ".." would climb out of the data home, and "a/b" further down would add a
    // level. Loading still succeeds in both cases; the folder is just empty, and with no folder
    // saving fails.
    Write("game.xml",
          "<g><company value=\"..\"/><product value=\"x\"/><edition value=\"pc\"/><lang value=\"en\"/></g>");
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    EXPECT_EQ(game::fGetSettingsFolder(), "");
    EXPECT_FALSE(game::fSaveSettings());
    Write("game.xml",
          "<g><company value=\"a/b\"/><product value=\"x\"/><edition value=\"pc\"/><lang value=\"en\"/></g>");
    game::fResetGameConfig();
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    EXPECT_EQ(game::fGetSettingsFolder(), "");
}

TEST(LetterboxStrips, BesideOrAboveThePicture) {
    struct Case {
        // The buffer is scaled to the 1024x768 picture, and the expected strip is three times half
        // the excess, with fractions dropped at each step. For 1920x1080, 1920 * 768 / 1080 gives
        // 1365 columns, 341 too many; half is 170 and three times that is 510. For 1280x1024, 819
        // lines are 51 too many, so 25 and then 75. A width of 0 must give no strips rather than a
        // division by zero.
        int width, height, side, top;
    } cases[] = {
        {1920, 1080, 510, 0},  // W = 1365
        {2560, 1080, 1194, 0}, // W = 1820
        {1150, 700, 354, 0},   // W = 1261
        {1024, 768, 0, 0},     // 4:3 leaves no bar
        {2048, 1536, 0, 0},    // nor does 4:3 at another size
        {1280, 1024, 0, 75},   // 819 lines at 1024 columns
        {1024, 1000, 0, 348},  // 1000 lines
        {0, 768, 0, 0},        // no buffer yet
    };
    for (const Case& c : cases) {
        const game::TG_STRIPS strips =
            game::fLetterboxStrips(KS_POINT2(c.width, c.height), KS_POINT2(1024, 768));
        EXPECT_EQ(strips.side, c.side) << c.width << "x" << c.height;
        EXPECT_EQ(strips.top, c.top) << c.width << "x" << c.height;
    }
}

TEST_F(Config, ResourceListMountsPacksAndTheLanguageFolder) {
    ASSERT_TRUE(game::fLoadGameConfig("game.xml"));
    ASSERT_TRUE(game::fMountResourceList("data/share/main/other resource_list.xml")) << kcMESSAGE;
    // The entry without a value and the missing pack are passed over without failing the call.
    EXPECT_EQ(game::fGetMountedPacks(), std::vector<std::string>{"data/share/font"});
    game::fUnmountResourceList();
    EXPECT_TRUE(game::fGetMountedPacks().empty());

    // The language folder, unlike a pack, is required: without data/en the call fails and the
    // message names the folder.
    std::filesystem::remove_all(Dir("Resources/data/en"));
    EXPECT_FALSE(game::fMountResourceList("data/share/main/other resource_list.xml"));
    EXPECT_NE(kcMESSAGE.find("data/en"), std::string::npos);
    tree->Remove("data/share/main/other/resource_list.xml");
    EXPECT_FALSE(game::fMountResourceList("data/share/main/other resource_list.xml"));
    EXPECT_NE(kcMESSAGE.find("resource_list.xml"), std::string::npos);
}

} // namespace
