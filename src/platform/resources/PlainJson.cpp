/*
 * Reads a restricted form of JSON in one forward pass, either only to check it or also to build
 * nlohmann's tree. Both entry points share one loop, with the building steps switched on or off at
 * compile time. The loop keeps the open containers on its own stack, while small helpers step over
 * single tokens and move the shared position forward. A false from a helper ends the whole read
 * and leaves the position and half-built tree as they are, so a reader serves for one text, once.
 */
#include "platform/resources/PlainJson.h"

#include <fast_float/fast_float.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

// One pass over the text; with `Build` it also makes the tree (without, it only says yes or no).
template <bool Build>
class Reader {
public:
    explicit Reader(std::string_view text) : t_(text.data()), n_(text.size()) {}

    // Loops instead of recursing, so nesting costs entries in `open` and not call frames. Each
    // turn of the outer loop reads one value; the inner loop then closes finished containers until
    // a comma asks for the next value or the text ends.
    bool Document() {
        // Each open container; the builder also keeps where its values go.
        struct Open {
            bool object;
            // Null when only checking. The address stays valid because a container gains no new
            // value while a child of it is still open.
            json* node;
        };
        std::vector<Open> open;
        std::string key;
        for (;;) {
            // a value, into the slot the container (or the top) gives it
            json* slot = nullptr;
            if constexpr (Build) {
                if (open.empty()) {
                    slot = &root_;
                } else if (open.back().object) {
                    auto& members = open.back().node->template get_ref<json::object_t&>();
                    // The hint at the end spares a search when names come sorted. A repeated name
                    // gets its existing slot back and the new value overwrites it, so the last one
                    // wins.
                    slot = &members.try_emplace(members.end(), std::move(key))->second;
                } else {
                    slot = &open.back().node->template get_ref<json::array_t&>().emplace_back();
                }
            }
            Space();
            if (At('{')) {
                ++i_;
                if constexpr (Build) *slot = json::object();
                Space();
                if (At('}')) {
                    ++i_;
                } else {
                    open.push_back({true, slot});
                    // The first name is read here and later ones after their comma, so `key` is
                    // ready whenever the top of the loop makes an object's slot.
                    if (!Key(key)) return false;
                    continue;
                }
            } else if (At('[')) {
                ++i_;
                if constexpr (Build) *slot = json::array();
                Space();
                if (At(']')) {
                    ++i_;
                } else {
                    open.push_back({false, slot});
                    continue;
                }
            } else if (!Scalar(slot)) {
                return false;
            }
            // after a value: close what ends here, then a comma or the end
            for (;;) {
                Space();
                // Once the top value is complete only whitespace may follow, so "1 2" is refused.
                if (open.empty()) return i_ == n_;
                if (At(open.back().object ? '}' : ']')) {
                    ++i_;
                    open.pop_back();
                    continue;
                }
                if (!At(',')) return false;
                ++i_;
                if (open.back().object && !Key(key)) return false;
                // A value must follow the comma: in "[1,]" the next turn meets the bracket, which
                // starts no value, and fails.
                break;
            }
        }
    }

    json& root() { return root_; }

private:
    // Checks the bound first, since a string_view need not end in a zero byte.
    bool At(char c) const { return i_ < n_ && t_[i_] == c; }
    bool Digit() const { return i_ < n_ && t_[i_] >= '0' && t_[i_] <= '9'; }

    void Space() {
        // Indentation comes in long runs of spaces: eight at a time.
        constexpr std::uint64_t spaces = 0x2020202020202020ull;
        for (;;) {
            std::uint64_t word;
            while (i_ + 8 <= n_ && (std::memcpy(&word, t_ + i_, 8), word == spaces)) i_ += 8;
            if (i_ >= n_) return;
            char c = t_[i_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++i_;
        }
    }

    // A member's name and its colon.
    bool Key(std::string& out) {
        Space();
        if (!String(out)) return false;
        Space();
        if (!At(':')) return false;
        ++i_;
        return true;
    }

    bool Scalar(json* slot) {
        if (At('"')) {
            if constexpr (Build) {
                std::string text;
                if (!String(text)) return false;
                *slot = std::move(text);
                return true;
            } else {
                return String(scratch_);
            }
        }
        if (At('-') || Digit()) return Number(slot);
        static constexpr std::string_view words[] = {"true", "false", "null"};
        for (int w = 0; w < 3; ++w) {
            std::string_view word = words[w];
            // Only the word's own letters are compared; "truex" passes here, and Document then
            // refuses the x, where a comma, a closing bracket or the end must be.
            if (n_ - i_ >= word.size() && std::memcmp(t_ + i_, word.data(), word.size()) == 0) {
                i_ += word.size();
                if constexpr (Build) {
                    if (w == 2)
                        *slot = nullptr;
                    else
                        *slot = w == 0;
                }
                return true;
            }
        }
        return false;
    }

    // The text between the quotes, escapes decoded (when building).
    bool String(std::string& out) {
        if (!At('"')) return false;
        std::size_t start = ++i_;
        // most strings have no escape: one scan, one copy
        while (i_ < n_) {
            auto c = static_cast<unsigned char>(t_[i_]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++i_;
        }
        if (i_ >= n_) return false;
        // Assigning also clears what `out` held from the previous name. The loop below goes on
        // from the first character that stopped the scan.
        if constexpr (Build) out.assign(t_ + start, i_ - start);
        for (; i_ < n_; ++i_) {
            auto c = static_cast<unsigned char>(t_[i_]);
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                if constexpr (Build) out.push_back(static_cast<char>(c));
                continue;
            }
            if (++i_ >= n_) return false;
            char e = t_[i_];
            if (e == 'u') {
                unsigned code = 0;
                for (int k = 0; k < 4; ++k) {
                    if (++i_ >= n_) return false;
                    char h = t_[i_];
                    unsigned v = h >= '0' && h <= '9'   ? static_cast<unsigned>(h - '0')
                                 : h >= 'a' && h <= 'f' ? static_cast<unsigned>(h - 'a' + 10)
                                 : h >= 'A' && h <= 'F' ? static_cast<unsigned>(h - 'A' + 10)
                                                        : 16u;
                    if (v == 16) return false;
                    code = code * 16 + v;
                }
                // With surrogates refused, alone or paired, four hex digits give a complete code
                // point of at most 0xFFFF.
                if (code >= 0xD800 && code <= 0xDFFF) return false;
                if constexpr (Build) AppendUtf8(out, code);
                continue;
            }
            static constexpr std::string_view escapes = "\"\\/bfnrt";
            static constexpr std::string_view meant = "\"\\/\b\f\n\r\t";
            // The two strings run in step: n is at index 5 of the first, and index 5 of the second
            // is a line feed.
            auto at = escapes.find(e);
            if (at == std::string_view::npos) return false;
            if constexpr (Build) out.push_back(meant[at]);
        }
        return false;
    }

    // 0xE9 becomes the bytes C3 A9, and 0x20AC becomes E2 82 AC. Three bytes are enough for the
    // largest code that String passes in.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)? and short enough to stay finite as a double
    bool Number(json* slot) {
        std::size_t start = i_;
        bool negative = At('-');
        if (negative) ++i_;
        if (At('0')) {
            // A leading zero ends the whole part, so "01" stops after the zero and Document
            // refuses the 1.
            ++i_;
        } else if (Digit()) {
            while (Digit()) ++i_;
        } else {
            return false;
        }
        bool fraction = At('.');
        if (fraction) {
            ++i_;
            if (!Digit()) return false;
            while (Digit()) ++i_;
        }
        if (At('e') || At('E')) return false;
        // Without an exponent, 300 characters stay below 1e300, within a double's limit of about
        // 1.8e308.
        if (i_ - start > 300) return false;
        if constexpr (Build) {
            const char* first = t_ + start;
            const char* last = t_ + i_;
            // nlohmann's order: a whole number as unsigned (signed with a minus), a floating
            // point one when it has a point or does not fit 64 bits
            if (!fraction) {
                if (negative) {
                    std::int64_t v = 0;
                    if (std::from_chars(first, last, v).ec == std::errc{}) {
                        *slot = v;
                        return true;
                    }
                } else {
                    std::uint64_t v = 0;
                    // 18446744073709551615 is the largest value that fits; one more is reported as
                    // out of range and falls through to the double below.
                    if (std::from_chars(first, last, v).ec == std::errc{}) {
                        *slot = v;
                        return true;
                    }
                }
            }
            // Correctly rounded, as the C library's strtod that nlohmann calls.
            double v = 0;
            if (fast_float::from_chars(first, last, v).ec != std::errc{}) return false;
            *slot = v;
        }
        return true;
    }

    // Points into the caller's text, which must outlive the reader.
    const char* t_;
    std::size_t n_;
    std::size_t i_ = 0;
    json root_;
    std::string scratch_;  // a string's text when only checking (never filled)
};

}  // namespace

bool PlainlyValidJson(std::string_view text) {
    return Reader<false>(text).Document();
}

std::optional<nlohmann::json> ParsePlainJson(std::string_view text) {
    Reader<true> reader(text);
    if (!reader.Document()) return std::nullopt;
    // root() returns a reference, so without the move the whole tree would be copied.
    return std::move(reader.root());
}

}  // namespace engine
