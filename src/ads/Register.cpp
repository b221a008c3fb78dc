#include "ads/Register.h"

#include "ads/AdManager.h"

namespace od {

void RegisterAds(Registry& registry) { registry.Add<AdManager>("AdManager"); }

}  // namespace od
