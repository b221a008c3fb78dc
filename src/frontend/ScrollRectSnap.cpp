/*
 * Resizes a strip of buttons by their horizontal distance from a marker. OnStart sizes the
 * distance list, and OnStep then measures each button, picks one of three bands and writes the new
 * scale. The scale set in one step is the starting point of the next in the two nearer bands.
 * oldSize and userSize are scratch values shared by all buttons.
 */
#include "frontend/ScrollRectSnap.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace od {

namespace {
constexpr float kFarRate = 15;  // per second: how fast far buttons shrink

void SetScale(Transform& t, Vector2 size) {
    t.setLocalScale({size.x, size.y, 0});
}
}  // namespace

void ScrollRectSnap::OnStart() {
    distance.assign(btn.size(), 0.0f);
}

void ScrollRectSnap::OnStep() {
    const float dt = Time::deltaTime();
    for (std::size_t i = 0; i < btn.size(); ++i) {
        if (!btn[i] || !center) continue;
        Transform& t = btn[i]->transform();
        const Vector3 scale = t.localScale();
        oldSize = {scale.x, scale.y};
        userSize = {width, Height};
        // Positive when the button lies left of the marker. The bands are not symmetric: full size
        // covers -0.5 up to but not including 1.5.
        const float d = center->transform().position().x - t.position().x;
        if (i < distance.size()) distance[i] = d;
        if (d >= -0.5f && d < 1.5f) {
            SetScale(t, Vector2::Lerp(oldSize, {width, Height}, dt * speed));
        } else if ((d > -2.5f && d < -0.5f) || (d > 1.5f && d < 2.5f)) {
            userSize = {width - 0.5f, Height - 0.5f};
            SetScale(t, Vector2::Lerp(oldSize, userSize, dt * speed));
        } else {
            // Far (d = 1.5 exactly included): from full size, whatever the button's own scale.
            SetScale(t, Vector2::Lerp({width, Height}, {-1, -1}, dt * kFarRate));
        }
    }
}

// `index` only picks the button; the size comes from the strip's length. With fewer than three
// buttons the loop never runs and the scale stays.
void ScrollRectSnap::scaleUp(int index) {
    const int n = static_cast<int>(btn.size());
    if (index < 0 || index >= n || !btn[static_cast<std::size_t>(index)]) return;
    Transform& t = btn[static_cast<std::size_t>(index)]->transform();
    // Each pass overwrites the last: the net size is ((n - 1) div 3) × 2 × frame time.
    for (int k = 2; k < n; ++k) {
        const float s = static_cast<float>(k / 3) * Time::deltaTime() * 2;
        SetScale(t, {s, s});
    }
}

void ScrollRectSnap::Describe(ClassBuilder<ScrollRectSnap>& c) {
    c.Field("btn", &ScrollRectSnap::btn)
        .Field("center", &ScrollRectSnap::center)
        .Field("width", &ScrollRectSnap::width)
        .Field("Height", &ScrollRectSnap::Height)
        .Field("speed", &ScrollRectSnap::speed)
        .Field("oldSize", &ScrollRectSnap::oldSize)
        .Field("userSize", &ScrollRectSnap::userSize)
        .Field("distance", &ScrollRectSnap::distance)
        .Operation("scaleUp", &ScrollRectSnap::scaleUp);
}

}  // namespace od
