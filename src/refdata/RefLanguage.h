#pragma once

#include <fmt/format.h>

#include <optional>

#include <string>
#include <string_view>
#include <vector>

#include "refdata/RefBase.h"
#include "refdata/RefTable.h"
#include "refdata/SystemLanguage.h"

// One localised text, keyed by its English text. The table is not loaded at start-up, so every
// lookup gives its key back; the class also holds the current language.
class RefLanguage : public RefBase {
public:
    std::string Key;
    std::string CN;

    std::string GetFirstKeyName() const override { return "Key"; }
    std::string_view ClassName() const override { return "RefLanguage"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefLanguage, std::string> cacheMap;

    static SystemLanguage CurLang() { return curLang; }
    // Logs "Set Language :<name>" and announces LangChange.
    static void SetCurLang(SystemLanguage language);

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
    static std::optional<std::string> FormatPositional(std::string_view format, const std::vector<std::string>& args);

private:
    static inline SystemLanguage curLang = SystemLanguage::English;
};
