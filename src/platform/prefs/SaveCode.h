#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace engine {

// A whole save as one line of text that a player can copy to another device:
//   "FT" <version> "-" <base64url of the zlib-compressed rows> "-" <CRC-32 of those bytes, 8 hex>
// The rows are JSON ([[key, kind, value], ...], kinds as in the prefs table). Decoding checks the
// prefix, the version, the checksum, the sizes (code, unpacked text, rows, nesting) and every row
// before it gives anything back.
class SaveCode {
public:
    static constexpr int kVersion = 1;
    // A save of a long game is a few thousand keys and well under a megabyte of values; a code
    // past these bounds is not one of ours and is refused before it costs much memory.
    static constexpr std::size_t kMaxCodeBytes = 8u << 20;
    static constexpr std::size_t kMaxInflated = 4u << 20;
    static constexpr std::size_t kMaxRows = 50000;
    using Row = std::pair<std::string, PrefsStore::Value>;

    // Why a code is refused, in the few kinds a player can tell apart; `error` has the detail.
    enum class Refusal {
        None,
        NotACode,
        OtherVersion,
        Incomplete,
        Damaged,
        TooLarge,
        Unreadable,
        DoesNotFit
    };

    struct Decoded {
        std::vector<Row> rows;
        std::string error;                // empty when the code is good; plain English for the log
        Refusal refusal = Refusal::None;  // DoesNotFit comes from the game's own reading of the rows
        bool ok() const { return error.empty(); }
    };

    static std::string Encode(const std::vector<Row>& rows);
    // The code around bytes already packed: what Encode does after compressing (tests and the fuzz
    // target wrap bytes the game would never write).
    static std::string CodeOfPacked(const std::vector<unsigned char>& packed);
    static Decoded Decode(std::string_view code);
    // Reads a code file, refusing one past kMaxCodeBytes before reading it whole (a device such as
    // /dev/zero included). False with the reason in `error`.
    static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error);
};

}  // namespace engine
