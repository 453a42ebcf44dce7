#include "refdata/RefLanguage.h"

#include "framework/Send.h"
#include "framework/Singleton.h"
#include "platform/Engine.h"

void RefLanguage::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    // The language is the player's choice (LanguageMgr); reading a row leaves it alone.
    Key = GetString("Key");
    CN = GetString("CN");
    texts[0] = Key;
    texts[1] = CN;
    // A table of only Key and CN reads as before: the other columns are optional.
    for (std::size_t i = 2; i < kGameLanguages.size(); ++i)
        if (const std::string_view* cell = Cell(kGameLanguages[i].column)) texts[i] = std::string(*cell);
}

void RefLanguage::SetCurLang(SystemLanguage language) {
    if (!resetHooked) {
        // A fresh game (a test's) starts in English again, as the table starts empty again.
        resetHooked = true;
        singletons::OnReset([] {
            curLang = SystemLanguage::English;
            resetHooked = false;
        });
    }
    engine::Log::Info("Set Language :" + engine::EnumName(language));
    curLang = language;
    Send::SendMsg(SendType::LangChange);
}

namespace {
std::string WithLineBreaks(const std::string& raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(raw[i]);
        }
    }
    return text;
}
}  // namespace

const std::string& RefLanguage::TextFor(std::size_t language) const {
    const std::string& text = texts[language < texts.size() ? language : 0];
    // A missing translation shows the English text.
    return text.empty() ? Key : text;
}

std::optional<std::string> RefLanguage::Find(std::string_view _key) {
    if (_key.empty()) return std::nullopt;
    // Line breaks are written as backslash and "n" in the table's keys.
    std::string key(_key);
    for (std::size_t at = key.find('\n'); at != std::string::npos; at = key.find('\n', at + 2))
        key.replace(at, 1, "\\n");
    const RefLanguage* row = cacheMap.Find(key);
    if (!row) return std::nullopt;
    std::string text = WithLineBreaks(row->TextFor(GameLanguageIndex(curLang).value_or(0)));
    if (text.empty()) return std::string(_key);
    return text;
}

std::string RefLanguage::GetValue(std::string_view _key) {
    if (_key.empty()) return {};
    if (auto text = Find(_key)) return *text;
    engine::Log::Info("error RefLanguage key:" + std::string(_key));
    return std::string(_key);
}

std::optional<std::string> RefLanguage::FormatPositional(std::string_view format,
                                                         const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view inner = format.substr(i + 1, close - i - 1);
        // "{0,5}" and "{0:N0}" carry alignment and format parts; the argument texts are already made.
        inner = inner.substr(0, inner.find_first_of(",:"));
        auto index = refdetail::ParseInt(inner);
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= args.size()) return std::nullopt;
        out += args[static_cast<std::size_t>(*index)];
        i = close;
    }
    return out;
}

std::string RefLanguage::GetValueParam(std::string_view _key, const std::vector<std::string>& _obj) {
    std::string text = GetValue(_key);
    if (auto formatted = FormatPositional(text, _obj)) return *formatted;
    // A broken text shows unformatted instead of stopping the caller.
    engine::Log::Error("RefLanguage format error, key:" + std::string(_key));
    return text;
}
