// The scenario commands of the simulated ad networks.
#include "backends/scenario/AdsCommands.h"

#include "backends/scenario/ScenarioPlayer.h"
#include "engine/adsim/AdBehaviour.h"
#include "engine/adsim/AdSimulation.h"

namespace od::scenario {

namespace {
using Outcome = ScenarioPlayer::Outcome;
using engine::adsim::AdSimulation;
using engine::adsim::KindName;
using engine::adsim::NetworkName;

// ads admob.interstitial nofill | ads orvel.rewarded slow 2 | ads orvel.rewarded "slow 2"
Outcome Ads(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() < 2) return Outcome::Bad("expected ads NETWORK.KIND BEHAVIOUR");
    std::string behaviour;
    for (std::size_t i = 1; i < line.args.size(); ++i)
        behaviour += (i > 1 ? " " : "") + line.args[i];
    if (auto e = AdSimulation::Global().Apply(line.args[0], behaviour); !e.empty())
        return Outcome::Bad(e);
    return Outcome::Ok();
}

// expect ad-overlay "chartboost rewarded" | expect ad-overlay none
Outcome ExpectAdOverlay(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 2) return Outcome::Bad("wrong number of arguments");
    const auto* overlay = AdSimulation::Global().overlay();
    const std::string now = overlay ? overlay->title() : "none";
    return now == line.args[1] ? Outcome::Ok() : Outcome::Fail(now);
}
// expect ad-requests npa "1": every ad request since the last such line carried that extra, and
// there was at least one. Requests without extras (networks that take none) do not count.
Outcome ExpectAdRequests(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 3) return Outcome::Bad("expected expect ad-requests EXTRA VALUE");
    static std::size_t checked = 0;  // one scenario per run
    const auto& requests = AdSimulation::Global().requests();
    int matching = 0;
    for (std::size_t i = checked; i < requests.size(); ++i) {
        const auto& r = requests[i];
        if (r.extras.empty()) continue;
        for (const auto& [key, value] : r.extras) {
            if (key != line.args[1]) continue;
            if (value != line.args[2])
                return Outcome::Fail(std::string("request ") + std::to_string(i + 1) + " (" +
                                     NetworkName(r.network) + " " + KindName(r.kind) + ") with " +
                                     key + " \"" + value + "\"");
            ++matching;
        }
    }
    checked = requests.size();
    return matching ? Outcome::Ok() : Outcome::Fail("no request with " + line.args[1] + " since");
}
}  // namespace

void RegisterAdsScenarioCommands() {
    ScenarioPlayer::AddCommand("ads", Ads);
    ScenarioPlayer::AddExpectation("ad-overlay", ExpectAdOverlay);
    ScenarioPlayer::AddExpectation("ad-requests", ExpectAdRequests);
}

}  // namespace od::scenario
