/*
 * Times three foundation pieces separately: message dispatch, a frame's worth of saved keys, and
 * finding a child by path. Each benchmark does its setup before the loop, so only the send, the
 * write with its commit, or the lookup is measured.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "framework/Send.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"

namespace {

struct Handler {
    double sum = 0;
    void On(const Payload& p) { sum += Arg<double>(p, 0); }
};

void BM_BusSend(benchmark::State& state) {
    engine::Engine eng;
    std::vector<Handler> handlers(static_cast<std::size_t>(state.range(0)));
    // The bus gets a pointer to each handler, so the vector is sized once and must not grow after
    // this.
    for (auto& h : handlers) Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Handler::On>(&h));
    for (auto _ : state) Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    benchmark::DoNotOptimize(handlers.front().sum);
    singletons::ResetAll();
}
BENCHMARK(BM_BusSend)->Arg(1)->Arg(10)->Arg(100);

void BM_FrameCommit100Keys(benchmark::State& state) {
    engine::Log::SetStderr(false);
    // The process id keeps two runs at the same time off each other's file.
    auto file = std::filesystem::temp_directory_path() / ("ft_bench_" + std::to_string(getpid()) + ".db");
    {
        engine::PrefsStore store(file);
        std::vector<std::string> keys;
        for (int i = 0; i < 100; ++i) keys.push_back("FLOOR_LEVEL_" + std::to_string(i) + "_1");
        int v = 0;
        for (auto _ : state) {
            // A new value each round means that no key is ever set to the number it already holds.
            ++v;
            for (auto& k : keys) store.SetInt(k, v);
            store.CommitFrame();
        }
    }
    // The inner block has closed the store by now, so its files can go.
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + s);
}
BENCHMARK(BM_FrameCommit100Keys)->Unit(benchmark::kMicrosecond);

void BM_ChildPathLookup(benchmark::State& state) {
    engine::Engine eng;
    auto* root = eng.scene().Create("Win_MainWindow");
    engine::GameObject* cur = root;
    for (const char* n : {"Root", "BottomPanel", "Buttons", "btnCollect"}) {
        // Eight siblings are made before the wanted child at each of the four levels.
        for (int i = 0; i < 8; ++i) eng.scene().Create(std::string(n) + "_sibling" + std::to_string(i), cur);
        cur = eng.scene().Create(n, cur);
    }
    for (auto _ : state) benchmark::DoNotOptimize(root->Find("Root/BottomPanel/Buttons/btnCollect"));
}
BENCHMARK(BM_ChildPathLookup);

}  // namespace
