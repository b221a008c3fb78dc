/*
 * Turns strings into textures with SDL_ttf and keeps them for reuse, keyed by text, size, wrap
 * width and alignment. Get packs a new string into a shared atlas through Place, or gives it a
 * texture of its own when no room is left. That also sets full_, which makes the next BeginFrame
 * empty the atlas, so BeginFrame belongs before the frame's first Get. Trim drops entries that
 * have gone unused; a pointer from Get lasts only as long as its entry.
 */
#include "backends/desktop/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include "backends/desktop/Gl.h"

#include <algorithm>

namespace od::desktop {

std::string TextCache::DefaultFont() {
#ifdef OD_UI_FONT
    return OD_UI_FONT;
#else
    return "DejaVuSans.ttf";
#endif
}

// The atlas is made before SDL_ttf starts, so the white patch exists even when text cannot be
// drawn.
TextCache::TextCache(std::string fontFile) : fontFile_(std::move(fontFile)) {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ClearAtlas();
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return;
    }
    ttfUp_ = true;
    // Opening one size now reports a bad font file at once rather than at the first text.
    if (!Font(16)) error_ = "cannot open the font " + fontFile_ + ": " + TTF_GetError();
}

void TextCache::ClearAtlas() {
    // Clear everywhere but the white patch in the corner.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    for (int y = 0; y < kWhite; ++y)
        std::fill_n(texels.begin() + static_cast<std::ptrdiff_t>(y) * kAtlasSize * 4, kWhite * 4,
                    std::uint8_t{255});
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    // The first shelf starts out used up to the end of the white patch, so no text lands on it.
    shelves_.assign(1, {0, kWhite + kGap, kWhite + kGap});
    // Entries in the atlas have lost their pixels and must be rendered again; those with their own
    // texture stay. Failed entries go too, which gives them another try.
    std::erase_if(entries_, [](const auto& e) { return !e.second.own; });
    full_ = false;
}

// Waits for a frame boundary, because clearing in mid-frame would pull entries from under pointers
// already handed out.
void TextCache::BeginFrame() {
    if (full_) ClearAtlas();
}

bool TextCache::Place(int width, int height, int& x, int& y) {
    // The gap keeps linear filtering from picking up a neighbour's texels.
    const int w = width + kGap, h = height + kGap;
    if (w > kAtlasSize || h > kAtlasSize) return false;
    // The first shelf that is tall enough without wasting much, else a new one below the last.
    for (Shelf& s : shelves_) {
        // A shelf 40 high takes heights from 30 to 40: 30 * 4 = 120 reaches 40 * 3, while 29 * 4 =
        // 116 does not.
        if (h <= s.height && h * 4 >= s.height * 3 && s.used + w <= kAtlasSize) {
            x = s.used;
            y = s.y;
            s.used += w;
            return true;
        }
    }
    const int top = shelves_.back().y + shelves_.back().height;
    if (top + h > kAtlasSize) return false;
    shelves_.push_back({top, h, w});
    x = 0;
    y = top;
    return true;
}

// Atlas entries share one texture id, so only own textures are deleted one by one. Fonts must be
// closed before TTF_Quit.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.own) glDeleteTextures(1, &e.texture.id);
    if (atlas_) glDeleteTextures(1, &atlas_);
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfUp_) TTF_Quit();
}

_TTF_Font* TextCache::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    // A failed open is stored as null as well, so each size is tried once.
    fonts_[pixelSize] = font;
    return font;
}

const TextCache::Texture* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                         Align align, std::uint64_t frame) {
    if (text.empty() || !ttfUp_) return nullptr;
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 400);
    const Key key{text, pixelSize, std::max(wrapWidth, 0), align};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        // A zero id marks an earlier failure, which is not tried again while the entry lives.
        return it->second.texture.id ? &it->second.texture : nullptr;
    }
    // Inserted before rendering, so that each failure below leaves an entry behind.
    Entry& e = entries_[key];
    e.lastUsed = frame;
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                           : TTF_WRAPPED_ALIGN_RIGHT);
    // Colour is not part of the key; the text is rendered in white.
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!rendered) return nullptr;
    // This format has the bytes in R, G, B, A order on any machine, as the uploads expect.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows may be padded: a pitch of 416 bytes means 104 pixels a row even if the text is 101
    // wide.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    int x = 0, y = 0;
    if (Place(rgba->w, rgba->h, x, y)) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba->pixels);
        e.texture = {atlas_,
                     rgba->w,
                     rgba->h,
                     static_cast<float>(x) / kAtlasSize,
                     static_cast<float>(y) / kAtlasSize,
                     static_cast<float>(x + rgba->w) / kAtlasSize,
                     static_cast<float>(y + rgba->h) / kAtlasSize};
    } else {
        full_ = true;
        e.own = true;
        glGenTextures(1, &e.texture.id);
        glBindTexture(GL_TEXTURE_2D, e.texture.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba->pixels);
        e.texture.width = rgba->w;
        e.texture.height = rgba->h;
    }
    // Unpack state is global to the context; left set, it would skew later uploads, ClearAtlas's
    // included.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(rgba);
    return &e.texture;
}

void TextCache::Trim(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The subtraction is unsigned, so `frame` must not run backwards: a smaller value wraps to
        // a huge age and drops the entry.
        if (frame - it->second.lastUsed > static_cast<std::uint64_t>(kKeepFrames)) {
            if (it->second.own) glDeleteTextures(1, &it->second.texture.id);
            // Erasing does not give the atlas space back; only ClearAtlas does.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace od::desktop
