#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

// Text as textures through SDL_ttf: each distinct string, pixel size, style, wrap width and line
// alignment is rendered once (white glyphs, tinted when drawn) and kept, up to a bound; the UI
// text element and the 3D scene's texts share it.
class TextRenderer {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextRenderer(SDL_Renderer* renderer, std::string fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Nothing for an empty text or when no font could be opened. `wrapWidth` 0: one line per
    // line break.
    const Rendered* Render(std::string_view text, int pixelSize, bool bold = false, int wrapWidth = 0,
                           TextAlign align = TextAlign::Left);
    // Size in pixels without keeping a texture.
    glm::ivec2 Measure(std::string_view text, int pixelSize, bool bold = false, int wrapWidth = 0);
    // Pixel height of one line.
    int LineHeight(int pixelSize);

    // Fonts for texts with characters the main font lacks (Chinese, Japanese), tried in the order
    // added: a text is drawn wholly in the first one that has every character it needs.
    void AddFallbackFont(std::string path);
    // The fallback fonts shipped under `assetsDir`/fonts, for the game's runners.
    void AddShippedFallbacks(const std::string& assetsDir);

    bool hasFont() const { return fontOk_; }
    const std::string& fontPath() const { return fontPath_; }
    std::size_t cached() const { return cache_.size(); }
    std::size_t renders() const { return renders_; }

    static constexpr std::size_t kMaxCached = 1024;

private:
    struct Face {
        std::string path;
        bool ok = true;
        std::unordered_map<int, _TTF_Font*> sizes;
    };
    _TTF_Font* Font(int pixelSize, bool bold);
    _TTF_Font* Open(Face& face, int pixelSize, bool bold);
    // The main font, or the first fallback with every character of `text`.
    _TTF_Font* FontFor(std::string_view text, int pixelSize, bool bold);
    void Evict();

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool fontOk_ = true;
    std::unordered_map<int, _TTF_Font*> fonts_;
    std::vector<Face> fallbacks_;
    std::list<std::string> order_;  // oldest first
    std::unordered_map<std::string, std::pair<Rendered, std::list<std::string>::iterator>> cache_;
    std::size_t renders_ = 0;
};

// The file of a font family ("DejaVu Sans"): where its Debian package puts it, else through
// fontconfig; empty when none is installed.
std::string FindFontFile(std::string_view family);

}  // namespace engine
