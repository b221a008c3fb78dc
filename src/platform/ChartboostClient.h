#pragma once

#include <functional>
#include <string_view>

namespace od {

// The Chartboost network as the game uses it: ads are cached and shown at named locations.
// Events arrive on the main thread.
class ChartboostClient {
public:
    static constexpr std::string_view DefaultLocation = "Default";

    // The location and the network's reward amount of a rewarded video watched to the end.
    using RewardedVideoCompleted = std::function<void(std::string_view location, int reward)>;

    virtual ~ChartboostClient() = default;

    virtual bool isInitialized() const = 0;
    // The signature is a secret of the app: the network never reports it anywhere.
    virtual void Initialize(std::string_view appId, std::string_view appSignature) = 0;

    virtual void CacheInterstitial(std::string_view location) = 0;
    virtual bool HasInterstitial(std::string_view location) const = 0;
    virtual void ShowInterstitial(std::string_view location) = 0;

    virtual void CacheRewardedVideo(std::string_view location) = 0;
    virtual bool HasRewardedVideo(std::string_view location) const = 0;
    virtual void ShowRewardedVideo(std::string_view location) = 0;

    // Returns an id for the unsubscribe call.
    virtual int SubscribeRewardedVideoCompleted(RewardedVideoCompleted handler) = 0;
    virtual void UnsubscribeRewardedVideoCompleted(int id) = 0;
};

}  // namespace od
