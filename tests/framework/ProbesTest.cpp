/*
 * Registers one plain probe and two overlapping prefix families, then reads names that could match
 * more than one of them.
 */
#include <gtest/gtest.h>

#include "framework/Probes.h"
#include "support/GameFixture.h"

namespace {

class ProbesTest : public GameFixture {};

TEST_F(ProbesTest, ExactNamesThenTheLongestFamilyPrefix) {
    auto& p = Probes::Instance();
    p.Add("cash", [] { return 5; });
    p.AddFamily("floor.", [](std::string_view rest) -> std::optional<nlohmann::json> {
        return "floor:" + std::string(rest);
    });
    // Both prefixes fit "floor.12.level"; the longer one gets it and sees only the rest, "level".
    p.AddFamily("floor.12.", [](std::string_view rest) -> std::optional<nlohmann::json> {
        if (rest == "level") return 3;
        return std::nullopt;
    });
    EXPECT_EQ(*p.Read("cash"), 5);
    EXPECT_EQ(*p.Read("floor.12.level"), 3);
    // An empty answer from the longest prefix is final. Falling back to "floor." would give
    // "floor:12.other".
    EXPECT_FALSE(p.Read("floor.12.other").has_value());
    EXPECT_EQ(*p.Read("floor.3.level"), "floor:3.level");
    EXPECT_FALSE(p.Read("nothing").has_value());
    // Adding a name again replaces its reader.
    p.Add("cash", [] { return 6; });
    EXPECT_EQ(*p.Read("cash"), 6);
}

}  // namespace
