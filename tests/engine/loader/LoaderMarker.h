#pragma once

#include "platform/Component.h"

namespace od::test {

// A component with no fields: something for component references to point at.
class LoaderMarker : public Component {};

}  // namespace od::test
