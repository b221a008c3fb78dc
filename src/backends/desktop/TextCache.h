#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace od::desktop {

// Text labels rendered with SDL2_ttf into textures, white on clear so the label's colour tints
// them; a label that does not change is rendered once. Textures unused for a while are freed.
class TextCache {
public:
    static constexpr int kKeepFrames = 60;

    enum class Align { Left, Center, Right };
    struct Texture {
        unsigned id = 0;
        int width = 0;  // pixels
        int height = 0;
    };

    // Check `error()`: "" once SDL2_ttf is up and the font opens.
    explicit TextCache(std::string fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const std::string& error() const { return error_; }

    // `text` at `pixelSize`, lines broken at '\n' and, when `wrapWidth` > 0, to fit that many
    // pixels. nullptr for empty text or text the font cannot render.
    const Texture* Get(const std::string& text, int pixelSize, int wrapWidth, Align align,
                       std::uint64_t frame);
    void Trim(std::uint64_t frame);

    // The DejaVu Sans file of Debian's fonts-dejavu-core, where the build found it.
    static std::string DefaultFont();

private:
    using Key = std::tuple<std::string, int, int, Align>;
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    _TTF_Font* Font(int pixelSize);

    std::string fontFile_;
    std::map<int, _TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    bool ttfUp_ = false;
    std::string error_;
};

}  // namespace od::desktop
