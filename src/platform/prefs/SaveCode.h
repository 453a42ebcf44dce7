#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace engine {

// A whole save as one line of text that a player can copy to another device:
//   "FT" <version> "-" <base64url of the zlib-compressed rows> "-" <CRC-32 of those bytes, 8 hex>
// The rows are JSON ([[key, kind, value], ...], kinds as in the prefs table). Decoding checks the
// prefix, the version, the checksum, the size and every row before it gives anything back.
class SaveCode {
public:
    static constexpr int kVersion = 1;
    using Row = std::pair<std::string, PrefsStore::Value>;

    struct Decoded {
        std::vector<Row> rows;
        std::string error;  // empty when the code is good
        bool ok() const { return error.empty(); }
    };

    static std::string Encode(const std::vector<Row>& rows);
    static Decoded Decode(std::string_view code);
};

}  // namespace engine
