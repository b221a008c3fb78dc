// The game's door to the ad networks: in this engine, the simulated ones.
#include "platform/AdNetworks.h"

#include "engine/adsim/AdSimulation.h"
#include "engine/adsim/SimAdMob.h"
#include "engine/adsim/SimAudienceNetwork.h"
#include "engine/adsim/SimChartboost.h"
#include "engine/adsim/SimOrvelAds.h"

namespace od::AdNetworks {

using engine::adsim::AdSimulation;

AdMobClient& AdMob() {
    return AdSimulation::Global().admob();
}
ChartboostClient& Chartboost() {
    return AdSimulation::Global().chartboost();
}
OrvelAdsClient& OrvelAds() {
    return AdSimulation::Global().orvel();
}
AudienceNetworkClient& AudienceNetwork() {
    return AdSimulation::Global().audience();
}

}  // namespace od::AdNetworks
