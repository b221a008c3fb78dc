/*
 * Forwards each button of the ad test panel to one call on an ad manager. Two helpers do the
 * shared work: Sequence asks the ad manager for a numbered sequence, and Facebook hands the
 * Audience Network manager to the lambda it is given. The panel keeps no state and gets no result
 * back.
 */
#include "ads/Adtesting.h"

#include "ads/AdManager.h"
#include "ads/FacebookADS.h"
#include "platform/Fields.h"

namespace od {

namespace {
// The manager is looked up on every press and not kept, so a press follows whichever one is
// registered then.
void Sequence(int n) {
    if (AdManager* manager = AdManager::Instance()) manager->ShowSequence(n);
}

// Fetching the second manager re-runs its loads first, as every access does.
template <class Call>
void Facebook(Call call) {
    // The call gets a reference, so the lambdas below need no null check of their own.
    if (FacebookADS* manager = FacebookADS::Instance()) call(*manager);
}
}  // namespace

void Adtesting::showAdmobInit() {
    Sequence(0);
}
void Adtesting::showorvelInit() {
    Sequence(1);
}
void Adtesting::showorvelReward() {
    Sequence(2);
}
void Adtesting::showchartboostInit() {
    Sequence(3);
}
void Adtesting::showchartboostreward() {
    Sequence(4);
}

void Adtesting::FBINT() {
    Facebook([](FacebookADS& m) { m.Facebook_Interstitial_Ads_Show(); });
}
void Adtesting::FBREWADED() {
    Facebook([](FacebookADS& m) { m.Facebook_Show_Ads_Rewarded(); });
}
void Adtesting::BANNERshow() {
    Facebook([](FacebookADS& m) { m.Facebook_Banner_Ads_Load(); });
}
void Adtesting::BannerDis() {
    Facebook([](FacebookADS& m) { m.Facebook_distroy_Ads_Banner(); });
}

// Registers the button handlers by name; a renamed method needs its string here kept in step with
// whatever refers to it.
void Adtesting::Describe(ClassBuilder<Adtesting>& c) {
    c.Operation("showAdmobInit", &Adtesting::showAdmobInit);
    c.Operation("showorvelInit", &Adtesting::showorvelInit);
    c.Operation("showorvelReward", &Adtesting::showorvelReward);
    c.Operation("showchartboostInit", &Adtesting::showchartboostInit);
    c.Operation("showchartboostreward", &Adtesting::showchartboostreward);
    c.Operation("FBINT", &Adtesting::FBINT);
    c.Operation("FBREWADED", &Adtesting::FBREWADED);
    c.Operation("BANNERshow", &Adtesting::BANNERshow);
    c.Operation("BannerDis", &Adtesting::BannerDis);
}

}  // namespace od
