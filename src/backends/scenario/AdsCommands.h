#pragma once

namespace od::scenario {

// `ads NETWORK.KIND BEHAVIOUR` (like `set`, applied before the first scene when it comes
// before anything that advances time) and `expect ad-overlay "NETWORK KIND"|none`.
void RegisterAdsScenarioCommands();

}  // namespace od::scenario
