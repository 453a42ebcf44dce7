/*
 * Checks that AmountText, loaded with the shipped unit table, turns displayed amounts back into
 * numbers and refuses text that is not an amount as a whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "AmountText.h"

namespace {

TEST(AmountText, ReadsAmountsAsTheGameWritesThem) {
    AmountText amounts(std::filesystem::path(FT_ASSETS_DIR) / "refdata" / "units.txt");
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"120", 120.0},          {"8K", 8000.0},         {"1.25M", 1.25e6},   {"21.6aa", 21.6e15},
        {"3.04T/s", 3.04e12},    {"5.3s/", 5.3},         {"1,234", 1234.0},   {"0", 0.0},
        {"Free", std::nullopt},  {"Max", std::nullopt},  {"", std::nullopt},  {"12zz", std::nullopt},
        {"1.2.3", std::nullopt}, {"7 ", std::nullopt},   {"1.50e15", 1.5e15}, {"2.03e100/s", 2.03e100},
        {"1.5e", std::nullopt},  {"1e6x", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = amounts.Read(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
        // The tolerance is relative, so 21.6aa may miss 21.6e15 by 21600, while for "0" it shrinks
        // to zero and the match must be exact.
        if (c.value) {
            EXPECT_NEAR(*got, *c.value, *c.value * 1e-12) << c.text;
        }
    }
}

}  // namespace
