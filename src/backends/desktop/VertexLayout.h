#pragma once

#include <initializer_list>

namespace od::desktop {

// Describes the bound vertex buffer to the bound vertex array: interleaved floats, attribute i
// taking `components[i]` of them in turn (e.g. {3, 3, 4}: position, normal, colour). Returns the
// floats per vertex.
int SetFloatLayout(std::initializer_list<int> components);

}  // namespace od::desktop
