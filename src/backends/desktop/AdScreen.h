#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backends/desktop/UiRenderer.h"
#include "engine/adsim/AdSimulation.h"
#include "engine/scene/World.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace od::desktop {

// Where the simulated networks' ads sit on the desktop's screen, in pixels (origin lower left).
// A banner at "Top" or "Bottom" (the networks' own position words) spans the width, as a smart
// banner does, 32, 50 or 90 pixels high by the screen's height; at a corner it is 320 wide.
Rect BannerRect(std::string_view where, Vector2 screen);
// The close button of a full-screen ad: a square in the top right corner.
Rect AdCloseButtonRect(Vector2 screen);

// The names of the live buttons a banner on the screen covers (the banner's strip is meant to
// stay free of controls).
std::vector<std::string> ButtonsUnderBanners(const engine::World& world,
                                             const engine::adsim::AdSimulation& ads,
                                             Vector2 screen);

// The banners on the screen, then the full-screen ad over everything (its network and kind, and
// the close button).
void DrawAds(UiRenderer& ui, const engine::adsim::AdSimulation& ads, Vector2 screen,
             std::uint64_t frame);

}  // namespace od::desktop
