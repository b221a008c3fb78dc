#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace od::engine::adsim {

enum class Network { AdMob, Chartboost, Orvel, Audience };
enum class AdKind { Banner, Interstitial, Rewarded };

// "admob", "chartboost", "orvel", "audience"; "banner", "interstitial", "rewarded": the words of
// the behaviour settings and of the log lines.
const char* NetworkName(Network network);
const char* KindName(AdKind kind);
// Whether the network offers that kind of ad at all.
bool Offers(Network network, AdKind kind);

// How one network answers for one kind of ad: how its loads end and how the viewer treats a
// shown ad.
struct AdBehaviour {
    enum class Load { Fill, NoFill };
    enum class Viewer {
        Watch,       // a rewarded video is watched to the end; an interstitial closed after 3 s
        Skip,        // a rewarded video is skipped (an interstitial closed) after 1 s
        NeverClose,  // the viewer closes the ad after 3 s; the network never reports it
    };

    static constexpr double kLoadSeconds = 0.5;  // real time from a request to its result

    Load load = Load::Fill;
    double loadSeconds = kLoadSeconds;  // s, real time
    Viewer viewer = Viewer::Watch;

    // Real seconds a shown ad of `kind` stays on the screen with this viewer.
    double ScreenSeconds(AdKind kind) const;
};

// One parsed setting: the network and kind it is for, and what it changes.
struct AdSetting {
    Network network = Network::AdMob;
    AdKind kind = AdKind::Interstitial;
    std::optional<AdBehaviour::Load> load;  // with loadSeconds
    double loadSeconds = AdBehaviour::kLoadSeconds;
    std::optional<AdBehaviour::Viewer> viewer;

    void ApplyTo(AdBehaviour& behaviour) const;
};

// Reads "NETWORK.KIND" and one behaviour ("fill", "nofill", "slow SECONDS", "watch", "skip",
// "never-close"). Returns "" or what is wrong.
std::string ParseAdSetting(std::string_view target, std::string_view behaviour, AdSetting& out);
// Reads a comma-separated list of NETWORK.KIND=BEHAVIOUR items
// ("admob.interstitial=nofill,chartboost.rewarded=skip"). All or nothing: "" or what is wrong.
std::string ParseAdSettings(std::string_view list, std::vector<AdSetting>& out);

}  // namespace od::engine::adsim
