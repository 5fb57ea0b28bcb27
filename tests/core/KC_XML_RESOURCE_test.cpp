// The document holder: one reference from construction to its end, handed on by moves, given back
// on every way out of a scope, and nothing counted or released without the repository.
#include "core/KC_XML_RESOURCE.h"

#include "core/KC_RESOURCE_REPOSITORY.h"

#include "tests/core/files_scratch.h"

#include <string>
#include <utility>

namespace {

// Points the global kcRESOURCES at a repository of its own for each test and puts the former one
// back in TearDown, before mRepo is destroyed, so the global never refers to a dead object.
class XmlResource : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(mDir / "a.xml", "<a/>");
        WriteBytes(mDir / "b.xml", "<b/>");
        WriteBytes(mDir / "broken.xml", "<a><b></a>");
        ASSERT_EQ(mRepo.fMount(""), 1);
        mSaved = kcRESOURCES;
        kcRESOURCES = &mRepo;
    }
    void TearDown() override { kcRESOURCES = mSaved; }

    // Asks mRepo directly, so it works while kcRESOURCES is null. The name must be one the
    // repository knows, as the result of fFind is dereferenced. Looking an entry up does not add a
    // reference.
    int Refs(const std::string& name) { return mRepo.fFind(name)->mRefCount; }

    // The order of these members matters: mResources is built from the folder's path, and on the
    // way down the repository goes first and the folder last.
    ScratchFolder mDir;
    ResourcesAt mResources{mDir.path()};
    KC_RESOURCE_REPOSITORY mRepo;
    KC_RESOURCE_REPOSITORY* mSaved = nullptr;
};

TEST_F(XmlResource, HoldsOneReferenceUntilItsScopeEndsWhateverTheWayOut) {
    {
        const KC_XML_RESOURCE held("a.xml");
        ASSERT_TRUE(held);
        EXPECT_STREQ(held.fRoot().name(), "a");
        EXPECT_EQ(held.fDocument(), mRepo.fFind("a.xml")->mData);
        EXPECT_EQ(Refs("a.xml"), 1);
    }
    EXPECT_EQ(Refs("a.xml"), 0);

    // The name is copied into a std::string before held is destroyed, because the pointer from
    // name() belongs to the document.
    const auto early = [](bool leave) {
        const KC_XML_RESOURCE held("a.xml");
        if (leave) return std::string("left");
        return std::string(held.fRoot().name());
    };
    EXPECT_EQ(early(true), "left");
    EXPECT_EQ(early(false), "a");
    EXPECT_EQ(Refs("a.xml"), 0);

    KC_XML_RESOURCE reset("a.xml");
    reset.fReset();
    EXPECT_FALSE(reset);
    EXPECT_EQ(Refs("a.xml"), 0);
    EXPECT_EQ(mRepo.fUnloadUnused(), 3) << "nothing is held any more";
}

TEST_F(XmlResource, MovesHandTheReferenceOnAndAnAssignmentGivesTheOldOneBack) {
    KC_XML_RESOURCE first("a.xml");
    // The count stays at 1: the reference changes hands, and first is left empty with nothing to
    // give back.
    KC_XML_RESOURCE second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(Refs("a.xml"), 1);

    KC_XML_RESOURCE other("b.xml");
    other = std::move(second);
    EXPECT_EQ(Refs("b.xml"), 0);
    EXPECT_EQ(Refs("a.xml"), 1);
    EXPECT_STREQ(other.fRoot().name(), "a");

    // The temporary is built first and raises the count to 2, then the reference held before is
    // given back, which leaves 1.
    other = KC_XML_RESOURCE("a.xml");
    EXPECT_EQ(Refs("a.xml"), 1) << "the same document assigned again";
    other = KC_XML_RESOURCE();
    EXPECT_EQ(Refs("a.xml"), 0);
}

TEST_F(XmlResource, MissingDocumentsAndAMissingRepositoryGiveAnEmptyHolder) {
    // One file does not exist and the other is there but not well formed. Both leave the holder
    // empty, and fRoot then answers an empty node, not a failure. The check after the loop shows
    // that the failed load keeps no reference.
    for (const char* name : {"none.xml", "broken.xml"}) {
        const KC_XML_RESOURCE held(name);
        EXPECT_FALSE(held) << name;
        EXPECT_EQ(held.fDocument(), nullptr) << name;
        EXPECT_TRUE(held.fRoot().empty()) << name;
    }
    EXPECT_EQ(Refs("broken.xml"), 0);

    {
        const KC_XML_RESOURCE outlived("a.xml");
        // outlived has to take its reference before the global is cleared. Its destructor runs at
        // the closing brace, finds no repository and leaves the count at 1.
        kcRESOURCES = nullptr;
        const KC_XML_RESOURCE without("a.xml");
        EXPECT_FALSE(without);
    }
    EXPECT_EQ(Refs("a.xml"), 1) << "a holder that outlives the repository's global releases nothing";
}

} // namespace
