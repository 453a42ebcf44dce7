/*
 * Pins down how saved values are keyed, converted and kept: booleans, numbers, texts, lists and
 * maps, and the parser that turns saved amounts back into numbers. Values go through LocalSave,
 * except where a test plants entries of a foreign kind directly in the engine's prefs store. The
 * scalar reads take a default, and a test tells a missing or refused value from a stored one by
 * picking a default that the entry could not hold.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/LocalSave.h"
#include "framework/Util.h"
#include "game/GameStateMgr.h"
#include "support/GameFixture.h"

namespace {

class LocalSaveTest : public GameFixture {};

TEST_F(LocalSaveTest, BooleansAreOneAndZeroAndOnlyOneIsTrue) {
    EXPECT_TRUE(LocalSave::GetBool("flag", true));
    EXPECT_FALSE(LocalSave::GetBool("flag", false));
    LocalSave::SetBool("flag", false);
    EXPECT_FALSE(LocalSave::GetBool("flag", true));
    EXPECT_EQ(LocalSave::GetInt("flag", 7), 0);
    LocalSave::SetBool("flag", true);
    EXPECT_EQ(LocalSave::GetInt("flag", 7), 1);
    // Any integer but 1 reads as false. The default of true does not come back either, because the
    // key exists.
    LocalSave::SetInt("flag", 2);
    EXPECT_FALSE(LocalSave::GetBool("flag", true));
}

// An enum or integer key is turned into text first, so GameState::Loading and "Loading" name one
// entry, as do 42 and "42".
TEST_F(LocalSaveTest, ValueKeysUseTheTextForm) {
    LocalSave::SetInt(GameState::Loading, 5);
    EXPECT_EQ(LocalSave::GetInt("Loading", 0), 5);
    LocalSave::SetInt(42, 9);
    EXPECT_EQ(LocalSave::GetInt("42", 0), 9);
    EXPECT_EQ(LocalSave::GetInt(42, 0), 9);
}

TEST_F(LocalSaveTest, WritingAKeyReplacesItAcrossKinds) {
    LocalSave::SetInt("k", 3);
    LocalSave::SetString("k", "text");
    // A name holds one value of one kind. The 3 is gone, and "text" is no number, so the default
    // comes back.
    EXPECT_EQ(LocalSave::GetInt("k", -1), -1);
    EXPECT_EQ(LocalSave::GetString("k", ""), "text");
    LocalSave::SetFloat("k", 1.5f);
    EXPECT_EQ(LocalSave::GetFloat("k", 0), 1.5f);
    EXPECT_TRUE(LocalSave::HasKey("k"));
    EXPECT_FALSE(LocalSave::HasKey("other"));
}

// A damaged or hand-edited save can hold a key with another kind than the game writes: it is
// read when it converts exactly, else refused; never silently turned into the default.
TEST_F(LocalSaveTest, AnotherKindIsReadWhenExactElseRefusedWithALogLine) {
    auto& store = eng->prefs();
    store.SetInt("i", 500);
    store.SetFloat("f7", 7.0f);
    store.SetFloat("f75", 7.5f);
    // A whole number, but above 2147483647, the largest 32-bit integer; the int read has to refuse
    // it instead of wrapping.
    store.SetFloat("fbig", 3e9f);
    store.SetString("t12", "12");
    store.SetString("tx", "x12");
    store.SetString("t15", "1.5");
    struct Case {
        const char* key;
        // A -1 here or in asFloat means refused, as the reads below pass -1 as their default.
        int asInt;
        float asFloat;
        std::string asString;
        std::optional<engine::LogLevel> intRead;  // the line the int read logs
    } cases[] = {
        {"i", 500, 500.0f, "500", std::nullopt},
        {"f7", 7, 7.0f, "7", engine::LogLevel::Warning},
        {"f75", -1, 7.5f, "7.5", engine::LogLevel::Error},  // no whole number: the int read refuses
        {"fbig", -1, 3e9f, "3000000000", engine::LogLevel::Error},
        {"t12", 12, 12.0f, "12", engine::LogLevel::Warning},
        {"tx", -1, -1.0f, "x12", engine::LogLevel::Error},
        {"t15", -1, 1.5f, "1.5", engine::LogLevel::Error},
    };
    for (const auto& c : cases) {
        log.Clear();
        // The int read comes right after the log is cleared, and its lines are collected before
        // the float and string reads can add their own.
        EXPECT_EQ(LocalSave::GetInt(c.key, -1), c.asInt) << c.key;
        bool logged = false;
        for (const auto& line : log.Lines())
            logged |= line.level == c.intRead && line.text.find(c.key) != std::string::npos;
        // An empty intRead equals no log level, so for "i" this holds whatever was logged; the
        // silent reads after the loop cover that case.
        EXPECT_EQ(logged, c.intRead.has_value()) << c.key << ": the int read's log line";
        EXPECT_EQ(LocalSave::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(LocalSave::GetString(c.key, "-"), c.asString) << c.key;
    }
    // Reads of the kind that was written say nothing.
    log.Clear();
    (void)LocalSave::GetInt("i", 0);
    (void)LocalSave::GetString("t12", "");
    (void)LocalSave::GetInt("missing", 0);
    EXPECT_TRUE(log.Lines().empty());
}

// A list is stored as text, a JSON object with the array under "target". Order and duplicates
// survive, as the two 3s show, and an empty text reads as an empty list without being an error.
TEST_F(LocalSaveTest, ListsRoundTripAndMissingOnesAreEmpty) {
    EXPECT_TRUE(LocalSave::GetList<int>("ids").empty());
    LocalSave::SetString("ids", "");
    EXPECT_TRUE(LocalSave::GetList<int>("ids").empty());
    std::vector<int> ids{5, 3, 9, 3};
    LocalSave::SetList("ids", ids);
    EXPECT_EQ(LocalSave::GetString("ids", ""), R"({"target":[5,3,9,3]})");
    EXPECT_EQ(LocalSave::GetList<int>("ids"), ids);
    std::vector<std::string> names{"b", "a"};
    LocalSave::SetList("names", names);
    EXPECT_EQ(LocalSave::GetList<std::string>("names"), names);
}

TEST_F(LocalSaveTest, AnUnreadableListLogsAndKeepsTheStoredText) {
    LocalSave::SetString("ids", "{not json");
    EXPECT_TRUE(LocalSave::GetList<int>("ids").empty());
    EXPECT_TRUE(log.Contains("LocalSave list ids unreadable"));
    // Reading must not write: the damaged text is still there after the failed read.
    EXPECT_EQ(LocalSave::GetString("ids", ""), "{not json");
}

// The map is written in insertion order, "z" before "a", not sorted. When reading, keys and values
// are paired by position up to the shorter list: x gets 7, y gets 8, and z is dropped.
TEST_F(LocalSaveTest, MapSerializationKeepsOrderAndPairsTheShorterList) {
    tsl::ordered_map<std::string, int> m;
    m["z"] = 1;
    m["a"] = 2;
    nlohmann::json j = Serialization<std::string, int>(m);
    EXPECT_EQ(j.dump(), R"({"keys":["z","a"],"values":[1,2]})");
    auto back = nlohmann::json::parse(R"({"keys":["x","y","z"],"values":[7,8]})")
                    .get<Serialization<std::string, int>>();
    ASSERT_EQ(back.ToDictionary().size(), 2u);
    EXPECT_EQ(back.ToDictionary().at("y"), 8);
    EXPECT_EQ(back.ToDictionary().begin()->first, "x");
}

TEST_F(LocalSaveTest, TwentyDigitCashSurvivesAsText) {
    // About 1.2e22, while an unsigned 64-bit integer ends near 1.8e19. "%.0f" writes all 23 digits
    // of the double, so parsing them gives exactly the same value.
    double cash = 12345678901234567890.0 * 1000;  // beyond 64-bit integers
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", cash);
    LocalSave::SetString("Gold", text);
    double back = 0;
    ASSERT_TRUE(Util::TryDoubleParse(LocalSave::GetString("Gold", "0"), back));
    EXPECT_EQ(back, cash);
    EXPECT_GE(std::string(text).size(), 20u);
}

struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

TEST_F(LocalSaveTest, TryDoubleParseIsInvariantAndTolerant) {
    // Commas are skipped as group separators wherever they stand in the whole part, so "1,5e2" is
    // 15e2 = 1500. Spaces around the number are allowed, but trailing letters, "inf" and "nan" are
    // refused.
    const ParseCase cases[] = {
        {"0", true, 0},    {"1500", true, 1500},      {" 42 ", true, 42},  {"-3.25", true, -3.25},
        {"+7", true, 7},   {"1,234.5", true, 1234.5}, {"1e3", true, 1000}, {"", false, 0},
        {"abc", false, 0}, {"1.2.3", false, 0},       {"12abc", false, 0}, {"inf", false, 0},
        {"nan", false, 0}, {"1,5e2", true, 15e2},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that a 0 afterwards proves that a failed parse overwrites the result.
        double v = -1;
        EXPECT_EQ(Util::TryDoubleParse(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    double v = 5;
    // The cast picks the const char* overload; a null text fails like any other and also sets the
    // result to 0.
    EXPECT_FALSE(Util::TryDoubleParse(static_cast<const char*>(nullptr), v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "abc Error:Input string was not in a correct format."));
}

}  // namespace
