/*
 * Turns a list of preference rows into one line of text that survives copy and paste, and back.
 * Encoding goes from rows to JSON, to zlib bytes, to unpadded base64, with a checksum taken over
 * the compressed bytes. Decoding undoes these steps in reverse and tests the checksum before it
 * inflates or parses anything. A failed check returns through Fail, which carries a message and no
 * rows, so the caller gets the whole list or nothing. No state is kept between calls.
 */
#include "platform/prefs/SaveCode.h"

#include <zlib.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// A save of a long game is a few thousand keys; anything far above is not one of ours.
constexpr std::size_t kMaxRows = 100000;
// Decode grows its buffer from 65536 bytes by fours, and 65536 * 4^4 is exactly this limit, so the
// last try uses all of it.
constexpr uLongf kMaxInflated = 16u << 20;

std::string ToBase64(const std::vector<unsigned char>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (bytes[i] << 16u) | (bytes[i + 1] << 8u) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> static_cast<unsigned>(s)) & 63u];
    }
    // A rest of one byte becomes two characters and a rest of two becomes three, with no '='
    // padding. The single byte 0x4D gives the values 19 and 16, so "TQ".
    if (i + 1 == bytes.size()) {
        unsigned v = bytes[i] << 16u;
        out += kAlphabet[(v >> 18u) & 63u];
        out += kAlphabet[(v >> 12u) & 63u];
    } else if (i + 2 == bytes.size()) {
        unsigned v = (bytes[i] << 16u) | (bytes[i + 1] << 8u);
        out += kAlphabet[(v >> 18u) & 63u];
        out += kAlphabet[(v >> 12u) & 63u];
        out += kAlphabet[(v >> 6u) & 63u];
    }
    return out;
}

// Appends to out as it goes, so after a false result out may hold part of the bytes and must not
// be used.
bool FromBase64(std::string_view text, std::vector<unsigned char>& out) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    // One character left over carries 6 bits, too few for a byte, and ToBase64 never leaves such a
    // rest.
    if (text.size() % 4 == 1) return false;
    unsigned acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = value[static_cast<unsigned char>(c)];
        if (v < 0) return false;
        acc = (acc << 6u) | static_cast<unsigned>(v);
        bits += 6;
        // "TQ" ends with acc at 0x4D0: 0x4D is written and four zero bits stay behind. "TR" ends
        // at 0x4D1, and the 1 among the spare bits makes the result false.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((acc >> static_cast<unsigned>(bits)) & 0xFFu));
        }
    }
    // The last character's spare bits are zero in a code we wrote; anything else is a changed code.
    return (acc & ((1u << static_cast<unsigned>(bits)) - 1u)) == 0;
}

unsigned long Crc(const std::vector<unsigned char>& bytes) {
    // The inner call with Z_NULL returns zlib's starting value for a new checksum.
    return crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
}

// Decode compares against these same three words, so they are part of the format. Whatever is
// neither an int nor a float is labelled text.
const char* KindOf(const PrefsStore::Value& v) {
    if (std::holds_alternative<std::int32_t>(v)) return "int";
    if (std::holds_alternative<float>(v)) return "float";
    return "text";
}

SaveCode::Decoded Fail(std::string why) {
    return {{}, std::move(why)};
}

}  // namespace

std::string SaveCode::Encode(const std::vector<Row>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : rows) {
        nlohmann::json v;
        // A float is widened to double here: 0.1f is written as 0.10000000149011612 and narrows
        // back to the same float in Decode.
        std::visit([&](const auto& x) { v = x; }, value);
        list.push_back(nlohmann::json::array({key, KindOf(value), v}));
    }
    // Texts that are not UTF-8 cannot go into JSON; their bad bytes become U+FFFD.
    std::string text = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // size goes into compress2 as the room available and comes out as the bytes used, which is why
    // packed is cut to it afterwards.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<unsigned char> packed(size);
    compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
    packed.resize(size);
    // The zero padding matters, since Decode insists on eight digits: a sum of 0x1a2b is written
    // as 00001a2b.
    return fmt::format("FT{}-{}-{:08x}", kVersion, ToBase64(packed), Crc(packed));
}

SaveCode::Decoded SaveCode::Decode(std::string_view input) {
    // Copying through chats and notes adds line breaks and spaces.
    std::string code;
    // isspace is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : input)
        if (!std::isspace(static_cast<unsigned char>(c))) code += c;
    if (code.size() < 3 || code.compare(0, 2, "FT") != 0) return Fail("This is not a Farm Tower save code.");
    std::size_t dash = code.find('-', 2);
    int version = 0;
    // Without a dash, find returns npos, and min keeps the range inside the string. Requiring end
    // to be at the dash refuses trailing characters such as "FT1x-".
    auto [end, ec] = std::from_chars(code.data() + 2, code.data() + std::min(dash, code.size()), version);
    if (dash == std::string::npos || ec != std::errc() || end != code.data() + dash)
        return Fail("This is not a Farm Tower save code.");
    // Tested before the checksum, so a code of another version is reported as that and not as
    // damaged.
    if (version != kVersion)
        return Fail(
            fmt::format("This save code was made by another version of the game (code version {}, this game "
                        "reads version {}).",
                        version, kVersion));
    // The base64 alphabet contains '-' too, so the payload may hold dashes. The checksum has none,
    // which makes the last dash the separator.
    std::size_t last = code.rfind('-');
    if (last == dash || code.size() - last - 1 != 8) return Fail("The save code is incomplete.");
    // Lower-case hex only, so that no two spellings of one code exist.
    if (code.find_first_not_of("0123456789abcdef", last + 1) != std::string::npos)
        return Fail("The save code is damaged.");
    unsigned long sum = 0;
    auto [sumEnd, sumEc] = std::from_chars(code.data() + last + 1, code.data() + code.size(), sum, 16);
    if (sumEc != std::errc() || sumEnd != code.data() + code.size()) return Fail("The save code is damaged.");
    std::vector<unsigned char> packed;
    if (!FromBase64(std::string_view(code).substr(dash + 1, last - dash - 1), packed) || Crc(packed) != sum)
        return Fail("The save code is damaged (its checksum does not match).");

    std::string text;
    // The inflated size is not stored in the code, so a full buffer (Z_BUF_ERROR) means trying
    // again with four times the room, up to the limit.
    for (uLongf cap = 1u << 16;; cap *= 4) {
        text.resize(cap);
        uLongf size = cap;
        int rc = uncompress(reinterpret_cast<Bytef*>(text.data()), &size, packed.data(),
                            static_cast<uLong>(packed.size()));
        if (rc == Z_OK) {
            text.resize(size);
            break;
        }
        if (rc != Z_BUF_ERROR || cap >= kMaxInflated) return Fail("The save code is damaged or too large.");
    }

    // With exceptions turned off, bad JSON yields a discarded value, which is not an array and
    // fails the next test.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array() || list.size() > kMaxRows)
        return Fail("The save code is damaged (no list of values).");
    Decoded out;
    std::set<std::string> seen;
    for (const auto& row : list) {
        // The size is tested before the elements are indexed.
        if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string())
            return Fail("The save code is damaged (a value is malformed).");
        std::string key = row[0].get<std::string>();
        std::string kind = row[1].get<std::string>();
        const nlohmann::json& v = row[2];
        if (key.empty() || !seen.insert(key).second)
            return Fail("The save code is damaged (a key is empty or twice).");
        // Read as 64 bits and range-checked before the cast: 2147483648 is refused instead of
        // wrapping to a negative number.
        if (kind == "int" && v.is_number_integer() &&
            v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
            v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
            out.rows.emplace_back(key, static_cast<std::int32_t>(v.get<std::int64_t>()));
        } else if (kind == "float" && v.is_number() && std::isfinite(v.get<double>())) {
            // Whole numbers pass is_number as well, so a 3 under "float" is read as 3.0f.
            out.rows.emplace_back(key, v.get<float>());
        } else if (kind == "text" && v.is_string()) {
            out.rows.emplace_back(key, v.get<std::string>());
        } else {
            return Fail("The save code is damaged (value of " + key + " is not a " + kind + ").");
        }
    }
    return out;
}

}  // namespace engine
