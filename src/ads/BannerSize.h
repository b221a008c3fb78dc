#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdMobClient.h"
#include "platform/Fields.h"

namespace od {

// One of AdMob's standard banner sizes, as the manager is configured with it.
enum class BannerSize : std::int32_t {
    Banner = 0,           // 320 x 50
    MediumRectangle = 1,  // 300 x 250
    IABBanner = 2,        // 468 x 60
    Leaderboard = 3,      // 728 x 90
    SmartBanner = 4,      // full screen width, height chosen by the network
};

// The AdMob size, or nothing for a value outside the five.
std::optional<admob::AdSize> AdMobSizeOf(BannerSize size);

template <>
struct EnumTraits<BannerSize> {
    static constexpr const char* name = "BannerSize";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"Banner", "MediumRectangle", "IABBanner",
                                                "Leaderboard", "SmartBanner"};
        return n;
    }
};

}  // namespace od
