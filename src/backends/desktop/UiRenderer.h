#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/GlProgram.h"
#include "backends/desktop/TextCache.h"
#include "engine/scene/World.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace od::desktop {

// Draws every live canvas over the 3D picture, lower sorting orders first, each in hierarchy
// order (parents under their children), laid out by the rectangle transforms for this screen:
// images as tinted panels (a filled image shows its fill amount), buttons and the driving
// controls darker while held, buttons greyed when not interactable, toggles with their check
// box, text labels. Sprites have no
// pictures yet: an image with a sprite is a panel with a soft top light. The driving controls'
// buttons are drawn at their controls' opacity and, where a keyboard is, carry their key.
class UiRenderer {
public:
    explicit UiRenderer(TextCache& text);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    const std::string& error() const { return error_; }

    void Begin(Vector2 pixels);
    void DrawCanvases(const engine::World& world, Vector2 pixels, std::uint64_t frame);
    // Primitives for the player's own overlays (ad banner, ads over the game).
    void Panel(const Rect& r, Color c);
    void Label(const std::string& text, const Rect& r, int pixelSize, Color c,
               TextCache::Align align, std::uint64_t frame);
    void End();

    int drawCalls() const { return drawCalls_; }

    // Each driving button shows the key that drives it, small along its lower edge: only where
    // the player has a keyboard.
    void SetKeyCaptions(bool shown) { keyCaptions_ = shown; }

    // What a button's state does to its colour.
    static Color ButtonTint(Color c, bool pressed, bool interactable);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct DrivingButton {
        bool held = false;
        float opacity = 1;
        std::string caption;  // "" without one
    };
    void FindDrivingButtons(const engine::World& world);
    // The driving button `o` is or lies on, or nullptr.
    const DrivingButton* DrivingButtonOf(const SceneObject& o) const;
    void Element(const SceneObject& o, Vector2 pixels, float scale, std::uint64_t frame);
    // `vertical`: 0 at the top of `r`, 1 in the middle, 2 at the bottom.
    void PlacedText(const std::string& text, const Rect& r, int pixelSize, Color c,
                    TextCache::Align align, int vertical, std::uint64_t frame);
    void Filled(const Rect& r, const Image& image, Color c);
    void Pie(const Rect& r, Vector2 centre, float startDegrees, float sweepDegrees, Color c);
    void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    // `texture`: a label's, or nullptr for a plain colour.
    void Quad(const Rect& r, Color bottom, Color top, const TextCache::Texture* texture = nullptr);
    // Draws what is waiting first when `texture` is another than theirs.
    void UseTexture(unsigned texture);
    void Flush();

    TextCache& text_;
    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0, vbo_ = 0;
    unsigned texture_ = 0;  // of the vertices waiting in batch_
    std::vector<Vertex> batch_;
    std::map<const SceneObject*, DrivingButton> drivingButtons_;  // of this frame
    bool keyCaptions_ = false;
    int drawCalls_ = 0;
    std::string error_;
};

}  // namespace od::desktop
