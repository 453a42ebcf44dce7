/*
 * Checks that Get() returns the work's result or rethrows its exception, and that dropping a
 * SideTask waits for the work to end.
 */
#include "platform/core/SideTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(SideTask, GivesTheResultOrWhatTheWorkThrew) {
    std::vector<int> input(100000, 3);
    // The work reads input by reference; input is declared first and so is destroyed after the
    // task.
    engine::SideTask<long> sum([&input] {
        long total = 0;
        for (int v : input) total += v;
        return total;
    });
    engine::SideTask<std::string> fails([]() -> std::string { throw std::runtime_error("no file"); });
    EXPECT_EQ(sum.Get(), 300000);
    EXPECT_THROW(
        {
            try {
                fails.Get();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "no file");
                // Rethrown so that EXPECT_THROW can check the type too.
                throw;
            }
        },
        std::runtime_error);
}

// A task nobody asks for is still finished before what it uses goes away.
TEST(SideTask, WaitsForItsWorkWhenDroppedUnasked) {
    std::atomic<int> done{0};
    {
        // The sleep makes the work outlast the scope, so without waiting done would still be 0.
        engine::SideTask<int> slow([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return ++done;
        });
    }
    EXPECT_EQ(done.load(), 1);
}

}  // namespace
