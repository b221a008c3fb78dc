/*
 * Keeps the simulated clock, the queue of network reports and the queue of full-screen ads in
 * step. The clients Post reports and Open overlays; Advance closes the overlays whose time is up,
 * and Deliver calls Advance before it runs the reports that are due. A close runs the overlay's
 * callback, which may post a report that the same Deliver still picks up.
 */
#include "engine/adsim/AdSimulation.h"

#include <algorithm>

#include "engine/adsim/SimAdMob.h"
#include "engine/adsim/SimAudienceNetwork.h"
#include "engine/adsim/SimChartboost.h"
#include "engine/adsim/SimOrvelAds.h"
#include "platform/Log.h"

namespace od::engine::adsim {

namespace {
constexpr double kTolerance = 1e-6;  // s, as the engine's clocks compare deadlines
}

AdSimulation& AdSimulation::Global() {
    static AdSimulation simulation;
    return simulation;
}

// The clients are the last members, so the queues and the map exist before them and are destroyed
// after them.
AdSimulation::AdSimulation()
    : runToken_(std::make_shared<int>(0)),
      admob_(std::make_unique<SimAdMob>(*this)),
      chartboost_(std::make_unique<SimChartboost>(*this)),
      orvel_(std::make_unique<SimOrvelAds>(*this)),
      audience_(std::make_unique<SimAudienceNetwork>(*this)) {}

// Defined here because the header only forward-declares the client classes, and unique_ptr needs
// the complete types to delete them.
AdSimulation::~AdSimulation() = default;

const AdBehaviour& AdSimulation::behaviour(Network network, AdKind kind) const {
    static const AdBehaviour kDefault;
    auto it = behaviours_.find({network, kind});
    return it == behaviours_.end() ? kDefault : it->second;
}

void AdSimulation::Apply(const AdSetting& setting) {
    // A pair without an entry gets a default one first, so the setting changes fill and watch
    // rather than undefined values.
    setting.ApplyTo(behaviours_[{setting.network, setting.kind}]);
}

std::string AdSimulation::Apply(std::string_view target, std::string_view behaviourText) {
    AdSetting setting;
    if (auto e = ParseAdSetting(target, behaviourText, setting); !e.empty()) return e;
    Apply(setting);
    return {};
}

std::string AdSimulation::ApplyList(std::string_view list) {
    std::vector<AdSetting> settings;
    if (auto e = ParseAdSettings(list, settings); !e.empty()) return e;
    for (const auto& s : settings)
        Apply(s);
    return {};
}

void AdSimulation::ResetBehaviours() {
    behaviours_.clear();
}

void AdSimulation::BeginRun(double realNow) {
    // Ads still held from an earlier run report nothing any more.
    runToken_ = std::make_shared<int>(0);
    reports_.clear();
    // The overlays are dropped without Close, so their finish callbacks do not run.
    overlays_.clear();
    banners_.clear();
    requests_.clear();
    now_ = realNow;
    chartboost_->Reset();
    orvel_->Reset();
}

void AdSimulation::CloseFront(double at, bool early) {
    // Moved out of the queue first, because the callback may open another ad and change the deque.
    // The next waiting ad goes up before the callback runs, so an ad opened there lines up behind
    // it.
    AdOverlay closing = std::move(overlays_.front());
    overlays_.pop_front();
    if (!overlays_.empty()) overlays_.front().Open(at);
    closing.Close(early);
}

void AdSimulation::Advance(double realNow) {
    // One long step can close several ads: with two 3 s ads queued at 0, Advance(10) closes the
    // first at 3, opens the second at 3, closes it at 6 and leaves the clock at 10.
    while (!overlays_.empty() && overlays_.front().closesAt() <= realNow + kTolerance) {
        const double at = std::max(now_, overlays_.front().closesAt());
        now_ = at;  // what the close sets off counts from the moment of the close
        CloseFront(at, false);
    }
    // The clock does not run backwards when an earlier time is passed in.
    now_ = std::max(now_, realNow);
}

void AdSimulation::Deliver(double realNow) {
    Advance(realNow);
    // Taken after Advance, so reports posted by closing ads are included, while those posted by
    // the reports run below get an order at or above the limit and wait.
    const std::uint64_t limit = nextOrder_;
    // Searches afresh for each report, since a running report may post more and invalidate
    // iterators. The earliest due time wins, then the lower order: of orders 7 and 4 both due at
    // 0.5, 4 runs first.
    for (;;) {
        auto next = reports_.end();
        for (auto it = reports_.begin(); it != reports_.end(); ++it) {
            if (it->order >= limit || it->due > now_ + kTolerance) continue;
            if (next == reports_.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == reports_.end()) break;
        Report report = std::move(*next);
        reports_.erase(next);
        if (!report.alive.expired() && report.run) report.run();
    }
}

void AdSimulation::PressBack() {
    if (!overlays_.empty()) CloseFront(now_, true);
}

std::vector<AdSimulation::Banner> AdSimulation::banners() const {
    std::vector<Banner> out;
    for (const auto& [key, banner] : banners_)
        out.push_back(banner);
    return out;
}

void AdSimulation::Post(double delaySeconds, std::weak_ptr<void> alive,
                        std::function<void()> report) {
    reports_.push_back(
        {now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(alive), std::move(report)});
}

void AdSimulation::Open(AdOverlay overlay) {
    // Only the ad in front gets a closing time; a waiting one gets its own when CloseFront brings
    // it up, so waiting costs it no screen time.
    if (overlays_.empty()) overlay.Open(now_);
    overlays_.push_back(std::move(overlay));
}

void AdSimulation::Log(Network network, AdKind kind, std::string_view event) {
    od::Log(std::string("[ads] ") + NetworkName(network) + " " + KindName(kind) + " " +
            std::string(event));
}

void AdSimulation::PlaceBanner(const void* key, Banner banner) {
    for (auto& [k, b] : banners_) {
        if (k == key) {
            b = std::move(banner);
            return;
        }
    }
    banners_.emplace_back(key, std::move(banner));
}

void AdSimulation::RemoveBanner(const void* key) {
    std::erase_if(banners_, [key](const auto& entry) { return entry.first == key; });
}

int AdSimulation::RequestCount(Network network, AdKind kind) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](const auto& r) {
        return r.network == network && r.kind == kind;
    }));
}

}  // namespace od::engine::adsim
