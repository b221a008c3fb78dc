/*
 * Builds one picture in layers, world, canvases, focus frame and ads, and can read it back as an
 * image. Everything after the world goes through the same UI renderer between Begin and End, so
 * the order of the calls decides what covers what.
 */
#include "backends/desktop/FrameRenderer.h"

#include "backends/desktop/Gl.h"

#include <algorithm>

#include <algorithm>

#include "backends/desktop/AdScreen.h"
#include "engine/adsim/AdSimulation.h"

namespace od::desktop {

// ui_ is built on text_, so text_ must stay declared before it: members are initialised in order
// of declaration.
FrameRenderer::FrameRenderer() : text_(TextCache::DefaultFont()), ui_(text_) {}

std::string FrameRenderer::error() const {
    // The first error found is the one reported; later ones show only once it is gone.
    if (!world_.error().empty()) return world_.error();
    if (!ui_.error().empty()) return ui_.error();
    return text_.error();
}

void FrameRenderer::Draw(const engine::World& world, Vector2 pixels, std::optional<Rect> focus) {
    ++frame_;
    world_.Draw(world, pixels, frame_);
    ui_.Begin(pixels);
    ui_.DrawCanvases(world, pixels, frame_);
    if (focus) {
        // A bright frame just outside the button, thick enough to read at a glance.
        const float t = std::max(3.0f, pixels.y / 180);
        // At 1080 pixels high t is 6, so a button 100 wide gets a frame 112 wide; below 540 the
        // minimum of 3 holds.
        const Rect r{focus->x - t, focus->y - t, focus->width + 2 * t, focus->height + 2 * t};
        const Color c{1, 0.85f, 0.2f, 1};
        ui_.Panel({r.x, r.y, r.width, t}, c);
        ui_.Panel({r.x, r.y + r.height - t, r.width, t}, c);
        ui_.Panel({r.x, r.y, t, r.height}, c);
        ui_.Panel({r.x + r.width - t, r.y, t, r.height}, c);
    }
    DrawAds(ui_, engine::adsim::AdSimulation::Global(), pixels, frame_);
    ui_.End();
}

RgbaImage FrameRenderer::ReadPixels(Vector2 pixels) {
    RgbaImage image;
    image.width = static_cast<int>(pixels.x);
    image.height = static_cast<int>(pixels.y);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * image.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // OpenGL hands rows over from the bottom: in a picture 720 high, row 0 is copied from row 719.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (image.height - 1 - y)),
                    row, image.pixels.begin() + static_cast<std::ptrdiff_t>(row * y));
    // The window's alpha is whatever blending left there; a picture is opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

}  // namespace od::desktop
