/*
 * Fills in the event callbacks of Audience Network interstitials and rewarded videos. Each
 * callback logs its event, and the load and close ones also write through the pointers in
 * AudienceAdFlags, which is how the owning manager learns the ad's state. A close finally calls
 * the manager's release function.
 */
#include "ads/AudienceCallbacks.h"

#include <string>

#include "platform/Log.h"

namespace od {

// Each lambda holds its own copy of the flags, but the pointers inside still lead to the manager's
// booleans, which must outlive the ad.
void SetInterstitialCallbacks(audience::InterstitialAd& ad, AudienceAdFlags flags) {
    ad.onLoaded = [flags] {
        Log("Interstitial ad loaded.");
        *flags.loaded = true;
        *flags.closed = false;
    };
    ad.onFailedToLoad = [flags](const std::string& error) {
        Log("Interstitial ad failed to load with error: " + error);
        // Without failureClearsLoaded the loaded flag keeps its earlier value after a failure.
        if (flags.failureClearsLoaded) *flags.loaded = false;
    };
    ad.onImpression = [] { Log("Interstitial ad logged impression."); };
    ad.onClicked = [] { Log("Interstitial ad clicked."); };
    ad.onClosed = [flags] {
        Log("Interstitial ad did close.");
        *flags.closed = true;
        // Runs last, when the closed flag is already set.
        flags.release();
    };
    ad.onActivityDestroyed = [flags] {
        // After a normal close there is nothing to report. A load clears the flag, so an earlier
        // ad's close does not hide this case.
        if (*flags.closed) return;
        Log("Interstitial activity destroyed without being closed first.");
        Log("Game should resume.");
    };
}

void SetRewardedVideoCallbacks(audience::RewardedVideoAd& ad, AudienceAdFlags flags) {
    ad.onLoaded = [flags] {
        Log("RewardedVideo ad loaded.");
        *flags.loaded = true;
        *flags.closed = false;
    };
    ad.onFailedToLoad = [flags](const std::string& error) {
        Log("RewardedVideo ad failed to load with error: " + error);
        if (flags.failureClearsLoaded) *flags.loaded = false;
    };
    ad.onImpression = [] { Log("RewardedVideo ad logged impression."); };
    ad.onClicked = [] { Log("RewardedVideo ad clicked."); };
    // The validation results are only logged; no reward is given from here.
    ad.onValidated = [] { Log("Rewarded video ad validated by server"); };
    ad.onNotValidated = [] { Log("Rewarded video ad not validated, or no response from server"); };
    ad.onClosed = [flags] {
        Log("Rewarded video ad did close.");
        *flags.closed = true;
        flags.release();
    };
    ad.onActivityDestroyed = [flags] {
        if (*flags.closed) return;
        Log("Rewarded video activity destroyed without being closed first.");
        Log("Game should resume. User should not get a reward.");
    };
}

}  // namespace od
