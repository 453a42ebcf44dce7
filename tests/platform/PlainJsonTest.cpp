#include "platform/resources/PlainJson.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Equal in every respect the game can see: the number types (nlohmann's == calls 1 and 1u and 1.0
// equal) and the floats bit for bit (so -0.0 is not 0.0).
::testing::AssertionResult SameTree(const json& a, const json& b, const std::string& at = "") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " against " << b.type_name();
    switch (a.type()) {
        case json::value_t::object: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
            for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
                if (ia.key() != ib.key())
                    return ::testing::AssertionFailure() << at << ": " << ia.key() << " against " << ib.key();
                if (auto r = SameTree(*ia, *ib, at + "/" + ia.key()); !r) return r;
            }
            return ::testing::AssertionSuccess();
        }
        case json::value_t::array: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
            for (std::size_t i = 0; i < a.size(); ++i)
                if (auto r = SameTree(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
            return ::testing::AssertionSuccess();
        }
        case json::value_t::number_float: {
            double x = a.get<double>(), y = b.get<double>();
            if (std::memcmp(&x, &y, sizeof x) != 0)
                return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
            return ::testing::AssertionSuccess();
        }
        default:
            if (a != b)
                return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
            return ::testing::AssertionSuccess();
    }
}

// The quick path may take a text only when nlohmann accepts it too, and must then make nlohmann's
// tree of it.
TEST(PlainJson, TakesOnlyWhatTheParserAcceptsAndMakesItsTree) {
    struct Case {
        const char* text;
        bool plain;
    } cases[] = {
        {R"({"name": "Stage", "children": [{"position": [0, -6.5, 1.25]}, [], {}]})", true},
        {R"( [true, false, null, "a\"\\\/\b\f\n\r\t\u00e9\u0041\u20ac\u0000z", -0, 10.0, -0.0] )", true},
        {"\"just a text\"\n", true},
        {"42", true},
        // whole numbers: unsigned, signed with a minus, floating past 64 bits (as nlohmann)
        {"[0, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]", true},
        // floats that need correct rounding
        {"[0.1, 0.30000000000000004, 2.2250738585072014, 9007199254740993, 1.7976931348623157, "
         "123456789012345678901234567890.5, 0.000000000000000000000000000000000000001]",
         true},
        // the last of repeated keys wins, also over a container
        {R"({"a": 1, "b": {"c": 2}, "a": [3], "b": "d"})", true},
        {R"({"z": 1, "a": 2, "m": {"y": [], "b": {}}})", true},
        {"\t\r\n {  \"indented\"        :        [         1        ,2 ]          }         ", true},
        {"", false},
        {"   ", false},
        {"{", false},
        {"{\"a\": 1,}", false},
        {"[1,]", false},
        {"[1 2]", false},
        {"{\"a\" 1}", false},
        {"{1: 2}", false},
        {"{\"a\": 1}}", false},
        {"[1]]", false},
        {"{\"a\": [1}", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[-]", false},
        {"[+1]", false},
        {"[tru]", false},
        {"[truex]", false},
        {"[nul]", false},
        {"\"unclosed", false},
        {"\"unclosed\\", false},
        {"\"tab\there\"", false},
        {"\"\\x\"", false},
        {"\"\\u12G4\"", false},
        {"\"\\u12\"", false},
        {"{} {}", false},
        {"{\"name\": ", false},
        {"{\"name\": \"x\"         ", false},
        // valid, but left to the parser: exponents, surrogates, non-ASCII bytes, a byte-order mark
        {"[1e3]", false},
        {"[1e999]", false},
        {"\"\\ud83d\\ude00\"", false},
        {"\"caf\xc3\xa9\"", false},
        {"\xef\xbb\xbf{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::PlainlyValidJson(c.text), c.plain);
        auto tree = engine::ParsePlainJson(c.text);
        EXPECT_EQ(tree.has_value(), c.plain);
        if (c.plain) {
            json full = json::parse(c.text, nullptr, false);
            ASSERT_FALSE(full.is_discarded());
            ASSERT_TRUE(tree);
            EXPECT_TRUE(SameTree(*tree, full));
        }
    }
    // 301 characters are too long for the quick path
    std::string longNumber = "[" + std::string(300, '1') + "]";
    EXPECT_TRUE(engine::PlainlyValidJson(longNumber));
    EXPECT_FALSE(engine::PlainlyValidJson("[" + std::string(301, '1') + "]"));
    EXPECT_TRUE(SameTree(*engine::ParsePlainJson(longNumber), json::parse(longNumber)));
    // deep nesting needs no recursion
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(engine::PlainlyValidJson(deep));
    EXPECT_TRUE(engine::ParsePlainJson(deep));
    EXPECT_FALSE(engine::PlainlyValidJson(deep + "]"));
}

// Every shipped JSON file takes the quick path, to nlohmann's tree.
TEST(PlainJson, TakesEveryShippedFile) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(FT_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(engine::PlainlyValidJson(text));
        auto tree = engine::ParsePlainJson(text);
        ASSERT_TRUE(tree);
        EXPECT_TRUE(SameTree(*tree, json::parse(text)));
        ++files;
    }
    EXPECT_GT(files, 100);
}

}  // namespace
