#pragma once

#include <map>
#include <string>

#include "platform/OrvelAdsClient.h"

namespace od::engine::adsim {

class AdSimulation;
enum class AdKind;

// Orvel Ads as the simulation plays it: initialising loads the default placement (a plain
// video) and "rewardedVideo" (a rewarded one); a placement whose load failed loads again when
// asked whether it is ready; a shown video covers the game, reports its result through the
// show options when it ends, and its placement loads the next one.
class SimOrvelAds : public OrvelAdsClient {
public:
    static constexpr std::string_view kDefaultPlacement = "video";
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    explicit SimOrvelAds(AdSimulation& simulation) : simulation_(simulation) {}

    bool isSupported() const override { return supported_; }
    bool isInitialized() const override { return initialized_; }
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placementId) override;
    void Show(std::string_view placementId, const orvel::ShowOptions& options) override;
    using OrvelAdsClient::IsReady;
    using OrvelAdsClient::Show;

    // Reports the last show result again at the next delivery, as a network that repeats
    // itself would.
    void ReportAgain();
    // Whether this device runs the network at all.
    void SetSupported(bool supported) { supported_ = supported; }
    // Not initialised, nothing loaded (a new run of the game).
    void Reset();

private:
    enum class State { Empty, Loading, Ready, Failed };

    static AdKind KindOf(std::string_view placement);
    void Load(const std::string& placement);

    AdSimulation& simulation_;
    bool supported_ = true;
    bool initialized_ = false;
    std::map<std::string, State, std::less<>> placements_;
    std::function<void(orvel::ShowResult)> lastCallback_;
    orvel::ShowResult lastResult_ = orvel::ShowResult::Failed;
};

}  // namespace od::engine::adsim
