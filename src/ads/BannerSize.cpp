/*
 * Maps the configured banner size to AdMob's own size object.
 */
#include "ads/BannerSize.h"

namespace od {

std::optional<admob::AdSize> AdMobSizeOf(BannerSize size) {
    switch (size) {
        case BannerSize::Banner:
            return admob::AdSize::Banner();
        case BannerSize::MediumRectangle:
            return admob::AdSize::MediumRectangle();
        case BannerSize::IABBanner:
            return admob::AdSize::IABBanner();
        case BannerSize::Leaderboard:
            return admob::AdSize::Leaderboard();
        case BannerSize::SmartBanner:
            return admob::AdSize::SmartBanner();
    }
    // Reached only by a number cast to BannerSize that matches no case, such as 5; callers must
    // check for the empty result.
    return std::nullopt;
}

}  // namespace od
