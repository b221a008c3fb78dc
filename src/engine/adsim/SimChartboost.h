#pragma once

#include <map>
#include <string>

#include "platform/ChartboostClient.h"

namespace od::engine::adsim {

class AdSimulation;
enum class AdKind;

// Chartboost as the simulation plays it: one ad per kind and location is cached on request; a
// shown ad covers the game until the viewer closes it, and the next one is cached by itself
// afterwards. A rewarded video watched to the end reports its completion.
class SimChartboost : public ChartboostClient {
public:
    explicit SimChartboost(AdSimulation& simulation) : simulation_(simulation) {}

    bool isInitialized() const override { return initialized_; }
    void Initialize(std::string_view appId, std::string_view appSignature) override;

    void CacheInterstitial(std::string_view location) override;
    bool HasInterstitial(std::string_view location) const override;
    void ShowInterstitial(std::string_view location) override;

    void CacheRewardedVideo(std::string_view location) override;
    bool HasRewardedVideo(std::string_view location) const override;
    void ShowRewardedVideo(std::string_view location) override;

    int SubscribeRewardedVideoCompleted(RewardedVideoCompleted handler) override;
    void UnsubscribeRewardedVideoCompleted(int id) override;

    // The amount the network reports with a completed rewarded video.
    int rewardAmount() const { return rewardAmount_; }
    void SetRewardAmount(int amount) { rewardAmount_ = amount; }
    // Reports a completed rewarded video at the next delivery, as the network does at the end
    // of a watched one.
    void ReportRewardedVideoCompleted(std::string location, int reward);

    // Not initialised, nothing cached, no subscribers (a new run of the game).
    void Reset();

private:
    enum class State { Empty, Loading, Cached };

    void Cache(AdKind kind, std::string_view location);
    bool Has(AdKind kind, std::string_view location) const;
    void Show(AdKind kind, std::string_view location);

    AdSimulation& simulation_;
    bool initialized_ = false;
    int rewardAmount_ = 10;
    std::map<std::pair<int, std::string>, State> cache_;
    std::map<int, RewardedVideoCompleted> subscribers_;
    int nextId_ = 1;
};

}  // namespace od::engine::adsim
