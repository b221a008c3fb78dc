/*
 * Tests the ad manager's set-up, its single kept instance, sequence rotation, fail-over, banner,
 * release-date gate and handling of the signature. A typical test loads a manager through the
 * fixture, lets simulated time pass so that ads load, calls the manager and compares log lines and
 * the simulated networks' state. SequenceLines and AttemptLines filter the same log down to what
 * one rule needs, so ClearLog comes after loading and before the requests they judge. Table tests
 * call Fresh for each case because the manager and the networks outlive a scene.
 */
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "AdsFixture.h"

namespace od::test {
namespace {

using N = AdNetwork;

class AdManagerTest : public AdsFixture {
protected:
    // Forgets the manager and the networks, as a new run of the game would.
    void Fresh() {
        world().Clear();
        AdManager::_instance.reset();
        FreshNetworks();
        ClearLog();
    }
    // count and isFirst keep their defaults, 0 and true, so a sequence starts at position 0 with
    // its first request still to come.
    static AdSequence Seq(std::vector<N> list, N failOver, bool skipFirst) {
        AdSequence s;
        s.adSequence = std::move(list);
        s.failOver = failOver;
        s.skipFirst = skipFirst;
        return s;
    }
    // What ShowSequence logs of its own: the new index, then the chosen source's name.
    static std::vector<std::string> SequenceLines() {
        return Lines([](const std::string& l) {
            const auto& names = EnumTraits<AdNetwork>::names();
            // all_of is true for an empty line, hence the separate check. A source without a name,
            // logged as "7", passes here as a number too. The cast keeps isdigit defined for
            // negative char values.
            const bool number = !l.empty() && std::all_of(l.begin(), l.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            });
            return number || std::find(names.begin(), names.end(), l) != names.end();
        });
    }
    // What the show attempts log: the wrappers' answers and the networks' shows.
    static std::vector<std::string> AttemptLines() {
        return Lines([](const std::string& l) {
            // rfind from position 0 tests the prefix alone. "[ads] admob interstitial shown"
            // passes; a line that ends in " completed" does not.
            const bool shown = l.rfind("[ads] ", 0) == 0 && l.size() > 6 &&
                               l.compare(l.size() - 6, 6, " shown") == 0;
            return shown || l == "Interstitial is not ready yet." ||
                   l == "Interstitial already showed" ||
                   l == "Chartboost interstitial not cached." ||
                   l == "Chartboost show interstitial called.";
        });
    }
    int Managers() {
        int n = 0;
        world().Visit(true, [&](SceneObject& o) {
            n += static_cast<int>(o.GetComponents<AdManager>().size());
            return true;
        });
        return n;
    }
};

TEST_F(AdManagerTest, NoManagerAnywhereIsANormalState) {
    Scene("Plain", [](SceneSketch& s) { s.Object("Nothing"); });
    Load("Plain");
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_EQ(Count("initialize called..."), 0);
}

TEST_F(AdManagerTest, EveryAccessLogsAndReturnsTheKeptManager) {
    AdManager& m = LoadManager();
    EXPECT_EQ(Count("initialize called..."), 1);  // created: registered and set up
    // Loading logged the line once and each of these two calls adds one, giving 3, while the AdMob
    // request count below stays at 1.
    EXPECT_EQ(AdManager::Instance(), &m);
    EXPECT_EQ(AdManager::Instance(), &m);
    EXPECT_EQ(Count("initialize called..."), 3);  // after the first time it only logs
    EXPECT_TRUE(m.gameObject().keptAcrossLoads());
    // The set-up asked AdMob for one interstitial and nothing of the lazy networks.
    EXPECT_EQ(
        sim().RequestCount(engine::adsim::Network::AdMob, engine::adsim::AdKind::Interstitial), 1);
    EXPECT_FALSE(sim().chartboost().isInitialized());
    EXPECT_FALSE(sim().orvel().isInitialized());

    // Loading another scene would destroy an ordinary object; the same address afterwards shows
    // that the manager was kept.
    Scene("Plain", [](SceneSketch& s) { s.Object("Nothing"); });
    Load("Plain");
    EXPECT_EQ(AdManager::Instance(), &m);  // it survived the load
}

TEST_F(AdManagerTest, AGoneManagerIsLookedUpAgain) {
    LoadManager();
    world().Clear();  // its object is destroyed: the registration reads as empty
    // The registration is not reset here; it reads as gone because its object is. Instance then
    // searches the empty world and returns null.
    EXPECT_TRUE(AdManager::_instance.isGone());
    EXPECT_EQ(AdManager::Instance(), nullptr);
}

// The logged number is the position after the one used, wrapped at the list's length. With two
// entries and skipFirst, four requests give: nothing; position 0, logs 1; position 1, logs 0;
// position 0, logs 1. The last case shows that an unnamed source rotates like the rest: (0 + 1) %
// 1 = 0.
TEST_F(AdManagerTest, SequencesRotateOnePositionPerRequest) {
    const struct {
        const char* what;
        std::vector<N> list;
        bool skipFirst;
        int requests;
        std::vector<std::string> logged;
    } cases[] = {
        {"skip first: the first request is silent, then positions 0, 1, 0",
         {N::ADMOBINTERSTITIAL, N::CHARTBOOST},
         true,
         4,
         {"1", "ADMOBINTERSTITIAL", "0", "CHARTBOOST", "1", "ADMOBINTERSTITIAL"}},
        {"no skip, two entries: the first request uses position 0 and logs the new index 1",
         {N::ADMOBINTERSTITIAL, N::CHARTBOOST},
         false,
         1,
         {"1", "ADMOBINTERSTITIAL"}},
        {"no skip, one entry: the new index is 0",
         {N::ADMOBINTERSTITIAL},
         false,
         1,
         {"0", "ADMOBINTERSTITIAL"}},
        {"three entries used five times after the skipped first: 0, 1, 2, 0, 1",
         {N::EMPTY, N::ADMOBINTERSTITIAL, N::CHARTBOOST},
         true,
         6,
         {"1", "EMPTY", "2", "ADMOBINTERSTITIAL", "0", "CHARTBOOST", "1", "EMPTY", "2",
          "ADMOBINTERSTITIAL"}},
        {"a value with no name is logged by its number", {static_cast<N>(7)}, false, 1, {"0", "7"}},
    };
    for (const auto& c : cases) {
        Fresh();
        AdManager& m = LoadManager(
            [&](AdManager& a) { a.adSequences = {Seq(c.list, N::EMPTY, c.skipFirst)}; });
        ClearLog();
        for (int i = 0; i < c.requests; ++i)
            m.ShowSequence(0);
        EXPECT_EQ(SequenceLines(), c.logged) << c.what;
    }
}

// Only a source that reports nothing shown leads to the fail-over. EMPTY and the unnamed value 7
// count as shown, so the screen stays free and Chartboost, their fail-over, logs no attempt.
TEST_F(AdManagerTest, TheFailOverIsTriedOnceWhenTheChosenSourceShowsNothing) {
    const struct {
        const char* what;
        N chosen;
        N failOver;
        const char* admob;    // the AdMob interstitial's load behaviour
        bool warmChartboost;  // Chartboost initialised and cached beforehand
        std::vector<std::string> attempts;
        bool orvelTried;
        bool covered;  // something is on the screen
    } cases[] = {
        {"the chosen source shows: no fail-over",
         N::ADMOBINTERSTITIAL,
         N::CHARTBOOST,
         "fill",
         false,
         {"[ads] admob interstitial shown"},
         false,
         true},
        {"the chosen source has nothing: the fail-over shows",
         N::ADMOBINTERSTITIAL,
         N::CHARTBOOST,
         "nofill",
         true,
         {"Interstitial is not ready yet.", "[ads] chartboost interstitial shown",
          "Chartboost show interstitial called."},
         false,
         true},
        {"both have nothing: nothing more is tried",
         N::CHARTBOOST,
         N::ORVELADS,
         "fill",
         false,
         {"Chartboost interstitial not cached."},
         true,
         false},
        {"the fail-over is the chosen source: one attempt only",
         N::CHARTBOOST,
         N::CHARTBOOST,
         "fill",
         false,
         {"Chartboost interstitial not cached."},
         false,
         false},
        {"an EMPTY entry shows nothing and counts as shown",
         N::EMPTY,
         N::CHARTBOOST,
         "fill",
         false,
         {},
         false,
         false},
        {"a value with no name counts as shown",
         static_cast<N>(7),
         N::CHARTBOOST,
         "fill",
         false,
         {},
         false,
         false},
    };
    for (const auto& c : cases) {
        Fresh();
        // Set before loading, because the manager asks AdMob for its interstitial during set-up.
        Ads("admob.interstitial", c.admob);
        AdManager& m = LoadManager(
            [&](AdManager& a) { a.adSequences = {Seq({c.chosen}, c.failOver, false)}; });
        // A lazy network has nothing to show on the request that initialises it, so the fail-over
        // can show only if Chartboost is set up and cached ahead.
        if (c.warmChartboost) m.initializeChartboost();
        Seconds(1);  // loads and caches are done
        ClearLog();
        m.ShowSequence(0);
        EXPECT_EQ(AttemptLines(), c.attempts) << c.what;
        // An Orvel attempt that shows nothing leaves no line among the attempts, so being
        // initialised is the sign that it was tried.
        EXPECT_EQ(sim().orvel().isInitialized(), c.orvelTried) << c.what;
        EXPECT_EQ(sim().covered(), c.covered) << c.what;
        const bool chartboostInvolved =
            c.warmChartboost || c.chosen == N::CHARTBOOST || c.failOver == N::CHARTBOOST;
        if (!chartboostInvolved) {
            EXPECT_FALSE(sim().chartboost().isInitialized()) << c.what;
        }
    }
}

TEST_F(AdManagerTest, LazyNetworksFallOverOnTheirFirstAttemptAndShowLater) {
    // The shipped sequence 0: [AdMob, Chartboost], fail-over Orvel Ads, first request skipped.
    AdManager& m = LoadManager();
    Seconds(1);
    // The list has two entries, so after the skip the requests alternate: AdMob, Chartboost,
    // AdMob, Chartboost.
    m.ShowSequence(0);  // skipped
    m.ShowSequence(0);  // AdMob, loaded: shown
    Seconds(4);         // closed, reloading
    ClearLog();
    m.ShowSequence(0);  // Chartboost: initialised now, nothing cached; Orvel likewise
    EXPECT_EQ(AttemptLines(), std::vector<std::string>{"Chartboost interstitial not cached."});
    EXPECT_TRUE(sim().orvel().isInitialized());
    EXPECT_FALSE(sim().covered());
    Seconds(1);
    ClearLog();
    m.ShowSequence(0);  // AdMob again
    // AdMob's ad still covering the screen does not make Chartboost's show fail: it counts as
    // shown and no fail-over follows.
    m.ShowSequence(0);  // Chartboost: cached by now, queued behind AdMob's ad
    EXPECT_EQ(AttemptLines(), (std::vector<std::string>{"[ads] admob interstitial shown",
                                                        "[ads] chartboost interstitial shown",
                                                        "Chartboost show interstitial called."}));
}

TEST_F(AdManagerTest, OutOfRangeRequestsChangeNothing) {
    const struct {
        const char* what;
        std::vector<AdSequence> sequences;
        int id;
    } cases[] = {
        {"one past the last of five", ShippedSequences(), 5},
        {"far past", ShippedSequences(), 99},
        {"negative", ShippedSequences(), -1},
        {"no sequences at all", {}, 0},
    };
    for (const auto& c : cases) {
        Fresh();
        AdManager& m = LoadManager([&](AdManager& a) { a.adSequences = c.sequences; });
        m.currentSeqNum = 2;
        ClearLog();
        m.ShowSequence(c.id);
        EXPECT_EQ(m.currentSeqNum, 2) << c.what;
        EXPECT_TRUE(engine::LogSink::Global().lines().empty()) << c.what;
        // An unused sequence has count 0 and isFirst true: a bad request must not use up the
        // skipped first one either.
        for (const AdSequence& s : m.adSequences) {
            EXPECT_EQ(s.count, 0) << c.what;
            EXPECT_TRUE(s.isFirst) << c.what;
        }
    }
}

TEST_F(AdManagerTest, AnEmptySourceListIsAcceptedButShowsNothing) {
    AdManager& m = LoadManager([](AdManager& a) {
        a.adSequences = {Seq({N::ADMOBINTERSTITIAL}, N::EMPTY, true), Seq({}, N::CHARTBOOST, true)};
    });
    ClearLog();
    m.ShowSequence(1);
    // Unlike an id out of range, a valid id is recorded even though its list is empty. The
    // fail-over, Chartboost, is not tried.
    EXPECT_EQ(m.currentSeqNum, 1);
    EXPECT_TRUE(m.adSequences[1].isFirst);  // returned before the first-request check
    EXPECT_TRUE(engine::LogSink::Global().lines().empty());
}

TEST_F(AdManagerTest, ADuplicateRemovesItselfAndTheKeptManagerKeepsItsRotation) {
    AdManager& kept = LoadManager();
    Seconds(1);
    kept.ShowSequence(0);  // skipped
    kept.ShowSequence(0);  // position 0
    // Stops here if the rotation is not where the rest of the test expects it: count 1, so the
    // next request uses position 1.
    ASSERT_EQ(kept.adSequences[0].count, 1);
    // The kept manager has already asked AdMob itself, so only a comparison with this number shows
    // whether the duplicate asked too.
    const int interstitials =
        sim().RequestCount(engine::adsim::Network::AdMob, engine::adsim::AdKind::Interstitial);
    ClearLog();

    Load("Ads");  // the scene that holds the manager, again
    Frame();      // the duplicate's destruction is carried out at the end of the frame
    EXPECT_EQ(Managers(), 1);
    EXPECT_EQ(AdManager::_instance.get(), &kept);
    EXPECT_EQ(kept.adSequences[0].count, 1);
    EXPECT_FALSE(kept.adSequences[0].isFirst);
    EXPECT_EQ(Count("initialize called..."), 0);  // the duplicate set nothing up
    EXPECT_EQ(
        sim().RequestCount(engine::adsim::Network::AdMob, engine::adsim::AdKind::Interstitial),
        interstitials);
    ClearLog();
    // Position 1 is Chartboost and (1 + 1) % 2 = 0 is logged; a rotation started afresh would have
    // skipped this request.
    kept.ShowSequence(0);
    EXPECT_EQ(SequenceLines(), (std::vector<std::string>{"0", "CHARTBOOST"}));
}

// Loading with admobBanner on already requests the banner. Three further calls that could request
// it, Instance, initializeAdmobBanner and ShowBanner, must leave the count at 1.
TEST_F(AdManagerTest, TheBannerIsRequestedOnceAndStaysUp) {
    AdManager& m = LoadManager([](AdManager& a) { a.admobBanner = true; });
    AdManager::Instance();
    m.initializeAdmobBanner();
    m.ShowBanner();
    using engine::adsim::AdKind;
    using engine::adsim::Network;
    EXPECT_EQ(sim().RequestCount(Network::AdMob, AdKind::Banner), 1);
    Seconds(1);
    ASSERT_EQ(sim().banners().size(), 1u);
    EXPECT_EQ(sim().banners()[0].where, "Top");
    EXPECT_FALSE(sim().covered());  // a banner suspends nothing
    m.HideBanner();
    EXPECT_TRUE(sim().banners().empty());
    // Hiding takes the banner off the screen but keeps it, so showing it again needs no second
    // request.
    m.ShowBanner();
    EXPECT_EQ(sim().banners().size(), 1u);
    EXPECT_EQ(sim().RequestCount(Network::AdMob, AdKind::Banner), 1);
}

TEST_F(AdManagerTest, WithoutABannerShowAndHideDoNothing) {
    AdManager& m = LoadManager();  // admobBanner false
    m.ShowBanner();
    m.HideBanner();
    Seconds(1);
    EXPECT_EQ(sim().RequestCount(engine::adsim::Network::AdMob, engine::adsim::AdKind::Banner), 0);
    EXPECT_TRUE(sim().banners().empty());
    // The flag stays false as well: asking to show does not make up for a banner switched off in
    // the settings.
    EXPECT_FALSE(m.initAdmobBanner);
}

TEST_F(AdManagerTest, ABannerSizeWithNoNameRequestsNothingButCountsAsRequested) {
    AdManager& m = LoadManager([](AdManager& a) {
        a.admobBanner = true;
        a.admobBannerSize = static_cast<BannerSize>(9);
    });
    EXPECT_EQ(sim().RequestCount(engine::adsim::Network::AdMob, engine::adsim::AdKind::Banner), 0);
    EXPECT_TRUE(m.initAdmobBanner);
}

// The gate compares local date and time with 00:00:00 of the release day, that moment included:
// 23:59:59 on 31 December is closed, one second later is open. February 30th is checked in 2000
// because a date rolled over into March 2026 would still be closed then; being open shows the
// fallback to the earliest date.
TEST_F(AdManagerTest, TheReleaseDateGateOpensAtMidnightLocalTime) {
    const struct {
        const char* what;
        int year, month, day;
        LocalDateTime now;
        bool open;
    } cases[] = {
        {"the last second before the release day", 2026, 1, 1, {2025, 12, 31, 23, 59, 59}, false},
        {"midnight of the release day", 2026, 1, 1, {2026, 1, 1, 0, 0, 0}, true},
        {"later that day", 2026, 1, 1, {2026, 1, 1, 0, 0, 1}, true},
        {"a year early", 2026, 1, 1, {2025, 1, 1, 0, 0, 0}, false},
        {"a leap day is a date", 2024, 2, 29, {2024, 2, 28, 23, 59, 59}, false},
        {"no date configured: the earliest date, always open", 0, 0, 0, {1, 1, 1, 0, 0, 0}, true},
        {"February 30th is no date: always open", 2026, 2, 30, {2000, 1, 1, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        Fresh();
        AdManager& m = LoadManager([&](AdManager& a) {
            a.Year = c.year;
            a.Month = c.month;
            a.Day = c.day;
        });
        Frame();  // the date is built before the first frame
        // The clock keeps its own copy of the time, so it does not refer to the table after the
        // loop moves on.
        const LocalDateTime now = c.now;
        engine::adsim::LocalClock::Set([now] { return now; });
        EXPECT_EQ(m.ShowAdsForTimeCheck(), c.open) << c.what;
    }
}

TEST_F(AdManagerTest, TheSignatureIsNeverLoggedOrPrinted) {
    AdManager& m = LoadManager();
    m.initializeChartboost();
    EXPECT_EQ(Count("Chartboost initialized. key: chartboost-app"), 1);
    for (const auto& line : engine::LogSink::Global().lines())
        EXPECT_EQ(line.find("chartboost-signature"), std::string::npos) << line;
    const ClassInfo* info = Registry::Global().Find("AdManager");
    ASSERT_NE(info, nullptr);
    // Both fields must mask their value when turned into text through the class description, while
    // .value still gives the real one.
    for (const char* field : {"aSChartboostSignature", "chartboostSignature"})
        EXPECT_EQ(info->FindField(field)->get(&m).ToString(), "<secret>") << field;
    EXPECT_EQ(m.chartboostSignature.value, "chartboost-signature");  // the network got it
}

}  // namespace
}  // namespace od::test
