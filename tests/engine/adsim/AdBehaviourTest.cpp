/*
 * Checks how text settings such as "admob.interstitial" with "slow 4" become an AdSetting, and how
 * applying that setting changes an AdBehaviour. Parsing returns an error text that is empty on
 * success and fills the setting passed in; ApplyTo then writes it onto a behaviour, which keeps
 * whatever the setting does not name. A comma-separated list is parsed the same way into a vector.
 */
#include "engine/adsim/AdBehaviour.h"

#include <gtest/gtest.h>

namespace od::engine::adsim {
namespace {

using Load = AdBehaviour::Load;
using Viewer = AdBehaviour::Viewer;

struct SettingCase {
    const char* target;
    const char* behaviour;
    Network network;
    AdKind kind;
    Load load;
    double loadSeconds;
    Viewer viewer;
};

TEST(AdBehaviour, SettingsChangeOnlyWhatTheyName) {
    const SettingCase cases[] = {
        // a load behaviour keeps the viewer
        {"admob.interstitial", "nofill", Network::AdMob, AdKind::Interstitial, Load::NoFill, 0.5,
         Viewer::Watch},
        // slow is a fill that takes longer
        {"orvel.rewarded", "slow 2.5", Network::Orvel, AdKind::Rewarded, Load::Fill, 2.5,
         Viewer::Watch},
        // a viewer behaviour keeps the load
        {"chartboost.rewarded", "skip", Network::Chartboost, AdKind::Rewarded, Load::Fill, 0.5,
         Viewer::Skip},
        {"audience.interstitial", "never-close", Network::Audience, AdKind::Interstitial,
         Load::Fill, 0.5, Viewer::NeverClose},
        // spaces around the words do not matter
        {" admob.banner ", "  slow   0 ", Network::AdMob, AdKind::Banner, Load::Fill, 0,
         Viewer::Watch},
    };
    for (const auto& c : cases) {
        AdSetting s;
        ASSERT_EQ(ParseAdSetting(c.target, c.behaviour, s), "") << c.target << " " << c.behaviour;
        EXPECT_EQ(s.network, c.network);
        EXPECT_EQ(s.kind, c.kind);
        // A new behaviour fills after 0.5 s with a watching viewer, so a column the setting does
        // not name must still show that default.
        AdBehaviour b;
        s.ApplyTo(b);
        EXPECT_EQ(b.load, c.load) << c.behaviour;
        EXPECT_DOUBLE_EQ(b.loadSeconds, c.loadSeconds) << c.behaviour;
        EXPECT_EQ(b.viewer, c.viewer) << c.behaviour;
    }
}

TEST(AdBehaviour, FillAfterSlowIsBackToTheUsualDelay) {
    AdBehaviour b;
    AdSetting s;
    ASSERT_EQ(ParseAdSetting("admob.interstitial", "slow 4", s), "");
    s.ApplyTo(b);
    // The behaviour still holds the 4 s from before, so "fill" has to write the delay as well as
    // the load kind.
    ASSERT_EQ(ParseAdSetting("admob.interstitial", "fill", s), "");
    s.ApplyTo(b);
    EXPECT_DOUBLE_EQ(b.loadSeconds, AdBehaviour::kLoadSeconds);
}

TEST(AdBehaviour, BadSettingsSayWhatIsWrong) {
    const struct {
        const char* target;
        const char* behaviour;
        const char* fragment;
    } cases[] = {
        {"admob", "fill", "expected NETWORK.KIND"},        // no kind
        {"adsense.banner", "fill", "unknown ad network"},  // not one of the four
        {"admob.video", "fill", "unknown ad kind"},
        {"orvel.banner", "fill", "orvel has no banner ads"},  // the network offers no banners
        {"admob.rewarded", "fill", "admob has no rewarded ads"},
        {"admob.interstitial", "slow", "expected slow SECONDS"},  // no seconds
        {"admob.interstitial", "slow -1", "expected slow SECONDS"},
        {"admob.interstitial", "slow 2s", "expected slow SECONDS"},
        {"admob.interstitial", "close", "unknown ad behaviour"},
    };
    for (const auto& c : cases) {
        AdSetting s;
        // Just a fragment is compared, so the rest of the message may change; an empty result,
        // meaning success, contains no fragment and fails too.
        const std::string e = ParseAdSetting(c.target, c.behaviour, s);
        EXPECT_NE(e.find(c.fragment), std::string::npos)
            << c.target << " " << c.behaviour << ": " << e;
    }
}

TEST(AdBehaviour, ListsAreAllOrNothing) {
    std::vector<AdSetting> out;
    ASSERT_EQ(ParseAdSettings("admob.interstitial=nofill, chartboost.rewarded=skip,"
                              "orvel.rewarded=slow 3",
                              out),
              "");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].network, Network::Chartboost);
    EXPECT_EQ(out[2].loadSeconds, 3);

    // The failing list starts with a valid entry, so a parser that wrote entries as it went would
    // leave one setting in out and not three.
    std::vector<AdSetting> kept = out;
    EXPECT_NE(ParseAdSettings("admob.interstitial=nofill,orvel.banner=fill", out), "");
    EXPECT_EQ(out.size(), kept.size());  // untouched
    // The doubled comma leaves an empty entry, which is an error, yet a wholly empty list is valid
    // and clears the three settings still held in out.
    EXPECT_NE(ParseAdSettings("admob.interstitial=nofill,,", out), "");
    EXPECT_NE(ParseAdSettings("admob.interstitial", out), "");
    EXPECT_EQ(ParseAdSettings("", out), "");
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace od::engine::adsim
