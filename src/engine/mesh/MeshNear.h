#pragma once

#include <vector>

namespace od::engine {

// The vector passes Mesh::MoveNear can take on this machine, by vertices per step, widest
// first (the widest is the one it takes); tests run each to see they agree.
std::vector<int> NearPassWidths();
// Makes MoveNear take the pass of `width`, one of NearPassWidths(); returns the width before.
int UseNearPass(int width);

}  // namespace od::engine
