#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace od {

template <class C>
class ClassBuilder;

// A flat picture in the world, one unit square at scale 1, facing along its object's -z.
// Backdrops use it; screen-fit components stretch its object to the display's aspect.
class SpriteRenderer : public Component {
public:
    std::string sprite;            // sprite name; "" draws a plain rectangle
    Color color = Color::white();  // tint
    int sortingOrder = 0;          // higher sprites are drawn over lower ones

    static void Describe(ClassBuilder<SpriteRenderer>& c);
};

}  // namespace od
