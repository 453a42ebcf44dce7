/*
 * Keeps readers for named values and asks the right one on demand. Read tries the exact names
 * first and then the families, whose reader gets the rest of the name after the prefix. Values are
 * computed at each read and not stored.
 */
#include "framework/Probes.h"

// A known name has its reader replaced in place, so Names lists it once and in its old position.
void Probes::Add(std::string name, Reader reader) {
    for (auto& [n, r] : exact_)
        if (n == name) {
            r = std::move(reader);
            return;
        }
    exact_.emplace_back(std::move(name), std::move(reader));
}

void Probes::AddFamily(std::string prefix, FamilyReader reader) {
    for (auto& [p, r] : families_)
        if (p == prefix) {
            r = std::move(reader);
            return;
        }
    families_.emplace_back(std::move(prefix), std::move(reader));
}

std::optional<nlohmann::json> Probes::Read(std::string_view name) const {
    for (const auto& [n, r] : exact_)
        if (n == name) return r();
    // the longest matching prefix answers
    const FamilyReader* best = nullptr;
    std::size_t bestLen = 0;
    for (const auto& [p, r] : families_)
        if (name.size() > p.size() && name.substr(0, p.size()) == p && p.size() > bestLen) {
            best = &r;
            bestLen = p.size();
        }
    // The chosen family's answer is final: if it gives nothing, shorter prefixes are not tried.
    if (best) return (*best)(name.substr(bestLen));
    return std::nullopt;
}

std::vector<std::string> Probes::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, r] : exact_) out.push_back(n);
    for (const auto& [p, r] : families_) out.push_back(p + "*");
    return out;
}
