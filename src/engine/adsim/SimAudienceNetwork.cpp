/*
 * Plays Audience Network ads by moving each one through a small load state and queuing its
 * callbacks on the AdSimulation. SimAd holds the loading and release logic, SimAdView adds placing
 * a banner, and SimFullScreenAd adds the overlay and the reports that follow its end. An ad must
 * be loaded and filled before Show works. Delayed steps capture the ad itself, so they are posted
 * together with alive_, the token that ends when the ad is released.
 */
#include "engine/adsim/SimAudienceNetwork.h"

#include <type_traits>

#include "engine/adsim/AdSimulation.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Value.h"

namespace od::engine::adsim {

namespace {

// Runs a copy of a callback slot: the callback may release the ad that holds the slot.
template <class Slot, class... Args>
void Call(const Slot& slot, const Args&... args) {
    Slot copy = slot;
    if (copy) copy(args...);
}

// What every ad of the network shares: registration, loading, release.
template <class Base>
class SimAd : public Base {
public:
    SimAd(AdSimulation& sim, AdKind kind, std::string placement)
        : sim_(sim), kind_(kind), placement_(std::move(placement)) {}

    void Register(SceneObject& owner) override {
        owner_ = Ref<SceneObject>(&owner);
        registered_ = true;
    }
    // Each call starts a new load, even if one is under way or an ad is ready: the state goes back
    // to Loading and IsValid turns false until the new result arrives.
    void LoadAd() override {
        if (!alive_) return;
        sim_.Record({Network::Audience, kind_, placement_, {}});
        const AdBehaviour& b = sim_.behaviour(Network::Audience, kind_);
        // Settled when the load is asked for, so a behaviour changed during the delay counts only
        // from the next load.
        const bool fill = b.load == AdBehaviour::Load::Fill;
        const int load = ++loads_;
        state_ = State::Loading;
        sim_.Post(b.loadSeconds, alive_, [this, fill, load] {
            // Only the latest load may set the state. After two quick calls loads_ is 2, so the
            // delivery numbered 1 stops here and number 2 decides.
            if (load != loads_ || state_ != State::Loading) return;
            state_ = fill ? State::Loaded : State::Empty;
            AdSimulation::Log(Network::Audience, kind_, fill ? "loaded" : "nofill");
            // The state and the log are already up to date here; a lost owner only silences the
            // callbacks.
            if (!Deliverable()) return;
            if (fill)
                Call(this->onLoaded);
            else
                Call(this->onFailedToLoad, std::string("No fill"));
        });
    }
    bool IsValid() const override { return alive_ && state_ == State::Loaded; }
    // Dropping the token is final: no new one is made, so IsValid stays false and LoadAd does
    // nothing from here on.
    void Dispose() override {
        alive_.reset();
        sim_.RemoveBanner(this);
    }

protected:
    enum class State { Empty, Loading, Loaded, Shown };

    // Reports go to an ad whose registered object is still there (or that has none).
    bool Deliverable() const { return !registered_ || owner_; }

    AdSimulation& sim_;
    AdKind kind_;
    std::string placement_;
    // The number means nothing; only the lifetime counts, and a weak pointer to it tells whether
    // the ad is still in use.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    State state_ = State::Empty;

private:
    Ref<SceneObject> owner_;
    // Tells an ad that was never registered, which still reports, from one whose object has gone,
    // which does not.
    bool registered_ = false;
    int loads_ = 0;
};

class SimAdView : public SimAd<audience::AdView> {
public:
    SimAdView(AdSimulation& sim, std::string placement)
        : SimAd(sim, AdKind::Banner, std::move(placement)) {}
    // The simulation was given this pointer by PlaceBanner, so it must be taken back even if
    // Dispose was never called.
    ~SimAdView() override { sim_.RemoveBanner(this); }

    bool Show(double y) override { return Place("y=" + Value(y).ToString()); }
    bool Show(audience::AdPosition position) override {
        // The position's number is the index into the names, so the two must keep the same order.
        return Place(
            EnumTraits<audience::AdPosition>::names().at(static_cast<std::size_t>(position)));
    }

private:
    // A banner stays Loaded once placed, so it can be moved by showing it again. The log gets
    // "shown" once per object, because onScreen_ is never cleared.
    bool Place(std::string where) {
        if (!IsValid()) return false;
        sim_.PlaceBanner(this, {Network::Audience, placement_, std::move(where)});
        if (!onScreen_) AdSimulation::Log(Network::Audience, AdKind::Banner, "shown");
        onScreen_ = true;
        return true;
    }

    bool onScreen_ = false;
};

template <class Base>
class SimFullScreenAd : public SimAd<Base> {
public:
    SimFullScreenAd(AdSimulation& sim, AdKind kind, std::string placement,
                    std::optional<audience::RewardData> reward = std::nullopt)
        : SimAd<Base>(sim, kind, std::move(placement)), reward_(std::move(reward)) {}

    // True means the screen was opened, not that the ad was watched. The Shown state makes a
    // second call return false until LoadAd has filled again.
    bool Show() override {
        if (!this->IsValid()) return false;
        this->state_ = SimAd<Base>::State::Shown;
        // Copied out of the ad so that the overlay's handler can do its work without reading
        // members. It uses the ad only inside posted steps, which carry the alive token.
        const AdKind kind = this->kind_;
        AdSimulation& sim = this->sim_;
        AdSimulation::Log(Network::Audience, kind, "shown");
        std::weak_ptr<void> alive = this->alive_;
        sim.Post(0, alive, [this] {
            if (this->Deliverable()) Call(this->onImpression);
        });
        const AdBehaviour& b = sim.behaviour(Network::Audience, kind);
        sim.Open(AdOverlay(Network::Audience, kind, b.viewer, b.ScreenSeconds(kind),
                           [this, &sim, kind, alive](AdOverlay::Ending ending) {
                               // A normal end posts the reward result, then the close, then the
                               // end of the screen. A lost close drops the first two, so even a
                               // video watched to the end gives no reward then.
                               if (ending == AdOverlay::Ending::CloseLost) {
                                   AdSimulation::Log(Network::Audience, kind, "close-lost");
                               } else {
                                   if (kind == AdKind::Rewarded) {
                                       const bool watched = ending == AdOverlay::Ending::Watched;
                                       sim.Post(0, alive, [this, kind, watched] {
                                           AdSimulation::Log(Network::Audience, kind,
                                                             watched ? "completed" : "skipped");
                                           // Without reward data a watched video still logs
                                           // "completed", but onValidated is not called.
                                           if (watched && reward_ && this->Deliverable())
                                               Validated();
                                       });
                                   }
                                   sim.Post(0, alive, [this, kind] {
                                       AdSimulation::Log(Network::Audience, kind, "closed");
                                       if (this->Deliverable()) Call(this->onClosed);
                                   });
                               }
                               sim.Post(0, alive, [this] {
                                   if (this->Deliverable()) Call(this->onActivityDestroyed);
                               });
                           }));
        return true;
    }

private:
    void Validated() {
        // The class is also built for interstitials; the compile-time test means only a rewarded
        // base needs to have onValidated.
        if constexpr (std::is_base_of_v<audience::RewardedVideoAd, Base>) Call(this->onValidated);
    }

    std::optional<audience::RewardData> reward_;
};

}  // namespace

std::unique_ptr<audience::AdView> SimAudienceNetwork::CreateAdView(std::string placementId,
                                                                   audience::AdSize) {
    // The size is ignored: a simulated banner is described by its placement and position alone.
    return std::make_unique<SimAdView>(simulation_, std::move(placementId));
}

std::unique_ptr<audience::InterstitialAd> SimAudienceNetwork::CreateInterstitialAd(
    std::string placementId) {
    return std::make_unique<SimFullScreenAd<audience::InterstitialAd>>(
        simulation_, AdKind::Interstitial, std::move(placementId));
}

std::unique_ptr<audience::RewardedVideoAd> SimAudienceNetwork::CreateRewardedVideoAd(
    std::string placementId, std::optional<audience::RewardData> reward) {
    return std::make_unique<SimFullScreenAd<audience::RewardedVideoAd>>(
        simulation_, AdKind::Rewarded, std::move(placementId), std::move(reward));
}

}  // namespace od::engine::adsim
