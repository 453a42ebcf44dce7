#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

// JSON as the asset scripts write it ("plainly valid"): one value made of ASCII, numbers without
// exponents and at most 300 characters long, no \u escapes of surrogates. Such a text is read
// here in one pass several times as fast as nlohmann's parser, which keeps the track of lines and
// tokens only an error message needs. Anything else, valid or not, is left to nlohmann, which
// alone refuses a text and says where.

// Whether the text is plainly valid (nlohmann then accepts it too).
bool PlainlyValidJson(std::string_view text);

// The tree nlohmann::json::parse makes of a plainly valid text, value for value and of the same
// number types (unsigned for a whole number, signed when it has a minus, floating with a point, and
// floating as nlohmann falls back to for a whole number too large for 64 bits; the last of
// repeated keys wins); nothing for any other text.
std::optional<nlohmann::json> ParsePlainJson(std::string_view text);

}  // namespace engine
