#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backends/desktop/PngFile.h"
#include "backends/desktop/TextCache.h"
#include "backends/desktop/UiRenderer.h"
#include "backends/desktop/WorldRenderer.h"
#include "engine/scene/World.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace od::desktop {

// One picture of the game: the world from its cameras, the user interface over it, and the
// simulated networks' ads over everything.
// Needs the window's OpenGL context current for its whole life.
class FrameRenderer {
public:
    FrameRenderer();

    // "" when every shader compiled and the font opened.
    std::string error() const;

    // `focus`: the frame of the keyboard's and pad's focus in the menus, drawn over the UI.
    void Draw(const engine::World& world, Vector2 pixels, std::optional<Rect> focus = {});
    // Draw calls of the last Draw, world and interface together.
    int drawCalls() const { return world_.drawCalls() + ui_.drawCalls(); }
    std::uint64_t framesDrawn() const { return frame_; }
    // The driving buttons show their keys (where a keyboard is).
    void SetKeyCaptions(bool shown) { ui_.SetKeyCaptions(shown); }

    // The picture last drawn (call before the buffers are swapped), rows from the top.
    static RgbaImage ReadPixels(Vector2 pixels);

private:
    TextCache text_;
    WorldRenderer world_;
    UiRenderer ui_;
    std::uint64_t frame_ = 0;  // counts drawings, also while the game stands still
};

}  // namespace od::desktop
