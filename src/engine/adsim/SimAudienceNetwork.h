#pragma once

#include "platform/AudienceNetworkClient.h"

namespace od::engine::adsim {

class AdSimulation;

// The Audience Network as the simulation plays it: every ad loads once when asked, after the
// behaviour's delay ("No fill" when there is none); a shown interstitial or rewarded video
// covers the game until the viewer closes it, then reports the close and the end of its
// screen (only the latter when the close is lost). Server checks of rewards happen only for
// videos with reward data. A released ad, or one whose registered object is gone, reports
// nothing.
class SimAudienceNetwork : public AudienceNetworkClient {
public:
    explicit SimAudienceNetwork(AdSimulation& simulation) : simulation_(simulation) {}

    std::unique_ptr<audience::AdView> CreateAdView(std::string placementId,
                                                   audience::AdSize size) override;
    std::unique_ptr<audience::InterstitialAd> CreateInterstitialAd(
        std::string placementId) override;
    std::unique_ptr<audience::RewardedVideoAd> CreateRewardedVideoAd(
        std::string placementId, std::optional<audience::RewardData> reward) override;

private:
    AdSimulation& simulation_;
};

}  // namespace od::engine::adsim
