/*
 * Finds a shipped language's position in kGameLanguages by scanning the table.
 */
#include "framework/GameLanguage.h"

// Both other Chinese values become ChineseSimplified first, giving index 1.
std::optional<std::size_t> GameLanguageIndex(SystemLanguage language) {
    if (language == SystemLanguage::Chinese || language == SystemLanguage::ChineseTraditional)
        language = SystemLanguage::ChineseSimplified;
    for (std::size_t i = 0; i < kGameLanguages.size(); ++i)
        if (kGameLanguages[i].language == language) return i;
    return std::nullopt;
}

// Codes must match exactly: "pt-BR" gives 3, "pt" nothing.
std::optional<std::size_t> GameLanguageIndex(std::string_view code) {
    for (std::size_t i = 0; i < kGameLanguages.size(); ++i)
        if (kGameLanguages[i].code == code) return i;
    return std::nullopt;
}
