// Fuzzes the players.save reader: the first byte picks the edition's in-app switch, the rest is
// the file. Every profile read is then asked for its stars and hearts.
#include "game/app/TG_STORE_SWITCH.h"
#include "game/app/gPlayerList.h"
#include "tests/support/fuzz_absolute_paths.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::int64_t FixedNow() {
    return 1700000000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::string folder = "/tmp/fuzz_players_save_" + std::to_string(getpid()) + "/";
    static const bool made = std::filesystem::create_directories(folder) || true;
    (void)made;
    std::FILE* file = std::fopen((folder + KOR_GF::gPlayerList::kFILE_NAME).c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    game::fSetHasInAppStore(data[0] & 1);
    game::TG_HEART_TIMER::fSetWallClock(FixedNow);
    KOR_GF::gPlayerList list;
    list.fLoad(folder);
    for (const auto& profile : list.fGetProfiles()) {
        profile->fTotalStars();
        profile->fCountThreeStarLevels();
        profile->fGetHeartTimer().fRefresh();
        profile->fTickHearts();
    }
    return 0;
}
