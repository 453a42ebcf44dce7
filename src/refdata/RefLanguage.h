#pragma once

#include <fmt/format.h>

#include <array>
#include <optional>

#include <string>
#include <string_view>
#include <vector>

#include "framework/GameLanguage.h"
#include "framework/SystemLanguage.h"
#include "refdata/RefBase.h"
#include "refdata/RefTable.h"

// One localised text, keyed by its English text, in every shipped language (GameLanguage.h); the
// class also holds the current language. A key without a row shows itself, so a text added to the
// game before its translations shows in English.
class RefLanguage : public RefBase {
public:
    std::string Key;
    std::string CN;
    // By kGameLanguages index: Key, CN, then the optional columns (empty when the table lacks them).
    std::array<std::string, kGameLanguages.size()> texts;
    // The text of one language; the English text when that one is empty.
    const std::string& TextFor(std::size_t language) const;

    std::string GetFirstKeyName() const override { return "Key"; }
    std::string_view ClassName() const override { return "RefLanguage"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefLanguage, std::string> cacheMap;

    static SystemLanguage CurLang() { return curLang; }
    // Logs "Set Language :<name>" and announces LangChange.
    static void SetCurLang(SystemLanguage language);

    // The text of `_key` in the current language, without a message when no row has it.
    static std::optional<std::string> Find(std::string_view _key);
    // The text of `_key` in the current language; the key itself when there is none.
    static std::string GetValue(std::string_view _key);
    // GetValue formatted with {0}, {1} ... placeholders ("{{" and "}}" give braces).
    static std::string GetValueParam(std::string_view _key, const std::vector<std::string>& _obj);
    template <class... A>
    static std::string GetValueParam(std::string_view _key, const A&... args) {
        return GetValueParam(_key, std::vector<std::string>{fmt::format("{}", args)...});
    }

    // The placeholder substitution of GetValueParam; nothing when `format` is malformed or names a
    // missing argument.
    static std::optional<std::string> FormatPositional(std::string_view format,
                                                       const std::vector<std::string>& args);

private:
    static inline SystemLanguage curLang = SystemLanguage::English;
    static inline bool resetHooked = false;
};
