#pragma once

#include <string>

#include "framework/Send.h"
#include "platform/scene/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Shows a text element's key in the player's language and shows it again when the language
// changes. Proxies that AttachAll gives every template text leave a text the code has replaced
// since (an amount, a price): the code shows those again itself.
//   { "type": "LangProxy", "key": "" }   an empty key takes the template's text as the key
class LangProxy final : public engine::Component {
public:
    ~LangProxy() override;
    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void OnLangChange(const Payload& payload);

    // Gives every text of a freshly built tree a proxy (the templates' built hook), so template
    // texts need no proxy written into them.
    static void AttachAll(engine::GameObject& root);

    std::string key;
    std::string langKey;
    engine::Text* txt = nullptr;

private:
    void Bind();
    void Show();

    bool bound_ = false;
    bool attached_ = false;
    std::string shown_;  // what this proxy last put on the text
    Send::Subscription langSub_;
};
