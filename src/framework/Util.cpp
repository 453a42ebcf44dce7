/*
 * Changes scene objects, texts, pictures, colours and button listeners, and reads decimal numbers
 * from text. The setters test their target pointer first, so a failed lookup can be passed
 * straight in. Texts are translated and filled through BaseHooks, whose functions may be unset;
 * sprites are looked up in the UI system and loaded through LocalAssetMgr when needed. Both
 * TryDoubleParse forms lead to ParseDouble and add the log line.
 */
#include "framework/Util.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "framework/BaseHooks.h"
#include "framework/LocalAssetMgr.h"
#include "platform/Engine.h"
#include "platform/core/CharConv.h"
#include "platform/log/Log.h"
#include "platform/render3d/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {
// Axis indexes the glm vector: 0 is x, 1 is y, 2 is z. The whole position is read and written back
// with one part replaced, so the other two keep their values.
template <int Axis>
void SetPos(engine::GameObject* go, float v) {
    if (!go) return;
    glm::vec3 p = go->transform().position();
    p[Axis] = v;
    go->transform().SetPosition(p);
}
template <int Axis>
void SetRot(engine::GameObject* go, float v) {
    if (!go) return;
    glm::vec3 e = go->transform().eulerAngles();
    e[Axis] = v;
    go->transform().SetEulerAngles(e);
}

// A fixed set, so the result does not depend on the locale, and a negative char is harmless, which
// it is not for std::isspace.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

void Util::SetPosX(engine::GameObject* go, float v) {
    SetPos<0>(go, v);
}
void Util::SetPosY(engine::GameObject* go, float v) {
    SetPos<1>(go, v);
}
void Util::SetPosZ(engine::GameObject* go, float v) {
    SetPos<2>(go, v);
}
void Util::SetRotX(engine::GameObject* go, float v) {
    SetRot<0>(go, v);
}
void Util::SetRotY(engine::GameObject* go, float v) {
    SetRot<1>(go, v);
}
void Util::SetRotZ(engine::GameObject* go, float v) {
    SetRot<2>(go, v);
}
void Util::SetScale(engine::GameObject* go, float v) {
    if (go) go->transform().SetLocalScale(glm::vec3(v));
}

// `str` is both the table key and the fallback text. The lookup comes before the filling, so the
// arguments go into the translated format, which may place them in another order.
void Util::SetTextFormat(engine::Text* text, std::string_view str, const std::vector<std::string>& objs) {
    if (!text) return;
    // The format in the player's language; one the table does not know is used as it is.
    std::optional<std::string> found = BaseHooks::findText ? BaseHooks::findText(str) : std::nullopt;
    std::string localized = found.value_or(std::string(str));
    // Without arguments there is nothing to fill: texts that hold placeholders for later stay.
    if (objs.empty()) {
        text->SetText(std::move(localized));
        return;
    }
    // Without the tables the text stays as written.
    auto formatted = BaseHooks::formatText ? BaseHooks::formatText(localized, objs)
                                           : std::optional<std::string>(localized);
    if (!formatted) engine::Log::Error("SetTextFormat: bad format " + localized);
    text->SetText(formatted ? std::move(*formatted) : localized);
}

void Util::SetText(engine::Text* text, float value) {
    if (!text) return;
    // fmt would print "nan" and "inf", so these values get their own spellings first.
    if (std::isnan(value)) {
        text->SetText("NaN");
    } else if (std::isinf(value)) {
        text->SetText(value > 0 ? "Infinity" : "-Infinity");
    } else {
        text->SetText(fmt::format("{}", value));
    }
}

void Util::SetText(engine::Text* text, std::chrono::year_month_day date) {
    if (!text) return;
    text->SetText(fmt::format("{}-{}-{}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                              static_cast<unsigned>(date.day())));
}

void Util::SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName,
                     bool setNative) {
    if (!image) return;
    // The picture is decoded when it is first drawn (never, headless) unless its size is wanted now.
    bool found = !setNative && engine::Engine::Current().ui().sprites().Has(atlasName, spriteName);
    // With `setNative`, `found` is false even for a listed sprite, so the sprite is loaded here
    // and SetNativeSize below has a size to take.
    const engine::Sprite* sprite =
        found ? nullptr : LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!found && !sprite)
        engine::Log::Error("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
    // The names are set even after a failed load; only the resizing depends on the sprite.
    image->SetSprite(atlasName, spriteName);
    if (setNative && sprite) image->SetNativeSize();
}

void Util::SetSprite(engine::SpriteRenderer* renderer, std::string_view spriteName,
                     std::string_view atlasName) {
    if (!renderer) return;
    if (engine::Engine::Current().ui().sprites().Has(atlasName, spriteName)) {
        renderer->SetSprite(atlasName, spriteName);
        return;
    }
    const engine::Sprite* sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite)
        engine::Log::Error("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
    renderer->SetSprite(atlasName, spriteName);
}

void Util::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

void Util::SetRGB(engine::Graphic* graphic, float r, float g, float b) {
    // Keeps the current alpha, so a fade set through SetAlpha survives a change of colour.
    if (graphic) graphic->color = {r, g, b, graphic->color.a};
}

int Util::AddListener(engine::Button* button, std::function<void()> listener) {
    return button ? button->AddListener(std::move(listener)) : 0;
}

void Util::RemoveListener(engine::Button* button, int id) {
    if (button) button->RemoveListener(id);
}

bool Util::TryDoubleParse(const char* str, double& value) {
    // Making a std::string_view from a null pointer is undefined behaviour, so null must be caught
    // before the conversion below.
    if (!str) {
        value = 0;
        engine::Log::Error(" Error:Value cannot be null.");
        return false;
    }
    return TryDoubleParse(std::string_view(str), value);
}

// Trims blanks, copies the rest without grouping commas, then requires the parser to use up the
// whole copy. " 1,234.5 " becomes "1234.5" and gives 1234.5; "12abc" leaves characters over, so
// the result is false and `value` is 0.
bool Util::ParseDouble(std::string_view str, double& value) {
    // The invariant form: surrounding blanks, a sign, digits with optional comma grouping, a point,
    // an exponent.
    std::string_view s = str;
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    std::string clean;
    clean.reserve(s.size());
    bool seenPointOrExp = false;
    for (char c : s) {
        if (c == '.' || c == 'e' || c == 'E') seenPointOrExp = true;
        // Commas go only after a first character and before a point or exponent, and group sizes
        // are not checked: "1,5" reads as 15, while the comma in "1.5,0" stays and makes the parse
        // fail.
        if (c == ',' && !seenPointOrExp && !clean.empty()) continue;
        clean.push_back(c);
    }
    const char* first = clean.data();
    const char* last = clean.data() + clean.size();
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
    if (first != last && *first == '+') ++first;
    double parsed = 0;
    auto [ptr, ec] = engine::FromChars(first, last, parsed);
    bool ok = first != last && ptr == last && ec == std::errc();
    // Only digits, sign, point and exponent: from_chars would also take "inf" and "nan".
    for (const char* p = first; ok && p != last; ++p)
        if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == 'e' || *p == 'E' || *p == '-' || *p == '+'))
            ok = false;
    value = ok ? parsed : 0;
    return ok;
}

bool Util::TryDoubleParse(std::string_view str, double& value) {
    // On failure ParseDouble has already set `value` to 0, so only the log line remains.
    if (ParseDouble(str, value)) return true;
    engine::Log::Error(engine::Log::Excerpt(str) + " Error:Input string was not in a correct format.");
    return false;
}
