/*
 * Shows ads from several networks in rotation and pays coins for completed rewarded views. A
 * request names a sequence: the network whose turn it is gets the first attempt, and the
 * sequence's failover follows if that attempt reports false. AdMob requests go out during
 * initialization, which must first copy the configured IDs into the fields the network setup
 * reads. Rewards come later through callbacks, Chartboost's by a subscription held while the
 * manager is shown and Orvel's by one handed over with each rewarded show, and both end in the
 * same fixed payment.
 */
#include "ads/AdManager.h"

#include "ads/KeptManager.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/Saturating.h"
#include "progress/ProgressKeys.h"

namespace od {

namespace {
constexpr std::string_view kDefault = ChartboostClient::DefaultLocation;
// Shared by the show and the readiness check, so both ask about the same zone.
constexpr std::string_view kRewardedZone = "rewardedVideo";
}  // namespace

Ref<AdManager> AdManager::_instance;

// The wrapper exists from construction on, so the methods below use adMob without a null check.
AdManager::AdManager() : adMob(std::make_unique<AdMob>()) {}

AdManager::~AdManager() = default;

// Initializes on access, so a caller may come before OnStart has run. Returns null when no manager
// is found.
AdManager* AdManager::Instance() {
    AdManager* manager = KeptManager::Find(_instance);
    if (manager) manager->initialize();
    return manager;
}

void AdManager::OnCreated() {
    // A duplicate comes from loading the manager's scene again: the kept manager goes on
    // serving, with its rotation and its AdMob ads.
    if (KeptManager::RegisterOrRemove(*this, _instance)) initialize();
}

void AdManager::OnShown() {
    // Chartboost rewards are paid only while the manager is active.
    if (chartboostSubscription_ != 0) return;
    // The handler holds a bare this, so the subscription must not outlive the manager; OnHidden
    // ends it by the ID stored here, where 0 means not subscribed.
    chartboostSubscription_ = AdNetworks::Chartboost().SubscribeRewardedVideoCompleted(
        [this](std::string_view location, int reward) {
            didCompleteRewardedVideo(location, reward);
        });
}

void AdManager::OnHidden() {
    if (chartboostSubscription_ == 0) return;
    AdNetworks::Chartboost().UnsubscribeRewardedVideoCompleted(chartboostSubscription_);
    // Back to 0, or the next OnShown would take the old subscription for a live one.
    chartboostSubscription_ = 0;
}

void AdManager::OnStart() {
    // A triple that is no calendar date leaves the earliest date: the gate then answers true.
    if (auto date = LocalDateTime::Midnight(Year, Month, Day)) releaseDate = *date;
    _instance = this;
    initialize();
    KeepAcrossLoads(gameObject());
}

// Reached from Instance, OnCreated and OnStart; the flag lets the first call do the work, and
// later ones only log.
void AdManager::initialize() {
    Log("initialize called...");
    if (initialized) return;
    // The setup calls below read these working copies, so the copying has to come first.
    admobBannerID = aSAdmobBannerID;
    admobInterstitialID = aSAdmobInterstitialID;
    chartboostID = aSChartboostID;
    chartboostSignature = aSChartboostSignature;
    orvelAdsID = aSOrvelAdsID;
    // Chartboost and Orvel Ads wait for the first attempt to show one of their ads.
    if (admobBanner) initializeAdmobBanner();
    initializeAdmobInterstitial();
    initialized = true;
}

void AdManager::ShowSequence(int sequenceId) {
    if (sequenceId < 0 || sequenceId >= static_cast<int>(adSequences.size())) return;
    // Recorded even if the sequence turns out empty or is skipped; ShowDefaultFailover reads it
    // later.
    currentSeqNum = sequenceId;
    AdSequence& s = adSequences[static_cast<std::size_t>(sequenceId)];
    if (s.adSequence.empty()) return;
    const int length = static_cast<int>(s.adSequence.size());
    // Wraps any stored count into the list, negative ones too. With three networks, a count of 4
    // gives position 1, and a count of -1 gives -1 + 3 = 2, the last entry.
    const int position = ((s.count % length) + length) % length;
    const AdNetwork chosen = s.adSequence[static_cast<std::size_t>(position)];
    // Leaves before the count is moved on below. IsFirst is asked only when skipFirst is set.
    if (s.skipFirst && s.IsFirst()) return;
    // The rotation moves on before the attempt, so a source that fails is not tried again
    // on the next request.
    s.Count((position + 1) % length);
    Log(std::to_string(s.Count()));
    Log(AdNetworkName(chosen));
    if (showAdNetwork(chosen)) return;
    // One fallback attempt, whose result is not used. A failover equal to the network just tried
    // would only repeat the failure.
    if (s.failOver != chosen) showAdNetwork(s.failOver);
}

// False tells ShowSequence to try the failover; true ends the request.
bool AdManager::showAdNetwork(AdNetwork currNetwork) {
    switch (currNetwork) {
        case AdNetwork::ADMOBINTERSTITIAL:
            return ShowAdmobInterstitial();
        case AdNetwork::CHARTBOOST:
            return ShowChartboostInterstitial();
        case AdNetwork::ORVELADS:
            return ShowOrvelAds();
        case AdNetwork::ORVELADSREWARDEDVIDEO:
            return ShowOrvelRewardedVideo(kRewardedZone);
        case AdNetwork::CHARTBOOSTREWARDEDVIDEO:
            return ShowChartboostRewardedVideo();
        default:
            return true;  // nothing to show counts as shown
    }
}

// Works on the sequence last accepted by ShowSequence, and leaves its rotation where it is.
void AdManager::ShowDefaultFailover(AdNetwork current) {
    if (currentSeqNum < 0 || currentSeqNum >= static_cast<int>(adSequences.size())) return;
    const AdNetwork failOver = adSequences[static_cast<std::size_t>(currentSeqNum)].failOver;
    if (failOver != current) showAdNetwork(failOver);
}

bool AdManager::ShowAdmobInterstitial() {
    return adMob->ShowInterstitial();
}

void AdManager::initializeAdmobInterstitial() {
    if (initAdmobInterstitial) return;
    // The wrapper reloads by itself from here on.
    adMob->RequestInterstitial(admobInterstitialID);
    initAdmobInterstitial = true;
}

void AdManager::initializeAdmobBanner() {
    if (initAdmobBanner) return;
    // A size without an AdMob equivalent sends no request, yet the flag below is still set, so
    // later calls do not try again.
    if (auto size = AdMobSizeOf(admobBannerSize))
        adMob->RequestBanner(admobBannerID, *size, admobBannerPosition);
    initAdmobBanner = true;
}

void AdManager::ShowBanner() {
    if (!adMob->bannerView) return;
    initializeAdmobBanner();
    adMob->bannerView->Show();
}

void AdManager::HideBanner() {
    if (adMob->bannerView) adMob->bannerView->Hide();
}

void AdManager::initializeChartboost() {
    ChartboostClient& chartboost = AdNetworks::Chartboost();
    // The client's own state decides here, not a flag of the manager.
    if (chartboost.isInitialized()) return;
    chartboost.Initialize(chartboostID, chartboostSignature.value);
    chartboost.CacheInterstitial(kDefault);
    chartboost.CacheRewardedVideo(kDefault);
    Log("Chartboost initialized. key: " + chartboostID);
}

// The three member pointers must belong to the same kind of ad. When nothing is cached, it asks
// for an ad for a later attempt and returns false, so the caller can fall back now.
bool AdManager::ShowChartboost(bool (ChartboostClient::*has)(std::string_view) const,
                               void (ChartboostClient::*show)(std::string_view),
                               void (ChartboostClient::*cache)(std::string_view)) {
    initializeChartboost();
    ChartboostClient& chartboost = AdNetworks::Chartboost();
    // Both kinds log the interstitial texts.
    if ((chartboost.*has)(kDefault)) {
        (chartboost.*show)(kDefault);
        Log("Chartboost show interstitial called.");
        return true;
    }
    (chartboost.*cache)(kDefault);
    Log("Chartboost interstitial not cached.");
    return false;
}

bool AdManager::ShowChartboostInterstitial() {
    return ShowChartboost(&ChartboostClient::HasInterstitial, &ChartboostClient::ShowInterstitial,
                          &ChartboostClient::CacheInterstitial);
}

bool AdManager::ShowChartboostRewardedVideo() {
    const bool shown =
        ShowChartboost(&ChartboostClient::HasRewardedVideo, &ChartboostClient::ShowRewardedVideo,
                       &ChartboostClient::CacheRewardedVideo);
    // Lets didCompleteRewardedVideo pay. It is a flag, not a count: two shows before a completion
    // still owe one reward. A failed attempt leaves an earlier debt standing.
    if (shown) chartboostRewardOwed_ = true;
    return shown;
}

void AdManager::initializeOrvelAds() {
    OrvelAdsClient& orvel = AdNetworks::OrvelAds();
    if (orvel.isSupported() && !orvel.isInitialized()) orvel.Initialize(orvelAdsID, false);
}

bool AdManager::ShowOrvelAds() {
    initializeOrvelAds();
    OrvelAdsClient& orvel = AdNetworks::OrvelAds();
    if (!orvel.isSupported() || !orvel.IsReady()) return false;
    orvel.Show();  // no result callback: this source never pays
    return true;
}

bool AdManager::ShowOrvelRewardedVideo(std::string_view zone) {
    initializeOrvelAds();
    OrvelAdsClient& orvel = AdNetworks::OrvelAds();
    orvel::ShowOptions options;
    // One payment per view, however often the network reports the end of it.
    options.resultCallback = [self = Ref<AdManager>(this),
                              paid = std::make_shared<bool>(false)](orvel::ShowResult result) {
        // The result may arrive after the manager is gone, so it is looked up through the Ref and
        // a null ends the callback.
        AdManager* manager = self.get();
        if (!manager) return;
        if (result == orvel::ShowResult::Finished) {
            // The flag is shared because copies of the callback must see the same payment. Only
            // Finished uses it up, so a Skipped or Failed result before it does not cost the
            // player the reward.
            if (*paid) return;
            *paid = true;
        }
        manager->AdCallbackhandler(result);
    };
    if (!orvel.IsReady(zone)) return false;
    orvel.Show(zone, options);
    return true;
}

void AdManager::Reward() {
    // A plain sum could overflow once the stored total nears the top of its range.
    ProgressKeys::TotalEarning.Set(SaturatingAdd(ProgressKeys::TotalEarning.Get(), kRewardCoins));
}

void AdManager::didCompleteRewardedVideo(std::string_view, int) {
    // Whatever amount the network reports, a completed view pays the fixed reward, once.
    if (!chartboostRewardOwed_) return;
    // Cleared before paying, so a repeated report stops at the check above.
    chartboostRewardOwed_ = false;
    Reward();
}

// Pays on each Finished it is given; the limit of one payment per view is kept by the callback in
// ShowOrvelRewardedVideo.
void AdManager::AdCallbackhandler(orvel::ShowResult result) {
    switch (result) {
        case orvel::ShowResult::Failed:
            Log("I swear this has never happened to me before");
            break;
        case orvel::ShowResult::Skipped:
            Log("Ad skipped. Son, I am dissapointed in you");
            break;
        case orvel::ShowResult::Finished:
            Reward();
            Log("Ad Finished. Rewarding player...");
            break;
    }
}

// Only asks: neither network is initialized or told to load an ad by this check.
bool AdManager::IsRewardedReady() {
    return AdNetworks::OrvelAds().IsReady(kRewardedZone) ||
           AdNetworks::Chartboost().HasRewardedVideo(kDefault);
}

bool AdManager::ShowAdsForTimeCheck() {
    // The release day itself counts: with Day 5 the answer is false until the 4th ends and true
    // from midnight on.
    return releaseDate <= LocalDateTime::Now();
}

void AdManager::Describe(ClassBuilder<AdManager>& c) {
    c.Field("Day", &AdManager::Day);
    c.Field("Month", &AdManager::Month);
    c.Field("Year", &AdManager::Year);
    c.Field("releaseDate", &AdManager::releaseDate);
    c.Field("currentSeqNum", &AdManager::currentSeqNum);
    c.Field("adSequences", &AdManager::adSequences);
    c.Field("admobBanner", &AdManager::admobBanner);
    c.Field("admobBannerSize", &AdManager::admobBannerSize);
    c.Field("admobBannerPosition", &AdManager::admobBannerPosition);
    // If this is already true before the first initialize, the IDs are not copied and no AdMob ad
    // is requested.
    c.Field("initialized", &AdManager::initialized);
    c.Field("aSAdmobBannerID", &AdManager::aSAdmobBannerID);
    c.Field("aSAdmobInterstitialID", &AdManager::aSAdmobInterstitialID);
    c.Field("aSChartboostID", &AdManager::aSChartboostID);
    c.Field("aSChartboostSignature", &AdManager::aSChartboostSignature);
    c.Field("aSOrvelAdsID", &AdManager::aSOrvelAdsID);
    // Initialize overwrites these five from the aS fields above, so a configured ID belongs there.
    c.Field("admobBannerID", &AdManager::admobBannerID);
    c.Field("admobInterstitialID", &AdManager::admobInterstitialID);
    c.Field("chartboostID", &AdManager::chartboostID);
    c.Field("chartboostSignature", &AdManager::chartboostSignature);
    c.Field("orvelAdsID", &AdManager::orvelAdsID);
    c.Field("initAdmobBanner", &AdManager::initAdmobBanner);
    c.Field("initAdmobInterstitial", &AdManager::initAdmobInterstitial);
    c.Static("_instance", &AdManager::_instance);
    c.Operation("ShowSequence", &AdManager::ShowSequence);
    c.Operation("ShowBanner", &AdManager::ShowBanner);
    c.Operation("HideBanner", &AdManager::HideBanner);
    c.Operation("initializeAdmobBanner", &AdManager::initializeAdmobBanner);
    c.Operation("initializeChartboost", &AdManager::initializeChartboost);
    c.Operation("initializeOrvelAds", &AdManager::initializeOrvelAds);
}

}  // namespace od
