/*
 * Simulates banner views and interstitials on top of AdSimulation. LoadAd records the request and
 * posts its outcome, which a later Deliver runs to update the ad and raise its event. A loaded
 * banner is placed on the screen under its own address, while an interstitial goes up as an
 * overlay whose end posts the closed event. Each posted report is tied to the ad's alive_ token,
 * which Destroy drops.
 */
#include "engine/adsim/SimAdMob.h"

#include "engine/adsim/AdSimulation.h"

namespace od::engine::adsim {

namespace {

constexpr const char* kNoFill = "No fill";

class SimBannerView : public admob::BannerView {
public:
    SimBannerView(AdSimulation& sim, std::string unit, admob::AdPosition position)
        : sim_(sim), unit_(std::move(unit)), position_(position) {}
    // The simulation knows the banner by its address, so the entry must go before that address can
    // be reused.
    ~SimBannerView() override { sim_.RemoveBanner(this); }

    void LoadAd(const admob::AdRequest& request) override {
        if (!alive_) return;
        sim_.Record({Network::AdMob, AdKind::Banner, unit_, request.extras});
        const AdBehaviour& b = sim_.behaviour(Network::AdMob, AdKind::Banner);
        // Read at request time, so a behaviour changed while the load is pending affects only the
        // next load.
        const bool fill = b.load == AdBehaviour::Load::Fill;
        // Numbers the loads so that only the newest reports: after two quick calls loads_ is 2,
        // the first report carries 1 and returns without an event, and the second goes through.
        const int load = ++loads_;
        sim_.Post(b.loadSeconds, alive_, [this, fill, load] {
            if (load != loads_) return;  // a newer load replaced this one
            if (!fill) {
                AdSimulation::Log(Network::AdMob, AdKind::Banner, "nofill");
                failedToLoad.Raise({kNoFill});
                return;
            }
            loaded_ = true;
            AdSimulation::Log(Network::AdMob, AdKind::Banner, "loaded");
            // A banner hidden while it was loading stays off the screen; Show places it later, as
            // loaded_ is now set.
            if (visible_) Place();
            loaded.Raise();
        });
    }
    void Show() override {
        if (!alive_ || visible_) return;
        // Before the load is done this only notes the wish, and the load's report does the
        // placing.
        visible_ = true;
        if (loaded_) Place();
    }
    void Hide() override {
        if (!alive_ || !visible_) return;
        visible_ = false;
        if (loaded_) {
            sim_.RemoveBanner(this);
            AdSimulation::Log(Network::AdMob, AdKind::Banner, "hidden");
        }
    }
    void Destroy() override {
        // Drops the only strong reference: pending reports expire, and LoadAd, Show and Hide do
        // nothing from here on.
        alive_.reset();
        sim_.RemoveBanner(this);
    }

private:
    void Place() {
        sim_.PlaceBanner(
            this, {Network::AdMob, unit_,
                   EnumTraits<admob::AdPosition>::names().at(static_cast<std::size_t>(position_))});
        AdSimulation::Log(Network::AdMob, AdKind::Banner, "shown");
    }

    AdSimulation& sim_;
    std::string unit_;
    admob::AdPosition position_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int loads_ = 0;
    bool loaded_ = false;
    bool visible_ = true;  // a banner shows itself once loaded
};

class SimInterstitialAd : public admob::InterstitialAd {
public:
    SimInterstitialAd(AdSimulation& sim, std::string unit) : sim_(sim), unit_(std::move(unit)) {}

    void LoadAd(const admob::AdRequest& request) override {
        if (!alive_) return;
        sim_.Record({Network::AdMob, AdKind::Interstitial, unit_, request.extras});
        const AdBehaviour& b = sim_.behaviour(Network::AdMob, AdKind::Interstitial);
        const bool fill = b.load == AdBehaviour::Load::Fill;
        const int load = ++loads_;
        // A new load gives up an ad that was already loaded: IsLoaded is false from here until the
        // new result arrives.
        state_ = State::Loading;
        sim_.Post(b.loadSeconds, alive_, [this, fill, load] {
            if (load != loads_ || state_ != State::Loading) return;
            if (!fill) {
                state_ = State::Empty;
                AdSimulation::Log(Network::AdMob, AdKind::Interstitial, "nofill");
                failedToLoad.Raise({kNoFill});
                return;
            }
            state_ = State::Loaded;
            AdSimulation::Log(Network::AdMob, AdKind::Interstitial, "loaded");
            loaded.Raise();
        });
    }
    bool IsLoaded() const override { return alive_ && state_ == State::Loaded; }
    void Show() override {
        if (!IsLoaded()) return;
        // Leaves Loaded at once, so a second Show does nothing. The state stays Shown after the
        // close too, and another LoadAd is needed before the next Show.
        state_ = State::Shown;
        AdSimulation::Log(Network::AdMob, AdKind::Interstitial, "shown");
        // Posted rather than raised here, so the handlers run during a Deliver and not inside the
        // caller's Show.
        sim_.Post(0, alive_, [this] { opening.Raise(); });
        const AdBehaviour& b = sim_.behaviour(Network::AdMob, AdKind::Interstitial);
        std::weak_ptr<void> alive = alive_;
        sim_.Open(AdOverlay(
            Network::AdMob, AdKind::Interstitial, b.viewer, b.ScreenSeconds(AdKind::Interstitial),
            [this, alive](AdOverlay::Ending ending) {
                // No closed event follows in this case, so a caller that waits for one hears
                // nothing.
                if (ending == AdOverlay::Ending::CloseLost) {
                    AdSimulation::Log(Network::AdMob, AdKind::Interstitial, "close-lost");
                    return;
                }
                // Posted at the moment of the close. An ad shown at 10 with the default viewer
                // closes at 13 if none was ahead of it, and the first Deliver at or after 13
                // raises closed.
                sim_.Post(0, alive, [this] {
                    AdSimulation::Log(Network::AdMob, AdKind::Interstitial, "closed");
                    closed.Raise();
                });
            }));
    }
    void Destroy() override { alive_.reset(); }

private:
    enum class State { Empty, Loading, Loaded, Shown };

    AdSimulation& sim_;
    std::string unit_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int loads_ = 0;
    State state_ = State::Empty;
};

}  // namespace

// The size is accepted but not used; the banner keeps only its unit and position.
std::unique_ptr<admob::BannerView> SimAdMob::CreateBannerView(std::string adUnitId, admob::AdSize,
                                                              admob::AdPosition position) {
    return std::make_unique<SimBannerView>(simulation_, std::move(adUnitId), position);
}

std::unique_ptr<admob::InterstitialAd> SimAdMob::CreateInterstitialAd(std::string adUnitId) {
    return std::make_unique<SimInterstitialAd>(simulation_, std::move(adUnitId));
}

}  // namespace od::engine::adsim
