/*
 * Places, checks and draws the simulated ads in pixels with the origin at the lower left.
 * BannerRect turns a network's position text into a strip, and both the drawing and the overlap
 * check call it, so a reported button lies under the strip that is really drawn. DrawAds paints
 * the banners first and the full-screen ad after them, and its close button comes from
 * AdCloseButtonRect, the rectangle DesktopGame also uses to test clicks.
 */
#include "backends/desktop/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "backends/desktop/SceneButtons.h"
#include "engine/ui/UiLayout.h"

namespace od::desktop {

namespace {

constexpr Color kBanner{0.96f, 0.96f, 0.93f, 1};
constexpr Color kBannerEdge{0.55f, 0.55f, 0.5f, 1};
constexpr Color kBannerText{0.2f, 0.2f, 0.2f, 1};
constexpr Color kCover{0.06f, 0.07f, 0.09f, 0.97f};
constexpr Color kCoverText{0.95f, 0.95f, 0.95f, 1};
constexpr Color kCloseButton{0.3f, 0.3f, 0.33f, 1};

// Only the characters of `where` are lowered, so `word` must be given in lower case: "TopLeft"
// matches "left", but no text matches "Left".
bool Has(std::string_view where, std::string_view word) {
    return std::search(where.begin(), where.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != where.end();
}

}  // namespace

Rect BannerRect(std::string_view where, Vector2 screen) {
    const float height = screen.y <= 400 ? 32 : screen.y <= 720 ? 50 : 90;
    const bool corner = Has(where, "left") || Has(where, "right");
    const float width = corner ? std::min(320.0f, screen.x) : screen.x;
    float x = 0;
    if (Has(where, "right")) x = screen.x - width;
    float y = screen.y - height;  // the top unless told otherwise
    if (Has(where, "bottom")) y = 0;
    if (Has(where, "center")) y = (screen.y - height) / 2;
    // "y=100" on a screen 720 high gives a 50 pixel strip at y = 720 - 50 - 100 = 570. Text that
    // is not a number reads as 0, the top. The copy into a string gives atof its terminating zero.
    if (where.size() > 2 && Has(where.substr(0, 2), "y="))  // pixels from the top edge
        y = screen.y - height - static_cast<float>(std::atof(std::string(where.substr(2)).c_str()));
    return {x, std::clamp(y, 0.0f, std::max(screen.y - height, 0.0f)), width, height};
}

Rect AdCloseButtonRect(Vector2 screen) {
    // At a height of 720 the side is 57.6 rounded to 58 and the margin 23.2 rounded to 23, so the
    // square starts 81 pixels in from the right and top edges.
    const float side = std::round(std::max(32.0f, screen.y * 0.08f));
    const float margin = std::round(side * 0.4f);
    return {screen.x - side - margin, screen.y - side - margin, side, side};
}

std::vector<std::string> ButtonsUnderBanners(const engine::World& world,
                                             const engine::adsim::AdSimulation& ads,
                                             Vector2 screen) {
    std::vector<std::string> names;
    const auto banners = ads.banners();
    if (banners.empty()) return names;
    for (const Button* b : ButtonsInDrawingOrder(world)) {
        const Rect r = engine::ScreenRect(b->gameObject(), screen);
        for (const auto& banner : banners) {
            const Rect strip = BannerRect(banner.where, screen);
            // The comparisons are strict: a button that only touches the strip's edge is not
            // covered.
            const bool overlap = r.x < strip.x + strip.width && strip.x < r.x + r.width &&
                                 r.y < strip.y + strip.height && strip.y < r.y + r.height;
            if (overlap) {
                names.push_back(b->gameObject().name());
                // One covering banner is enough; going on would list the button once per banner.
                break;
            }
        }
    }
    return names;
}

void DrawAds(UiRenderer& ui, const engine::adsim::AdSimulation& ads, Vector2 screen,
             std::uint64_t frame) {
    for (const auto& banner : ads.banners()) {
        const Rect r = BannerRect(banner.where, screen);
        ui.Panel(r, kBanner);
        ui.Panel({r.x, r.y, r.width, 1}, kBannerEdge);
        const std::string label =
            std::string("Test ad: ") + engine::adsim::NetworkName(banner.network) + " banner";
        ui.Label(label, r, static_cast<int>(r.height * 0.4f), kBannerText, TextCache::Align::Center,
                 frame);
    }
    const engine::adsim::AdOverlay* ad = ads.overlay();
    if (!ad) return;
    const Rect all{0, 0, screen.x, screen.y};
    ui.Panel(all, kCover);
    const float line = std::max(16.0f, screen.y * 0.07f);
    // At a height of 720 a line is 50.4: the title fills 360 to 435.6 and the note below it 299.5
    // to 349.9, so the two do not overlap.
    const Rect title{0, screen.y / 2, screen.x, line * 1.5f};
    ui.Label(ad->title(), title, static_cast<int>(line), kCoverText, TextCache::Align::Center,
             frame);
    const Rect note{0, screen.y / 2 - line * 1.2f, screen.x, line};
    ui.Label("Simulated full-screen ad: it closes by itself, or press Esc or X", note,
             static_cast<int>(line * 0.4f), kCoverText, TextCache::Align::Center, frame);
    const Rect close = AdCloseButtonRect(screen);
    ui.Panel(close, kCloseButton);
    ui.Label("X", close, static_cast<int>(close.height * 0.6f), kCoverText,
             TextCache::Align::Center, frame);
}

}  // namespace od::desktop
