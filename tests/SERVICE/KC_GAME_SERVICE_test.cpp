// The service without a display: registration, start-up without the service pointer, the release
// handler and the shut-down of the singletons.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>

#include "SERVICE/KC_INPUT.h"
#include "SERVICE/KC_PLATFORM.h"
#include "core/KC_GEOMETRY.h"
#include "core/KC_RANDOM.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "platform/pf_null_device.h"
#include "platform/pf_window.h"
#include "tests/core/files_scratch.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

TEST(Service, RunsAsTheDesktopPlatform) {
    EXPECT_STREQ(fPlatformName(fGetPlatform()), "win");
}

// Registration overwrites both global slots, so the test keeps the old pointers and puts them back
// at the end for the tests that follow.
TEST(Service, RegisterMainFillsTheMainAndTheDefaultExit) {
    KS_EVENT* savedMain = kcEVENT_MAIN;
    KS_EVENT* savedExit = kcEVENT_EXIT;
    fRegisterMain(
        7, [](void*, void*) { return 100500; }, 1, 2);
    ASSERT_NE(kcEVENT_MAIN, nullptr);
    EXPECT_EQ(fFireEvent(kcEVENT_MAIN, nullptr), 100500);
    ASSERT_NE(kcEVENT_EXIT, nullptr);
    // No exit handler is passed in, yet the slot must be filled: a close request then has
    // something to fire.
    EXPECT_EQ(kcEVENT_EXIT->function, &fDefaultExit);
    EXPECT_EQ(kcEVENT_EXIT->name, "");
    EXPECT_EQ(kcEVENT_EXIT->data, nullptr);
    // The events made by the registration are deleted before the saved pointers return; the other
    // way round would delete the saved events and leak these.
    delete kcEVENT_MAIN;
    delete kcEVENT_EXIT;
    kcEVENT_MAIN = savedMain;
    kcEVENT_EXIT = savedExit;
}

TEST(Service, InitWithoutTheServicePointerShowsTheHintAndFails) {
    std::string shown;
    // Caption and text are joined with a bar, so the search for "|KC_GAME not exist" below also
    // proves that the text begins with those words.
    pf::fSetMessageBoxHook(
        [&](const char* caption, const char* text) { shown = std::string(caption) + "|" + text; });
    KC_GAME* saved = kcGAME;
    kcGAME = nullptr;
    // The call goes through a real object; the failure comes from the global kcGAME being null,
    // not from a null this.
    EXPECT_LT(KC_GAME::fGetGame()->fInit("title"), 0);
    kcGAME = saved;
    // The hook holds a reference to the local string, so it must be gone before the test returns.
    pf::fSetMessageBoxHook(nullptr);
    EXPECT_NE(shown.find("SERVICE/KC_GAME_SERVICE_ONE"), std::string::npos);
    EXPECT_NE(shown.find("|KC_GAME not exist. Need do some kcGAME = KC_GAME::fGetGame();"),
              std::string::npos);
    EXPECT_EQ(kcINPUT, nullptr) << "nothing was created";
}

TEST(Service, ReleaseHandlerGivesBackXmlAndBytes) {
    ScratchFolder folder;
    WriteBytes(folder / "doc.xml", "<doc/>");
    WriteBytes(folder / "bytes.bin", "12345");
    ResourcesAt resources(folder.path());
    kcRESOURCES = new KC_RESOURCE_REPOSITORY;
    ASSERT_EQ(kcRESOURCES->fMount(""), 1);
    KS_EVENT* release = fNewEvent(KC_GAME::fReleaseResource, nullptr, nullptr);

    pugi::xml_document* doc = kcRESOURCES->fGetXml("doc.xml");
    ASSERT_NE(doc, nullptr);
    // The result is dropped on purpose: the second request for the same document raises its count
    // from 1 to 2.
    kcRESOURCES->fGetXml("doc.xml");
    void* bytes = kcRESOURCES->fGetRaw("bytes.bin");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(kcRESOURCES->fFind("doc.xml")->mRefCount, 2);

    EXPECT_EQ(fFireEvent(release, doc), 0);
    EXPECT_EQ(kcRESOURCES->fFind("doc.xml")->mRefCount, 1);
    EXPECT_EQ(fFireEvent(release, bytes), 0);
    // A count of 0 does not remove the entry: fFind must still return it here, or this line would
    // dereference null.
    EXPECT_EQ(kcRESOURCES->fFind("bytes.bin")->mRefCount, 0);
    // The address of a local variable belongs to no resource; the handler still answers 0 and the
    // count of doc.xml stays at 1.
    int unrelated = 0;
    EXPECT_EQ(fFireEvent(release, &unrelated), 0);
    EXPECT_EQ(kcRESOURCES->fFind("doc.xml")->mRefCount, 1);

    delete release;
    delete kcRESOURCES;
    kcRESOURCES = nullptr;
    EXPECT_EQ(KC_GAME::fReleaseResource(nullptr, doc), 0) << "without a repository: nothing";
}

// The test deletes nothing itself: ownership of these objects passes to fShutdown through the
// global pointers.
TEST(Service, ShutdownDeletesTheSingletonsAndClearsTheirPointers) {
    kcINPUT = new KC_INPUT;
    kcRENDER = new KC_RENDER(std::make_unique<pf::NullDevice>());
    kcTIMER = new KC_TIMER(&kcFRAME_DT);
    kcRANDOM = new KC_RANDOM(0);
    kcEVENT_RELEASE_RESOURCE = fNewEvent(KC_GAME::fReleaseResource, nullptr, nullptr);
    kcEVENT_LOOP_STEP = fNewEvent(KC_GAME::fLoopStep, nullptr, nullptr);
    EXPECT_EQ(KC_GAME::fShutdown(), 1);
    // The list copies the pointers after the shut-down, so it sees the cleared values; the casts
    // give the different pointer types the one type the list needs.
    for (const void* pointer :
         {static_cast<const void*>(kcINPUT), static_cast<const void*>(kcRENDER),
          static_cast<const void*>(kcTIMER), static_cast<const void*>(kcRANDOM),
          static_cast<const void*>(kcEVENT_RELEASE_RESOURCE), static_cast<const void*>(kcEVENT_LOOP_STEP)})
        EXPECT_EQ(pointer, nullptr);
    // The constructor of KC_INPUT sets this second pointer to itself, so clearing kcINPUT alone
    // would leave it dangling.
    EXPECT_EQ(kcINPUT_LIVE, nullptr);
    EXPECT_EQ(kcRANDOM_CURRENT, nullptr);
    EXPECT_NE(kcFILES, nullptr) << "the file system stays";
    EXPECT_EQ(KC_GAME::fShutdown(), 1) << "again: nothing left to delete";
}

// Without any display the window cannot open: start-up fails with its message on standard error
// instead of a window nobody could close.
TEST(Service, StartUpFailsWithoutADisplay) {
    const ScratchFolder scratch("vantoro_nodisplay_");
    const std::string& folder = scratch.path();
    // The folder must exist here, or start-up would fail over the missing folder and not over the
    // window.
    std::filesystem::create_directories(scratch / "Resources");
    Child probe(SERVICE_PROBE, folder, {"DISPLAY=", "WAYLAND_DISPLAY="});
    // An exit status keeps the low eight bits: -100500 & 0xFF is 108.
    EXPECT_EQ(probe.fWait(), -100500 & 0xFF);
    const std::vector<std::string> lines = probe.fLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error: The game window could not be opened."),
              lines.end());
    // The -1 tells this failure from a missing init handler, which gives -108.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "INIT_RESULT -1"), lines.end());
}

// Start-up needs the Resources folder: missing, a file or a dangling link, it fails with its message
// and the failure code, and nothing is created in its place.
TEST(Service, StartUpFailsWithoutAResourcesFolder) {
    const ScratchFolder scratch("vantoro_noresources_");
    const std::string& folder = scratch.path();
    const std::string resources = folder + "/Resources";
    const std::vector<std::function<void()>> cases = {
        [&] { std::filesystem::remove_all(resources); },
        [&] { WriteBytes(resources, "not a folder"); },
        [&] { std::filesystem::create_directory_symlink(folder + "/gone", resources); },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Clears what the previous case left: the plain file of the second case would otherwise
        // stop the third from creating its link.
        std::filesystem::remove_all(resources);
        cases[i]();
        // symlink_status looks at the link itself, so the dangling link counts as a link and not
        // as a missing path.
        const auto before = std::filesystem::symlink_status(resources).type();
        // The display is blanked here too, so the folder message has to appear even where no
        // window can open.
        Child probe(SERVICE_PROBE, folder, {"DISPLAY=", "WAYLAND_DISPLAY="});
        EXPECT_EQ(probe.fWait(), -100500 & 0xFF) << i;
        const std::vector<std::string> lines = probe.fLines();
        const std::string message =
            "Error: The game data folder \"" + resources + "/\" is missing or not a folder.";
        EXPECT_NE(std::find(lines.begin(), lines.end(), message), lines.end()) << i;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "INIT_RESULT -1"), lines.end()) << i;
        // The type is compared with the one before the run: missing stays missing, a file stays a
        // file and a link stays a link.
        EXPECT_EQ(std::filesystem::symlink_status(resources).type(), before) << i;
    }
}
