// The tests' engine world: what it publishes while it lives, the release event it installs, and
// every global back as the world found it when it goes.
#include "tests/support/engine_world.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Nests an ENGINE_WORLD inside hand-made outer globals to show that it replaces them while it
// lives and restores them when it goes. The outer values are set first, the world is built in an
// inner scope and checked there, and the same globals are read again after the scope closes. A
// document fetched through the world's repository and released through the event shows that the
// installed handler reaches that repository. The second test covers a world whose mounts fail.
TEST(EngineWorld, PublishesItsObjectsReleasesThroughTheEventAndPutsEveryGlobalBack) {
    ScratchFolder folder;
    WriteBytes(folder / "data/doc.xml", "<doc/>");
    // What the world finds: objects of an outer test, and its own folders and frame time.
    KC_INPUT outerInput;
    KC_RENDER outerRender(std::make_unique<pf::NullDevice>());
    KC_RESOURCE_REPOSITORY outerRepository;
    KS_EVENT outerRelease{[](void*, void*) { return 0; }};
    KC_TIMER outerTimer;
    const KEPT_GLOBAL<KC_RESOURCE_REPOSITORY*> keptResources{kcRESOURCES};
    // The keepers are built from the globals before the assignments below overwrite them, so this
    // order matters.
    const KEPT_GLOBAL<KS_EVENT*> keptRelease{kcEVENT_RELEASE_RESOURCE};
    const KEPT_GLOBAL<KC_RENDER*> keptRender{kcRENDER};
    const KEPT_GLOBAL<KC_TIMER*> keptTimer{kcTIMER};
    const KEPT_GLOBAL<KC_GAME*> keptGame{kcGAME};
    kcRESOURCES = &outerRepository;
    kcEVENT_RELEASE_RESOURCE = &outerRelease;
    kcRENDER = &outerRender;
    kcTIMER = &outerTimer;
    kcGAME = nullptr;
    // Differs from the world's 0.25, so that a step left behind by the world would show at the
    // end.
    kcFRAME_DT = 0.5f;
    KC_FILE_SYSTEM* files = KC_FILE_SYSTEM::fGetFileSystem();
    const std::string outerResources = files->fGetResourcesDir();
    const std::filesystem::path outerFolder = std::filesystem::current_path();
    {
        ENGINE_WORLD world({.resources = folder.path(),
                            .mounts = {{"data", ""}},
                            .frameTime = 0.25f,
                            .publishRender = true,
                            .publishService = true,
                            .workingFolder = folder.path()});
        // Stops the test here on failure, as the checks below use the mounted folder.
        ASSERT_TRUE(world.fOpened());
        EXPECT_EQ(kcRESOURCES, &world.repository);
        EXPECT_EQ(kcRENDER, &world.render);
        EXPECT_EQ(kcRENDER_LIVE, &world.render);
        EXPECT_EQ(kcINPUT_LIVE, &world.input);
        EXPECT_EQ(kcTIMER, &world.timer);
        EXPECT_EQ(kcGAME, KC_GAME::fGetGame());
        EXPECT_EQ(kcFRAME_DT, 0.25f);
        EXPECT_EQ(files->fGetResourcesDir(), folder.path() + "/");
        EXPECT_EQ(std::filesystem::current_path(), folder.path());

        pugi::xml_document* doc = world.repository.fGetXml("data doc.xml");
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(world.fRefs("data doc.xml"), 1);
        // The outer handler would return 0 as well, so the result alone proves little; the count
        // falling from 1 to 0 shows that the world's own handler ran.
        EXPECT_EQ(fFireEvent(kcEVENT_RELEASE_RESOURCE, doc), 0);
        EXPECT_EQ(world.fRefs("data doc.xml"), 0) << "the service's handler gave the document back";
    }
    EXPECT_EQ(kcRESOURCES, &outerRepository);
    EXPECT_EQ(kcEVENT_RELEASE_RESOURCE, &outerRelease);
    EXPECT_EQ(kcRENDER, &outerRender);
    // The test never assigns kcRENDER_LIVE or kcINPUT_LIVE itself, yet both must point to the
    // outer objects again.
    EXPECT_EQ(kcRENDER_LIVE, &outerRender);
    EXPECT_EQ(kcINPUT_LIVE, &outerInput);
    EXPECT_EQ(kcTIMER, &outerTimer);
    EXPECT_EQ(kcGAME, nullptr);
    EXPECT_EQ(kcFRAME_DT, 0.5f);
    EXPECT_EQ(files->fGetResourcesDir(), outerResources);
    EXPECT_EQ(std::filesystem::current_path(), outerFolder);
}

TEST(EngineWorld, AMountThatFailsLeavesTheWorldUnopened) {
    ScratchFolder folder;
    // The test creates no folder called "missing" in the scratch folder. The failure is reported
    // by fOpened, not by an exception from the constructor.
    const ENGINE_WORLD world({.resources = folder.path(), .mounts = {{"", ""}, {"missing", ""}}});
    EXPECT_FALSE(world.fOpened());
}

} // namespace
