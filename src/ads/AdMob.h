#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AdMobClient.h"

namespace od {

// The AdMob side of the ad manager: one banner, one interstitial kept loaded (reloaded after
// every close and after load failures, up to a limit), never shown twice before its close.
// Every request carries the consent extra from the stored "AdmobGdpr". A plain object, owned
// by the manager.
class AdMob {
public:
    // Load failures that still get a reload; the next one stops interstitials for the run.
    static constexpr int kReloadsAllowed = 20;

    AdMob() = default;
    AdMob(const AdMob&) = delete;
    AdMob& operator=(const AdMob&) = delete;

    void RequestBanner(const std::string& adID, admob::AdSize adSize, admob::AdPosition adPosition);
    void RequestInterstitial(const std::string& adID);
    // True when a loaded interstitial was shown.
    bool ShowInterstitial();
    void ReinitializeIterstitial();
    admob::AdRequest createAdRequest() const;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const admob::AdFailedToLoadEventArgs& args);
    void HandleAdOpened();
    void HandleAdClosing();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const admob::AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened();
    void HandleInterstitialClosing();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    std::unique_ptr<admob::BannerView> bannerView;        // the banner, once requested
    std::unique_ptr<admob::InterstitialAd> interstitial;  // the current interstitial
    bool interstitialShowed = false;                      // shown and not yet reloaded
    bool interstitialStopped = false;   // past the load-failure limit, for the rest of the run
    int interstitialFailedCounter = 0;  // interstitial load failures in the run
    std::string interstitialID;         // ad unit of every interstitial request

private:
    // Hangs the handlers on an ad's events, both close handlers on its closed event, the
    // closing one first.
    void Subscribe(admob::Ad& ad, void (AdMob::*loaded)(),
                   void (AdMob::*failed)(const admob::AdFailedToLoadEventArgs&),
                   void (AdMob::*opened)(), void (AdMob::*closing)(), void (AdMob::*closed)(),
                   void (AdMob::*left)());

    // Banners replaced by a later request stay up, as the network keeps them.
    std::vector<std::unique_ptr<admob::BannerView>> earlierBanners_;
};

}  // namespace od
