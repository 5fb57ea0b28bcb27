// Widget tree and root: pass order and stop, activation, disabled and invisible subtrees, search,
// linking and deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/KC_GUI_OBJECT.h"
#include "gui/KC_GUI_ROOT.h"

using KOR::KC_GUI_OBJECT;

namespace {

// A widget that answers a set code in every pass and logs what ran.
class PROBE : public KC_GUI_OBJECT {
public:
    PROBE(int32_t id, std::vector<std::string>* log, int32_t code = 0)
        : KC_GUI_OBJECT(id), answer(code), log(log) {}
    // The destructor writes to the log too, so the log must outlive every probe. The tests declare
    // it before the root or the tree.
    ~PROBE() override { log->push_back("~" + std::to_string(fGetId())); }
    KS_GUI_RESULT* fUpdate() override { return fAnswer("update"); }
    KS_GUI_RESULT* fOnMouseUp() override { return fAnswer("up"); }
    KS_GUI_RESULT* fOnMouseDown() override { return fAnswer("down"); }
    KS_GUI_RESULT* fOnMouseMove() override { return fAnswer("move"); }
    void fDraw() override { log->push_back("draw " + std::to_string(fGetId())); }
    int32_t answer;

private:
    // Logs first and answers second, so a widget that answers nothing still shows up in the order
    // of the pass. The code 0 becomes a null pointer, which lets the pass go on. Otherwise the
    // address of the widget's own result is returned, and a test can tell by it who answered.
    KS_GUI_RESULT* fAnswer(const char* pass) {
        log->push_back(std::string(pass) + " " + std::to_string(fGetId()));
        result.code = answer;
        return answer != 0 ? &result : nullptr;
    }
    std::vector<std::string>* log;
};

// Widget 10 holds 1, 2 and 3 in that order, and 11 hangs under 1. The log comes first among the
// members because the probes keep its address.
struct TREE {
    std::vector<std::string> log;
    PROBE* top = new PROBE(10, &log);
    PROBE* a = new PROBE(1, &log);
    PROBE* b = new PROBE(2, &log);
    PROBE* c = new PROBE(3, &log);
    PROBE* aChild = new PROBE(11, &log);
    TREE() {
        a->fAddChild(aChild);
        top->fAddChild(a);
        top->fAddChild(b);
        top->fAddChild(c);
        // All flags start set, so a test can see which ones a pass clears.
        top->fTreeSetActive(true);
    }
    // Linked widgets belong to their parent, so only the top is deleted. This also lets tests
    // delete inner widgets without a second delete here.
    ~TREE() { delete top; }
};

} // namespace

TEST(GuiTree, FirstResultEndsThePassChildrenBeforeTheirParent) {
    TREE t;
    t.b->answer = GUI_RESULT_DOWN;
    KS_GUI_RESULT* r = t.top->fTreeMouseDown();
    ASSERT_EQ(r, &t.b->result);
    EXPECT_EQ(r->id, 2);
    // Widget 11 runs before its parent 1. Once 2 has answered, neither 3 nor the parent 10 is
    // asked.
    EXPECT_EQ(t.log, (std::vector<std::string>{"down 11", "down 1", "down 2"}));
}

TEST(GuiTree, ActivatingCodesClearTheSiblings) {
    for (int32_t code : {GUI_RESULT_DOWN, GUI_RESULT_UP, GUI_RESULT_FOCUS, 2}) {
        TREE t;
        // Cleared by hand to show that the pass sets the flag again on the parent of the widget
        // that answered.
        t.top->active = false;
        t.b->answer = code;
        t.top->fTreeMouseUp();
        EXPECT_TRUE(t.top->active) << code;
        EXPECT_FALSE(t.a->active || t.aChild->active || t.c->active) << code;
        EXPECT_TRUE(t.b->active) << code;
    }
    TREE t;
    t.b->answer = GUI_RESULT_DOWN;
    // The walk reaches 1 and 11 before 2 answers, and 3 comes after it. Only those already passed
    // lose their flag, unlike in the mouse pass above.
    t.top->fTreeUpdate();
    EXPECT_FALSE(t.a->active || t.aChild->active) << "update pass clears the earlier siblings";
    EXPECT_TRUE(t.c->active) << "update pass keeps the later siblings";
}

TEST(GuiTree, OtherCodesLeaveTheFlags) {
    for (int32_t code : {GUI_RESULT_ENTER, GUI_RESULT_LEAVE, GUI_RESULT_GRAB, GUI_RESULT_VALUE_CHANGED}) {
        TREE t;
        t.top->active = false;
        t.b->answer = code;
        EXPECT_EQ(t.top->fTreeMouseMove()->code, code);
        EXPECT_FALSE(t.top->active) << code;
        EXPECT_TRUE(t.a->active && t.c->active) << code;
    }
}

TEST(GuiTree, DisabledTakesNoInputButDrawsInvisibleTakesInputButDoesNotDraw) {
    TREE t;
    // Both widgets of the disabled subtree would answer before 2 if they were asked, so an id of 2
    // proves that they were skipped.
    t.a->answer = GUI_RESULT_UP;
    t.aChild->answer = GUI_RESULT_UP;
    t.a->fSetEnabled(false);
    t.b->fSetVisible(false);
    t.b->answer = GUI_RESULT_DOWN;
    EXPECT_EQ(t.top->fTreeMouseDown()->id, 2) << "the disabled subtree is skipped, the invisible one answers";
    t.log.clear();
    t.top->fTreeDraw();
    // Drawing puts a parent before its children, the reverse of the input passes, so children end
    // up on top. Widget 1 is disabled but still drawn; 2 is invisible and missing.
    EXPECT_EQ(t.log, (std::vector<std::string>{"draw 10", "draw 1", "draw 11", "draw 3"}));
}

TEST(GuiTree, SearchSkipsTheWidgetItselfAndDeleteByIdTakesOneMatchPerLevel) {
    TREE t;
    // The child now shares the id of the top itself, so the search shows that it starts below the
    // widget it is called on.
    t.aChild->fSetId(10);
    EXPECT_EQ(t.top->fFindChild(10), t.aChild);
    EXPECT_EQ(t.top->fFindChild(99), nullptr);
    EXPECT_EQ(t.top->fGetChildCode(99), 0);

    // Id 5 under two different siblings: both go.
    t.aChild->fSetId(5);
    t.c->fAddChild(new PROBE(5, &t.log));
    t.log.clear();
    t.top->fDeleteChildById(5);
    EXPECT_EQ(t.log, (std::vector<std::string>{"~5", "~5"}));
    // The deleted child's pointer in the tree now dangles, so the check looks at the parents'
    // lists instead.
    EXPECT_TRUE(t.a->children.empty() && t.c->children.empty());
    // Twice at one level: the first match ends the walk there.
    t.b->fSetId(5);
    // The new widget lands after 3, so widget 2, renumbered to 5, is the first match and goes. The
    // other moves down to index 2 and survives.
    t.top->fAddChild(new PROBE(5, &t.log));
    t.log.clear();
    t.top->fDeleteChildById(5);
    EXPECT_EQ(t.log, (std::vector<std::string>{"~5"}));
    ASSERT_EQ(t.top->children.size(), 3u);
    EXPECT_EQ(t.top->children[2]->fGetId(), 5);
}

TEST(GuiTree, LinkingParentsTheTransformAndOutOfRangeInsertAppends) {
    std::vector<std::string> log;
    PROBE top(0, &log);
    auto* first = new PROBE(1, &log);
    auto* second = new PROBE(2, &log);
    auto* third = new PROBE(3, &log);
    top.fAddChild(second);
    top.fInsertChild(first, 0);
    top.fInsertChild(third, 99);
    EXPECT_EQ(top.children, (std::vector<KC_GUI_OBJECT*>{first, second, third}));
    EXPECT_EQ(first->transform->parent, top.transform);
    EXPECT_EQ(first->parent, &top);
    top.fSetPosition(100, 50, 0);
    first->fSetPosition(10, 0, 0);
    EXPECT_FLOAT_EQ(first->transform->fGetWorld().position.x, 110.0f);
    top.fDeleteChild(second);
    // The pointer dangles by now, so this call works only as long as the lookup compares addresses
    // and does not read the object.
    top.fDeleteChild(second); // not in the subtree any more: nothing
    EXPECT_EQ(top.children, (std::vector<KC_GUI_OBJECT*>{first, third}));
}

TEST(GuiRoot, PassesClearAndFind) {
    std::vector<std::string> log;
    KC_GUI_ROOT root;
    auto* zero = new PROBE(0, &log, GUI_RESULT_UP);
    auto* other = new PROBE(7, &log);
    root.fAdd(zero);
    root.fAdd(other);
    EXPECT_EQ(zero->owner, &root);
    EXPECT_EQ(root.fFind(0), zero) << "a child with id 0, never the root widget";

    EXPECT_EQ(root.fOnMouseUp(), &zero->result);
    EXPECT_EQ(root.fGetLastCode(), GUI_RESULT_UP);
    zero->answer = 0;
    // A pass that nobody answers also resets the last id and code, so an earlier UP cannot be read
    // twice.
    EXPECT_EQ(root.fOnMouseUp(), nullptr);
    EXPECT_EQ(root.fGetLastId(), 0);
    EXPECT_EQ(root.fGetLastCode(), 0);

    zero->answer = GUI_RESULT_DOWN;
    root.fSetEnabled(false);
    // The probe would answer DOWN, so a null shows that the root itself stops the pass. The update
    // is held back in the same way.
    EXPECT_EQ(root.fOnMouseDown(), nullptr);
    EXPECT_EQ(root.fUpdate(), nullptr);
    root.fSetEnabled(true);
    root.fSetVisible(false);
    log.clear();
    root.fDraw();
    EXPECT_TRUE(log.empty());
    EXPECT_NE(root.fOnMouseDown(), nullptr) << "a hidden tree still takes input";

    root.fSetPosition(5, 6, 0);
    root.fMove(1, 1);
    // Clearing drops the widgets but keeps the root's own state: the position (5 + 1, 6 + 1), the
    // hidden flag and the enabled flag. The last result must go as well, since it points into a
    // widget that was just removed.
    root.fClear();
    EXPECT_EQ(root.fFind(0), nullptr);
    EXPECT_EQ(root.lastResult, nullptr);
    EXPECT_EQ(root.fGetPosition(), KS_VECTOR2(6, 7));
    EXPECT_FALSE(root.rootWidget->visible);
    EXPECT_TRUE(root.fIsEnabled());
}

TEST(GuiRoot, TypedFindAnswersOnlyAWidgetOfTheAskedKind) {
    std::vector<std::string> log;
    KC_GUI_ROOT root;
    auto* probe = new PROBE(3, &log);
    root.fAdd(probe);
    root.fAdd(new KC_GUI_OBJECT(4));
    EXPECT_EQ(root.fFind<PROBE>(3), probe);
    EXPECT_EQ(root.fFind<KC_GUI_OBJECT>(4), root.fFind(4));
    // Id 4 exists but is a plain widget. The typed search answers null as it does for a missing
    // id, so a caller cannot tell the two cases apart.
    EXPECT_EQ(root.fFind<PROBE>(4), nullptr);
    EXPECT_EQ(root.fFind<PROBE>(5), nullptr);
}
