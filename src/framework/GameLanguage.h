#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "framework/SystemLanguage.h"

// The languages the game ships: the stored code, the system language it stands for, and the column
// of the language table that holds its texts ("Key" is the English text itself).
struct GameLanguage {
    std::string_view code;
    SystemLanguage language;
    std::string_view column;
};

inline constexpr std::array<GameLanguage, 7> kGameLanguages = {{
    {"en", SystemLanguage::English, "Key"},
    {"zh-Hans", SystemLanguage::ChineseSimplified, "CN"},
    {"es", SystemLanguage::Spanish, "ES"},
    {"pt-BR", SystemLanguage::Portuguese, "PT"},
    {"de", SystemLanguage::German, "DE"},
    {"fr", SystemLanguage::French, "FR"},
    {"ja", SystemLanguage::Japanese, "JA"},
}};

// The shipped language a system language is shown in (Chinese of any script reads the simplified
// texts); nothing for a language the game does not ship.
std::optional<std::size_t> GameLanguageIndex(SystemLanguage language);
std::optional<std::size_t> GameLanguageIndex(std::string_view code);
