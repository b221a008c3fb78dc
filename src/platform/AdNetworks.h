#pragma once

#include "platform/AdMobClient.h"
#include "platform/AudienceNetworkClient.h"
#include "platform/ChartboostClient.h"
#include "platform/OrvelAdsClient.h"

// The ad-network clients of this run. They live as long as the program.
namespace od::AdNetworks {

AdMobClient& AdMob();
ChartboostClient& Chartboost();
OrvelAdsClient& OrvelAds();
AudienceNetworkClient& AudienceNetwork();

}  // namespace od::AdNetworks
