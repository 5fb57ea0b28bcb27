// Line box: focus, typing through the press pass, caret and editing keys, the typing filters, the
// blink and the text colour.
#include <gtest/gtest.h>

#include "core/KC_FONT.h"
#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_LINEBOX.h"
#include "tests/gui/gui_test_support.h"

using KOR::KC_GUI_LINEBOX;

namespace {

// A line box is driven the way a user would drive it, through scripted pointer moves, presses,
// releases and typed characters sent to a root that holds the box. A press on the box gives it the
// focus, and typing before that has no effect, so the typing tests call fFocus first. The tests
// then read the text, the caret index, the caret's visibility and what was submitted for drawing.
// Setting text directly needs no focus and may come before the resources are loaded, in which case
// the load applies it.
struct LINEBOX_SCENE {
    // Members are built in this order and destroyed in reverse, so the world is there before the
    // box and the script, and is still there when the root goes.
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    KC_GUI_LINEBOX* box = new KC_GUI_LINEBOX(2, "linebox.png", "font.png", "font.xml");
    SCRIPT s{world, root};
    LINEBOX_SCENE() {
        box->fSetPosition(300, 200, 0);
        root.fAdd(box);
        root.fLoadResources();
    }
    ~LINEBOX_SCENE() { root.fFreeResources(); }
    // ASSERT_EQ returns from this helper only, so after a failed press the calling test runs on
    // without the focus.
    void fFocus() {
        s.fMove(300, 200);
        ASSERT_EQ(s.fPress().code, GUI_RESULT_DOWN);
    }
    void fTypeAll(const wchar_t* text) {
        for (; *text != 0; ++text)
            s.fType(*text);
    }
};
} // namespace

TEST(GuiLinebox, FocusByPressAndTypingThroughThePressPass) {
    LINEBOX_SCENE t;
    EXPECT_EQ(t.s.fType(L'x').code, 0) << "no focus yet";
    t.fFocus();
    EXPECT_TRUE(t.box->active);
    const KS_GUI_RESULT typed = t.s.fType(L'a');
    EXPECT_EQ(typed.code, GUI_RESULT_VALUE_CHANGED);
    EXPECT_EQ(typed.id, 2);
    t.fTypeAll(L"bc");
    EXPECT_EQ(t.box->fGetText(), L"abc");
    EXPECT_EQ(t.box->caret, 3u);

    t.s.fMove(10, 10);
    EXPECT_EQ(t.s.fPress().code, 0);
    EXPECT_FALSE(t.box->active);
    // The press clears the active flag, and the caret's visibility is read after an update has
    // run.
    t.s.fUpdate();
    EXPECT_FALSE(t.box->caretShown);
    EXPECT_EQ(t.s.fType(L'd').code, 0);
}

TEST(GuiLinebox, CaretAndEditingKeysIncludingAHeldBackspace) {
    LINEBOX_SCENE t;
    t.fFocus();
    t.fTypeAll(L"hello");
    EXPECT_EQ(t.s.fPress(kcVK_DELETE).code, 0) << "delete at the end";
    t.s.fRelease(kcVK_DELETE);
    t.s.fPress(kcVK_LEFT);
    t.s.fPress(kcVK_LEFT);
    EXPECT_EQ(t.box->caret, 3u);
    // With the caret at 3 in "hello", delete takes the character after it, the second l, and the
    // caret stays.
    t.s.fPress(kcVK_DELETE);
    EXPECT_EQ(t.box->fGetText(), L"helo");
    t.s.fPress(kcVK_BACKSPACE);
    // One press and four repeats make five steps for the three characters before the caret. The
    // last two find it at 0 and change nothing, which leaves the "o" behind it.
    for (int i = 0; i < 4; ++i)
        t.s.fRepeat(kcVK_BACKSPACE);
    t.s.fRelease(kcVK_BACKSPACE);
    EXPECT_EQ(t.box->fGetText(), L"o");
    EXPECT_EQ(t.box->caret, 0u);
    EXPECT_EQ(t.s.fPress(kcVK_BACKSPACE).code, 0) << "backspace at 0";
    t.s.fPress(kcVK_RIGHT);
    t.s.fPress(kcVK_RIGHT);
    EXPECT_EQ(t.box->caret, 1u);
    t.box->fSetCaret(-5);
    EXPECT_EQ(t.box->caret, 0u);
    t.box->fSetCaret(99);
    EXPECT_EQ(t.box->caret, 1u);
}

TEST(GuiLinebox, TypingFilters) {
    LINEBOX_SCENE t;
    t.fFocus();
    t.box->fSetForbiddenChars(L" %");
    EXPECT_EQ(t.s.fType(L' ').code, 0);
    EXPECT_EQ(t.s.fType(L'%').code, 0);
    EXPECT_EQ(t.s.fType(L'\t', kcVK_TAB).code, 0);
    // The character is printable, but the key that comes with it is Enter, and the key decides.
    EXPECT_EQ(t.s.fType(L'q', kcVK_ENTER).code, 0) << "a special key types nothing";
    EXPECT_TRUE(t.box->fIsEmpty());
    EXPECT_FALSE(t.box->fTakeUndrawnRefusal()) << "none of these for want of a glyph";
    // The fixture's font draws ASCII only: a letter it has no glyph of is refused and reported once.
    EXPECT_EQ(t.s.fType(L'\u00E9', 0).code, 0);
    EXPECT_TRUE(t.box->fIsEmpty());
    // Reading the flag also clears it, so the second call answers false until another character is
    // refused.
    EXPECT_TRUE(t.box->fTakeUndrawnRefusal());
    EXPECT_FALSE(t.box->fTakeUndrawnRefusal());

    t.box->fSetMaxLength(3);
    t.fTypeAll(L"abc");
    EXPECT_EQ(t.s.fType(L'd').code, 0);
    EXPECT_EQ(t.box->fGetText(), L"abc");

    // 192 free pixels: a character needs twice its advance (10) beyond the text.
    t.box->fSetMaxLength(0);
    // A limit of 0 stands for no limit and is stored as the largest 32-bit signed value, so length
    // checks need no special case for 0.
    EXPECT_EQ(t.box->maxLength, 2147483647u);
    // Fifteen characters join the three already there, which makes 18.
    t.fTypeAll(L"defghijklmnopqr");
    EXPECT_EQ(t.box->fGetText().size(), 18u);
    EXPECT_EQ(t.s.fType(L's').code, 0) << "170 + 2 * 10 would not leave room";
}

TEST(GuiLinebox, SetTextKeepsItsLimitsAndPutsTheCaretFirst) {
    LINEBOX_SCENE t;
    t.box->fSetText(L"name");
    EXPECT_EQ(t.box->caret, 0u);
    EXPECT_EQ(t.box->fGetText(), L"name");
    // Thirty characters at an advance of 10 need 300 pixels. The call refuses the whole text
    // instead of cutting it, so the old one stays.
    t.box->fSetText(std::wstring(30, L'w'));
    EXPECT_EQ(t.box->fGetText(), L"name") << "wider than the input area";
    // Lowering the limit does not trim the four characters already held; it only makes the next
    // text of three too long.
    t.box->fSetMaxLength(2);
    t.box->fSetText(L"abc");
    EXPECT_EQ(t.box->fGetText(), L"name");

    ENGINE_WORLD& world = t.world;
    KC_GUI_LINEBOX early(3, "linebox.png", "font.png", "font.xml");
    // Before the load the text is only remembered, so fIsEmpty still answers true here.
    early.fSetText(L"kept");
    early.fSetAlignment(HS_MR);
    EXPECT_TRUE(early.fIsEmpty());
    early.fLoadResources();
    EXPECT_EQ(early.fGetText(), L"kept") << "a text given before the build is applied by it";
    EXPECT_EQ(early.fGetAlignment(), 5);
    EXPECT_FLOAT_EQ(early.textTransform->position.x, 96.0f + 10.0f);
    // This box is not in the root, so the scene's destructor does not free its resources. They
    // must be given back before the count is read.
    early.fFreeResources();
    EXPECT_EQ(world.fRefs("linebox.png"), 1) << "only the scene's box still holds it";
}

TEST(GuiLinebox, CaretBlinksOnlyWithTheFocus) {
    LINEBOX_SCENE t;
    t.box->fSetBlinkTime(0.25f);
    t.fFocus();
    EXPECT_TRUE(t.box->caretShown);
    // The time adds up over updates: 0.2 is under 0.25 and the caret stays, 0.3 passes it and
    // hides the caret, and the next 0.3 shows it again.
    t.s.fUpdate(0.2f);
    EXPECT_TRUE(t.box->caretShown);
    t.s.fUpdate(0.1f);
    EXPECT_FALSE(t.box->caretShown);
    t.s.fUpdate(0.3f);
    EXPECT_TRUE(t.box->caretShown);
}

TEST(GuiLinebox, TheColourFieldShowsAtTheNextDraw) {
    LINEBOX_SCENE t;
    t.fFocus();
    t.fTypeAll(L"ab");
    t.box->fontColor = KS_COLOR(0xFFFF0000u);
    KS_COLOR seen;
    // The glyph quad gets another colour behind the box's back, so the check passes only if the
    // draw itself copies fontColor to it.
    t.box->font->glyphQuad->fSetColor(KS_COLOR(0xFF00FF00u));
    t.world.render.submissions = 0;
    t.box->fDraw();
    seen = fLastSubmittedColor(t.world);
    EXPECT_EQ(seen.fGetArgb(), 0xFFFF0000u);
    EXPECT_EQ(t.world.render.submissions, 1 + 3) << "background, two glyphs and the caret";
}
