#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AdEvent.h"
#include "platform/Fields.h"

namespace od {

namespace admob {

// Where a banner sits on the screen; the values are the network's own.
enum class AdPosition { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner size in density-independent pixels; the smart banner spans the screen width and
// lets the network choose the height.
struct AdSize {
    int width = 320;
    int height = 50;
    bool smart = false;

    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    static constexpr AdSize IABBanner() { return {468, 60}; }
    static constexpr AdSize Leaderboard() { return {728, 90}; }
    static constexpr AdSize SmartBanner() { return {0, 0, true}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// What a load asks for: network extras as key-value text pairs ("npa" = "1" asks for
// non-personalised ads).
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& AddExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    // The value of an extra, or nullptr.
    const std::string* Extra(std::string_view key) const {
        for (const auto& [k, v] : extras)
            if (k == key) return &v;
        return nullptr;
    }
};

// The record a failed load reports.
struct AdFailedToLoadEventArgs {
    std::string Message;  // the network's reason, e.g. "No fill"

    // The record's default text form: its type name.
    std::string ToString() const { return "AdFailedToLoadEventArgs"; }
};

// What banners and interstitials share: the network's five events, loading and release.
class Ad {
public:
    virtual ~Ad() = default;

    AdEvent<> loaded;
    AdEvent<const AdFailedToLoadEventArgs&> failedToLoad;
    AdEvent<> opening;
    AdEvent<> closed;
    AdEvent<> leavingApplication;

    virtual void LoadAd(const AdRequest& request) = 0;
    // Releases the ad (a banner leaves the screen for good); no further events.
    virtual void Destroy() = 0;
};

// A banner. It displays itself at its position once loaded.
class BannerView : public Ad {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// A full-screen ad: loaded once, shown once.
class InterstitialAd : public Ad {
public:
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

}  // namespace admob

// The AdMob network as the game uses it. Events arrive on the main thread.
class AdMobClient {
public:
    virtual ~AdMobClient() = default;

    virtual std::unique_ptr<admob::BannerView> CreateBannerView(std::string adUnitId,
                                                                admob::AdSize size,
                                                                admob::AdPosition position) = 0;
    virtual std::unique_ptr<admob::InterstitialAd> CreateInterstitialAd(std::string adUnitId) = 0;
};

template <>
struct EnumTraits<admob::AdPosition> {
    static constexpr const char* name = "AdPosition";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                "BottomLeft", "BottomRight", "Center"};
        return n;
    }
};

}  // namespace od
