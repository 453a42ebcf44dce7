/*
 * Walks once through a JSON text from front to back and stops at the first thing it does not
 * accept. Document drives the pass and keeps the open containers on a stack of its own, while the
 * small readers each take one token. A reader that succeeds leaves the position just behind what
 * it read. After a false the position means nothing, and the false is passed straight up.
 */
#include "refdata/JsonSyntax.h"

#include <cstddef>
#include <vector>

namespace {

// Good for one pass only, as the position is never reset. The text is viewed, not copied, and must
// outlive the scan.
class Scan {
public:
    explicit Scan(std::string_view text) : t_(text) {}

    // The outer loop reads a value, the inner one closes containers until a comma calls for the
    // next value. In [1,{"a":2}] the 2 is followed by both closers, which empty the stack, and the
    // end of the text gives true. Nesting grows the vector and not the call stack.
    bool Document() {
        std::vector<char> open;  // '{' or '[' for each container the scan is in
        for (;;) {
            // a value
            Space();
            if (At('{')) {
                ++i_;
                Space();
                // Empty containers are finished here. Past this point a member or value is
                // required, so "[1,]" fails at the bracket after the comma.
                if (At('}')) {
                    ++i_;
                } else {
                    open.push_back('{');
                    if (!Key()) return false;
                    continue;
                }
            } else if (At('[')) {
                ++i_;
                Space();
                if (At(']')) {
                    ++i_;
                } else {
                    open.push_back('[');
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // after a value: close what ends here, then a comma or the end
            for (;;) {
                Space();
                // Anything but white space behind the outermost value makes the text invalid, as
                // in "1 2".
                if (open.empty()) return i_ == t_.size();
                char close = open.back() == '{' ? '}' : ']';
                if (At(close)) {
                    ++i_;
                    open.pop_back();
                    continue;
                }
                if (!At(',')) return false;
                ++i_;
                if (open.back() == '{' && !Key()) return false;
                break;
            }
        }
    }

private:
    bool At(char c) const { return i_ < t_.size() && t_[i_] == c; }
    bool Digit() const { return i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9'; }

    void Space() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }

    // A member's name and its colon.
    bool Key() {
        Space();
        if (!String()) return false;
        Space();
        if (!At(':')) return false;
        ++i_;
        return true;
    }

    bool Scalar() {
        if (At('"')) return String();
        if (At('-') || Digit()) return Number();
        for (std::string_view word : {"true", "false", "null"})
            if (t_.substr(i_, word.size()) == word) {
                i_ += word.size();
                return true;
            }
        return false;
    }

    bool String() {
        if (!At('"')) return false;
        for (++i_; i_ < t_.size(); ++i_) {
            auto c = static_cast<unsigned char>(t_[i_]);
            if (c == '"') {
                ++i_;
                return true;
            }
            // Raw control characters are not allowed in JSON strings. Bytes from 0x80 up are
            // turned away so that no UTF-8 has to be verified here.
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') continue;
            if (++i_ >= t_.size()) return false;
            char e = t_[i_];
            if (e == 'u') {
                unsigned code = 0;
                for (int k = 0; k < 4; ++k) {
                    if (++i_ >= t_.size()) return false;
                    char h = t_[i_];
                    unsigned v = h >= '0' && h <= '9'   ? static_cast<unsigned>(h - '0')
                                 : h >= 'a' && h <= 'f' ? static_cast<unsigned>(h - 'a' + 10)
                                 : h >= 'A' && h <= 'F' ? static_cast<unsigned>(h - 'A' + 10)
                                                        : 16u;
                    if (v == 16) return false;
                    code = code * 16 + v;
                }
                // Even a correct surrogate pair gives false, since the two halves are not matched
                // here.
                if (code >= 0xD800 && code <= 0xDFFF) return false;
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)? and short enough to stay finite as a double
    bool Number() {
        std::size_t start = i_;
        if (At('-')) ++i_;
        // Nothing may follow a leading zero: "01" stops after the 0, and Document then refuses the
        // 1.
        if (At('0')) {
            ++i_;
        } else if (Digit()) {
            while (Digit()) ++i_;
        } else {
            return false;
        }
        if (At('.')) {
            ++i_;
            if (!Digit()) return false;
            while (Digit()) ++i_;
        }
        // An exponent can overflow in a few characters, as 1e999 does.
        if (At('e') || At('E')) return false;
        // At most 300 digits stay below 10^300, under the double limit of about 1.8 * 10^308.
        return i_ - start <= 300;
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

bool PlainlyValidJson(std::string_view text) {
    return Scan(text).Document();
}
