/*
 * Keeps one banner, one interstitial and one rewarded video of the Audience Network, each owned
 * through a pointer that the next load replaces. A load creates the ad, registers it with this
 * component's game object, attaches the callbacks and only then sends the request. For the two
 * video kinds the callbacks work on the loaded and closed flags, and the show methods test and
 * clear the loaded one. The operations with the Facebook_ prefix forward to the plain methods.
 */
#include "ads/FacebookADS.h"

#include "ads/AudienceCallbacks.h"
#include "ads/KeptManager.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"

namespace od {

Ref<FacebookADS> FacebookADS::_instance;

FacebookADS::FacebookADS() = default;
FacebookADS::~FacebookADS() = default;

// Gives nullptr when no manager is live and none is in the loaded scenes, so callers have to test
// the result.
FacebookADS* FacebookADS::Instance() {
    FacebookADS* manager = KeptManager::Find(_instance);
    if (manager) manager->initialize();
    return manager;
}

void FacebookADS::OnCreated() {
    // False also comes back for a manager that Instance() registered before its creation call;
    // Instance() has then started its loads already, and a surplus manager must start none.
    if (KeptManager::RegisterOrRemove(*this, _instance)) initialize();
}

void FacebookADS::initialize() {
    // No once-only guard: every call starts the loads over.
    if (FacebookBannerShow) LoadBanner(_FacebookBannerPosition);
    LoadInterstitial();
    LoadRewardedVideo();
}

void FacebookADS::Facebook_Banner_Ads_Load() {
    LoadBanner(_FacebookBannerPosition);
}

void FacebookADS::Facebook_distroy_Ads_Banner() {
    OnDestroybanner();
}

void FacebookADS::Facebook_Interstitial_Ads_Show() {
    // The show has to come first: the load puts a new, still empty ad in interstitialAd, while
    // isLoaded would still speak for the old one.
    ShowInterstitial();
    LoadInterstitial();
}

void FacebookADS::Facebook_Show_Ads_Rewarded() {
    ShowRewardedVideo();
    LoadRewardedVideo();
}

void FacebookADS::LoadBanner(audience::AdPosition BannerPosition) {
    if (adView) adView->Dispose();
    adView = AdNetworks::AudienceNetwork().CreateAdView(FacebookBannerId,
                                                        audience::AdSize::BANNER_HEIGHT_50());
    currentAdViewPosition = audience::AdPosition::CUSTOM;
    audience::AdView& view = *adView;
    view.Register(gameObject());
    // The position is captured by value because this call has long returned when the banner
    // arrives. OnDestroybanner may have emptied adView by then, hence the null test.
    view.onLoaded = [this, BannerPosition] {
        currentScreenOrientation = Screen::orientation();
        if (!adView) return;
        adView->Show(kBannerOffset);
        // The second call decides where the banner stays.
        adView->Show(BannerPosition);
    };
    view.LoadAd();
}

void FacebookADS::OnDestroybanner() {
    if (adView) {
        // Without a banner only the log line below is written.
        adView->Dispose();
        adView.reset();
    }
    Log("AdViewTest was destroyed!");
}

void FacebookADS::LoadInterstitial() {
    interstitialAd = AdNetworks::AudienceNetwork().CreateInterstitialAd(FacebookInterstitialId);
    interstitialAd->Register(gameObject());
    // A failed load leaves the flag as it was.
    SetInterstitialCallbacks(*interstitialAd,
                             {&isLoaded, &didClose, false, [this] { interstitialAd.reset(); }});
    // Requested last, so that no report can arrive before its callbacks are attached.
    interstitialAd->LoadAd();
}

void FacebookADS::ShowInterstitial() {
    if (!isLoaded) return;  // no fall-back here
    if (interstitialAd) interstitialAd->Show();
    // Cleared even when the ad object is already gone, so further calls do nothing until another
    // load reports.
    isLoaded = false;
}

void FacebookADS::LoadRewardedVideo() {
    // The class has no rewarded placement of its own: the interstitial's serves.
    rewardedVideoAd =
        AdNetworks::AudienceNetwork().CreateRewardedVideoAd(FacebookInterstitialId, std::nullopt);
    rewardedVideoAd->Register(gameObject());
    SetRewardedVideoCallbacks(*rewardedVideoAd, {&isLoadedrewarded, &didCloserewarded, false,
                                                 [this] { rewardedVideoAd.reset(); }});
    rewardedVideoAd->LoadAd();
}

void FacebookADS::ShowRewardedVideo() {
    if (!isRewardedUsed || !isLoadedrewarded) return;
    if (rewardedVideoAd) rewardedVideoAd->Show();
    isLoadedrewarded = false;
}

void FacebookADS::Describe(ClassBuilder<FacebookADS>& c) {
    c.Field("currentAdViewPosition", &FacebookADS::currentAdViewPosition);
    c.Field("isLoaded", &FacebookADS::isLoaded);
    c.Field("didClose", &FacebookADS::didClose);
    c.Field("didCloserewarded", &FacebookADS::didCloserewarded);
    c.Field("isLoadedrewarded", &FacebookADS::isLoadedrewarded);
    c.Field("FacebookBannerId", &FacebookADS::FacebookBannerId);
    c.Field("FacebookInterstitialId", &FacebookADS::FacebookInterstitialId);
    c.Field("FacebookBannerShow", &FacebookADS::FacebookBannerShow);
    c.Field("_FacebookBannerPosition", &FacebookADS::_FacebookBannerPosition);
    c.Static("_instance", &FacebookADS::_instance);
    c.Operation("Facebook_Banner_Ads_Load", &FacebookADS::Facebook_Banner_Ads_Load);
    c.Operation("Facebook_distroy_Ads_Banner", &FacebookADS::Facebook_distroy_Ads_Banner);
    c.Operation("Facebook_Interstitial_Ads_Show", &FacebookADS::Facebook_Interstitial_Ads_Show);
    c.Operation("Facebook_Show_Ads_Rewarded", &FacebookADS::Facebook_Show_Ads_Rewarded);
    c.Operation("LoadRewardedVideo", &FacebookADS::LoadRewardedVideo);
}

}  // namespace od
