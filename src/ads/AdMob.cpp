/*
 * Runs the AdMob banner and the interstitial's request, show and reload cycle. RequestInterstitial
 * creates an ad, hooks up its handlers and starts the load; ShowInterstitial uses a loaded ad up
 * and marks it shown. The closed event and a failed load both lead back through
 * ReinitializeIterstitial to a fresh request for the same ad unit, until the failure limit sets
 * interstitialStopped. The banner has no such cycle: its events are only logged.
 */
#include "ads/AdMob.h"

#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "progress/ProgressKeys.h"

namespace od {

admob::AdRequest AdMob::createAdRequest() const {
    // Only a stored 1 asks for non-personalised ads, and so does a player who has not answered
    // the consent question yet: nothing personalised leaves the game before the answer.
    admob::AdRequest request;
    const std::optional<int> consent = ProgressKeys::AdmobGdpr.Stored();
    // With no stored answer or a stored 1 the extra is "1"; a stored 0, or another number such as
    // 2, sends "0".
    request.AddExtra("npa", !consent || *consent == 1 ? "1" : "0");
    return request;
}

// The lambdas keep this object's address, so it must stay in place while its ads can still raise
// events. Banner and interstitial share this code and differ only in the member functions passed
// in.
void AdMob::Subscribe(admob::Ad& ad, void (AdMob::*loaded)(),
                      void (AdMob::*failed)(const admob::AdFailedToLoadEventArgs&),
                      void (AdMob::*opened)(), void (AdMob::*closing)(), void (AdMob::*closed)(),
                      void (AdMob::*left)()) {
    ad.loaded.Subscribe([this, loaded] { (this->*loaded)(); });
    ad.failedToLoad.Subscribe(
        [this, failed](const admob::AdFailedToLoadEventArgs& args) { (this->*failed)(args); });
    ad.opening.Subscribe([this, opened] { (this->*opened)(); });
    ad.closed.Subscribe([this, closing] { (this->*closing)(); });
    ad.closed.Subscribe([this, closed] { (this->*closed)(); });
    ad.leavingApplication.Subscribe([this, left] { (this->*left)(); });
}

void AdMob::RequestBanner(const std::string& adID, admob::AdSize adSize,
                          admob::AdPosition adPosition) {
    // The assignment below would destroy the banner held here, so it is moved to the list first.
    if (bannerView) earlierBanners_.push_back(std::move(bannerView));
    bannerView = AdNetworks::AdMob().CreateBannerView(adID, adSize, adPosition);
    Subscribe(*bannerView, &AdMob::HandleAdLoaded, &AdMob::HandleAdFailedToLoad,
              &AdMob::HandleAdOpened, &AdMob::HandleAdClosing, &AdMob::HandleAdClosed,
              &AdMob::HandleAdLeftApplication);
    // Loading starts only after the handlers are attached, so that no load result is missed.
    bannerView->LoadAd(createAdRequest());
}

void AdMob::RequestInterstitial(const std::string& adID) {
    // Kept for ReinitializeIterstitial, which requests the same unit again.
    interstitialID = adID;
    interstitial = AdNetworks::AdMob().CreateInterstitialAd(adID);
    Subscribe(*interstitial, &AdMob::HandleInterstitialLoaded,
              &AdMob::HandleInterstitialFailedToLoad, &AdMob::HandleInterstitialOpened,
              &AdMob::HandleInterstitialClosing, &AdMob::HandleInterstitialClosed,
              &AdMob::HandleInterstitialLeftApplication);
    interstitial->LoadAd(createAdRequest());
    interstitialShowed = false;
}

// Never waits for a load: false tells the caller at once that nothing was shown.
bool AdMob::ShowInterstitial() {
    if (interstitialShowed || interstitialStopped) {
        Log("Interstitial already showed");
        return false;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        // Blocks a second show of the same ad until RequestInterstitial clears the flag for its
        // successor.
        interstitialShowed = true;
        return true;
    }
    Log("Interstitial is not ready yet.");
    return false;
}

void AdMob::ReinitializeIterstitial() {
    // The used or failed ad is released at the network before RequestInterstitial replaces the
    // pointer to it.
    if (interstitial) interstitial->Destroy();
    RequestInterstitial(interstitialID);
    interstitialShowed = false;
}

void AdMob::HandleAdLoaded() {
    Log("HandleAdLoaded event received.");
}

void AdMob::HandleAdFailedToLoad(const admob::AdFailedToLoadEventArgs& args) {
    // A banner that failed is not asked for again.
    Log("HandleFailedToReceiveAd event received with message: " + args.Message);
}

void AdMob::HandleAdOpened() {
    Log("HandleAdOpened event received");
}
void AdMob::HandleAdClosing() {
    Log("HandleAdClosing event received");
}
void AdMob::HandleAdClosed() {
    Log("HandleAdClosed event received");
}
void AdMob::HandleAdLeftApplication() {
    Log("HandleAdLeftApplication event received");
}

void AdMob::HandleInterstitialLoaded() {
    Log("HandleInterstitialLoaded event received.");
}

void AdMob::HandleInterstitialFailedToLoad(const admob::AdFailedToLoadEventArgs& args) {
    Log("HandleInterstitialFailedToLoad event received with message: " + args.Message);
    Log(args.ToString());
    // The count before this failure decides: on the 20th failure it is 19, which still reloads; on
    // the 21st it is 20, which stops interstitials.
    const int old = interstitialFailedCounter;
    interstitialFailedCounter = old + 1;
    // The counter spans the whole run, successful loads in between included.
    if (old < kReloadsAllowed)
        ReinitializeIterstitial();
    else
        interstitialStopped = true;
}

void AdMob::HandleInterstitialOpened() {
    Log("HandleInterstitialOpened event received");
}
void AdMob::HandleInterstitialClosing() {
    Log("HandleInterstitialClosing event received");
}

void AdMob::HandleInterstitialClosed() {
    Log("HandleInterstitialClosed event received");
    ReinitializeIterstitial();
}

void AdMob::HandleInterstitialLeftApplication() {
    Log("HandleInterstitialLeftApplication event received");
}

}  // namespace od
