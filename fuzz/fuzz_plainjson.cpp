// Any bytes: the quick JSON path may take a text only when nlohmann takes it too, must then make
// nlohmann's very tree (number types, floats bit for bit, key order), and its check and its reader
// must agree.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/resources/PlainJson.h"

namespace {

using nlohmann::json;

bool Same(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case json::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
                if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
            return true;
        }
        case json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!Same(a[i], b[i])) return false;
            return true;
        }
        case json::value_t::number_float: {
            double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default:
            return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool plain = engine::PlainlyValidJson(text);
    auto tree = engine::ParsePlainJson(text);
    if (plain != tree.has_value()) std::abort();
    if (!plain) return 0;
    json full = json::parse(text, nullptr, false);
    if (full.is_discarded()) std::abort();
    if (!Same(*tree, full)) std::abort();
    return 0;
}
