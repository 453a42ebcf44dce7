#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "HeadlessGame.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// A save file of its own (in the temporary folder) with the first factory's ten floors open, as a
// player who has built the whole tower leaves it; removed with its journal files afterwards.
class TenFloorSave {
public:
    TenFloorSave()
        : file_(fs::temp_directory_path() / ("ft_bench_tower_" + std::to_string(getpid()) + ".db")) {
        Remove();
        engine::PrefsStore store(file_);
        for (int floor = 1; floor <= 10; ++floor)
            store.SetInt("FLOOR_LEVEL_" + std::to_string(floor) + "_1", 4 + floor);
        store.SetString("Gold", "1000000");
        store.Save();
    }
    ~TenFloorSave() { Remove(); }
    TenFloorSave(const TenFloorSave&) = delete;
    TenFloorSave& operator=(const TenFloorSave&) = delete;
    const fs::path& file() const { return file_; }

private:
    void Remove() {
        std::error_code ec;
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(file_.string() + s, ec);
    }
    fs::path file_;
};

// Fast-forward with ten open floors: a game minute per iteration in 1/60 s frames, with strikes,
// victims, pop-ups and saving as the game does them. `x_real_time` is game seconds per second.
void BM_HeadlessFastForwardTenFloors(benchmark::State& state) {
    TenFloorSave save;
    HeadlessGame game(save.file(), 7);
    game.eng->RunFor(30.0);  // the line fills up
    constexpr double kGameSeconds = 60.0;
    for (auto _ : state) game.eng->RunFor(kGameSeconds);
    state.counters["x_real_time"] = benchmark::Counter(kGameSeconds * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFastForwardTenFloors)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up to the first Main frame (tables, managers, the factory with its ten floors, the HUD) on
// that save, and the normal quit; the process's own start (loading libraries) is not in it.
void BM_StartUpToFirstMainFrame(benchmark::State& state) {
    TenFloorSave save;
    for (auto _ : state) {
        HeadlessGame game(save.file(), 7);
        benchmark::DoNotOptimize(game.eng->Quit());
    }
}
BENCHMARK(BM_StartUpToFirstMainFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
