// Loader: items from XML, the default routine's progress, the exit code while and after running.
#include "core/KC_LOADER.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <atomic>
#include <thread>

namespace {

// Opens the loader's item list to the tests and gives it empty drawing and updating, so that
// loading can be checked with nothing on screen. The inherited constructors take either an XML
// node, whose children become items, or a routine to run in place of the default one.
class TestLoader : public KOR::KC_LOADER {
public:
    using KC_LOADER::KC_LOADER;
    void fDraw() override {}
    void fUpdate() override {}
    std::size_t fItemsLeft() const { return mItems.size(); }
    // Meant for shortening: a count above the present size would append empty items, which fItem
    // would then dereference.
    void fKeep(std::size_t count) { mItems.resize(count); }
    const KOR::KS_LOADER_ITEM& fItem(std::size_t i) const { return *mItems[i]; }
};

// A node is just a handle into its document, so callers keep the returned document in a variable
// while they use its children. A parse error marks the test as failed but does not stop it.
pugi::xml_document Items(const char* text) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text));
    return doc;
}

TEST(Loader, ReadsItemTypesFromTheirFirstLetter) {
    const pugi::xml_document doc = Items(R"(<items>
        <i TYPE="Image" PATH="a.png"/><s TYPE="Sound" PATH="b.ogg"/><x TYPE="XML" PATH="c.xml"/>
        <q TYPE="Q" PATH="d"/><none PATH="e"/><m TYPE="M"/><v TYPE="v"/><e TYPE=""/></items>)");
    TestLoader loader(doc.child("items"));
    // The letters I, S, M, V and X give 0 to 4 in that order, and anything else gives 5. Case
    // matters: "v" gives 5 while "V" gives 3. A missing TYPE counts like an empty one, and a
    // missing PATH becomes an empty string.
    const std::pair<int, const char*> expected[] = {{0, "a.png"}, {1, "b.ogg"}, {4, "c.xml"}, {5, "d"},
                                                    {5, "e"},     {2, ""},      {5, ""},      {5, ""}};
    ASSERT_EQ(loader.fItemsLeft(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(loader.fItem(i).mType, expected[i].first) << i;
        EXPECT_EQ(loader.fItem(i).mPath, expected[i].second) << i;
    }
    EXPECT_EQ(KOR::KC_LOADER::fTypeFromLetter("V"), 3);
}

TEST(Loader, TheDefaultRoutineReportsTheShareDoneAndEmptiesTheList) {
    const pugi::xml_document three = Items(R"(<items><a TYPE="I"/><b TYPE="I"/><c TYPE="I"/></items>)");
    TestLoader loader(three.child("items"));
    EXPECT_EQ(loader.fGetExitCode(), 0) << "before the start";
    ASSERT_NE(loader.fStart(), nullptr);
    // 259 stands for a routine that is still running, so the results are read after it is gone.
    while (loader.fGetExitCode() == 259)
        std::this_thread::yield();
    EXPECT_EQ(loader.fGetExitCode(), 1);
    EXPECT_EQ(loader.fGetProgress(), 100);
    EXPECT_EQ(loader.fItemsLeft(), 0u);

    const pugi::xml_document none = Items("<items/>");
    TestLoader empty(none.child("items"));
    // Called directly on this thread. An empty list has no share to compute: progress stays at 0,
    // yet the result is still 1.
    EXPECT_EQ(KOR::KC_LOADER::fDefaultRoutine(&empty), 1);
    EXPECT_EQ(empty.fGetProgress(), 0);
    EXPECT_EQ(KOR::KC_LOADER::fDefaultRoutine(nullptr), -1);
}

// With three items read, a list left with one or two of them stops at the share its steps reached.
TEST(Loader, ProgressIsTheWholePartOfTheShare) {
    const pugi::xml_document three = Items(R"(<items><a/><b/><c/></items>)");
    // The total stays at the 3 items read, even after fKeep shortens the list. One step gives 100
    // / 3 = 33, and two give 200 / 3 = 66, cut down and not rounded to 67.
    for (const auto& [left, progress] : {std::pair{1u, 33}, std::pair{2u, 66}, std::pair{3u, 100}}) {
        TestLoader loader(three.child("items"));
        loader.fKeep(left);
        KOR::KC_LOADER::fDefaultRoutine(&loader);
        EXPECT_EQ(loader.fGetProgress(), progress) << left;
    }
}

// The routine holds at 100 until released: the exit code reads 259 until it returns.
TEST(Loader, ExitCodeIs259WhileTheRoutineRuns) {
    // Static, so that a lambda without captures can reach it, and atomic because one thread writes
    // it while another reads it.
    static std::atomic<bool> release{false};
    // Set again on each run, since a static keeps its value when the test is repeated in one
    // process.
    release = false;
    TestLoader loader([](KOR::KC_LOADER* self) -> std::int32_t {
        self->fSetProgress(100);
        while (!release)
            std::this_thread::yield();
        return -5;
    });
    loader.fStart();
    // Progress of 100 proves that the routine has been entered, so the next check cannot fall into
    // the time before it starts.
    while (loader.fGetProgress() != 100)
        std::this_thread::yield();
    EXPECT_EQ(loader.fGetExitCode(), 259);
    release = true;
    while (loader.fGetExitCode() == 259)
        std::this_thread::yield();
    // The routine's return value comes through as the exit code with its sign kept.
    EXPECT_EQ(loader.fGetExitCode(), -5);
}

} // namespace
