/*
 * Picks the game's language and keeps the code held here, the saved setting and RefLanguage in
 * step. Init takes the saved code, else the system language, else the first shipped one.
 */
#include "refdata/LanguageMgr.h"

#include "framework/GameLanguage.h"
#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "refdata/RefLanguage.h"

LanguageMgr::LanguageMgr() {
    // Reads code_ at each call, so the probe follows later changes. It holds this object's
    // address.
    Probes::Instance().Add("language", [this] { return nlohmann::json(code_); });
}

void LanguageMgr::Init() {
    std::string stored = LocalSave::GetString(LANGUAGE_KEY, "");
    std::optional<std::size_t> index = GameLanguageIndex(std::string_view(stored));
    if (!index) {
        if (!stored.empty())
            engine::Log::Warning("Language \"" + stored + "\" is not shipped; the system language is used");
        auto system = static_cast<SystemLanguage>(engine::Engine::Current().device().systemLanguage());
        index = GameLanguageIndex(system).value_or(0);
        LocalSave::SetString(LANGUAGE_KEY, kGameLanguages[*index].code);
    }
    code_ = std::string(kGameLanguages[*index].code);
    RefLanguage::SetCurLang(kGameLanguages[*index].language);
}

bool LanguageMgr::SetLanguage(std::string_view code) {
    auto index = GameLanguageIndex(code);
    // An unknown code changes nothing.
    if (!index) return false;
    code_ = std::string(kGameLanguages[*index].code);
    LocalSave::SetString(LANGUAGE_KEY, code_);
    RefLanguage::SetCurLang(kGameLanguages[*index].language);
    return true;
}
