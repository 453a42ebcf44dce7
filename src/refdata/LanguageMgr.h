#pragma once

#include <string>
#include <string_view>

#include "framework/Singleton.h"

// The player's language: stored as "Language" (en, zh-Hans, es, pt-BR, de, fr, ja); the first
// start takes the system language when the game ships it, English otherwise.
class LanguageMgr : public Singleton<LanguageMgr> {
public:
    static constexpr std::string_view LANGUAGE_KEY = "Language";

    LanguageMgr();

    // Reads (or on a first start decides and stores) the language and makes it current.
    void Init();
    // Stores and applies a shipped language; every shown text follows (LangChange). False, and
    // nothing changes, for a code the game does not ship.
    bool SetLanguage(std::string_view code);
    const std::string& code() const { return code_; }

private:
    std::string code_ = "en";
};
