#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/FBManager.h"
#include "ads/FacebookADS.h"
#include "ads/Register.h"
#include "engine/adsim/AdSimulation.h"
#include "engine/adsim/LocalClock.h"
#include "engine/adsim/SimChartboost.h"
#include "engine/adsim/SimOrvelAds.h"
#include "engine/store/SettingsStore.h"
#include "progress/ProgressKeys.h"
#include "support/EngineFixture.h"

namespace od::test {

// An engine with the simulated ad networks behind it: their reports arrive at the frame's
// fixed point (right after the button presses), on the fixture's real clock. A fresh store,
// fresh networks at fill and watch, and no manager registered.
class AdsFixture : public EngineFixture {
protected:
    using Sim = engine::adsim::AdSimulation;

    AdsFixture() {
        static const bool registered = (RegisterAds(Registry::Global()), true);
        (void)registered;
        Sim& s = sim();
        s.ResetBehaviours();
        s.BeginRun();
        s.chartboost().SetRewardAmount(10);
        s.orvel().SetSupported(true);
        SettingsStore::SetCurrent(store_.get());
        AdManager::_instance.reset();
        FBManager::_instance.reset();
        FacebookADS::_instance.reset();
        auto ui = engine().hooks().dispatchUi;
        engine().hooks().dispatchUi = [ui] {
            if (ui) ui();
            Sim::Global().Deliver(Time::realtimeSinceStartup());
        };
    }
    ~AdsFixture() override {
        world().Clear();
        sim().ResetBehaviours();
        sim().BeginRun();
        engine::adsim::LocalClock::UseSystem();
        SettingsStore::SetCurrent(nullptr);
    }

    static Sim& sim() { return Sim::Global(); }
    void Ads(const char* target, const char* behaviour) {
        ASSERT_EQ(sim().Apply(target, behaviour), "");
    }
    // `seconds` of real time, frame by frame. While a full-screen ad covers the game no frame
    // runs, as on a phone: the networks see the time pass, and the first frame after the ad
    // has the whole gap as its real delta.
    void Seconds(double seconds) {
        for (long i = std::lround(seconds / kFrame); i > 0; --i) {
            if (sim().covered()) {
                suspended_ += kFrame;
                sim().Advance(Time::realtimeSinceStartup() + suspended_);
                continue;
            }
            Frame(kFrame + suspended_);
            suspended_ = 0;
        }
    }
    // New networks from now on, as a new run of the game would have.
    static void FreshNetworks() { sim().BeginRun(Time::realtimeSinceStartup()); }

    static int Count(const std::string& line) {
        int n = 0;
        for (const auto& l : engine::LogSink::Global().lines())
            n += l == line;
        return n;
    }
    // The log lines since the last clear that are in `wanted` (or all when empty).
    static std::vector<std::string> Lines(const std::function<bool(const std::string&)>& wanted) {
        std::vector<std::string> out;
        for (const auto& l : engine::LogSink::Global().lines())
            if (wanted(l)) out.push_back(l);
        return out;
    }
    static void ClearLog() { engine::LogSink::Global().Clear(); }

    // The shipped sequences of the splash scene's manager.
    static std::vector<AdSequence> ShippedSequences() {
        using N = AdNetwork;
        auto seq = [](std::vector<N> list, N failOver, bool skipFirst) {
            AdSequence s;
            s.adSequence = std::move(list);
            s.failOver = failOver;
            s.skipFirst = skipFirst;
            return s;
        };
        return {seq({N::ADMOBINTERSTITIAL, N::CHARTBOOST}, N::ORVELADS, true),
                seq({N::ADMOBINTERSTITIAL}, N::CHARTBOOST, true),
                seq({N::ADMOBINTERSTITIAL, N::EMPTY}, N::EMPTY, true),
                seq({N::ORVELADSREWARDEDVIDEO, N::CHARTBOOSTREWARDEDVIDEO},
                    N::CHARTBOOSTREWARDEDVIDEO, false),
                seq({N::CHARTBOOSTREWARDEDVIDEO}, N::EMPTY, false)};
    }

    // Scene "Ads": one manager, configured by `configure` before it is created (the shipped
    // sequences unless told otherwise). Loads it and returns the manager.
    AdManager& LoadManager(std::function<void(AdManager&)> configure = {}) {
        Scene("Ads", [configure](SceneSketch& s) {
            auto& m = s.Add<AdManager>(s.Object("AdManager"));
            m.adSequences = ShippedSequences();
            m.aSAdmobInterstitialID = "interstitial-unit";
            m.aSAdmobBannerID = "banner-unit";
            m.aSChartboostID = "chartboost-app";
            m.aSChartboostSignature = SecretString("chartboost-signature");
            m.aSOrvelAdsID = "orvel-game";
            if (configure) configure(m);
        });
        Load("Ads");
        AdManager* m = AdManager::_instance.get();
        EXPECT_NE(m, nullptr);
        return *m;
    }

    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();

private:
    double suspended_ = 0;  // s of real time the game has been covered
};

}  // namespace od::test
