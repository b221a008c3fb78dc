#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/adsim/AdBehaviour.h"
#include "engine/adsim/AdOverlay.h"

namespace od::engine::adsim {

class SimAdMob;
class SimChartboost;
class SimOrvelAds;
class SimAudienceNetwork;

// The simulated ad networks of one program: their behaviours, their clock (real time), the
// network reports waiting for the frame's fixed point, and what is on the screen. The game
// reaches the four clients through od::AdNetworks; backends drive the clock and the delivery.
class AdSimulation {
public:
    static AdSimulation& Global();

    AdSimulation();
    ~AdSimulation();
    AdSimulation(const AdSimulation&) = delete;
    AdSimulation& operator=(const AdSimulation&) = delete;

    // ---- Behaviours (kept across runs) ----
    const AdBehaviour& behaviour(Network network, AdKind kind) const;
    void Apply(const AdSetting& setting);
    // "admob.interstitial", "nofill": "" or what is wrong (nothing changes then).
    std::string Apply(std::string_view target, std::string_view behaviour);
    // "admob.interstitial=nofill,chartboost.rewarded=skip": all or nothing.
    std::string ApplyList(std::string_view list);
    // Every network and kind back to fill and watch.
    void ResetBehaviours();

    // ---- A run of the game ----
    // Nothing loaded, shown, initialised or pending, the clock at `realNow`; behaviours stay.
    void BeginRun(double realNow = 0);
    // Real time passes (s since start): the viewer closes the ads whose time has come.
    void Advance(double realNow);
    // The frame's fixed point: Advance, then the network reports that are due, oldest first.
    // Reports posted while these run wait for the next delivery.
    void Deliver(double realNow);
    double now() const { return now_; }

    // ---- The screen ----
    // A full-screen ad is up: the game is suspended until the viewer closes it.
    bool covered() const { return !overlays_.empty(); }
    // The full-screen ad on the screen, or nullptr. Further ones wait behind it.
    const AdOverlay* overlay() const { return overlays_.empty() ? nullptr : &overlays_.front(); }
    // The back key (or the overlay's close button): the ad on the screen closes now.
    void PressBack();

    struct Banner {
        Network network = Network::AdMob;
        std::string unit;   // ad unit or placement id
        std::string where;  // "Top", "BOTTOM", "y=100"
    };
    // The banners on the screen, in the order they appeared.
    std::vector<Banner> banners() const;

    // ---- For the simulated networks ----
    // A report of the network, run at the first delivery `delaySeconds` of real time from now,
    // unless `alive` has expired by then (the ad was released).
    void Post(double delaySeconds, std::weak_ptr<void> alive, std::function<void()> report);
    // Puts a full-screen ad on the screen (behind any that is up).
    void Open(AdOverlay overlay);
    // "[ads] NETWORK KIND EVENT"
    static void Log(Network network, AdKind kind, std::string_view event);
    // A banner appears (or moves) under `key`, or leaves the screen.
    void PlaceBanner(const void* key, Banner banner);
    void RemoveBanner(const void* key);
    // Outlives every report of the run: for reports of the networks themselves.
    std::weak_ptr<void> runToken() const { return runToken_; }

    // Every load request of the run, in order, for tests and people.
    struct Request {
        Network network = Network::AdMob;
        AdKind kind = AdKind::Interstitial;
        std::string unit;
        std::vector<std::pair<std::string, std::string>> extras;
    };
    void Record(Request request) { requests_.push_back(std::move(request)); }
    const std::vector<Request>& requests() const { return requests_; }
    // The requests for one network and kind.
    int RequestCount(Network network, AdKind kind) const;

    SimAdMob& admob() { return *admob_; }
    SimChartboost& chartboost() { return *chartboost_; }
    SimOrvelAds& orvel() { return *orvel_; }
    SimAudienceNetwork& audience() { return *audience_; }

private:
    struct Report {
        double due = 0;
        std::uint64_t order = 0;
        std::weak_ptr<void> alive;
        std::function<void()> run;
    };

    void CloseFront(double at, bool early);

    std::map<std::pair<Network, AdKind>, AdBehaviour> behaviours_;
    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Report> reports_;
    std::deque<AdOverlay> overlays_;
    std::vector<std::pair<const void*, Banner>> banners_;
    std::vector<Request> requests_;
    std::shared_ptr<int> runToken_;
    std::unique_ptr<SimAdMob> admob_;
    std::unique_ptr<SimChartboost> chartboost_;
    std::unique_ptr<SimOrvelAds> orvel_;
    std::unique_ptr<SimAudienceNetwork> audience_;
};

}  // namespace od::engine::adsim
