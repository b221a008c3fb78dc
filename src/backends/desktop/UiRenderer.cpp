/*
 * Gathers the shapes and texts of a scene's canvases as coloured, textured triangles and hands
 * them to OpenGL in as few draw calls as their textures allow. Begin sets up the GL state,
 * DrawCanvases walks the elements, and shapes and texts end in Quad or Triangle, which append to
 * batch_; a change of texture or End flushes it. The depth test is off, so whatever is appended
 * later lies on top. Panel and Label rely on the same state and so belong between Begin and End.
 * Coordinates are pixels, with y running upwards.
 */
#include "backends/desktop/UiRenderer.h"

#include "backends/desktop/Gl.h"
#include "backends/desktop/VertexLayout.h"

#include <algorithm>
#include <cmath>

#include "backends/desktop/CanvasOrder.h"
#include "backends/desktop/KeyMap.h"
#include "backends/desktop/Mat4.h"
#include "engine/ui/UiLayout.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Mathf.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/TouchControls.h"
#include "platform/Transform.h"

namespace od::desktop {

namespace {

constexpr Color kPlainButton{0.92f, 0.92f, 0.92f, 1};  // a button with no image of its own
constexpr Color kCheckFrame{0.22f, 0.22f, 0.24f, 1};
constexpr Color kCheckBox{0.96f, 0.96f, 0.96f, 1};
constexpr Color kCheckMark{0.18f, 0.62f, 0.32f, 1};
constexpr Color kKeyCaption{1, 1, 1, 0.92f};
constexpr Color kKeyCaptionEdge{0, 0, 0, 0.55f};
constexpr float kKeyCaptionSize = 13;  // reference units: readable at 800 × 480
constexpr float kKeyCaptionInset = 5;  // from the button's lower edge

Color Faded(Color c, float opacity) {
    return {c.r, c.g, c.b, c.a * opacity};
}

// Alpha stays as it is, so a pressed button darkens without letting more of the scene through.
Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

TextCache::Align Horizontal(Text::Alignment a) {
    switch (a) {
        case Text::Alignment::UpperLeft:
        case Text::Alignment::MiddleLeft:
        case Text::Alignment::LowerLeft:
            return TextCache::Align::Left;
        case Text::Alignment::UpperRight:
        case Text::Alignment::MiddleRight:
        case Text::Alignment::LowerRight:
            return TextCache::Align::Right;
        default:
            return TextCache::Align::Center;
    }
}

// 0 top, 1 middle, 2 bottom.
int Vertical(Text::Alignment a) {
    // Relies on the alignments being declared row by row from the top, three to a row: value 5,
    // the last of the second row, gives 5 / 3 = 1.
    return static_cast<int>(a) / 3;
}

// Takes null, so the result of GetComponent can be passed straight in.
bool Live(const Component* c) {
    return c && c->isActiveAndEnabled();
}

}  // namespace

Color UiRenderer::ButtonTint(Color c, bool pressed, bool interactable) {
    if (!interactable) {
        const Color grey{0.62f, 0.62f, 0.62f, c.a * 0.6f};
        return Color::Lerp(c, grey, 0.6f);
    }
    return pressed ? Scaled(c, 0.72f) : c;
}

// Needs a current GL context. A shader that fails is reported through error_, while the buffers
// are still made, so the destructor has the same work either way.
UiRenderer::UiRenderer(TextCache& text) : text_(text) {
    program_ = std::make_unique<GlProgram>("ui.vert", "ui.frag");
    if (!program_->error().empty()) error_ = "UI shader: " + program_->error();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers the attribute pointers together with the buffer bound now, so
    // drawing later only needs the array bound and the buffer refilled.
    SetFloatLayout({2, 2, 4});  // Vertex: x y, u v, r g b a
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Begin(Vector2 pixels) {
    drawCalls_ = 0;
    // Comes before anything is appended: starting the atlas afresh later would pull the texels
    // from under vertices that already point at them.
    text_.BeginFrame();
    texture_ = text_.atlas();
    batch_.clear();
    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the picture's coverage adds up: half-clear over opaque
    // gives 0.5 + 1 × 0.5 = 1, where GL_SRC_ALPHA for both would leave 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    const Mat4 projection = PixelProjection(pixels.x, pixels.y);
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, projection.data());
    glUniform1i(program_->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void UiRenderer::End() {
    Flush();
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask, so leaving it off would make a later glClear of
    // the depth do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// An empty batch costs nothing and is not counted, so callers may flush without checking.
void UiRenderer::Flush() {
    if (batch_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the buffer's whole storage, which lets the driver hand out fresh memory instead of
    // waiting for an earlier draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    ++drawCalls_;
    batch_.clear();
}

// The flush has to come before the new texture is stored, because the waiting vertices were made
// for the old one.
void UiRenderer::UseTexture(unsigned texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

// All three corners share one coordinate in the white patch, so only the colour shows. Using the
// atlas rather than no texture keeps shapes and packed labels in the same batch.
void UiRenderer::Triangle(Vector2 a, Vector2 b, Vector2 c, Color k) {
    UseTexture(text_.atlas());
    const float u = text_.whiteU(), v = text_.whiteV();
    for (Vector2 p : {a, b, c})
        batch_.push_back({p.x, p.y, u, v, k.r, k.g, k.b, k.a});
}

void UiRenderer::Quad(const Rect& r, Color bottom, Color top, const TextCache::Texture* t) {
    // Plain: the atlas's white patch.
    TextCache::Texture white{text_.atlas(), 1, 1, text_.whiteU(), text_.whiteV(), text_.whiteU(),
                             text_.whiteV()};
    if (!t) t = &white;
    UseTexture(t->id);
    // Texture rows run from the top, the screen's y upwards.
    const Vertex bl{r.x, r.y, t->u0, t->v1, bottom.r, bottom.g, bottom.b, bottom.a};
    const Vertex br{r.x + r.width, r.y, t->u1, t->v1, bottom.r, bottom.g, bottom.b, bottom.a};
    const Vertex tr{r.x + r.width, r.y + r.height, t->u1, t->v0, top.r, top.g, top.b, top.a};
    const Vertex tl{r.x, r.y + r.height, t->u0, t->v0, top.r, top.g, top.b, top.a};
    // Two triangles sharing the diagonal from bottom left to top right; the colours blend from the
    // lower edge to the upper between them.
    batch_.insert(batch_.end(), {bl, br, tr, bl, tr, tl});
}

void UiRenderer::Panel(const Rect& r, Color c) {
    Quad(r, c, c);
}

// Angles count anticlockwise from the right, as y runs upwards, so a negative sweep turns
// clockwise.
void UiRenderer::Pie(const Rect& r, Vector2 centre, float startDegrees, float sweepDegrees,
                     Color c) {
    // A fan from `centre`, each spoke cut where it leaves the rectangle.
    auto spoke = [&](float degrees) {
        const Vector2 d{std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
        // The distance along the spoke to the nearest edge it heads for. From the middle of a 100
        // × 60 rectangle at 45 degrees, the side is 50 / 0.707 = 70.7 away and the top 30 / 0.707
        // = 42.4, so the spoke ends at the top. A direction almost parallel to an edge skips that
        // edge, which avoids dividing by nearly zero.
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
        // With the centre on an edge or corner, rounding could give a slightly negative distance;
        // the spoke then has no length instead of pointing backwards.
        return centre + d * std::max(t, 0.0f);
    };
    // Steps of at most 5 degrees: a quarter turn takes 18 triangles. The minimum of one keeps the
    // division in the loop sound for a sweep of zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepDegrees) / 5)));
    Vector2 previous = spoke(startDegrees);
    for (int i = 1; i <= steps; ++i) {
        // Worked out from the start each time, so rounding errors do not add up and the last spoke
        // lands on the end angle.
        const Vector2 next = spoke(startDegrees + sweepDegrees * static_cast<float>(i) / steps);
        Triangle(centre, previous, next, c);
        previous = next;
    }
}

// Straight fills shrink the rectangle, radial ones become a pie. For a width of 200, an amount of
// 0.25 and origin 1, the part is 50 wide and starts 150 from the left, so it grows from the right
// edge.
void UiRenderer::Filled(const Rect& r, const Image& image, Color c) {
    const float amount = image.fillAmount;
    if (amount <= 0) return;
    const int origin = image.fillOrigin;
    Rect part = r;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            part.width = r.width * amount;
            if (origin == 1) part.x = r.x + r.width - part.width;
            Panel(part, c);
            return;
        case Image::FillMethod::Vertical:
            part.height = r.height * amount;
            if (origin == 1) part.y = r.y + r.height - part.height;
            Panel(part, c);
            return;
        default:
            break;
    }
    // Radial fills turn clockwise from their origin: an edge's middle or a corner.
    const Vector2 lo = r.min(), hi = r.max(), mid = r.center();
    Vector2 centre = mid;
    float start = 0, sweep = 360;
    if (image.fillMethod == Image::FillMethod::Radial360) {
        static const float kStarts[] = {-90, 0, 90, 180};  // bottom, right, top, left
        // The clamp keeps an origin outside 0 to 3 from reading past the table; the other radial
        // fills do the same.
        start = kStarts[std::clamp(origin, 0, 3)];
    } else if (image.fillMethod == Image::FillMethod::Radial180) {
        // Bottom, left, top and right edge. Each start angle lies along its edge, so that half a
        // turn clockwise sweeps the rectangle: from the bottom middle it goes from 180 degrees,
        // left, over the top to 0, right.
        const Vector2 centres[] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
        static const float kStarts[] = {180, 90, 0, -90};
        centre = centres[std::clamp(origin, 0, 3)];
        start = kStarts[std::clamp(origin, 0, 3)];
        sweep = 180;
    } else {
        // Lower left, upper left, upper right, lower right. The lower left corner starts at 90
        // degrees, up its left edge, and ends at 0, along the bottom.
        const Vector2 corners[] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
        static const float kStarts[] = {90, 0, -90, 180};
        centre = corners[std::clamp(origin, 0, 3)];
        start = kStarts[std::clamp(origin, 0, 3)];
        sweep = 90;
    }
    // Negative for clockwise: half of a Radial180 fill sweeps -90 degrees.
    Pie(r, centre, start, -sweep * amount, c);
}

void UiRenderer::Label(const std::string& text, const Rect& r, int pixelSize, Color c,
                       TextCache::Align align, std::uint64_t frame) {
    PlacedText(text, r, pixelSize, c, align, 1, frame);
}

void UiRenderer::PlacedText(const std::string& text, const Rect& r, int pixelSize, Color c,
                            TextCache::Align align, int vertical, std::uint64_t frame) {
    // The rectangle's width is also the wrapping width. A width of zero or less becomes 0, which
    // leaves the lines unwrapped.
    const int wrap = static_cast<int>(std::lround(std::max(r.width, 0.0f)));
    const TextCache::Texture* t = text_.Get(text, pixelSize, wrap, align, frame);
    if (!t) return;
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    // Text wider than its rectangle makes this offset negative and spills out equally on both
    // sides.
    float x = r.x + (r.width - w) / 2;
    if (align == TextCache::Align::Left) x = r.x;
    if (align == TextCache::Align::Right) x = r.x + r.width - w;
    const float y = vertical == 0   ? r.y + r.height - h
                    : vertical == 1 ? r.y + (r.height - h) / 2
                                    : r.y;
    // Whole pixels keep the glyphs sharp.
    Quad({std::round(x), std::round(y), w, h}, c, c, t);
}

// Rebuilt for each DrawCanvases, since the held state, the opacity and the objects used as keys
// can change between frames.
void UiRenderer::FindDrivingButtons(const engine::World& world) {
    drivingButtons_.clear();
    world.Visit(false, [&](SceneObject& o) {
        for (const TouchControls* t : o.GetComponents<TouchControls>()) {
            if (!Live(t)) continue;
            const Ref<SceneObject>* buttons[] = {&t->gasButton,       &t->brakeButton,
                                                 &t->leftButton,      &t->rightButton,
                                                 &t->handbrakeButton, &t->nitroButton};
            // The index doubles as the control's number, so the array above must keep the order of
            // TouchControls::Control and hold at least kControlCount entries.
            for (int i = 0; i < TouchControls::kControlCount; ++i) {
                const SceneObject* button = buttons[i]->get();
                if (!button) continue;
                const auto control = static_cast<TouchControls::Control>(i);
                DrivingButton& d = drivingButtons_[button];
                d.held = t->held(control);
                d.opacity = std::clamp(t->opacity, 0.0f, 1.0f);
                if (keyCaptions_) d.caption = DrivingKeysCaption(control);
            }
        }
        return true;
    });
}

// Climbs from the object itself towards the root, so the nearest driving button wins and a label
// or icon on a button takes its opacity.
const UiRenderer::DrivingButton* UiRenderer::DrivingButtonOf(const SceneObject& o) const {
    if (drivingButtons_.empty()) return nullptr;
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        auto found = drivingButtons_.find(&t->gameObject());
        if (found != drivingButtons_.end()) return &found->second;
    }
    return nullptr;
}

// Paints from back to front: image or plain button, check box, text, key caption. A driving button
// at zero opacity hides everything on it.
void UiRenderer::Element(const SceneObject& o, Vector2 pixels, float scale, std::uint64_t frame) {
    const DrivingButton* driving = DrivingButtonOf(o);
    const float opacity = driving ? driving->opacity : 1;
    if (opacity <= 0) return;
    const Rect r = engine::ScreenRect(o, pixels);
    const Button* button = o.GetComponent<Button>();
    if (!Live(button)) button = nullptr;
    const Image* image = o.GetComponent<Image>();
    // Only the button object itself darkens; what lies on it finds the same entry through its
    // parents but keeps its own colour.
    const bool heldControl = driving && driving->held && drivingButtons_.count(&o);
    if (Live(image)) {
        Color c = image->color;
        if (button) c = ButtonTint(c, button->pressed(), button->interactable);
        if (heldControl) c = ButtonTint(c, true, true);
        c = Faded(c, opacity);
        // A filled image stays flat even if it has a sprite. Otherwise a sprite brings the light
        // at the top: a channel of 0.5 rises to 0.5 + 0.5 × 0.18 = 0.59 there.
        if (image->type == Image::Type::Filled)
            Filled(r, *image, c);
        else if (image->sprite.empty())
            Panel(r, c);
        else
            Quad(r, c, Color::Lerp(c, {1, 1, 1, c.a}, 0.18f));
    } else if (button) {
        // Reached only without a live image, so that such a button can still be seen.
        Panel(r, Faded(ButtonTint(kPlainButton, button->pressed(), button->interactable), opacity));
    }
    if (const Toggle* toggle = o.GetComponent<Toggle>(); Live(toggle)) {
        // The box takes the height's margin on the left too. In a 200 × 40 rectangle the side is
        // 32, the margin 4 and the inset 3.2, which leaves a box of 25.6 and a mark of 19.2.
        const float side = std::min(r.height, r.width) * 0.8f;
        const Rect frameRect{r.x + (r.height - side) / 2, r.y + (r.height - side) / 2, side, side};
        const float inset = std::max(1.0f, side * 0.1f);
        const Rect box{frameRect.x + inset, frameRect.y + inset, side - 2 * inset,
                       side - 2 * inset};
        Panel(frameRect, ButtonTint(kCheckFrame, false, toggle->interactable));
        Panel(box, kCheckBox);
        if (toggle->isOn())
            Panel({box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset},
                  kCheckMark);
    }
    if (const Text* text = o.GetComponent<Text>(); Live(text) && !text->text.empty()) {
        // Font sizes are in canvas units: 20 at a scale of 1.5 is rendered at 30 pixels, not
        // stretched afterwards.
        const int size = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
        PlacedText(text->text, r, size, Faded(text->color, opacity), Horizontal(text->alignment),
                   Vertical(text->alignment), frame);
    }
    if (driving && !driving->caption.empty() && drivingButtons_.count(&o)) {
        const int size = static_cast<int>(std::lround(kKeyCaptionSize * scale));
        const float inset = kKeyCaptionInset * scale;
        // A dark edge keeps the caption readable over a bright road behind a light button.
        const float edge = std::max(1.0f, std::round(scale));
        // The dark copy goes first, one edge to the right and down, so the light one covers all
        // but its rim. At scale 2 the text is 26 pixels, raised by 10, with the dark copy 2 pixels
        // off.
        PlacedText(driving->caption, {r.x + edge, r.y + inset - edge, r.width, r.height - inset},
                   size, Faded(kKeyCaptionEdge, opacity), TextCache::Align::Center, 2, frame);
        PlacedText(driving->caption, {r.x, r.y + inset, r.width, r.height - inset}, size,
                   Faded(kKeyCaption, opacity), TextCache::Align::Center, 2, frame);
    }
}

void UiRenderer::DrawCanvases(const engine::World& world, Vector2 pixels, std::uint64_t frame) {
    // The driving controls are plain elements that the on-screen controls watch themselves;
    // they show pressed while held, as buttons do.
    FindDrivingButtons(world);
    // Each canvas has its own scale factor, so text sizes are worked out per canvas and not once
    // for the screen.
    for (const Canvas* c : CanvasesInDrawingOrder(world)) {
        const float scale = engine::CanvasScaleFactor(*c, pixels);
        c->gameObject().VisitHierarchy(false, [&](SceneObject& o) {
            Element(o, pixels, scale, frame);
            return true;
        });
    }
    // Comes after the last canvas, when the labels in use have been asked for with this frame's
    // number and so do not count as unused.
    text_.Trim(frame);
}

}  // namespace od::desktop
