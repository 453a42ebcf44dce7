/*
 * Checks how amounts, percentages and countdowns become text, and how saved amounts are parsed
 * back. ToolMgr divides an amount by a thousand until it is small enough and takes the suffix from
 * the units table, which the fixture fills with four rows. From a million upwards, the notation
 * held by SettingsMgr decides between suffixes and powers of ten. The tests of NumberText alone
 * need no game and cover the rounding beneath all this.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/LocalSave.h"
#include "framework/NumberText.h"
#include "framework/SettingsMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "refdata/RefUnits.h"
#include "support/GameFixture.h"

namespace {

class NumberTextTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Four rows: suffixes for one to three divisions; the last row is never used.
        const char* parts[] = {"K", "M", "B", "T"};
        for (int i = 0; i < 4; ++i) {
            RefUnits u;
            u.UnitsID = i;
            u.Part = parts[i];
            RefUnits::cacheMap.Put(i, u);
        }
    }
};

TEST_F(NumberTextTest, AmountsAreAbbreviatedByThousands) {
    struct Case {
        double num;
        const char* want;
    };
    // The unit is settled before rounding: 999.6 is never divided and gives "1000", and 999999 is
    // divided once and gives "1000K", not "1M". Halves round away from zero. After a division, two
    // decimals are kept below ten and one from ten up, without trailing zeros: 1.234 gives
    // "1.23K", 123.456 gives "123.5K". From 1e12 on there is no suffix.
    const Case cases[] = {
        {0, "0"},           {999, "999"},     {999.6, "1000"},   {2.5, "3"},         {-2.5, "-3"},
        {-1500, "-1500"},   {1000, "1K"},     {1234, "1.23K"},   {1500, "1.5K"},     {12000, "12K"},
        {123456, "123.5K"}, {100000, "100K"}, {999999, "1000K"}, {1234567, "1.23M"}, {1000000, "1M"},
        {1005, "1.01K"},    {2.5e9, "2.5B"},  {1e12, "1"},       {1.5e15, "1.5"},    {-0.4, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToolMgr::ACNum(c.num, false, 3), c.want) << c.num;
    EXPECT_EQ(ToolMgr::ACNum(12.34, true, 3), "12.3");
    // The double nearest 12.35 lies slightly below it, yet the text rounds up, as the decimal
    // figure reads.
    EXPECT_EQ(ToolMgr::ACNum(12.35, true, 3), "12.4");
    EXPECT_EQ(ToolMgr::ACNum(1.0 / 0.0, false, 3), "\u221e");  // no endless division
}

TEST_F(NumberTextTest, RoundAndUnitOnlyForms) {
    EXPECT_EQ(ToolMgr::ACNumToRound(15500, 3), "16K");
    EXPECT_EQ(ToolMgr::ACNumToRound(999.5, 3), "1000");
    EXPECT_EQ(ToolMgr::ACNumToRound(2500000, 3), "3M");
    // A round limit still belongs to the unit below: 1000 has no suffix here and 1000000 has "K",
    // whereas ACNum writes them as "1K" and "1M".
    EXPECT_EQ(ToolMgr::GetNumToUnit(1000), "");
    EXPECT_EQ(ToolMgr::GetNumToUnit(1001), "K");
    EXPECT_EQ(ToolMgr::GetNumToUnit(1000000), "K");
    EXPECT_EQ(ToolMgr::GetNumToUnit(1500000), "M");
    // The argument counts divisions, so 3 means the third row, "B". No division gives no suffix,
    // and 4 gives none either, although a fourth row exists.
    EXPECT_EQ(ToolMgr::GetUnit(0), "");
    EXPECT_EQ(ToolMgr::GetUnit(3), "B");
    EXPECT_EQ(ToolMgr::GetUnit(4), "");
}

TEST_F(NumberTextTest, BothNotationsWriteEveryAmountTheirWay) {
    struct Case {
        double num;
        const char* letters;
        const char* scientific;
    };
    // In letters, 2.03e100 is divided by a thousand 33 times, which leaves 20.3 and no suffix to
    // show its size.
    const Case cases[] = {
        {0, "0", "0"},
        {999999.4, "1000K", "1000K"},  // below a million both read as today
        {1e6, "1M", "1.00e6"},
        {1234567, "1.23M", "1.23e6"},
        {9995000, "10M", "1.00e7"},  // the rounding carries into the exponent
        {2.5e9, "2.5B", "2.50e9"},
        {1.5e15, "1.5", "1.50e15"},  // past the units table only the scientific form says how big
        {2.03e100, "20.3", "2.03e100"},
        {-2e6, "-2000000", "-2000000"},  // negative amounts are never abbreviated
    };
    auto& settings = SettingsMgr::Instance();
    // Each row ends on Scientific, and the checks after the loop rely on that being the notation
    // left in force and saved.
    for (const auto& c : cases) {
        settings.SetNumberNotation(SettingsMgr::Notation::Letters);
        EXPECT_EQ(ToolMgr::ACNum(c.num, false, 3), c.letters) << c.num;
        settings.SetNumberNotation(SettingsMgr::Notation::Scientific);
        EXPECT_EQ(ToolMgr::ACNum(c.num, false, 3), c.scientific) << c.num;
    }
    // The floating earnings follow the same choice, and the choice is kept.
    EXPECT_EQ(ToolMgr::ACNumToRound(2500000, 3), "2.50e6");
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::NOTATION_KEY, 0), 1);
    LocalSave::SetInt(SettingsMgr::NOTATION_KEY, 7);  // a damaged value plays as letters
    // Init reads the stored notation again; writing the key alone does not go through the
    // settings.
    settings.Init();
    EXPECT_EQ(ToolMgr::ACNum(1e6, false, 3), "1M");
}

TEST_F(NumberTextTest, CountdownTexts) {
    struct Case {
        float s;
        bool zero;
        const char* want;
    };
    // Seconds are cut, not rounded, so 59.99 shows "00:59", and minutes run past 59 instead of
    // turning into hours. At zero or below, the flag chooses between "00:00" and "--:--".
    const Case cases[] = {{75.9f, false, "01:15"}, {600, false, "10:00"}, {6000, false, "100:00"},
                          {0, true, "00:00"},      {0, false, "--:--"},   {59.99f, false, "00:59"},
                          {9.5f, false, "00:09"},  {599, false, "09:59"}, {-5, true, "00:00"},
                          {-5, false, "--:--"}};
    for (const auto& c : cases) EXPECT_EQ(ToolMgr::GetTimeDesc(c.s, c.zero), c.want) << c.s;
}

TEST(NumberText, PercentOfSinglePrecision) {
    EXPECT_EQ(NumberText::Percent(0.15f), "15%");
    EXPECT_EQ(NumberText::Percent(0.1f), "10%");
    // Rounding the exact value, 6.499999762 percent, would give 6%. Going through seven digits
    // first makes it 6.5, which rounds up.
    EXPECT_EQ(NumberText::Percent(0.065f), "7%");  // 0.06499999762 as seven digits is 0.065
    EXPECT_EQ(NumberText::Percent(0.005f), "1%");
    EXPECT_EQ(NumberText::Percent(0.0f), "0%");
    EXPECT_EQ(NumberText::Fixed(0.0049, 2), "0.00");
    // The double for 9.995 is a little less than 9.995, so this too shows rounding on the decimal
    // digits; the carry adds a place before the point.
    EXPECT_EQ(NumberText::Fixed(9.995, 2), "10.00");
}

TEST_F(NumberTextTest, SavedAmountsParseInvariantly) {
    struct Case {
        const char* text;
        bool ok;
        double want;
    };
    const Case cases[] = {{"12.5", true, 12.5}, {" 42 ", true, 42}, {"1,234.5", true, 1234.5},
                          {"-3e2", true, -300}, {"+7", true, 7},    {"abc", false, 0},
                          {"", false, 0},       {"NaN", false, 0},  {"1.2.3", false, 0}};
    for (const auto& c : cases) {
        // A refused text must set this to 0, which a start value of 0 could not show.
        double v = -1;
        EXPECT_EQ(Util::TryDoubleParse(std::string_view(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.want) << c.text;
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "abc Error:Input string was not in a correct format."));
}

}  // namespace

// Fixed takes its digits from to_chars: they must be the ones printf's "%.*e" gives, halfway cases
// and the largest amounts included, or a shown amount would round differently.
TEST(NumberText, DigitsAgreeWithPrintfRounding) {
    // Among these are exact halves, the largest finite double and the smallest positive one,
    // 5e-324.
    const double values[] = {0.5,     1.5,        2.5,     0.125,   1234.5,
                             999.5,   1e15 + 0.5, 0.1,     1.0 / 3, 2.0 / 3,
                             123.456, 9.99995,    1.005,   1e22,    1.7976931348623157e308,
                             5e-324,  4.35e12,    6.02e23, 1e100,   12345678901234567.0};
    for (double v : values)
        for (int significant : {1, 2, 3, 7, 17}) {
            // printf counts the digits after the point, so 7 significant digits mean precision 6.
            // Both 1 and 2 map to precision 1, as Fixed writes at least two digits here.
            int precision = significant < 2 ? 1 : significant - 1;
            char want[64];
            std::snprintf(want, sizeof want, "%.*e", precision, v);
            std::string digits(want);
            std::size_t e = digits.find('e');
            // Splits printf's text at the "e". For 1234.5 with three digits it is "1.23e+03": the
            // exponent is 3, "1.23" remains, and Fixed shifted by -3 must write the same.
            int exponent = std::atoi(digits.c_str() + e + 1);
            digits.erase(e);
            // Shifted by printf's exponent, Fixed writes the same mantissa.
            EXPECT_EQ(NumberText::Fixed(v, precision, significant, -exponent), digits)
                << v << " " << significant;
        }
}
