/*
 * Checks the readers that stand between the save and the game: Int clamps into a range, Stamp
 * accepts times from 0 to now, and Amount refuses what it cannot use. Each table row stores a
 * value, reads it back and compares both the result and the log. A value that had to be changed is
 * logged as an error, one stored as another kind is read with a warning. The log is cleared before
 * each row so that earlier lines do not count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "framework/LocalSave.h"
#include "framework/StoredValue.h"
#include "support/GameFixture.h"

namespace {

class StoredValueTest : public GameFixture {
protected:
    // Whether a line of that level names the key.
    bool Logged(engine::LogLevel level, std::string_view key) const {
        for (const auto& line : log.Lines())
            if (line.level == level && line.text.find(key) != std::string::npos) return true;
        return false;
    }
};

TEST_F(StoredValueTest, IntsAreClampedIntoTheirRange) {
    struct Case {
        int stored, lo, hi, read;
    } cases[] = {
        {7, 0, 25, 7},  {25, 0, 25, 25}, {9999, 0, 25, 25},
        {-3, 0, 25, 0}, {0, 1, 25, 1},   {std::numeric_limits<int>::min(), 1, 5, 1},
        {3, 0, -1, 0},  // a broken table's maximum below zero: the range is just its bottom
    };
    for (const auto& c : cases) {
        log.Clear();
        LocalSave::SetInt("lv", c.stored);
        EXPECT_EQ(StoredValue::Int("lv", 0, c.lo, c.hi), c.read) << c.stored;
        // An error is expected exactly when the result differs from the stored value: 9999 read as
        // 25 is logged, 25 read as 25 is not.
        EXPECT_EQ(Logged(engine::LogLevel::Error, "lv"), c.read != c.stored) << c.stored;
        EXPECT_EQ(LocalSave::GetInt("lv", 0), c.stored) << "the stored value stays";
    }
    // A missing key gives the default.
    EXPECT_EQ(StoredValue::Int("missing", 1, 1, 25), 1);
}

TEST_F(StoredValueTest, StampsAreWholeNumbersInsideWhatTheGameCanHaveWritten) {
    const std::int64_t now = 1'800'000'000;
    // The whole text must be a number: "17e8" is not read as 17, nor " 5" as 5. A number that is
    // too large but fits 64 bits becomes `now`, while one digit string beyond 64 bits counts as
    // unreadable and gives 0.
    struct Case {
        std::string stored;
        std::int64_t read;
        bool logged;
    } cases[] = {
        {"1799999000", 1'799'999'000, false},
        {"0", 0, false},
        {"9223372036854775807", now, true},  // an end far in the future
        {"-9223372036854775808", 0, true},   // before 1970
        {"99999999999999999999", 0, true},   // beyond 64 bits
        {"17e8", 0, true},
        {"", 0, true},
        {" 5", 0, true},
    };
    for (const auto& c : cases) {
        log.Clear();
        LocalSave::SetString("t", c.stored);
        EXPECT_EQ(StoredValue::Stamp("t", 0, now), c.read) << c.stored;
        EXPECT_EQ(Logged(engine::LogLevel::Error, "t"), c.logged) << c.stored;
    }
    LocalSave::SetInt("t", 1'700'000'000);  // an int where text is written: read, with a warning
    log.Clear();
    EXPECT_EQ(StoredValue::Stamp("t", 0, now), 1'700'000'000);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "t"));
    EXPECT_EQ(StoredValue::Stamp("never", 0, now), 0);
}

TEST_F(StoredValueTest, AmountsThatAreNotFiniteOrOutOfRangeAreRefusedByName) {
    // Unlike the ints, bad amounts are not moved to the nearest limit. The upper limit lies below
    // what a double can hold: 1e300 is accepted and 1e301 refused, though both are finite. 1e999
    // is beyond double altogether.
    struct Case {
        std::string stored;
        double read;
    } cases[] = {
        {"12345", 12345}, {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1e300", 1e300}, {"-1e308", 0},
        {"-1", 0},        {"1e301", 0},
        {"1e999", 0},     {"inf", 0},
        {"nan", 0},       {"lots", 0},
    };
    for (const auto& c : cases) {
        log.Clear();
        LocalSave::SetString("Gold", c.stored);
        EXPECT_EQ(StoredValue::Amount("Gold", 0), c.read) << c.stored;
        // No accepted row has the value 0, so a result of 0 marks a refusal.
        EXPECT_EQ(Logged(engine::LogLevel::Error, "Gold"), c.read == 0) << c.stored;
        EXPECT_EQ(LocalSave::GetString("Gold", ""), c.stored) << "the stored text stays";
    }
    eng->prefs().SetInt("Gold", 500);  // another kind: read, not turned into 0
    log.Clear();
    EXPECT_EQ(StoredValue::Amount("Gold", 0), 500);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Gold"));
    // A default other than 0 tells a missing key apart from an amount refused as 0.
    EXPECT_EQ(StoredValue::Amount("missing", 7), 7);
}

}  // namespace
