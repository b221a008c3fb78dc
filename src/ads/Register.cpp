/*
 * Adds the ad components to the given registry, pairing each class with the name it is listed
 * under.
 */
#include "ads/Register.h"

#include "ads/AdManager.h"
#include "ads/Adtesting.h"
#include "ads/FBManager.h"
#include "ads/FacebookADS.h"

namespace od {

void RegisterAds(Registry& registry) {
    registry.Add<AdManager>("AdManager");
    registry.Add<FBManager>("FBManager");
    registry.Add<FacebookADS>("FacebookADS");
    registry.Add<Adtesting>("Adtesting");
}

}  // namespace od
