/*
 * Tracks the load state of each placement by name: Initialize starts the first loads, IsReady
 * restarts a failed one, and Show uses up a ready one and loads the next when the screen ends.
 * Results reach the game through the callback in the show options, posted to the simulation and
 * not called inside Show. The last callback and result delivered after a shown video are kept for
 * ReportAgain.
 */
#include "engine/adsim/SimOrvelAds.h"

#include "engine/adsim/AdSimulation.h"

namespace od::engine::adsim {

namespace {
// An empty id means the default placement, so "" and "video" share one state.
std::string Placement(std::string_view id) {
    return std::string(id.empty() ? SimOrvelAds::kDefaultPlacement : id);
}
}  // namespace

// A name other than "rewardedVideo" counts as an interstitial, including placements the game makes
// up.
AdKind SimOrvelAds::KindOf(std::string_view placement) {
    return placement == kRewardedPlacement ? AdKind::Rewarded : AdKind::Interstitial;
}

// supported_ stays, as it describes the device and not the run.
void SimOrvelAds::Reset() {
    initialized_ = false;
    placements_.clear();
    lastCallback_ = nullptr;
}

// Does nothing until a shown video has delivered a result to a callback. The pair is copied, so a
// later result does not alter this repeat.
void SimOrvelAds::ReportAgain() {
    if (!lastCallback_) return;
    simulation_.Post(0, simulation_.runToken(),
                     [callback = lastCallback_, result = lastResult_] { callback(result); });
}

void SimOrvelAds::Initialize(std::string_view, bool) {
    // On an unsupported device initialized_ stays false, so IsReady keeps answering false and Show
    // reports Failed.
    if (initialized_ || !supported_) return;
    initialized_ = true;
    Load(std::string(kDefaultPlacement));
    Load(std::string(kRewardedPlacement));
}

void SimOrvelAds::Load(const std::string& placement) {
    State& state = placements_[placement];
    // Empty and Failed both go on to load, so a repeated call cannot start a second load beside a
    // running one.
    if (state == State::Loading || state == State::Ready) return;
    state = State::Loading;
    const AdKind kind = KindOf(placement);
    simulation_.Record({Network::Orvel, kind, placement, {}});
    const AdBehaviour& b = simulation_.behaviour(Network::Orvel, kind);
    const bool fill = b.load == AdBehaviour::Load::Fill;
    simulation_.Post(b.loadSeconds, simulation_.runToken(), [this, placement, kind, fill] {
        State& s = placements_[placement];
        if (s != State::Loading) return;
        s = fill ? State::Ready : State::Failed;
        AdSimulation::Log(Network::Orvel, kind, fill ? "loaded" : "nofill");
    });
}

// More than a query: a failed or unknown placement starts loading, and the answer is still false
// until that load fills. An Empty one, whose video is on screen, is left to the handler in Show.
bool SimOrvelAds::IsReady(std::string_view placementId) {
    if (!initialized_) return false;
    const std::string placement = Placement(placementId);
    auto it = placements_.find(placement);
    if (it == placements_.end() || it->second == State::Failed) {
        Load(placement);  // asking is what makes the network try again
        return false;
    }
    return it->second == State::Ready;
}

void SimOrvelAds::Show(std::string_view placementId, const orvel::ShowOptions& options) {
    const std::string placement = Placement(placementId);
    auto it = placements_.find(placement);
    auto callback = options.resultCallback;
    // A refused show still answers, with Failed, but does not become the result that ReportAgain
    // repeats.
    if (!initialized_ || it == placements_.end() || it->second != State::Ready) {
        if (callback)
            simulation_.Post(0, simulation_.runToken(),
                             [callback] { callback(orvel::ShowResult::Failed); });
        return;
    }
    it->second = State::Empty;
    const AdKind kind = KindOf(placement);
    AdSimulation::Log(Network::Orvel, kind, "shown");
    const AdBehaviour& b = simulation_.behaviour(Network::Orvel, kind);
    simulation_.Open(AdOverlay(
        Network::Orvel, kind, b.viewer, b.ScreenSeconds(kind),
        [this, kind, placement, callback](AdOverlay::Ending ending) {
            // With the close lost the callback gets no result at all, though the placement still
            // loads its next video.
            if (ending == AdOverlay::Ending::CloseLost) {
                AdSimulation::Log(Network::Orvel, kind, "close-lost");
            } else {
                const bool finished = ending == AdOverlay::Ending::Watched;
                const auto result =
                    finished ? orvel::ShowResult::Finished : orvel::ShowResult::Skipped;
                simulation_.Post(0, simulation_.runToken(), [this, kind, result, callback] {
                    if (kind == AdKind::Rewarded)
                        AdSimulation::Log(
                            Network::Orvel, kind,
                            result == orvel::ShowResult::Finished ? "completed" : "skipped");
                    AdSimulation::Log(Network::Orvel, kind, "closed");
                    if (!callback) return;
                    // Stored before the call, so a callback that itself asks for ReportAgain
                    // repeats this result and not an older one.
                    lastCallback_ = callback;
                    lastResult_ = result;
                    callback(result);
                });
            }
            Load(placement);
        }));
}

}  // namespace od::engine::adsim
