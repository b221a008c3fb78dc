#include "ads/FacebookADS.h"

#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "platform/Objects.h"

namespace od {

Ref<FacebookADS> FacebookADS::_instance;

FacebookADS::FacebookADS() = default;
FacebookADS::~FacebookADS() = default;

FacebookADS* FacebookADS::Instance() {
    if (!_instance) {
        if (auto* found = FindObjectOfType<FacebookADS>()) {
            _instance = found;
            KeepAcrossLoads(found->gameObject());
        }
    }
    FacebookADS* manager = _instance.get();
    if (manager) manager->initialize();
    return manager;
}

void FacebookADS::OnCreated() {
    if (!_instance) {
        _instance = this;
        initialize();
        KeepAcrossLoads(gameObject());
    } else if (_instance.get() != this) {
        Destroy(&gameObject());
    }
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
    view.onLoaded = [this, BannerPosition] {
        currentScreenOrientation = Screen::orientation();
        if (!adView) return;
        adView->Show(kBannerOffset);
        adView->Show(BannerPosition);
    };
    view.LoadAd();
}

void FacebookADS::OnDestroybanner() {
    if (adView) {
        adView->Dispose();
        adView.reset();
    }
    Log("AdViewTest was destroyed!");
}

void FacebookADS::LoadInterstitial() {
    interstitialAd = AdNetworks::AudienceNetwork().CreateInterstitialAd(FacebookInterstitialId);
    audience::InterstitialAd& interstitial = *interstitialAd;
    interstitial.Register(gameObject());
    interstitial.onLoaded = [this] {
        Log("Interstitial ad loaded.");
        isLoaded = true;
        didClose = false;
    };
    // A failed load leaves the flag as it was.
    interstitial.onFailedToLoad = [](const std::string& error) {
        Log("Interstitial ad failed to load with error: " + error);
    };
    interstitial.onImpression = [] { Log("Interstitial ad logged impression."); };
    interstitial.onClicked = [] { Log("Interstitial ad clicked."); };
    interstitial.onClosed = [this] {
        Log("Interstitial ad did close.");
        didClose = true;
        interstitialAd.reset();
    };
    interstitial.onActivityDestroyed = [this] {
        if (didClose) return;
        Log("Interstitial activity destroyed without being closed first.");
        Log("Game should resume.");
    };
    interstitial.LoadAd();
}

void FacebookADS::ShowInterstitial() {
    if (!isLoaded) return;  // no fall-back here
    if (interstitialAd) interstitialAd->Show();
    isLoaded = false;
}

void FacebookADS::LoadRewardedVideo() {
    // The class has no rewarded placement of its own: the interstitial's serves.
    rewardedVideoAd =
        AdNetworks::AudienceNetwork().CreateRewardedVideoAd(FacebookInterstitialId, std::nullopt);
    audience::RewardedVideoAd& video = *rewardedVideoAd;
    video.Register(gameObject());
    video.onLoaded = [this] {
        Log("RewardedVideo ad loaded.");
        isLoadedrewarded = true;
        didCloserewarded = false;
    };
    video.onFailedToLoad = [](const std::string& error) {
        Log("RewardedVideo ad failed to load with error: " + error);
    };
    video.onImpression = [] { Log("RewardedVideo ad logged impression."); };
    video.onClicked = [] { Log("RewardedVideo ad clicked."); };
    video.onValidated = [] { Log("Rewarded video ad validated by server"); };
    video.onNotValidated = [] {
        Log("Rewarded video ad not validated, or no response from server");
    };
    video.onClosed = [this] {
        Log("Rewarded video ad did close.");
        didCloserewarded = true;
        rewardedVideoAd.reset();
    };
    video.onActivityDestroyed = [this] {
        if (didCloserewarded) return;
        Log("Rewarded video activity destroyed without being closed first.");
        Log("Game should resume. User should not get a reward.");
    };
    video.LoadAd();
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
