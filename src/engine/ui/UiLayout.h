#pragma once

#include "platform/Canvas.h"
#include "platform/Rect.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Vector2.h"

namespace od::engine {

// Reference units to pixels for a canvas on a screen of `screen` pixels: the width ratio and
// the height ratio blended in log space by matchWidthOrHeight, so 0.5 on a screen twice as
// wide as the reference but as tall gives √2.
float CanvasScaleFactor(const Canvas& canvas, Vector2 screen);

// Where an element's rectangle lies on the screen, in pixels with the origin at the lower left
// and +y up. The rectangle follows the chain of RectTransforms up to the nearest Canvas (whose
// rectangle is the whole screen) or, without one, to the screen itself; local scale of each
// element scales it about its pivot. Rotation is not applied. An object without a
// RectTransform takes its parent element's rectangle.
Rect ScreenRect(const SceneObject& element, Vector2 screen);

}  // namespace od::engine
