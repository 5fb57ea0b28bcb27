// The font library read through the resource repository, and font styles.
#include "core/KC_FONT_LIBRARY.h"

#include "core/KC_RESOURCE_REPOSITORY.h"
#include "platform/pf_null_device.h"

#include "tests/core/files_scratch.h"
#include "tests/support/source_dir.h"

namespace {

// Writes two font descriptions, a page picture and list files into a scratch folder, mounts it,
// and checks what KC_FONT_LIBRARY and KS_FONT_STYLE make of them. The descriptions differ just in
// line height, 11 against 22, so a test can tell which entry supplied a font. The fixture puts its
// own repository into the global kcRESOURCES during SetUp and restores the old pointer in
// TearDown, because the repository dies with the fixture.
const char* kDescription = R"(<font><common lineHeight="%d"/><chars>
    <char id="63" width="5" xadvance="6"/></chars></font>)";

std::string fDescription(int lineHeight) {
    // The filled template takes about a hundred characters; snprintf would cut a longer one at 255
    // and leave broken XML.
    char text[256];
    std::snprintf(text, sizeof text, kDescription, lineHeight);
    return text;
}

class FontLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(mDir / "fonts/a.xml", fDescription(11));
        WriteBytes(mDir / "fonts/b.xml", fDescription(22));
        WriteBytes(mDir / "fonts/page.png", ReadBytes(fTestData("checker4.png")));
        // Resource names are folder and file split by a space, so "fonts a.xml" is fonts/a.xml.
        // The second entry repeats "first" under another element name and would bring line height
        // 22.
        WriteBytes(mDir / "fonts/fonts.xml", R"(<fonts>
            <font name="first" texture="fonts page.png" xml="fonts a.xml"/>
            <anything name="first" texture="fonts page.png" xml="fonts b.xml"/>
            <font name="second" texture="fonts missing.png" xml="fonts b.xml"/>
            <font name="nodescription" texture="fonts page.png" xml="fonts none.xml"/>
            <font name="noxml" texture="fonts page.png"/>
            </fonts>)");
        WriteBytes(mDir / "fonts/empty.xml", "<fonts/>");
        ASSERT_EQ(mRepo.fMount("fonts"), 1);
        mSaved = kcRESOURCES;
        kcRESOURCES = &mRepo;
    }
    void TearDown() override { kcRESOURCES = mSaved; }

    static std::string fTestData(const std::string& name) {
        return fSourceDir() + "/tests/core/data/" + name;
    }

    // Members are built in this order and destroyed in reverse: mInit needs the renderer,
    // mResources needs the folder, and the repository goes before both.
    KC_RENDER mRender{std::make_unique<pf::NullDevice>()};
    bool mInit = mRender.fInit(nullptr, 0.1f, 0.0f) == 1;
    ScratchFolder mDir;
    ResourcesAt mResources{mDir.path()};
    KC_RESOURCE_REPOSITORY mRepo;
    KC_RESOURCE_REPOSITORY* mSaved = nullptr;
};

TEST_F(FontLibrary, FirstEntryOfANameWinsAndIncompleteEntriesAreSkipped) {
    ASSERT_TRUE(mInit);
    KC_FONT_LIBRARY library;
    ASSERT_TRUE(library.fLoadFromXml("fonts fonts.xml"));
    // "first" and "second" remain: the duplicate adds nothing, and two entries lack a usable
    // description.
    EXPECT_EQ(library.fonts.size(), 2u);
    ASSERT_TRUE(library.fContains("first"));
    EXPECT_EQ(library.fGet("first")->fGetLineHeight(), 11);
    EXPECT_EQ(library.fGet("first")->fGetTexture()->fGetSize(), KS_POINT2(4, 4));
    // A texture the repository does not have gives a font on the default texture.
    EXPECT_EQ(library.fGet("second")->fGetTexture(), mRender.fGetDefaultTexture());
    EXPECT_EQ(library.fGet("nodescription"), nullptr);
    EXPECT_EQ(library.fGet("noxml"), nullptr);

    library.fReleaseTextures();
    EXPECT_EQ(library.fGet("first")->fGetTexture(), mRender.fGetDefaultTexture());
    EXPECT_FALSE(mRepo.fFind("fonts page.png")->mLoaded);
}

TEST_F(FontLibrary, MissingOrEmptyFontsFileLeavesTheLibraryUnchanged) {
    KC_FONT_LIBRARY library;
    EXPECT_FALSE(library.fLoadFromXml("fonts nothing.xml"));
    // This file is well-formed XML, but a list without entries counts as a failure too.
    EXPECT_FALSE(library.fLoadFromXml("fonts empty.xml"));
    EXPECT_TRUE(library.fonts.empty());
}

TEST_F(FontLibrary, Styles) {
    KC_FONT_LIBRARY library;
    ASSERT_TRUE(library.fLoadFromXml("fonts fonts.xml"));
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(R"(<s>
        <a fntName="first" fntColor="80ff0000" fntHotSpot="HS_DR"/>
        <b fntName="first" fntHotSpot="hs_dr"/>
        <c fntName="unknown" fntColor="ffffff"/>
        <d fntColor="ff000000"/></s>)"));
    const KS_FONT_STYLE a(d.child("s").child("a"), &library);
    EXPECT_EQ(a.font, library.fGet("first"));
    EXPECT_EQ(a.color.fGetArgb(), 0x80FF0000u);
    EXPECT_EQ(a.anchor, 8);
    KS_FONT_STYLE b;
    EXPECT_TRUE(b.fLoadFromXml(d.child("s").child("b"), &library));
    EXPECT_EQ(b.color.fGetArgb(), 0xFFFFFFFFu);
    // Hot spot names are matched by case: "HS_DR" gives 8 above, while "hs_dr" ends up at 4.
    EXPECT_EQ(b.anchor, 4);
    KS_FONT_STYLE c;
    // An unknown font makes the load fail, yet the name and colour are still read.
    EXPECT_FALSE(c.fLoadFromXml(d.child("s").child("c"), &library));
    EXPECT_EQ(c.fontName, "unknown");
    EXPECT_EQ(c.color.fGetArgb(), 0x00FFFFFFu); // six digits: transparent
    KS_FONT_STYLE e;
    EXPECT_FALSE(e.fLoadFromXml(d.child("s").child("d"), &library));
    EXPECT_EQ(e.color.fGetArgb(), 0xFFFFFFFFu); // no name: nothing read
    EXPECT_FALSE(e.fLoadFromXml(d.child("s").child("a"), nullptr));
}

} // namespace
