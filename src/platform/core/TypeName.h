#pragma once

#include <string_view>

namespace engine {

// The unqualified name of a class, as the game uses it in object names and messages.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    // gcc: "... [with T = ns::Name; std::string_view = ...]", clang: "... [T = ns::Name]"
    auto start = f.find("T = ") + 4;
    auto end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    auto colon = full.rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
