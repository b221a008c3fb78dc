// The scenario commands of the simulated ad networks.
#include "backends/scenario/AdsCommands.h"

#include "backends/scenario/ScenarioPlayer.h"
#include "engine/adsim/AdSimulation.h"

namespace od::scenario {

namespace {
using Outcome = ScenarioPlayer::Outcome;
using engine::adsim::AdSimulation;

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
}  // namespace

void RegisterAdsScenarioCommands() {
    ScenarioPlayer::AddCommand("ads", Ads);
    ScenarioPlayer::AddExpectation("ad-overlay", ExpectAdOverlay);
}

}  // namespace od::scenario
