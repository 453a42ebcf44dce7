/*
 * Finds a font file for a family, opens it at the sizes and weights asked for, and turns strings
 * into textures kept in a cache. Render is the main path: on a cache miss it picks a font through
 * FontFor, draws a surface, uploads it as a texture and records the key in order_, which Evict
 * reads to find the least recently used texts. Measure and LineHeight use the same opened fonts
 * but leave the cache alone.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace engine {

namespace {
// Where Debian's font packages put the families the game asks for: found there, the file is the
// family itself and fontconfig's start (reading every configuration file, a good part of the
// game's start-up) is not needed.
std::string PackagedFontFile(std::string_view family) {
    static constexpr std::pair<std::string_view, std::string_view> kPackaged[] = {
        {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    };
    for (auto [name, file] : kPackaged) {
        // The error_code overload returns false for a path that cannot be read instead of
        // throwing, so the search simply goes on.
        std::error_code ec;
        if (name == family && std::filesystem::is_regular_file(file, ec)) return std::string(file);
    }
    return {};
}
}  // namespace

std::string FindFontFile(std::string_view family) {
    std::string result = PackagedFontFile(family);
    if (!result.empty()) return result;
#ifdef __EMSCRIPTEN__
    return result;  // no fontconfig in the browser: the font comes with the assets
#else
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return result;
    std::string name(family);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (pattern) {
        // Both substitutions have to run before FcFontMatch: they apply the configuration's rules
        // and fill in what the pattern leaves open. The match is the nearest font, so a family
        // that is not installed can still yield another family's file.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &res);
        if (match) {
            FcChar8* file = nullptr;
            // The string belongs to `match`, so it is copied into result before that pattern is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                result = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return result;
#endif
}

// Font trouble does not stop construction; it clears fontOk_, after which Font returns null. The
// font file itself is opened only when a size is first needed.
TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Text rendering is off: ") + TTF_GetError());
        fontOk_ = false;
    }
    if (fontPath_.empty()) {
        Log::Error("No UI font found (install fonts-dejavu-core or pass --font PATH)");
        fontOk_ = false;
    }
}

// The SDL renderer must still be alive here, since the cached textures belong to it.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.first.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    for (Face& face : fallbacks_)
        for (auto& [key, font] : face.sizes)
            if (font) TTF_CloseFont(font);
}

// Only the file's existence is checked here; Open loads it when a text needs it. Texts already
// cached keep their pictures, so fallbacks belong before the first Render.
void TextRenderer::AddFallbackFont(std::string path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning("Fallback font " + path + " is missing; texts that need it show empty boxes");
        return;
    }
    fallbacks_.push_back({std::move(path), true, {}});
}

void TextRenderer::AddShippedFallbacks(const std::string& assetsDir) {
    // Chinese first: a Japanese text holds kana, which only the Japanese subset has.
    for (const char* name : {"FarmTowerCJK-SC.otf", "FarmTowerCJK-JP.otf"})
        AddFallbackFont((std::filesystem::path(assetsDir) / "fonts" / name).string());
}

// A failed open marks the face unusable, so FontFor passes over it from then on and the error is
// logged once.
TTF_Font* TextRenderer::Open(Face& face, int pixelSize, bool bold) {
    if (!face.ok) return nullptr;
    // Size and weight share one integer: 16 gives 32 for regular and 33 for bold, so no two pairs
    // collide.
    int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = face.sizes.find(key); it != face.sizes.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(face.path.c_str(), pixelSize);
    if (!font) {
        Log::Error("Font " + face.path + " could not be opened: " + TTF_GetError());
        face.ok = false;
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    face.sizes[key] = font;
    return font;
}

namespace {
// The code points of a UTF-8 text; a broken sequence counts as U+FFFD.
std::vector<Uint32> CodePoints(std::string_view s) {
    std::vector<Uint32> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text advances one byte only, so a final E4 B8 gives
        // U+FFFD twice.
        if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload and each following byte adds six bits: for E4 B8
        // AD, n is 3, E4 & 0x0F is 4, then 0x138, then 0x4E2D.
        Uint32 cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Control characters such as line breaks need no glyph, so they never rule a font out.
bool Provides(TTF_Font* font, const std::vector<Uint32>& cps) {
    for (Uint32 cp : cps)
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) return false;
    return true;
}
}  // namespace

// Cheap tests come first: plain ASCII goes to the main font without decoding. When no font covers
// the whole text, the main font is used anyway.
TTF_Font* TextRenderer::FontFor(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* main = Font(pixelSize, bold);
    if (fallbacks_.empty() || !main) return main;
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return main;
    std::vector<Uint32> cps = CodePoints(text);
    if (Provides(main, cps)) return main;
    for (Face& face : fallbacks_)
        if (TTF_Font* font = Open(face, pixelSize, bold); font && Provides(font, cps)) return font;
    return main;
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
    if (!fontOk_) return nullptr;
    int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) {
        Log::Error("Font " + fontPath_ + " could not be opened: " + TTF_GetError());
        // One failed size turns the main font off for good: later calls return null before the
        // lookup.
        fontOk_ = false;
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

int TextRenderer::LineHeight(int pixelSize) {
    TTF_Font* font = Font(std::max(pixelSize, 1), false);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

glm::ivec2 TextRenderer::Measure(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    TTF_Font* font = FontFor(text, std::max(pixelSize, 1), bold);
    if (!font || text.empty()) return {0, 0};
    std::string s(text);
    // TTF_SizeUTF8 measures a single line, so wrapped or multi-line text is really rendered and
    // its surface measured.
    if (wrapWidth > 0 || s.find('\n') != std::string::npos) {
        SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(wrapWidth, 0)));
        if (!surf) return {0, 0};
        glm::ivec2 size(surf->w, surf->h);
        SDL_FreeSurface(surf);
        return size;
    }
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return {w, h};
}

const TextRenderer::Rendered* TextRenderer::Render(std::string_view text, int pixelSize, bool bold,
                                                   int wrapWidth, TextAlign align) {
    if (text.empty()) return nullptr;
    pixelSize = std::max(pixelSize, 1);
    // The text comes last, so its own characters cannot blur the fields before it: "Hi" at 24,
    // bold, wrap 300, centred is "24b300a1|Hi".
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "a" +
                      std::to_string(static_cast<int>(align)) + "|" + std::string(text);
    if (auto it = cache_.find(key); it != cache_.end()) {
        // Splicing moves the key to the most recent end without invalidating the iterator stored
        // in the entry.
        order_.splice(order_.end(), order_, it->second.second);
        return &it->second.first;
    }
    TTF_Font* font = FontFor(text, pixelSize, bold);
    if (!font) return nullptr;
    // Alignment is state of the font object, which texts of one size and weight share, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    std::string s(text);
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surf) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
    Rendered r{tex, surf->w, surf->h};
    SDL_FreeSurface(surf);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    ++renders_;
    // Evicting before the insert protects the new entry: 1024 texts drop to 512, then become 513.
    // A returned pointer holds until its entry is evicted by a later Render.
    if (cache_.size() >= kMaxCached) Evict();
    order_.push_back(key);
    auto& slot = cache_[key];
    slot = {r, std::prev(order_.end())};
    return &slot.first;
}

void TextRenderer::Evict() {
    // Drop the older half: counters and timers make many short-lived strings.
    std::size_t drop = cache_.size() / 2;
    while (drop-- > 0 && !order_.empty()) {
        // The front key finds the texture to destroy, so it is popped only afterwards.
        auto it = cache_.find(order_.front());
        if (it != cache_.end()) {
            SDL_DestroyTexture(it->second.first.texture);
            cache_.erase(it);
        }
        order_.pop_front();
    }
}

}  // namespace engine
