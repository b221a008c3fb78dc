#pragma once

#include "platform/AdMobClient.h"

namespace od::engine::adsim {

class AdSimulation;

// AdMob as the simulation plays it: loads end after the behaviour's delay ("No fill" when
// there is none), a banner shows itself once loaded, a shown interstitial covers the game
// until the viewer closes it. Nothing reloads by itself.
class SimAdMob : public AdMobClient {
public:
    explicit SimAdMob(AdSimulation& simulation) : simulation_(simulation) {}

    std::unique_ptr<admob::BannerView> CreateBannerView(std::string adUnitId, admob::AdSize size,
                                                        admob::AdPosition position) override;
    std::unique_ptr<admob::InterstitialAd> CreateInterstitialAd(std::string adUnitId) override;

private:
    AdSimulation& simulation_;
};

}  // namespace od::engine::adsim
