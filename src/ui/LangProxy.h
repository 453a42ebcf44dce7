#pragma once

#include <string>

#include "framework/Send.h"
#include "platform/scene/Component.h"

namespace engine {
class Text;
}

// Puts a text's key text on its text element and puts it back when the language changes.
//   { "type": "LangProxy", "key": "" }   an empty key keeps the template's text
class LangProxy final : public engine::Component {
public:
    ~LangProxy() override;
    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void OnLangChange(const Payload& payload);

    std::string key;
    std::string langKey;
    engine::Text* txt = nullptr;

private:
    bool registered_ = false;
};
