/*
 * Keeps one cache slot per ad kind and location, filled by Cache, tested by Has and used up by
 * Show; the public interstitial and rewarded methods only pass their kind to these. Initialize
 * must come first, since before it Cache does nothing and Has is false. When a shown ad ends, its
 * handler calls Cache again, so one request keeps a location supplied until a load finds no fill.
 */
#include "engine/adsim/SimChartboost.h"

#include <vector>

#include "engine/adsim/AdSimulation.h"

namespace od::engine::adsim {

namespace {
// The kind is part of the key, so an interstitial and a rewarded video at the same location have
// separate slots.
std::pair<int, std::string> Key(AdKind kind, std::string_view location) {
    return {static_cast<int>(kind), std::string(location)};
}
}  // namespace

void SimChartboost::Initialize(std::string_view, std::string_view) {
    // The signature only proves the app to the network: nothing of it is kept.
    initialized_ = true;
}

// The reward amount and the id counter carry on, so an id from an earlier run cannot remove a
// newer subscriber.
void SimChartboost::Reset() {
    initialized_ = false;
    cache_.clear();
    subscribers_.clear();
}

void SimChartboost::Cache(AdKind kind, std::string_view location) {
    if (!initialized_) return;
    // A location seen for the first time gets a new slot here, which starts as Empty.
    State& state = cache_[Key(kind, location)];
    if (state != State::Empty) return;  // cached already, or on its way
    state = State::Loading;
    simulation_.Record({Network::Chartboost, kind, std::string(location), {}});
    const AdBehaviour& b = simulation_.behaviour(Network::Chartboost, kind);
    const bool fill = b.load == AdBehaviour::Load::Fill;
    simulation_.Post(b.loadSeconds, simulation_.runToken(),
                     [this, kind, fill, key = Key(kind, location)] {
                         // Looked up again by key, because Reset may have cleared the map during
                         // the delay; a slot that is no longer Loading is left alone.
                         State& s = cache_[key];
                         if (s != State::Loading) return;
                         // Going back to Empty lets a later Cache call try again; nothing here
                         // retries after "nofill".
                         s = fill ? State::Cached : State::Empty;
                         AdSimulation::Log(Network::Chartboost, kind, fill ? "loaded" : "nofill");
                     });
}

bool SimChartboost::Has(AdKind kind, std::string_view location) const {
    auto it = cache_.find(Key(kind, location));
    return initialized_ && it != cache_.end() && it->second == State::Cached;
}

void SimChartboost::Show(AdKind kind, std::string_view location) {
    if (!Has(kind, location)) return;
    // The ad is used up as it opens, so a second Show does nothing until another one is cached.
    cache_[Key(kind, location)] = State::Empty;
    AdSimulation::Log(Network::Chartboost, kind, "shown");
    const AdBehaviour& b = simulation_.behaviour(Network::Chartboost, kind);
    simulation_.Open(AdOverlay(
        Network::Chartboost, kind, b.viewer, b.ScreenSeconds(kind),
        [this, kind, where = std::string(location)](AdOverlay::Ending ending) {
            // A lost close gives neither a reward nor "closed", yet the next ad is still cached
            // below.
            if (ending == AdOverlay::Ending::CloseLost) {
                AdSimulation::Log(Network::Chartboost, kind, "close-lost");
            } else {
                if (kind == AdKind::Rewarded) {
                    // The amount is read as the video ends, so a change made while it is on screen
                    // counts.
                    if (ending == AdOverlay::Ending::Watched)
                        ReportRewardedVideoCompleted(where, rewardAmount_);
                    else
                        simulation_.Post(0, simulation_.runToken(), [] {
                            AdSimulation::Log(Network::Chartboost, AdKind::Rewarded, "skipped");
                        });
                }
                simulation_.Post(0, simulation_.runToken(), [kind] {
                    AdSimulation::Log(Network::Chartboost, kind, "closed");
                });
            }
            Cache(kind, where);  // the network caches the next ad by itself
        }));
}

void SimChartboost::ReportRewardedVideoCompleted(std::string location, int reward) {
    simulation_.Post(0, simulation_.runToken(), [this, location = std::move(location), reward] {
        AdSimulation::Log(Network::Chartboost, AdKind::Rewarded, "completed");
        // Handlers may change the map while they run, so the loop goes over a copy of the ids.
        // With 1, 2 and 3 subscribed, if 1 removes 2, then 2 is skipped and 3 is still called; one
        // added meanwhile waits for the next report.
        std::vector<int> ids;
        for (const auto& entry : subscribers_)
            ids.push_back(entry.first);
        for (int id : ids) {
            auto it = subscribers_.find(id);  // a handler may unsubscribe another
            if (it == subscribers_.end() || !it->second) continue;
            // Copied so that a handler that unsubscribes itself does not destroy the function
            // being run.
            RewardedVideoCompleted handler = it->second;
            handler(location, reward);
        }
    });
}

void SimChartboost::CacheInterstitial(std::string_view location) {
    Cache(AdKind::Interstitial, location);
}
bool SimChartboost::HasInterstitial(std::string_view location) const {
    return Has(AdKind::Interstitial, location);
}
void SimChartboost::ShowInterstitial(std::string_view location) {
    Show(AdKind::Interstitial, location);
}
void SimChartboost::CacheRewardedVideo(std::string_view location) {
    Cache(AdKind::Rewarded, location);
}
bool SimChartboost::HasRewardedVideo(std::string_view location) const {
    return Has(AdKind::Rewarded, location);
}
void SimChartboost::ShowRewardedVideo(std::string_view location) {
    Show(AdKind::Rewarded, location);
}

int SimChartboost::SubscribeRewardedVideoCompleted(RewardedVideoCompleted handler) {
    const int id = nextId_++;
    subscribers_[id] = std::move(handler);
    return id;
}

void SimChartboost::UnsubscribeRewardedVideoCompleted(int id) {
    subscribers_.erase(id);
}

}  // namespace od::engine::adsim
