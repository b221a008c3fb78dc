#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace od::desktop {

// Text labels rendered with SDL2_ttf, white on clear so the label's colour tints them; a label
// that does not change is rendered once. They are packed into one atlas texture, which also
// holds a white patch for plain panels, so a whole screen of panels and labels is one draw
// call. A label the atlas has no room for gets a texture of its own; the next frame then starts
// the atlas afresh. Labels unused for a while are dropped.
class TextCache {
public:
    static constexpr int kKeepFrames = 60;

    enum class Align { Left, Center, Right };
    static constexpr int kAtlasSize = 1024;  // texels on a side

    struct Texture {
        unsigned id = 0;
        int width = 0;  // pixels
        int height = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // its part of the texture, top row at v0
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
    // Before the first label of a frame: starts the atlas afresh if the last frame filled it.
    void BeginFrame();

    unsigned atlas() const { return atlas_; }
    // A texture coordinate inside the atlas's white patch.
    float whiteU() const { return kWhite * 0.5f / kAtlasSize; }
    float whiteV() const { return whiteU(); }

    // The DejaVu Sans file of Debian's fonts-dejavu-core, where the build found it.
    static std::string DefaultFont();

private:
    static constexpr int kWhite = 4;  // texels on a side of the white patch, at the origin
    static constexpr int kGap = 1;    // clear texels between labels, so filtering keeps apart

    using Key = std::tuple<std::string, int, int, Align>;
    struct Entry {
        Texture texture;
        bool own = false;  // a texture of its own, not a part of the atlas
        std::uint64_t lastUsed = 0;
    };
    struct Shelf {
        int y, height, used;  // texels
    };
    _TTF_Font* Font(int pixelSize);
    // Room for `width` × `height` texels in the atlas, or false when it is full.
    bool Place(int width, int height, int& x, int& y);
    void ClearAtlas();

    std::string fontFile_;
    std::map<int, _TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    unsigned atlas_ = 0;
    std::vector<Shelf> shelves_;
    bool full_ = false;  // a label found no room in the atlas
    bool ttfUp_ = false;
    std::string error_;
};

}  // namespace od::desktop
