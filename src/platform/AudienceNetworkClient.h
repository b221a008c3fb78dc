#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Fields.h"

namespace od {

class SceneObject;

namespace audience {

// Where a banner sits: CUSTOM places it at a vertical offset.
enum class AdPosition { CUSTOM = 0, TOP = 1, BOTTOM = 2 };

// The network's banner sizes; only the height is fixed, the width follows the screen.
struct AdSize {
    int height = 50;
    static constexpr AdSize BANNER_HEIGHT_50() { return {50}; }
    static constexpr AdSize BANNER_HEIGHT_90() { return {90}; }
    static constexpr AdSize RECTANGLE_HEIGHT_250() { return {250}; }
};

// What a server-side reward check is told about the viewer.
struct RewardData {
    std::string userId;
    std::string currency;
};

// Every ad of this network: callbacks are plain slots, set before the load. An ad registered
// with a scene object gets no callbacks once that object is gone.
class Ad {
public:
    virtual ~Ad() = default;

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void()> onImpression;
    std::function<void()> onClicked;

    virtual void Register(SceneObject& owner) = 0;
    virtual void LoadAd() = 0;
    // Loaded and not yet released.
    virtual bool IsValid() const = 0;
    // Releases the ad: no further callbacks; a banner leaves the screen.
    virtual void Dispose() = 0;
};

class AdView : public Ad {
public:
    // Shows a loaded banner at a vertical offset (pixels from the top) or at a position;
    // false when there is nothing loaded to show.
    virtual bool Show(double y) = 0;
    virtual bool Show(AdPosition position) = 0;
};

class InterstitialAd : public Ad {
public:
    std::function<void()> onClosed;
    // The ad's screen went away; after a close, or without one when the close was lost.
    std::function<void()> onActivityDestroyed;

    // Shows a loaded ad; false when it has not finished loading or has been released.
    virtual bool Show() = 0;
};

class RewardedVideoAd : public InterstitialAd {
public:
    std::function<void()> onValidated;     // the reward was confirmed by the server
    std::function<void()> onNotValidated;  // refused, or no answer from the server
};

}  // namespace audience

// The Audience Network as the game uses it. Callbacks arrive on the main thread.
class AudienceNetworkClient {
public:
    virtual ~AudienceNetworkClient() = default;

    virtual std::unique_ptr<audience::AdView> CreateAdView(std::string placementId,
                                                           audience::AdSize size) = 0;
    virtual std::unique_ptr<audience::InterstitialAd> CreateInterstitialAd(
        std::string placementId) = 0;
    // Server-side reward checks happen only for a video that carries reward data.
    virtual std::unique_ptr<audience::RewardedVideoAd> CreateRewardedVideoAd(
        std::string placementId, std::optional<audience::RewardData> reward) = 0;
};

template <>
struct EnumTraits<audience::AdPosition> {
    static constexpr const char* name = "AudienceAdPosition";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"CUSTOM", "TOP", "BOTTOM"};
        return n;
    }
};

}  // namespace od
