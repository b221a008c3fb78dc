#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdMob.h"
#include "ads/AdNetwork.h"
#include "ads/AdSequence.h"
#include "ads/BannerSize.h"
#include "ads/SecretString.h"
#include "platform/ChartboostClient.h"
#include "platform/Fields.h"
#include "platform/LocalDateTime.h"
#include "platform/OrvelAdsClient.h"
#include "platform/Ref.h"

namespace od {

// The one object through which screens ask for ads. Screens reach it only through Instance()
// and ShowSequence(n); each sequence walks its configured sources in rotation with one
// fail-over, across AdMob, Chartboost and Orvel Ads. Completed rewarded videos add 100 coins
// to "TotalEarning". Its object survives scene loads; a second copy removes itself.
class AdManager : public Component {
public:
    static constexpr int kRewardCoins = 100;  // coins per completed rewarded video

    AdManager();
    ~AdManager() override;

    // The registered manager, or nullptr: then this run shows no ads and callers carry on
    // exactly as if one had been requested. Finds a manager in the loaded scenes when none is
    // registered (or the registered one is gone), keeps its object across scene loads, and
    // runs its one-time set-up (which after the first time only logs).
    static AdManager* Instance();

    // Asks for the next ad of sequence `sequenceId`; returns at once, the caller never waits.
    void ShowSequence(int sequenceId);
    // Tries to show one source now: true when shown or when there is nothing to show.
    bool showAdNetwork(AdNetwork currNetwork);
    // Shows the fail-over of the sequence last accepted, unless it is `current`.
    void ShowDefaultFailover(AdNetwork current);
    void ShowBanner();
    void HideBanner();
    void initializeAdmobBanner();
    bool IsRewardedReady();
    // The release-date gate: true from midnight at the start of the release date on.
    bool ShowAdsForTimeCheck();

    // The one-time set-up; every call logs its line.
    void initialize();
    void initializeAdmobInterstitial();
    bool ShowAdmobInterstitial();
    void initializeChartboost();
    bool ShowChartboostInterstitial();
    bool ShowChartboostRewardedVideo();
    void initializeOrvelAds();
    bool ShowOrvelAds();
    bool ShowOrvelRewardedVideo(std::string_view zone);
    // The two reward handlers: Chartboost's completion event and the Orvel Ads show result.
    void didCompleteRewardedVideo(std::string_view location, int reward);
    void AdCallbackhandler(orvel::ShowResult result);

    static void Describe(ClassBuilder<AdManager>& c);

    // Scene configuration.
    int Day = 0;    // release date: day of the month, 1..31
    int Month = 0;  // 1..12
    int Year = 0;
    std::vector<AdSequence> adSequences;  // indexed by sequence id
    bool admobBanner = false;             // request an AdMob banner at the set-up
    BannerSize admobBannerSize = BannerSize::SmartBanner;
    admob::AdPosition admobBannerPosition = admob::AdPosition::Top;
    std::string aSAdmobBannerID;         // AdMob banner unit
    std::string aSAdmobInterstitialID;   // AdMob interstitial unit
    std::string aSChartboostID;          // Chartboost app id
    SecretString aSChartboostSignature;  // Chartboost app signature: never logged or printed
    std::string aSOrvelAdsID;            // Orvel Ads game id

    // Run-time state.
    LocalDateTime releaseDate = LocalDateTime::MinValue();  // built before the first frame
    int currentSeqNum = 0;      // the sequence ShowSequence accepted last
    bool initialized = false;   // one-time set-up done
    std::string admobBannerID;  // working copies of the configured identifiers
    std::string admobInterstitialID;
    std::string chartboostID;
    SecretString chartboostSignature;
    std::string orvelAdsID;
    bool initAdmobBanner = false;        // the banner was requested (once per run)
    bool initAdmobInterstitial = false;  // the interstitial was requested
    std::unique_ptr<AdMob> adMob;        // the AdMob wrapper, owned

    static Ref<AdManager> _instance;  // the registered manager

    void OnCreated() override;
    void OnShown() override;
    void OnStart() override;
    void OnHidden() override;

private:
    bool ShowChartboost(bool (ChartboostClient::*has)(std::string_view) const,
                        void (ChartboostClient::*show)(std::string_view),
                        void (ChartboostClient::*cache)(std::string_view));
    void Reward();

    int chartboostSubscription_ = 0;     // 0: not subscribed
    bool chartboostRewardOwed_ = false;  // a Chartboost rewarded video is showing
};

}  // namespace od
