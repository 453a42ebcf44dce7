#pragma once

#include <string_view>

// A quick pass over a JSON text that says only "plainly valid": true when the text is one JSON
// value made of ASCII, with no exponents and no \u escapes of surrogates. Anything else is false,
// valid or not, and is left to the full parser, which alone refuses a file and says where.
bool PlainlyValidJson(std::string_view text);
