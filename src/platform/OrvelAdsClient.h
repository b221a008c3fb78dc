#pragma once

#include <functional>
#include <string_view>

namespace od {

namespace orvel {

// How a shown video ended, as the network reports it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;  // called once the video has ended
};

}  // namespace orvel

// The Orvel Ads network as the game uses it: videos at placements; "" is the default placement.
// Callbacks arrive on the main thread.
class OrvelAdsClient {
public:
    virtual ~OrvelAdsClient() = default;

    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;

    virtual bool IsReady(std::string_view placementId) = 0;
    bool IsReady() { return IsReady({}); }
    virtual void Show(std::string_view placementId, const orvel::ShowOptions& options) = 0;
    void Show() { Show({}, {}); }
};

}  // namespace od
