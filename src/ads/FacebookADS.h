#pragma once

#include <memory>
#include <string>

#include "platform/AudienceNetworkClient.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Screen.h"

namespace od {

// A second, simpler Audience Network manager: an optional banner, an interstitial and a
// rewarded video, each loaded on request. Every access through Instance() loads them anew.
// No reload timer, no fall-back, pays nothing. Its rewarded videos load but never show: it
// has no way to turn `isRewardedUsed` on.
class FacebookADS : public Component {
public:
    static constexpr double kBannerOffset = 100;  // px from the top, before the final position

    FacebookADS();
    ~FacebookADS() override;

    // Finds and keeps a manager when none is live, then re-runs its initialize: the banner
    // (when enabled), the interstitial and the rewarded video are released and requested
    // again on every access.
    static FacebookADS* Instance();

    void Facebook_Banner_Ads_Load();
    void Facebook_distroy_Ads_Banner();
    void Facebook_Interstitial_Ads_Show();
    void Facebook_Show_Ads_Rewarded();
    void LoadRewardedVideo();

    void initialize();
    void LoadBanner(audience::AdPosition BannerPosition);
    void OnDestroybanner();
    void LoadInterstitial();
    void ShowInterstitial();
    void ShowRewardedVideo();

    static void Describe(ClassBuilder<FacebookADS>& c);

    // Scene configuration.
    std::string FacebookBannerId;        // banner placement
    std::string FacebookInterstitialId;  // interstitial placement, also the rewarded video's
    bool FacebookBannerShow = false;     // load the banner as part of initialize
    audience::AdPosition _FacebookBannerPosition = audience::AdPosition::TOP;

    // Run-time state.
    std::unique_ptr<audience::AdView> adView;
    audience::AdPosition currentAdViewPosition = audience::AdPosition::CUSTOM;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::LandscapeLeft;
    std::unique_ptr<audience::InterstitialAd> interstitialAd;
    bool isLoaded = false;  // the interstitial reported loaded and was not shown since
    bool didClose = false;
    bool didCloserewarded = false;
    std::unique_ptr<audience::RewardedVideoAd> rewardedVideoAd;
    bool isLoadedrewarded = false;

    static Ref<FacebookADS> _instance;  // the registered manager

    void OnCreated() override;

private:
    bool isRewardedUsed = false;  // nothing sets it: rewarded videos are never shown
};

}  // namespace od
