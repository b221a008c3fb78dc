#pragma once

#include <functional>

#include "platform/LocalDateTime.h"

namespace od::engine::adsim {

// The device's local wall clock, which the release-date gates of the ad managers read. Tests
// put a clock of their own in its place.
class LocalClock {
public:
    using Source = std::function<LocalDateTime()>;

    static void Set(Source source);
    // Back to the system's local time.
    static void UseSystem() { Set(nullptr); }
    static LocalDateTime Now();
};

}  // namespace od::engine::adsim
