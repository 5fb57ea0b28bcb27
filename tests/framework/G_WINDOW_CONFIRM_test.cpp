// Confirmation window: the three answers, clicks on other widgets, the refilled message template,
// disabled buttons and a member function of the asker as the callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_FACTORY.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/framework/window_test_support.h"

namespace {

using KOR_GF::G_WINDOW_CONFIRM;

// The asker: records the answer and the choice it was told.
struct ASKER {
    int answers = 0;
    bool answer = false;
    int choice = 99;
    void fOnAnswer(bool yes) {
        ++answers;
        answer = yes;
    }
    void fOnChoice(int c) { choice = c; }
};

struct CONFIRM_SCENE {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager{KOR_GF::fCreateFrameworkWindow};
    WINDOW_SCRIPT script{world, manager};
    G_WINDOW_CONFIRM* confirm = nullptr;

    CONFIRM_SCENE() {
        manager.fLoadFromFile("win_scenes.xml");
        confirm = manager.fFind<G_WINDOW_CONFIRM>("Confirm");
    }
    // Opens the question the way the game does, with the asker's members as callbacks.
    void fAsk(ASKER& asker) {
        manager.fShow("Confirm");
        confirm->fSetResultCallback(&asker, &KOR_GF::fMemberCallback<ASKER, &ASKER::fOnAnswer>);
        confirm->fSetChoiceCallback(&asker, &KOR_GF::fMemberCallback<ASKER, &ASKER::fOnChoice>);
        script.fFrame();
    }
};

TEST(ConfirmWindow, EachButtonGivesItsAnswerAndChoiceThenTheWindowCloses) {
    struct ROW {
        int x, y;
        bool answered, answer;
        int choice;
        bool openAfter;
    };
    const ROW rows[] = {
        {362, 384, true, true, 1, false},   // id 3, yes
        {512, 384, true, false, -1, false}, // id 4, the third choice
        {662, 384, true, false, 0, false},  // id 5, no
        {512, 484, false, false, 99, true}, // id 7 means nothing to a question
        {100, 100, false, false, 99, true}, // no widget
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        CONFIRM_SCENE scene;
        ASSERT_NE(scene.confirm, nullptr);
        ASKER asker;
        scene.fAsk(asker);
        scene.script.fClick(row.x, row.y);
        EXPECT_EQ(asker.answers, row.answered ? 1 : 0);
        EXPECT_EQ(asker.answer, row.answer);
        EXPECT_EQ(asker.choice, row.choice);
        scene.script.fClick(row.x, row.y); // the hiding window gives no second answer
        scene.script.fFrames(2);
        EXPECT_EQ(asker.answers, row.answered ? 1 : 0);
        EXPECT_EQ(scene.manager.fIsOpen("Confirm"), row.openAfter);
    }
}

TEST(ConfirmWindow, CallbacksStayUntilTheNextOpenerReplacesThem) {
    CONFIRM_SCENE scene;
    ASKER first, second;
    scene.fAsk(first);
    scene.script.fClick(662, 384);
    scene.script.fFrames(2);
    // The second opener sets only the answer callback; the choice still reaches the first.
    scene.manager.fShow("Confirm");
    scene.confirm->fSetResultCallback(&second, &KOR_GF::fMemberCallback<ASKER, &ASKER::fOnAnswer>);
    scene.script.fFrame();
    scene.script.fClick(362, 384);
    EXPECT_TRUE(second.answer);
    EXPECT_EQ(first.answers, 1);
    EXPECT_EQ(first.choice, 1);
}

TEST(ConfirmWindow, TheMessageTemplateIsFilledAgainOnEveryCall) {
    CONFIRM_SCENE scene;
    auto* label = scene.confirm->fGetGui()->fFind<KOR::KC_GUI_WLABEL>(2);
    ASSERT_NE(label, nullptr);
    scene.confirm->fSetText(L"Ann");
    EXPECT_EQ(label->fGetText(), L"Delete Ann?");
    scene.confirm->fSetText(L"Bob");
    EXPECT_EQ(label->fGetText(), L"Delete Bob?");
    scene.confirm->fSetText(std::wstring(600, L'x')); // cut to the buffer
    EXPECT_EQ(label->fGetText().size(), 511u);

    // Without a message label, and with a template that asks for more than one text.
    std::unique_ptr<G_WINDOW_CONFIRM> bare(fNewWindow<G_WINDOW_CONFIRM>("<w _name=\"bare\"/>"));
    bare->fSetText(L"Ann");
    std::unique_ptr<G_WINDOW_CONFIRM> greedy(
        fNewWindow<G_WINDOW_CONFIRM>("<w><GUI><WLABEL ID=\"2\" FONT=\"font.xml\" FONT_TEXTURE=\"font.png\" "
                                     "TEXT=\"%s owes %d in %s\"/></GUI></w>"));
    greedy->fSetText(L"Ann");
    EXPECT_EQ(greedy->message->fGetText(), L"Ann owes %d in %s");
}

TEST(ConfirmWindow, ADisabledButtonGivesNoAnswer) {
    CONFIRM_SCENE scene;
    ASKER asker;
    scene.fAsk(asker);
    scene.confirm->fSetButtonEnabled(3, false);
    scene.confirm->fSetButtonEnabled(2, false); // the label: nothing happens
    scene.script.fClick(362, 384);
    EXPECT_EQ(asker.answers, 0);
    scene.confirm->fSetButtonEnabled(3, true);
    scene.script.fClick(362, 380);
    EXPECT_EQ(asker.answers, 1);
    EXPECT_TRUE(asker.answer);
}

} // namespace
