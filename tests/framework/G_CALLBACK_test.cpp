// Member callbacks: every shape reaches the member, virtual members reach the override, and a
// callback may destroy the record that called it.
#include "framework/G_CALLBACK.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace KOR_GF;

struct BASE_SCREEN {
    virtual ~BASE_SCREEN() = default;
    virtual void fPause() { log += "base-pause "; }
    std::string log;
};

struct LEVEL_SCREEN : BASE_SCREEN {
    void fPause() override { log += "level-pause "; }
    void fChoice(int choice) { log += "choice " + std::to_string(choice) + " "; }
    void fAnswer(bool yes) { log += yes ? "yes " : "no "; }
    void fElement(const char* element) { log += std::string("element ") + element + " "; }
};

TEST(MemberCallback, EveryShapeCallsTheMemberOnTheUserData) {
    LEVEL_SCREEN level;
    BASE_SCREEN* asBase = &level;
    G_CALLBACK<G_CALLBACK_FN> pause;
    pause.fSet(asBase, &fMemberCallback<BASE_SCREEN, &BASE_SCREEN::fPause>);
    G_CALLBACK<G_INT_CALLBACK_FN> choice;
    choice.fSet(&level, &fMemberCallback<LEVEL_SCREEN, &LEVEL_SCREEN::fChoice>);
    G_CALLBACK<G_BOOL_CALLBACK_FN> answer;
    answer.fSet(&level, &fMemberCallback<LEVEL_SCREEN, &LEVEL_SCREEN::fAnswer>);
    void (*element)(void*, const char*) = &fMemberCallback<LEVEL_SCREEN, &LEVEL_SCREEN::fElement>;

    pause.fCall();
    choice.fCall(-1);
    answer.fCall(true);
    answer.fCall(false);
    element(&level, "cell");
    EXPECT_EQ(level.log, "level-pause choice -1 yes no element cell ");
}

TEST(MemberCallback, EmptyAndReplacedRecords) {
    LEVEL_SCREEN level;
    G_CALLBACK<G_INT_CALLBACK_FN> record;
    EXPECT_FALSE(record.fIsSet());
    record.fCall(3); // nothing to call
    record.fSet(&level, &fMemberCallback<LEVEL_SCREEN, &LEVEL_SCREEN::fChoice>);
    record.fSet(&level, &fMemberCallback<LEVEL_SCREEN, &LEVEL_SCREEN::fChoice>);
    record.fCall(1); // registered twice, called once
    record.fClear();
    record.fCall(2);
    EXPECT_EQ(level.log, "choice 1 ");
}

// The holder of a record is deleted by the very callback it runs.
struct HOLDER {
    G_CALLBACK<G_CALLBACK_FN> onDone;
};
struct OWNER {
    std::unique_ptr<HOLDER> holder = std::make_unique<HOLDER>();
    int calls = 0;
    void fDropHolder() {
        ++calls;
        holder.reset();
    }
};

TEST(MemberCallback, ACallbackMayDestroyTheRecordThatCalledIt) {
    OWNER owner;
    owner.holder->onDone.fSet(&owner, &fMemberCallback<OWNER, &OWNER::fDropHolder>);
    owner.holder->onDone.fCall(); // AddressSanitizer reports a read of the freed record
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.holder, nullptr);
}

} // namespace
