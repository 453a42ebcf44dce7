#include "ui/LangProxy.h"

#include <nlohmann/json.hpp>

#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void LangProxy::Load(const nlohmann::json& p) { key = p.value("key", key); }

void LangProxy::Awake() {
    txt = gameObject().GetComponent<engine::Text>();
    if (!txt) return;
    langKey = key.empty() ? txt->text : key;
    Util::SetTextFormat(txt, langKey);
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Of<&LangProxy::OnLangChange>(this));
    registered_ = true;
}

void LangProxy::OnLangChange(const Payload&) {
    Util::SetTextFormat(txt, langKey);
}

LangProxy::~LangProxy() {
    // The handler stays for the object's whole life; an object that goes takes it along, so the
    // bus never calls a destroyed text.
    if (registered_ && Send::HasInstance())
        Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Of<&LangProxy::OnLangChange>(this));
}
