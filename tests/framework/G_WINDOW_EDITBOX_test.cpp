// Edit-box window: opening, typing that the validation accepts and refuses, the error colour as
// drawn, deleting the text, the forbidden characters, the maximum length, OK and cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_FACTORY.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_LABEL.h"
#include "gui/KC_GUI_LINEBOX.h"
#include "tests/framework/window_test_support.h"

namespace {

using KOR_GF::G_WINDOW_EDITBOX;

constexpr uint32_t kcGREEN = 0xFF00FF00u; // the fixture's text colour
constexpr uint32_t kcRED = 0xFFFF0000u;
constexpr int32_t kcBUTTON_DISABLED = 4;

struct ENTRY {
    std::vector<std::wstring> refused{L"Ann", L"Z"};
    int results = 0;
    int ok = -1;
    std::wstring text;
    bool takesTheName = false; // as making a profile of it does
};

void fOnResult(void* user, int32_t ok, const std::wstring& text) {
    auto* e = static_cast<ENTRY*>(user);
    ++e->results;
    e->ok = ok;
    e->text = text;
    if (e->takesTheName && ok == 1) e->refused.push_back(text);
}

bool fValidate(void* user, const std::wstring& text) {
    const auto& refused = static_cast<ENTRY*>(user)->refused;
    return std::find(refused.begin(), refused.end(), text) == refused.end();
}

struct EDIT_SCENE {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager{KOR_GF::fCreateFrameworkWindow};
    WINDOW_SCRIPT script{world, manager};
    G_WINDOW_EDITBOX* box = nullptr;
    ENTRY entry;

    explicit EDIT_SCENE(bool validate = true) {
        manager.fLoadFromFile("win_scenes.xml");
        box = manager.fFind<G_WINDOW_EDITBOX>("EditBox");
        box->fSetResultCallback(fOnResult, &entry);
        box->fSetValidateCallback(validate ? fValidate : nullptr, &entry);
        manager.fShow("EditBox");
        script.fFrame();
    }
    void fTypeText(const std::wstring& text) {
        for (wchar_t c : text)
            script.fType(c, c >= L'a' && c <= L'z' ? c - L'a' + 'A' : 'A');
    }
    void fBackspace(int n) {
        for (int i = 0; i < n; ++i)
            script.fKey(kcVK_BACKSPACE);
    }
    bool fOkEnabled() const { return box->okButton->state != kcBUTTON_DISABLED; }
    bool fErrorShown() const { return box->errorLabel->visible; }
    uint32_t fColor() const { return box->field->fontColor.fGetArgb(); }
    // The colour the field's text is drawn in.
    uint32_t fDrawnColor() {
        box->field->fDraw();
        const auto* buffer = static_cast<const pf::NullBuffer*>(world.render.vertexBuffer);
        const auto* vertices = reinterpret_cast<const KS_VERTEX*>(buffer->bytes.data());
        return vertices[world.render.batchVertices - 1].color.fGetArgb();
    }
};

TEST(EditBoxWindow, OpensEmptyInTheTextColourWithOkDisabled) {
    EDIT_SCENE scene;
    ASSERT_NE(scene.box, nullptr);
    ASSERT_NE(scene.box->field, nullptr);
    ASSERT_NE(scene.box->okButton, nullptr);
    ASSERT_NE(scene.box->errorLabel, nullptr);
    EXPECT_EQ(scene.box->fGetText(), L"");
    EXPECT_EQ(scene.fColor(), kcGREEN);
    EXPECT_FALSE(scene.fOkEnabled());
    EXPECT_FALSE(scene.fErrorShown());
    EXPECT_TRUE(scene.box->field->active) << "the field has the focus once the show is done";
}

TEST(EditBoxWindow, RefusedTextTurnsToTheErrorColourAndBack) {
    EDIT_SCENE scene;
    scene.fTypeText(L"An");
    EXPECT_TRUE(scene.fOkEnabled());
    scene.fTypeText(L"n");
    EXPECT_EQ(scene.box->fGetText(), L"Ann");
    EXPECT_FALSE(scene.fOkEnabled());
    EXPECT_TRUE(scene.fErrorShown());
    EXPECT_EQ(scene.fColor(), kcRED);
    EXPECT_EQ(scene.fDrawnColor(), kcRED) << "the error colour is what the field draws";

    scene.fBackspace(1);
    EXPECT_TRUE(scene.fOkEnabled());
    EXPECT_FALSE(scene.fErrorShown());
    EXPECT_EQ(scene.fDrawnColor(), kcGREEN);

    // Emptying the field disables OK without a message and keeps the last colour.
    scene.fBackspace(2);
    scene.fTypeText(L"Z");
    EXPECT_EQ(scene.fColor(), kcRED);
    scene.fBackspace(1);
    EXPECT_EQ(scene.box->fGetText(), L"");
    EXPECT_FALSE(scene.fOkEnabled());
    EXPECT_FALSE(scene.fErrorShown());
    EXPECT_EQ(scene.fColor(), kcRED);

    // Showing it again starts over.
    scene.manager.fHide("EditBox");
    scene.script.fFrames(2);
    scene.manager.fShow("EditBox");
    scene.script.fFrame();
    EXPECT_EQ(scene.fColor(), kcGREEN);
}

TEST(EditBoxWindow, TheFieldRefusesTheForbiddenCharactersAndTheMaximumLength) {
    EDIT_SCENE scene;
    const std::wstring forbidden = L" `@\\*/.-+=_?&^!#$%(){}[]|><,~;:";
    EXPECT_EQ(forbidden.size(), 31u);
    EXPECT_EQ(scene.box->field->fGetForbiddenChars(), forbidden);
    scene.fTypeText(L"B");
    for (wchar_t c : forbidden)
        scene.script.fType(c, '1');
    scene.fTypeText(L"oy");
    EXPECT_EQ(scene.box->fGetText(), L"Boy");

    scene.box->fSetMaxLength(4);
    scene.fTypeText(L"bbb");
    EXPECT_EQ(scene.box->fGetText(), L"Boyb");
}

// A letter the field's font cannot draw (the fixture's font is ASCII only) is refused, and the
// refusal's label says so in the error label's place until the next release; the text's own
// check goes on as before.
TEST(EditBoxWindow, ALetterTheFontCannotDrawIsRefusedWithItsMessage) {
    EDIT_SCENE scene;
    ASSERT_NE(scene.box->refusedLabel, nullptr);
    EXPECT_FALSE(scene.box->refusedLabel->visible);
    scene.fTypeText(L"An\u00e9");
    EXPECT_EQ(scene.box->fGetText(), L"An");
    EXPECT_TRUE(scene.box->refusedLabel->visible);
    EXPECT_TRUE(scene.fOkEnabled());
    scene.fTypeText(L"d");
    EXPECT_FALSE(scene.box->refusedLabel->visible);

    // Over a name that is taken, the refusal's label shows instead of the error label.
    scene.fBackspace(1);
    scene.fTypeText(L"n\u00e9");
    EXPECT_EQ(scene.box->fGetText(), L"Ann");
    EXPECT_TRUE(scene.box->refusedLabel->visible);
    EXPECT_FALSE(scene.fErrorShown());
    EXPECT_FALSE(scene.fOkEnabled());
    scene.fBackspace(1);
    scene.fTypeText(L"n");
    EXPECT_TRUE(scene.fErrorShown());
    EXPECT_FALSE(scene.box->refusedLabel->visible);
}

TEST(EditBoxWindow, OkAndCancelReportTheTextAndClose) {
    struct ROW {
        int x;
        int ok;
    };
    for (const ROW row : {ROW{412, 1}, ROW{612, 0}}) {
        SCOPED_TRACE(row.x);
        EDIT_SCENE scene;
        scene.fTypeText(L"Bea");
        scene.script.fClick(row.x, 434);
        EXPECT_EQ(scene.entry.results, 1);
        EXPECT_EQ(scene.entry.ok, row.ok);
        EXPECT_EQ(scene.entry.text, L"Bea");
        scene.script.fFrames(2);
        EXPECT_FALSE(scene.manager.fIsOpen("EditBox"));
    }
    // A disabled OK gives no result.
    EDIT_SCENE refused;
    refused.fTypeText(L"Ann");
    refused.script.fClick(412, 434);
    EXPECT_EQ(refused.entry.results, 0);
    EXPECT_TRUE(refused.manager.fIsOpen("EditBox"));
}

TEST(EditBoxWindow, ReturnConfirmsWhileOkIsEnabledAndEscapeCancels) {
    struct ROW {
        int key;
        const wchar_t* text;
        int results;
        int ok;
    };
    for (const ROW row : {ROW{kcVK_ENTER, L"Bea", 1, 1}, ROW{kcVK_ESCAPE, L"Bea", 1, 0},
                          ROW{kcVK_ENTER, L"Ann", 0, -1}, ROW{kcVK_ESCAPE, L"Ann", 1, 0}}) {
        SCOPED_TRACE(std::to_string(row.key) + " after " + std::string(row.text, row.text + 3));
        EDIT_SCENE scene;
        scene.fTypeText(row.text);
        scene.script.fKey(row.key);
        EXPECT_EQ(scene.entry.results, row.results);
        EXPECT_EQ(scene.entry.ok, row.ok);
        scene.script.fFrames(2);
        EXPECT_EQ(scene.manager.fIsOpen("EditBox"), row.results == 0);
    }
    // Without a cancel button Escape leaves the window open.
    EDIT_SCENE scene;
    scene.box->gui.fRemoveById(G_WINDOW_EDITBOX::ID_CANCEL);
    scene.fTypeText(L"Bea");
    scene.script.fKey(kcVK_ESCAPE);
    EXPECT_EQ(scene.entry.results, 0);
    EXPECT_TRUE(scene.manager.fIsOpen("EditBox"));
}

// The accepted name becomes a profile's at once; the window sliding away does not call it taken.
TEST(EditBoxWindow, TheAcceptedNameShowsNoErrorWhileTheWindowCloses) {
    for (const bool byReturn : {false, true}) {
        SCOPED_TRACE(byReturn ? "Return" : "OK");
        EDIT_SCENE scene;
        scene.entry.takesTheName = true;
        scene.fTypeText(L"Bea");
        if (byReturn)
            scene.script.fKey(kcVK_ENTER);
        else
            scene.script.fClick(412, 434);
        ASSERT_EQ(scene.entry.ok, 1);
        EXPECT_FALSE(scene.fErrorShown());
        EXPECT_TRUE(scene.fOkEnabled());
        EXPECT_EQ(scene.fColor(), kcGREEN);
        // A key let go while it slides away changes nothing either.
        scene.script.fKey('B');
        EXPECT_FALSE(scene.fErrorShown());
        EXPECT_EQ(scene.fColor(), kcGREEN);
    }
}

TEST(EditBoxWindow, WithoutValidationAnyTextEnablesOk) {
    EDIT_SCENE scene(false);
    scene.fTypeText(L"Ann");
    EXPECT_TRUE(scene.fOkEnabled());
    EXPECT_EQ(scene.fColor(), kcGREEN);

    // A window file without the widgets: no text, nothing to check, no crash.
    std::unique_ptr<G_WINDOW_EDITBOX> bare(fNewWindow<G_WINDOW_EDITBOX>("<w _name=\"bare\"/>"));
    bare->fSetMaxLength(3);
    bare->fSetOkState(false);
    EXPECT_FALSE(bare->fOnMouseUp(kcMOUSE_LEFT));
    EXPECT_EQ(bare->fGetText(), L"");
    EXPECT_EQ(bare->textColor.fGetArgb(), 0xFFFFFFFFu);
    EXPECT_EQ(bare->errorColor.fGetArgb(), kcRED);
}

} // namespace
