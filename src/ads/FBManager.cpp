/*
 * Loads and shows Audience Network interstitials, rewarded videos and banners. OnCreated starts
 * the first loads, and the countdown in OnUpdate loads again whatever is not marked loaded. The ad
 * callbacks and the show methods share the isLoaded flags: a load sets them, a failure or a show
 * clears them. When a full-screen ad is not loaded, the request goes to a sequence of the ad
 * manager instead.
 */
#include "ads/FBManager.h"

#include "ads/AdManager.h"
#include "ads/AudienceCallbacks.h"
#include "ads/KeptManager.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/Time.h"

namespace od {

namespace {
// Sequences of the ad manager that stand in for Audience Network ads that are not loaded.
constexpr int kInterstitialFallback = 0;
// An index into the ad manager's configured sequences, so reordering those changes what is shown
// in place of a rewarded video.
constexpr int kRewardedFallback = 3;

// With no ad manager the request is dropped silently.
void AskAdManager(int sequence) {
    if (AdManager* manager = AdManager::Instance()) manager->ShowSequence(sequence);
}
}  // namespace

Ref<FBManager> FBManager::_instance;

FBManager::FBManager() = default;
FBManager::~FBManager() = default;

FBManager* FBManager::Instance() {
    return KeptManager::Find(_instance);
}

void FBManager::OnCreated() {
    totalTime = kReloadSeconds;
    ad = 1;
    // A second manager is neither registered nor removed: it goes on working on its own.
    if (!_instance) {
        _instance = this;
        // Keeps the object, and with it the loaded ads and the countdown, through scene changes.
        KeepAcrossLoads(gameObject());
    }
    LoadInterstitial();
    if (isRewardedUsed) LoadRewardedVideo();
}

void FBManager::OnStart() {
    _instance = this;
    totalTime = kReloadSeconds;
    ad = 1;
    // A day, month and year that give no valid date leave releaseDate as it was.
    if (auto date = LocalDateTime::Midnight(Year, Month, Day)) releaseDate = *date;
}

void FBManager::OnUpdate() {
    // Game time: no checks while the game is paused.
    totalTime -= Time::deltaTime();
    // The check runs once the countdown drops below zero: with 0.01 s left, a frame of 0.02 s
    // gives -0.01 and triggers it, while exactly 0 waits one more frame.
    if (totalTime >= 0) return;
    totalTime = kReloadSeconds;
    // This is also the retry after a failed load, since a failure leaves the flag false.
    if (!isLoaded) LoadInterstitial();
    if (!isLoadedRewarded && isRewardedUsed) LoadRewardedVideo();
}

void FBManager::OnDestroyed() {
    interstitialAd.reset();
    rewardedVideoAd.reset();
}

void FBManager::LoadInterstitial() {
    interstitialAd = AdNetworks::AudienceNetwork().CreateInterstitialAd(InitID);
    interstitialAd->Register(gameObject());
    // The true makes a failed load clear isLoaded; the last entry drops the ad object when the ad
    // closes.
    SetInterstitialCallbacks(*interstitialAd,
                             {&isLoaded, &didClose, true, [this] { interstitialAd.reset(); }});
    interstitialAd->LoadAd();
}

void FBManager::ShowInterstitial() {
    // The ad manager fills in for this request only; the next load here is left to the countdown.
    if (!isLoaded) {
        AskAdManager(kInterstitialFallback);
        return;
    }
    if (interstitialAd) interstitialAd->Show();
    // One load serves one show: clearing the flag lets the next check in OnUpdate load a
    // successor.
    isLoaded = false;
}

void FBManager::LoadRewardedVideo() {
    // Also guards calls made from outside, as the method is registered as an operation.
    if (!isRewardedUsed) return;
    rewardedVideoAd = AdNetworks::AudienceNetwork().CreateRewardedVideoAd(RewardedID, std::nullopt);
    rewardedVideoAd->Register(gameObject());
    SetRewardedVideoCallbacks(*rewardedVideoAd, {&isLoadedRewarded, &didCloseRewarded, true,
                                                 [this] { rewardedVideoAd.reset(); }});
    rewardedVideoAd->LoadAd();
}

void FBManager::ShowRewardedVideo() {
    // With rewarded videos switched off, the ad manager is not asked for a substitute either.
    if (!isRewardedUsed) return;
    if (!isLoadedRewarded) {
        AskAdManager(kRewardedFallback);
        return;
    }
    if (rewardedVideoAd) rewardedVideoAd->Show();
    isLoadedRewarded = false;
}

void FBManager::ShowBanner(audience::AdPosition myBannerPosition) {
    // The previous banner is disposed explicitly before its pointer is replaced, so that two are
    // not held at once.
    if (adView) adView->Dispose();
    adView =
        AdNetworks::AudienceNetwork().CreateAdView(BannerID, audience::AdSize::BANNER_HEIGHT_50());
    audience::AdView& view = *adView;
    view.Register(gameObject());
    // The banner appears only once loaded, at the position captured from this call. The pointer is
    // checked because HideBanner may have cleared it meanwhile.
    view.onLoaded = [this, myBannerPosition] {
        if (adView) adView->Show(myBannerPosition);
    };
    view.onFailedToLoad = [](const std::string& error) {
        Log("Banner failed to load with error: " + error);
    };
    view.onImpression = [] { Log("Banner logged impression."); };
    view.onClicked = [] { Log("Banner clicked."); };
    view.LoadAd();
}

void FBManager::HideBanner() {
    if (adView) {
        adView->Dispose();
        adView.reset();
    }
    // Logged even when there was no banner to remove.
    Log("AdViewTest was destroyed!");
}

bool FBManager::ShowAdsForTimeCheck() {
    // The release moment itself counts: for a release date of 5 March this is true from 00:00 that
    // day on the device's local clock.
    return releaseDate <= LocalDateTime::Now();
}

// Registers the ad unit ids, the release date and also the run-time flags by name, along with the
// operations that take no arguments.
void FBManager::Describe(ClassBuilder<FBManager>& c) {
    c.Field("BannerID", &FBManager::BannerID);
    c.Field("InitID", &FBManager::InitID);
    c.Field("NativeID", &FBManager::NativeID);
    c.Field("NativeBannerID", &FBManager::NativeBannerID);
    c.Field("isLoaded", &FBManager::isLoaded);
    c.Field("didClose", &FBManager::didClose);
    c.Field("totalTime", &FBManager::totalTime);
    c.Field("ad", &FBManager::ad);
    c.Field("isRewardedUsed", &FBManager::isRewardedUsed);
    c.Field("RewardedID", &FBManager::RewardedID);
    c.Field("isLoadedRewarded", &FBManager::isLoadedRewarded);
    c.Field("didCloseRewarded", &FBManager::didCloseRewarded);
    c.Field("Day", &FBManager::Day);
    c.Field("Month", &FBManager::Month);
    c.Field("Year", &FBManager::Year);
    c.Field("releaseDate", &FBManager::releaseDate);
    c.Static("_instance", &FBManager::_instance);
    c.Operation("HideBanner", &FBManager::HideBanner);
    c.Operation("LoadInterstitial", &FBManager::LoadInterstitial);
    c.Operation("ShowInterstitial", &FBManager::ShowInterstitial);
    c.Operation("LoadRewardedVideo", &FBManager::LoadRewardedVideo);
    c.Operation("ShowRewardedVideo", &FBManager::ShowRewardedVideo);
}

}  // namespace od
