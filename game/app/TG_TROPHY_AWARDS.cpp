// Trophy awards: the value each trophy key is fed, the reward of a trophy just got, the trophy for
// owning all the others and the queue of pop-ups.
#include "game/app/TG_GAME_CONTROLLER.h"

#include <algorithm>

#include "core/KC_TIMER.h"
#include "framework/G_LEADERBOARDS.h"
#include "framework/G_TROPHY_LIST.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"

namespace game {
namespace {

constexpr const char* kALL_TROPHIES = "tr_all_trophy";
constexpr const char* kPOPUP = "Trophy_Get";

// Trophy keys count from 1 while the pack positions used for fFindPack count from 0, so n = 1
// gives "tr_pack_1", fed from pack 0.
std::string PackTrophy(std::size_t n) {
    return "tr_pack_" + std::to_string(n);
}

} // namespace

// Rebuilds the got state of the trophy list from one profile's figures. The got marks are reset
// first, each key is then fed its current value, and the trophy for owning the others comes last
// because its value is worked out from the marks of the rest.
void TG_GAME_CONTROLLER::fEvaluateTrophies(TG_PLAYER* profile) {
    if (profile == nullptr) return;
    using KOR_GF::G_TROPHY_VALUE;
    KOR_GF::G_TROPHY_LIST& trophies = fGetTrophies();
    trophies.fResetGot();
    const std::size_t packCount = packDescriptions.fGetAll().size();
    for (std::size_t n = 1; n <= packCount; ++n) {
        // A pack the profile has no progress record for still gets its key fed, with a share of 0.
        const TG_PACK_PROGRESS* pack = profile->fFindPack(static_cast<std::int32_t>(n - 1));
        trophies.fUpdate(PackTrophy(n),
                         G_TROPHY_VALUE::fFloat(pack != nullptr ? pack->fPlayedShare() : 0.0f));
    }
    // One figure feeds two keys, with and without the m_ prefix, so it is converted once and both
    // see the same number.
    const auto withoutError = static_cast<std::int32_t>(profile->without_error_max);
    trophies.fUpdate("pc_tr_without_hint",
                     G_TROPHY_VALUE::fInt(static_cast<std::int32_t>(profile->without_hint_max)));
    trophies.fUpdate("tr_without_error", G_TROPHY_VALUE::fInt(withoutError));
    trophies.fUpdate("m_tr_without_error", G_TROPHY_VALUE::fInt(withoutError));
    trophies.fUpdate("tr_hint_use", G_TROPHY_VALUE::fInt(static_cast<std::int32_t>(profile->hint_use)));
    trophies.fUpdate("m_tr_time", G_TROPHY_VALUE::fFloat(profile->min_level_time));
    trophies.fUpdate("m_tr_lifes", G_TROPHY_VALUE::fInt(profile->fGetItemCount(kITEM_HEALTH)));
    // The three star keys receive the same count, and the three coin keys below share one number
    // likewise. What sets the trophies of such a group apart is not decided here.
    const std::int32_t threeStars = profile->fCountThreeStarLevels();
    for (const char* key : {"tr_stars_1", "tr_stars_2", "tr_stars_3"})
        trophies.fUpdate(key, G_TROPHY_VALUE::fInt(threeStars));
    const std::int32_t coins = profile->fNoteCoinsHeld();
    for (const char* key : {"tr_bronze_coin", "tr_silver_coin", "tr_gold_coin"})
        trophies.fUpdate(key, G_TROPHY_VALUE::fInt(coins));
    // Must stay the last feed: fAllTrophiesOwned asks fIsGot of the pack, hint, error and star
    // trophies, which have to hold this profile's values by then.
    trophies.fUpdate(kALL_TROPHIES, G_TROPHY_VALUE::fBool(fAllTrophiesOwned()));
}

// Requires one trophy per described pack plus the six keys named below. The m_ keys and the coin
// keys are fed in fEvaluateTrophies but not asked for here, and neither is kALL_TROPHIES itself,
// which would otherwise wait for its own award. A new pack description adds a condition without a
// change here.
bool TG_GAME_CONTROLLER::fAllTrophiesOwned() const {
    const KOR_GF::G_TROPHY_LIST& trophies = fGetTrophies();
    const std::size_t packCount = packDescriptions.fGetAll().size();
    for (std::size_t n = 1; n <= packCount; ++n)
        if (!trophies.fIsGot(PackTrophy(n))) return false;
    for (const char* key :
         {"pc_tr_without_hint", "tr_without_error", "tr_hint_use", "tr_stars_1", "tr_stars_2", "tr_stars_3"})
        if (!trophies.fIsGot(key)) return false;
    return true;
}

// Books the bonus, queues the pop-up, then checks whether this trophy completed the set. If it
// did, the function calls itself once for kALL_TROPHIES, and the fIsGot test keeps that nested
// call from going further.
void TG_GAME_CONTROLLER::fOnTrophyGot(KOR_GF::G_TROPHY* trophy) {
    if (trophy == nullptr) return;
    // Without a current profile there is no score to raise, yet the pop-up is still queued.
    if (TG_PLAYER* profile = players->fGetCurrent()) {
        profile->score += static_cast<std::uint32_t>(trophy->fGetBonus());
        fSubmitLeaderboards();
    }
    // New trophies enter at the front and fUpdateTrophyPopups takes from the back, so they show in
    // the order they were got: after A and then B the queue is B, A, and A comes first.
    trophyQueue.insert(trophyQueue.begin(), trophy);
    KOR_GF::G_TROPHY_LIST& trophies = fGetTrophies();
    KOR_GF::G_TROPHY* all = trophies.fFind(kALL_TROPHIES);
    if (all != nullptr && !all->fIsGot() && all->fUpdate(KOR_GF::G_TROPHY_VALUE::fBool(fAllTrophiesOwned())))
        fOnTrophyGot(all);
}

// Shows at most one queued trophy per call. While the delay runs, the window is open or the window
// cannot be found, the queue is left untouched, so a trophy waits instead of being lost.
void TG_GAME_CONTROLLER::fUpdateTrophyPopups() {
    if (trophyPopupDelay > 0.0f) {
        // The call that brings the delay to zero or below still returns, so the earliest pop-up
        // comes one call later.
        trophyPopupDelay -= kcFRAME_DT;
        return;
    }
    if (trophyQueue.empty() || windows->fIsOpen(kPOPUP)) return;
    auto* popup = windows->fFind<TG_TROPHY_POPUP>(kPOPUP);
    if (popup == nullptr) return;
    // Only a level that is running gets the pause and resume pair. Hooking a level that is already
    // paused would make closing the pop-up resume it. The callbacks are set before fShow so that
    // the start of showing can already reach them.
    if (gameplay != nullptr && !gameplay->paused) {
        KOR_GF::G_WINDOW* window = windows->fFind(kPOPUP);
        window->fSetEventCallback(
            KOR_GF::G_WINDOW::ON_SHOW_BEGIN, this,
            &KOR_GF::fMemberCallback<TG_GAME_CONTROLLER, &TG_GAME_CONTROLLER::fOnTrophyPopupShown>);
        window->fSetEventCallback(
            KOR_GF::G_WINDOW::ON_HIDE_DONE, this,
            &KOR_GF::fMemberCallback<TG_GAME_CONTROLLER, &TG_GAME_CONTROLLER::fOnTrophyPopupClosed>);
    }
    windows->fShow(kPOPUP);
    popup->fSetTrophy(trophyQueue.back());
    trophyQueue.pop_back();
}

// Each runs once for the pop-up it was set for, so a later pop-up over a level paused by another
// window leaves that level paused.
void TG_GAME_CONTROLLER::fOnTrophyPopupShown() {
    if (KOR_GF::G_WINDOW* window = windows->fFind(kPOPUP))
        window->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_BEGIN, nullptr, nullptr);
    fPauseGameplay();
}

void TG_GAME_CONTROLLER::fOnTrophyPopupClosed() {
    if (KOR_GF::G_WINDOW* window = windows->fFind(kPOPUP))
        window->fSetEventCallback(KOR_GF::G_WINDOW::ON_HIDE_DONE, nullptr, nullptr);
    fResumeGameplay();
}

void TG_GAME_CONTROLLER::fSubmitLeaderboards() {
    if (currentPlayer == nullptr) return;
    const KOR_GF::G_LEADERBOARDS& boards = fGetLeaderboards();
    boards.fGetId("Score");
    boards.fGetId("Stars");
    currentPlayer->fTotalStars();
}

} // namespace game
