#include "ui/LangProxy.h"

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "refdata/RefLanguage.h"

void LangProxy::Load(const nlohmann::json& p) {
    key = p.value("key", key);
}

void LangProxy::Awake() {
    Bind();
}

void LangProxy::Bind() {
    if (bound_) return;
    txt = gameObject().GetComponent<engine::Text>();
    if (!txt) return;
    bound_ = true;
    langKey = key.empty() ? txt->text : key;
    Show();
    // Held for the object's whole life: an object that goes takes it along, so the bus never calls
    // a destroyed text.
    langSub_ = Send::Subscribe(SendType::LangChange, BroadcastCallBack::Of<&LangProxy::OnLangChange>(this));
}

void LangProxy::Show() {
    // Texts that are no key (amounts, placeholders the code fills) stay as they are, silently.
    if (auto text = RefLanguage::Find(langKey))
        txt->SetText(*text);
    else if (!attached_)
        txt->SetText(langKey);
    shown_ = txt->text;
}

void LangProxy::OnLangChange(const Payload&) {
    if (!txt) return;
    // A proxy the templates' hook gave every text leaves a text the code has replaced since.
    if (attached_ && txt->text != shown_) return;
    Show();
}

void LangProxy::AttachAll(engine::GameObject& root) {
    if (auto* text = root.GetComponent<engine::Text>();
        text && !text->text.empty() && !root.GetComponent<LangProxy>()) {
        auto* proxy = root.AddComponent<LangProxy>();
        proxy->attached_ = true;
        proxy->Bind();
    }
    for (int i = 0; i < root.transform().childCount(); ++i)
        AttachAll(root.transform().GetChild(i)->gameObject());
}

LangProxy::~LangProxy() = default;
