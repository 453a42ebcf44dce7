/*
 * Converts the rows of a save to text and back. Encode writes them as JSON, compresses that and
 * lets CodeOfPacked add the prefix, version and CRC. Decode undoes this in a fixed order: length,
 * whitespace, prefix, version, tail and checksum, then Inflate, then RowReader, which builds the
 * rows while the JSON is being parsed. The first stage that fails ends the work through Fail, so a
 * refused code comes back with a reason and no rows. ReadFile stands apart: it fetches text under
 * the same length bound and leaves its content to Decode.
 */
#include "platform/prefs/SaveCode.h"

#include <zlib.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The position of a character is its 6-bit value. '-' is one of them, so the payload can hold the
// character that also separates the parts of a code; Decode has to allow for that.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Three bytes become four characters; a tail of one or two bytes becomes two or three, with no '='
// padding. The single byte 0xFF gives v = 0xFF0000, whose top two groups are 63 and 48, so the
// text is "_w".
std::string ToBase64(const std::vector<unsigned char>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (bytes[i] << 16u) | (bytes[i + 1] << 8u) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> static_cast<unsigned>(s)) & 63u];
    }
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

// Appends the decoded bytes to `out`, which may hold part of the result when this returns false.
// "_w" gives 0xFF with four spare zero bits left over; "_x" would give the same byte but leaves
// 0001, so it is refused and each byte sequence keeps one spelling.
bool FromBase64(std::string_view text, std::vector<unsigned char>& out) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    // One character left after the groups of four carries 6 bits, too few for a byte, so no
    // encoder output has this length.
    if (text.size() % 4 == 1) return false;
    unsigned acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = value[static_cast<unsigned char>(c)];
        if (v < 0) return false;
        // Old bits run off the top of the unsigned value, which is well defined. At most the
        // lowest 12 bits are still needed here: up to 6 waiting ones and the 6 new ones.
        acc = (acc << 6u) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((acc >> static_cast<unsigned>(bits)) & 0xFFu));
        }
    }
    // The last character's spare bits are zero in a code we wrote; anything else is a changed code.
    return (acc & ((1u << static_cast<unsigned>(bits)) - 1u)) == 0;
}

unsigned long Crc(const std::vector<unsigned char>& bytes) {
    return crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
}

// These words are the middle field of a row and must match the ones RowReader::string accepts, or
// Decode refuses what Encode wrote.
const char* KindOf(const PrefsStore::Value& v) {
    if (std::holds_alternative<std::int32_t>(v)) return "int";
    if (std::holds_alternative<float>(v)) return "float";
    return "text";
}

using Refusal = SaveCode::Refusal;

// `why` must not be empty: Decoded::ok() looks at the error text and not at the refusal.
SaveCode::Decoded Fail(Refusal refusal, std::string why) {
    return {{}, std::move(why), refusal};
}

// Inflates at most kMaxInflated bytes; a bigger text is refused before it is all made.
SaveCode::Decoded Inflate(const std::vector<unsigned char>& packed, std::string& text) {
    // The zeroed struct makes zlib use its own allocator. After inflateInit succeeds, each way out
    // has to pass inflateEnd, or the decompressor's state leaks.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return Fail(Refusal::Unreadable, "The save code could not be read.");
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());
    constexpr std::size_t kChunk = 1u << 16;
    int rc = Z_OK;
    for (;;) {
        // Reached with a full text only if the stream has not reported its end; one that ends
        // exactly at the bound has already left the loop with Z_STREAM_END.
        if (text.size() >= SaveCode::kMaxInflated) {
            inflateEnd(&zs);
            text.clear();
            return Fail(Refusal::TooLarge,
                        fmt::format("The save code is too large (its values pass {} bytes).",
                                    SaveCode::kMaxInflated));
        }
        std::size_t at = text.size();
        text.resize(std::min(at + kChunk, SaveCode::kMaxInflated));
        // The address is taken anew each round because the resize may have moved the text.
        zs.next_out = reinterpret_cast<Bytef*>(text.data() + at);
        zs.avail_out = static_cast<uInt>(text.size() - at);
        // Z_OK with a full output buffer means more may be pending even if all input is consumed,
        // so the loop goes round again. If nothing was pending, the next call returns Z_BUF_ERROR
        // and ends it.
        rc = inflate(&zs, Z_NO_FLUSH);
        text.resize(text.size() - zs.avail_out);
        // Done, broken, or the input ran out before the stream's end.
        if (rc != Z_OK || (zs.avail_in == 0 && zs.avail_out != 0)) break;
    }
    // Bytes left after the stream's end count as damage too, so nothing can be appended to the
    // packed data unnoticed.
    bool whole = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    if (whole) return {};
    return Fail(Refusal::Damaged, "The save code is damaged (its values cannot be unpacked).");
}

// Reads [[key, kind, value], ...] straight into rows: two levels deep at most, a bounded number
// of rows, no tree of the whole text in between.
class RowReader : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<SaveCode::Row> rows;
    std::string error;
    Refusal refusal = Refusal::Damaged;

    bool null() override { return Bad("a value is malformed"); }
    bool boolean(bool) override { return Bad("a value is malformed"); }
    // The parser reports negative whole numbers here and the others to number_unsigned. The
    // magnitude passed for a negative number is a wrapped value that Whole ignores.
    bool number_integer(number_integer_t v) override {
        return Whole(v >= 0, static_cast<std::uint64_t>(v), v);
    }
    bool number_unsigned(number_unsigned_t v) override {
        // The signed copy is capped so that it fits, while `v` itself goes along as the magnitude.
        // The int range check therefore sees the real size: 3000000000 is refused for an int row.
        return Whole(true, v, static_cast<std::int64_t>(std::min<std::uint64_t>(v, INT64_MAX)));
    }
    bool number_float(number_float_t v, const string_t&) override {
        if (depth_ != 2 || field_ != 2 || kind_ != "float") return Bad("a value is malformed");
        // A float row holds a 32-bit float: anything past its range would be read as infinity.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            return Bad("value of " + Key() + " is not a float");
        return Value(static_cast<float>(v));
    }
    bool string(string_t& v) override {
        if (depth_ != 2) return Bad("a value is malformed");
        // The store keeps texts up to their first U+0000; a key or text holding one would be read
        // back as another.
        if (v.find('\0') != std::string::npos)
            return Bad(field_ == 0 ? "a key holds U+0000" : "value of " + Key() + " holds U+0000");
        if (field_ == 0) {
            // The insert both tests and records the key, and it copies, so `v` can still be moved
            // into key_ below.
            if (v.empty() || !seen_.insert(v).second) return Bad("a key is empty or twice");
            key_ = std::move(v);
            ++field_;
            return true;
        }
        if (field_ == 1) {
            if (v != "int" && v != "float" && v != "text") return Bad("a value is malformed");
            kind_ = std::move(v);
            ++field_;
            return true;
        }
        if (field_ != 2 || kind_ != "text") return Bad("value of " + Key() + " is not a " + kind_);
        return Value(std::move(v));
    }
    bool binary(binary_t&) override { return Bad("a value is malformed"); }
    bool start_object(std::size_t) override { return Bad("a value is malformed"); }
    bool key(string_t&) override { return Bad("a value is malformed"); }
    bool end_object() override { return Bad("a value is malformed"); }
    // The first bracket opens the list, the second a row; a third level is refused. The row limit
    // is tested before a row opens, so row 50001 is turned away before its fields are read.
    bool start_array(std::size_t) override {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        if (depth_ != 1) return Bad("a value is malformed");
        if (rows.size() >= SaveCode::kMaxRows) {
            // The kind changes only while no error is set, so that it stays paired with the first
            // error text, which Bad keeps.
            if (error.empty()) refusal = Refusal::TooLarge;
            return Bad(fmt::format("more than {} values", SaveCode::kMaxRows));
        }
        depth_ = 2;
        field_ = 0;
        return true;
    }
    bool end_array() override {
        // A row must have stored its value by now: ["a","int"] stops at field 2 and is refused, as
        // is an empty row.
        if (depth_ == 2 && field_ != 3) return Bad("a value is malformed");
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        if (error.empty()) error = "The save code is damaged (no list of values).";
        return false;
    }

private:
    // Returning false makes the parser stop at once. The first reason is kept.
    bool Bad(const std::string& why) {
        if (error.empty()) error = "The save code is damaged (" + why + ").";
        return false;
    }
    std::string Key() const { return "\"" + key_.substr(0, 48) + (key_.size() > 48 ? "...\"" : "\""); }
    // Takes a whole number for either numeric kind: 3 in a float row becomes 3.0f, while an int
    // row needs the 32-bit range. The reverse does not hold: 3.0 arrives at number_float, which
    // refuses it for an int row.
    bool Whole(bool nonNegative, std::uint64_t magnitude, std::int64_t v) {
        if (depth_ != 2 || field_ != 2) return Bad("a value is malformed");
        if (kind_ == "float") return Value(static_cast<float>(v));
        if (kind_ != "int" || v < std::numeric_limits<std::int32_t>::min() ||
            (nonNegative && magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())))
            return Bad("value of " + Key() + " is not a " + kind_);
        return Value(static_cast<std::int32_t>(v));
    }
    // Stores the row once its third field is accepted. The key is moved out, so it is cleared to a
    // known state, and field_ becomes 3, which end_array requires.
    bool Value(PrefsStore::Value v) {
        rows.emplace_back(std::move(key_), std::move(v));
        key_.clear();
        ++field_;
        return true;
    }

    // 0 outside the list, 1 inside it, 2 inside a row.
    int depth_ = 0;
    // The field expected next in the current row: 0 key, 1 kind, 2 value; 3 means the row is
    // complete.
    int field_ = 0;
    std::string key_;
    std::string kind_;
    std::set<std::string> seen_;
};

}  // namespace

// Keeps the order of the rows and does not check them. Decode refuses empty or repeated keys,
// texts with U+0000 and more than kMaxRows rows, so the caller must supply rows within those
// rules.
std::string SaveCode::Encode(const std::vector<Row>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : rows) {
        nlohmann::json v;
        // Assigning the held type itself keeps a float a JSON float: 3.0f is written as 3.0 and
        // comes back through number_float.
        std::visit([&](const auto& x) { v = x; }, value);
        list.push_back(nlohmann::json::array({key, KindOf(value), v}));
    }
    // Texts that are not UTF-8 cannot go into JSON; their bad bytes become U+FFFD.
    std::string text = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // compressBound gives the worst case, so the buffer is large enough. `size` goes in as the
    // capacity and comes back as the length written, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<unsigned char> packed(size);
    compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
    packed.resize(size);
    return CodeOfPacked(packed);
}

// The checksum covers the packed bytes, which lets Decode test it before inflating anything. No
// bytes at all give "FT1--00000000", which passes the checksum and is then refused by Inflate.
std::string SaveCode::CodeOfPacked(const std::vector<unsigned char>& packed) {
    return fmt::format("FT{}-{}-{:08x}", kVersion, ToBase64(packed), Crc(packed));
}

SaveCode::Decoded SaveCode::Decode(std::string_view input) {
    // Every step below is bounded, so a hostile code costs a few MB at most.
    if (input.size() > kMaxCodeBytes)
        return Fail(Refusal::TooLarge,
                    fmt::format("The save code is too large ({} bytes; a save code is at most {} bytes).",
                                input.size(), kMaxCodeBytes));
    // Copying through chats and notes adds line breaks and spaces.
    std::string code;
    code.reserve(input.size());
    for (char c : input)
        if (!std::isspace(static_cast<unsigned char>(c))) code += c;
    if (code.size() < 3 || code.compare(0, 2, "FT") != 0)
        return Fail(Refusal::NotACode, "This is not a Farm Tower save code.");
    std::size_t dash = code.find('-', 2);
    int version = 0;
    // The number must end exactly at the dash, so "FT1x-" is not taken for version 1. With no dash
    // the whole rest is parsed and the test below refuses it.
    auto [end, ec] = std::from_chars(code.data() + 2, code.data() + std::min(dash, code.size()), version);
    if (dash == std::string::npos || ec != std::errc() || end != code.data() + dash)
        return Fail(Refusal::NotACode, "This is not a Farm Tower save code.");
    // Tested before the tail and the checksum, so a code of another version is reported as such
    // even if the rest of it is laid out differently.
    if (version != kVersion)
        return Fail(
            Refusal::OtherVersion,
            fmt::format("This save code was made by another version of the game (code version {}, this game "
                        "reads version {}).",
                        version, kVersion));
    // Searched from the end because the payload may contain dashes while the hex checksum cannot.
    // Finding the same dash twice means the checksum part is absent, as in a code cut off while
    // copying.
    std::size_t last = code.rfind('-');
    if (last == dash || code.size() - last - 1 != 8)
        return Fail(Refusal::Incomplete, "The save code is incomplete.");
    // Lower-case hex only, so that no two spellings of one code exist.
    if (code.find_first_not_of("0123456789abcdef", last + 1) != std::string::npos)
        return Fail(Refusal::Damaged, "The save code is damaged.");
    unsigned long sum = 0;
    auto [sumEnd, sumEc] = std::from_chars(code.data() + last + 1, code.data() + code.size(), sum, 16);
    if (sumEc != std::errc() || sumEnd != code.data() + code.size())
        return Fail(Refusal::Damaged, "The save code is damaged.");
    std::vector<unsigned char> packed;
    packed.reserve((last - dash) / 4 * 3 + 3);
    if (!FromBase64(std::string_view(code).substr(dash + 1, last - dash - 1), packed) || Crc(packed) != sum)
        return Fail(Refusal::Damaged, "The save code is damaged (its checksum does not match).");
    code = {};

    std::string text;
    // Inflate returns an empty Decoded on success, so ok() here means `text` is filled.
    if (auto refused = Inflate(packed, text); !refused.ok()) return refused;
    packed = {};
    RowReader reader;
    if (!nlohmann::json::sax_parse(text, &reader) || !reader.error.empty())
        return reader.error.empty() ? Fail(Refusal::Damaged, "The save code is damaged (no list of values).")
                                    : Fail(reader.refusal, reader.error);
    Decoded out;
    // Rows leave the reader only after the whole text has parsed, so rows read before an error are
    // not handed out.
    out.rows = std::move(reader.rows);
    return out;
}

// Use `text` only when this returns true: some failures leave it as it was, and a failed read can
// leave part of the file in it.
bool SaveCode::ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    // Asked first because some systems open a folder as a stream and fail only on reading, which
    // would give a less useful message.
    if (std::filesystem::is_directory(file, ec)) {
        error = "Could not read " + file.string() + ": it is a folder.";
        return false;
    }
    auto tooLarge = [&] {
        error = fmt::format("{} is too large for a save code (a save code is at most {} bytes).",
                            file.string(), kMaxCodeBytes);
        return false;
    };
    // A sparse file says its size without being read.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > kMaxCodeBytes &&
        !ec)
        return tooLarge();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Could not read " + file.string();
        return false;
    }
    // A device or pipe has no size: read one byte past the bound at most.
    text.assign(kMaxCodeBytes + 1, '\0');
    // A file shorter than the buffer sets the end and fail flags, which is the normal case. That
    // is why gcount gives the length and only bad() is treated as an error below.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxCodeBytes) {
        text.clear();
        return tooLarge();
    }
    if (in.bad()) {
        error = "Could not read " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
