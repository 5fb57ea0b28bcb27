// players.save: loading and saving 15 profiles of 10 packs of 30 levels each. The save includes
// the temporary file, its fsync and the rename.
#include "game/app/gPlayerList.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Builds 15 x 10 x 30 = 4500 level records. Stars run through 0 to 3 and best times from 30.5 to
// 59.5, so the records are not all alike.
std::unique_ptr<KOR_GF::gPlayerList> MakeList() {
    auto list = std::make_unique<KOR_GF::gPlayerList>();
    for (int i = 0; i < 15; ++i) {
        auto p = std::make_unique<game::TG_PLAYER>(L"player " + std::to_wstring(i));
        p->fSetItemCount("health", 5);
        p->fSetItemCount("errors", 3);
        p->fSetItemCount("start_hint", 2);
        p->fGetHeartTimer().spend_times = {1700000000, 1700001800};
        for (int k = 0; k < 10; ++k) {
            auto pack = std::make_unique<game::TG_PACK_PROGRESS>();
            pack->id = k + 1;
            for (int l = 0; l < 30; ++l) {
                auto level = std::make_unique<game::TG_LEVEL_PROGRESS>(l);
                level->id = l + 1;
                level->stars = l % 4;
                level->best_time = 30.5f + l;
                level->file = "level_" + std::to_string(l + 1) + ".xml";
                pack->levels.push_back(std::move(level));
            }
            p->packs.push_back(std::move(pack));
        }
        list->fAdd(p);
    }
    return list;
}

// One folder serves both benchmarks and lasts until the process ends. The slash is needed because
// the file name is appended directly.
std::string Folder() {
    static const ScratchFolder folder("vantoro-bench-");
    return folder.path() + "/";
}

void BM_PlayersSave_Save(benchmark::State& state) {
    // The list is built before the timed loop, so only saving is measured.
    const auto list = MakeList();
    for (auto _ : state)
        benchmark::DoNotOptimize(list->fSave(Folder()));
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(Folder() + KOR_GF::gPlayerList::kFILE_NAME));
}
BENCHMARK(BM_PlayersSave_Save)->Unit(benchmark::kMicrosecond);

void BM_PlayersSave_Load(benchmark::State& state) {
    // Saves its own file first, so this benchmark also works when run alone.
    MakeList()->fSave(Folder());
    for (auto _ : state) {
        // A new list for each pass means loading always starts from empty; making and destroying
        // it is part of the measured time.
        KOR_GF::gPlayerList list;
        benchmark::DoNotOptimize(list.fLoad(Folder()));
        if (list.fCount() != 15) state.SkipWithError("profiles lost");
    }
}
BENCHMARK(BM_PlayersSave_Load)->Unit(benchmark::kMicrosecond);

} // namespace
