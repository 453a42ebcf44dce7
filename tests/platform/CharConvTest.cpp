/*
 * Checks the engine's number parser and shortest number text, first against fixed answers, then,
 * under libstdc++, against std::from_chars and std::to_chars. The outputs mostly start from -7, so
 * a failed parse that wrote to them would show. The second test takes both random bit patterns and
 * awkward texts, comparing error codes and values, and for double also where parsing stopped.
 */
#include "platform/core/CharConv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Returns the error code with whatever the output then holds: "1e999" gives result_out_of_range
// and the untouched -7.
template <class T>
std::pair<std::errc, T> Parse(const std::string& s, T start = T(-7)) {
    T v = start;
    auto r = engine::FromChars(s.data(), s.data() + s.size(), v);
    EXPECT_LE(r.ptr, s.data() + s.size());
    return {r.ec, v};
}

TEST(CharConvTest, ParsesAsTheStandardSays) {
    EXPECT_EQ(Parse<double>("1.5"), std::pair(std::errc{}, 1.5));
    EXPECT_EQ(Parse<double>("-2e3"), std::pair(std::errc{}, -2000.0));
    EXPECT_EQ(Parse<float>("0.1"), std::pair(std::errc{}, 0.1f));
    EXPECT_EQ(Parse<double>("1e999"), std::pair(std::errc::result_out_of_range, -7.0));
    EXPECT_EQ(Parse<double>("x").first, std::errc::invalid_argument);
    EXPECT_EQ(Parse<double>("+1").first, std::errc::invalid_argument);
    EXPECT_EQ(Parse<int>("42"), std::pair(std::errc{}, 42));
    std::string partial = "12.5kg";
    double v = 0;
    auto r = engine::FromChars(partial.data(), partial.data() + partial.size(), v);
    EXPECT_EQ(r.ptr - partial.data(), 4);
    EXPECT_EQ(v, 12.5);
}

TEST(CharConvTest, ShortestTextReadsBackAndIsLaidOutAsToChars) {
    struct Case {
        double value;
        const char* text;
    };
    // The shorter of plain and exponent form wins, and plain wins a tie: 100 beats 1e+02, while
    // 1e-05 beats 0.00001.
    for (auto [value, text] : {Case{0.0, "0"},
                               {1.0, "1"},
                               {-2.5, "-2.5"},
                               {0.1, "0.1"},
                               {1e15, "1e+15"},
                               {123456.0, "123456"},
                               {1e-5, "1e-05"},
                               {1234.5678, "1234.5678"},
                               {1e100, "1e+100"},
                               {1.5e300, "1.5e+300"},
                               {100.0, "100"},
                               {1e21, "1e+21"}})
        EXPECT_EQ(engine::ShortestText(value), text) << value;
    // The float overload matters: 0.1f widened to double would need 0.10000000149011612 to read
    // back.
    EXPECT_EQ(engine::ShortestText(0.1f), "0.1");
    EXPECT_EQ(engine::ShortestText(3.4028235e38f), "3.4028235e+38");
}

#ifdef __GLIBCXX__
// libstdc++ has the floating-point forms: the helpers must give its answers exactly.
TEST(CharConvTest, MatchesLibstdcxx) {
    std::mt19937_64 gen(3);
    // A failed ASSERT leaves only this lambda, so the loops below go on to the next value.
    auto check = [](double d) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
        ASSERT_EQ(engine::ShortestText(d), std::string(buf, end));
        // A finite double can become infinity or zero as a float, so those texts are compared too.
        float f = static_cast<float>(d);
        auto [fend, fec] = std::to_chars(buf, buf + sizeof buf, f);
        ASSERT_EQ(engine::ShortestText(f), std::string(buf, fend));
        std::string s = engine::ShortestText(d);
        double back = 0, want = 0;
        engine::FromChars(s.data(), s.data() + s.size(), back);
        std::from_chars(s.data(), s.data() + s.size(), want);
        ASSERT_EQ(back, want);
    };
    for (double d : {0.0001, 0.001, 1e-4 * 3, 123e-7, 1e16, 1e17, 5e21, 1e22}) check(d);
    for (int i = 0; i < 20000; ++i) {
        // One draw feeds three checks: its raw bits as a double of any magnitude, a signed whole
        // number shifted down by 0 to 59 bits, and a decimal from 0 to 99.999.
        std::uint64_t bits = gen();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) check(d);
        check(static_cast<double>(static_cast<std::int64_t>(bits) >> (bits % 60)));
        check(static_cast<double>(bits % 100000) / 1000.0);
    }
    for (const char* s : {"1e999", "-1e999", "1e-999", "inf", "-inf", "nan", "1e308", "2e-308", "4e-320",
                          "3.5e38", "1e-50", ".5", "5.", "-0", "1e", "e5", "0x10", "  1", "1,5"}) {
        std::string text = s;
        double a = -7, b = -7;
        auto ra = engine::FromChars(text.data(), text.data() + text.size(), a);
        auto rb = std::from_chars(text.data(), text.data() + text.size(), b);
        EXPECT_EQ(ra.ec, rb.ec) << s;
        EXPECT_EQ(ra.ptr, rb.ptr) << s;
        // NaN never equals itself, so the values are compared unless both are NaN; a single NaN
        // still fails.
        if (!std::isnan(a) || !std::isnan(b)) {
            EXPECT_EQ(a, b) << s;
        }
        // The float pass has its own edges: 3.5e38 and 1e-50 fit a double but not a float.
        float fa = -7, fb = -7;
        auto fra = engine::FromChars(text.data(), text.data() + text.size(), fa);
        auto frb = std::from_chars(text.data(), text.data() + text.size(), fb);
        EXPECT_EQ(fra.ec, frb.ec) << s;
        if (!std::isnan(fa) || !std::isnan(fb)) {
            EXPECT_EQ(fa, fb) << s;
        }
    }
}
#endif

}  // namespace
