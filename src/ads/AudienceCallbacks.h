#pragma once

#include <functional>

#include "platform/AudienceNetworkClient.h"

namespace od {

// The callbacks both Audience Network managers give a full-screen ad: the same log lines,
// each manager's own flags.
struct AudienceAdFlags {
    bool* loaded = nullptr;            // set when the ad reports loaded
    bool* closed = nullptr;            // set when it reports closed; cleared by a load
    bool failureClearsLoaded = false;  // a failed load clears `loaded`
    std::function<void()> release;     // releases the ad held at the moment of the close
};

void SetInterstitialCallbacks(audience::InterstitialAd& ad, AudienceAdFlags flags);
void SetRewardedVideoCallbacks(audience::RewardedVideoAd& ad, AudienceAdFlags flags);

}  // namespace od
