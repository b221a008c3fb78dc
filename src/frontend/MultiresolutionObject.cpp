/*
 * Fits its own object to the screen at start, and offers a static helper that adjusts only the
 * position of another object.
 */
#include "frontend/MultiresolutionObject.h"

#include "frontend/ScreenFit.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace od {

void MultiresolutionObject::OnStart() {
    x = ScreenFit::kReferenceWidth;
    y = ScreenFit::kReferenceHeight;
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    const int width = Screen::width();
    const int height = Screen::height();
    render = GetComponent<SpriteRenderer>();
    ScreenFit::StretchScaleAndPositionX(transform(), width, height);
}

// Measures the screen on each call and uses no member, so it works without an instance and before
// OnStart.
void MultiresolutionObject::MultiScaleX(SceneObject& obj) {
    ScreenFit::StretchPositionX(obj.transform(), Screen::width(), Screen::height());
}

void MultiresolutionObject::Describe(ClassBuilder<MultiresolutionObject>& c) {
    c.Field("x", &MultiresolutionObject::x)
        .Field("y", &MultiresolutionObject::y)
        .Field("render", &MultiresolutionObject::render);
}

}  // namespace od
