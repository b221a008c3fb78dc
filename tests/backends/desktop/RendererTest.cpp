// The world renderer in a real window (a display or Xvfb): what it draws, read back pixel by
// pixel from scenes built in code.
#include <gtest/gtest.h>

#include <memory>

#include "backends/desktop/DesktopWindow.h"
#include "backends/desktop/FrameRenderer.h"
#include "backends/desktop/TextCache.h"
#include "backends/desktop/UiRenderer.h"
#include "boot/Boot.h"
#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace od::desktop {
namespace {

constexpr int kWidth = 320, kHeight = 180;

struct Pixel {
    int r, g, b;
};

class Renderer : public test::EngineFixture {
protected:
    Renderer() {
        RegisterEverything();
        window =
            std::make_unique<DesktopWindow>(DesktopWindow::Options{kWidth, kHeight, false, false});
        EXPECT_EQ(window->error(), "");
        frame = std::make_unique<FrameRenderer>();
        EXPECT_EQ(frame->error(), "");
    }
    ~Renderer() override {
        frame.reset();
        window.reset();
    }

    // A camera at the origin looking along +z at whatever `build` adds.
    void Show(std::function<void(test::SceneSketch&)> build) {
        Scene("View", [build](test::SceneSketch& s) {
            s.Add<Camera>(s.Object("Camera"));
            build(s);
        });
        Load("View");
        Frame();
        frame->Draw(world(), window->drawableSize());
        image = frame->ReadPixels(window->drawableSize());
    }
    // At a fraction of the picture's width and height from its top left.
    Pixel At(float fx, float fy) const {
        const int x = static_cast<int>(fx * static_cast<float>(image.width - 1));
        const int y = static_cast<int>(fy * static_cast<float>(image.height - 1));
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    }

    // A 4 m square wall facing the camera at z, centred at x.
    static std::shared_ptr<Mesh> Wall(float x, float z) {
        auto m = std::make_shared<Mesh>();
        m->setVertices({{x - 2, -2, z}, {x + 2, -2, z}, {x + 2, 2, z}, {x - 2, 2, z}});
        m->setTriangles({0, 2, 1, 0, 3, 2});
        m->RecalculateNormals();
        return m;
    }
    static MeshRenderer& Add(test::SceneSketch& s, std::shared_ptr<Mesh> mesh, Color color) {
        SceneObject& o = s.Object("Wall");
        s.Add<MeshFilter>(o).setSharedMesh(std::move(mesh));
        MeshRenderer& r = s.Add<MeshRenderer>(o);
        r.color = color;
        return r;
    }

    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<FrameRenderer> frame;
    RgbaImage image;
};

TEST_F(Renderer, VertexColoursShowTintedByTheRendererAndTheRendererColourAloneWithout) {
    Show([](test::SceneSketch& s) {
        // Left: red vertices under a white renderer; right: no colours, a blue renderer.
        std::shared_ptr<Mesh> left = Wall(-2, 5);
        left->setColors(std::vector<Color>(4, Color::red()));
        Add(s, left, Color::white());
        Add(s, Wall(2, 5), Color::blue());
    });
    const Pixel left = At(0.3f, 0.5f), right = At(0.7f, 0.5f);
    EXPECT_GT(left.r, 2 * left.b + 20) << left.r << " " << left.g << " " << left.b;
    EXPECT_GT(left.r, 2 * left.g + 20);
    EXPECT_GT(right.b, 2 * right.r + 20) << right.r << " " << right.g << " " << right.b;
    EXPECT_GT(right.b, 2 * right.g + 20);
}

TEST_F(Renderer, TheStillMeshesOfTheNextSceneAreBatchedLikeTheFirstOnes) {
    // The next scene's renderers take the memory of the first one's, at other places.
    auto walls = [](float shift) {
        return [shift](test::SceneSketch& s) {
            s.Add<Camera>(s.Object("Camera"));
            for (int i = 0; i < 40; ++i)
                Add(s, Wall(static_cast<float>(i % 8) * 5 - 20 + shift, 10.0f + i), Color::white());
        };
    };
    Scene("First", walls(0));
    Scene("Next", walls(1));
    Load("First");
    Frame();
    frame->Draw(world(), window->drawableSize());
    const int first = frame->drawCalls();
    Load("Next");
    Frame();
    frame->Draw(world(), window->drawableSize());
    EXPECT_EQ(frame->drawCalls(), first);
    EXPECT_LT(first, 10);
}

TEST_F(Renderer, PanelsAndLabelsOfAScreenAreOneDrawCall) {
    TextCache text(TextCache::DefaultFont());
    UiRenderer ui(text);
    const Vector2 pixels = window->drawableSize();
    ui.Begin(pixels);
    for (int i = 0; i < 12; ++i) {
        const Rect r{static_cast<float>(i % 4) * 80, static_cast<float>(i / 4) * 60, 70, 50};
        ui.Panel(r, Color::blue());
        ui.Label("Score " + std::to_string(i * 10), r, 14, Color::white(), TextCache::Align::Center,
                 1);
    }
    ui.End();
    EXPECT_EQ(ui.drawCalls(), 1);
    image = FrameRenderer::ReadPixels(pixels);
    // A panel's corner, away from its label, shows the panel's colour.
    const Pixel corner = At(3.0f / kWidth, 1 - 3.0f / kHeight);
    EXPECT_GT(corner.b, 200);
    EXPECT_LT(corner.r, 40);
}

}  // namespace
}  // namespace od::desktop
