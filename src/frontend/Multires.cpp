/*
 * Fits an object to the screen once, at start, passing the measured screen size to ScreenFit; x, y
 * and render are filled in but take no part in the stretch.
 */
#include "frontend/Multires.h"

#include "frontend/ScreenFit.h"
#include "platform/Screen.h"

namespace od {

void Multires::OnStart() {
    x = ScreenFit::kReferenceWidth;
    y = ScreenFit::kReferenceHeight;
    const int width = Screen::width();
    const int height = Screen::height();
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    render = GetComponent<SpriteRenderer>();
    ScreenFit::StretchScaleAndPositionX(transform(), width, height);
}

void Multires::Describe(ClassBuilder<Multires>& c) {
    c.Field("x", &Multires::x).Field("y", &Multires::y).Field("render", &Multires::render);
}

}  // namespace od
