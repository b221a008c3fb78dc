#pragma once

#include <memory>
#include <string>

#include "platform/AudienceNetworkClient.h"
#include "platform/Fields.h"
#include "platform/LocalDateTime.h"
#include "platform/Ref.h"

namespace od {

// Audience Network ads on their own: one banner, one interstitial and (when enabled) one
// rewarded video. It loads by itself and checks about once per second of game time, reloading
// what is not loaded; its shows fall back on the ad manager's sequences 0 and 3. Pays nothing.
class FBManager : public Component {
public:
    static constexpr float kReloadSeconds = 1.0f;  // game time between reload checks

    FBManager();
    ~FBManager() override;

    // The registered manager, or nullptr; finds one in the loaded scenes when none is live and
    // keeps its object across scene loads. Starts no loads.
    static FBManager* Instance();

    void ShowBanner(audience::AdPosition myBannerPosition);
    void HideBanner();
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardedVideo();
    void ShowRewardedVideo();
    // The release-date gate; nothing consults it.
    bool ShowAdsForTimeCheck();

    static void Describe(ClassBuilder<FBManager>& c);

    // Scene configuration.
    std::string BannerID;         // banner placement
    std::string InitID;           // interstitial placement
    std::string NativeID;         // configured, not used
    std::string NativeBannerID;   // configured, not used
    bool isRewardedUsed = false;  // rewarded videos are loaded and shown only when set
    std::string RewardedID;       // rewarded video placement
    int Day = 0;                  // release date: day of the month
    int Month = 0;
    int Year = 0;

    // Run-time state.
    std::unique_ptr<audience::AdView> adView;
    std::unique_ptr<audience::InterstitialAd> interstitialAd;
    bool isLoaded = false;  // the interstitial reported loaded and was not shown since
    bool didClose = false;
    float totalTime = kReloadSeconds;  // s of game time to the next reload check
    int ad = 1;
    std::unique_ptr<audience::RewardedVideoAd> rewardedVideoAd;
    bool isLoadedRewarded = false;
    bool didCloseRewarded = false;
    LocalDateTime releaseDate = LocalDateTime::MinValue();

    static Ref<FBManager> _instance;  // the registered manager

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
};

}  // namespace od
