/*
 * Holds the current language and turns text keys into display text. GetValue picks a column of the
 * key's row and falls back to the key itself. GetValueParam passes that result through
 * FormatPositional, so a key without a row still works as a format string.
 */
#include "refdata/RefLanguage.h"

#include "framework/Send.h"
#include "platform/Engine.h"

void RefLanguage::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    SetCurLang(static_cast<SystemLanguage>(engine::Engine::Current().device().systemLanguage()));
    Key = GetString("Key");
    CN = GetString("CN");
}

void RefLanguage::SetCurLang(SystemLanguage language) {
    engine::Log::Info("Set Language :" + engine::EnumName(language));
    // Stored before the message goes out, so a receiver that reads CurLang gets the new language.
    curLang = language;
    Send::SendMsg(SendType::LangChange);
}

std::string RefLanguage::GetValue(std::string_view _key) {
    if (_key.empty()) return {};
    std::string text;
    const RefLanguage* row = cacheMap.Find(std::string(_key));
    if (row) {
        // Both Chinese settings share the CN column; every other language shows the Key column.
        const bool chinese = curLang == SystemLanguage::Chinese || curLang == SystemLanguage::ChineseSimplified;
        const std::string& raw = chinese ? row->CN : row->Key;
        text.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // A backslash followed by the letter n in the cell becomes one real line break; a lone
            // backslash stays.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                text.push_back('\n');
                ++i;
            } else {
                text.push_back(raw[i]);
            }
        }
        // A row whose text is empty also falls back to the key, but without the log line.
        if (!text.empty()) return text;
    }
    if (!row) engine::Log::Info("error RefLanguage key:" + std::string(_key));
    return std::string(_key);
}

// Copies the format and replaces each placeholder: "{0} of {1}" with "3" and "15" gives "3 of 15",
// and "{{0}}" gives "{0}". Inserted arguments are not scanned again, so braces inside them stay as
// they are.
std::optional<std::string> RefLanguage::FormatPositional(std::string_view format, const std::vector<std::string>& args) {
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
        // "{}", "{x}" and an index past the last argument all fail the whole text, not just the
        // one placeholder.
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
