/*
 * Checks the main menu: when the rate dialog is offered, what its buttons store, and how Play, the
 * back key and the link buttons behave. Tests set the stored flag and counter first and then call
 * OpenMenu, because the showing itself reads them and moves the counter on. Later presses act on
 * parts.menu, and the results are read from the panels, the stored keys, the opened addresses and
 * the sound and ad counts.
 */
#include "frontend/MainMenu.h"

#include <gmock/gmock.h>

#include <functional>

#include "frontend/MenuFixture.h"
#include "frontend/StoreLinks.h"
#include "progress/ProgressKeys.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

class MainMenuTest : public MenuFixture {};

TEST_F(MainMenuTest, FreshSettingsOfferTheRateDialogOnEveryThirdShowing) {
    struct Row {
        bool dialog;
        int stored;
    };
    // The dialog comes up when the counter read at the showing is a multiple of 3, and the value
    // stored is one higher. The third showing reads 3 and stores 4; the sixth reads 6 and stores
    // 7.
    const Row showings[] = {
        {false, 2},  // 1st: the counter is read with 1
        {false, 3},  // 2nd
        {true, 4},   // 3rd
        {false, 5},  // 4th
        {false, 6},  // 5th
        {true, 7},   // 6th
    };
    int n = 1;
    for (const Row& r : showings) {
        OpenMenu();  // every load of the scene is a showing
        EXPECT_EQ(parts.rateDialog->activeSelf(), r.dialog) << "showing " << n;
        EXPECT_EQ(ProgressKeys::ShowRateDialog.Get(), r.stored) << "showing " << n;
        ++n;
    }
}

TEST_F(MainMenuTest, TheRatedFlagDecidesBeforeTheCounter) {
    struct Row {
        int rated;
        int counter;
        bool openInLayout;
        bool dialog;
    };
    // The layout state is chosen so that an action would be visible: a dialog that starts closed
    // can prove it was shown, and one that starts open can prove it was hidden.
    const Row rows[] = {
        {0, 3, false, true},   // not rated, a third showing
        {0, 4, false, false},  // not rated, an ordinary showing
        {1, 3, false, false},  // rated: never offered again
        {1, 4, true, false},   // rated: a dialog the layout left open is closed
        {2, 3, false, false},  // an unknown flag neither shows...
        {2, 4, true, true},    // ...nor hides it
    };
    for (const Row& r : rows) {
        ProgressKeys::AlreadyRated.Set(r.rated);
        ProgressKeys::ShowRateDialog.Set(r.counter);
        // Like the two keys above, this has to be in place before OpenMenu, whose showing acts on
        // it.
        rateDialogOpenInLayout = r.openInLayout;
        OpenMenu();
        EXPECT_EQ(parts.rateDialog->activeSelf(), r.dialog)
            << "rated " << r.rated << ", counter " << r.counter;
        // The counter moves on whatever the flag says.
        EXPECT_EQ(ProgressKeys::ShowRateDialog.Get(), r.counter + 1);
    }
}

TEST_F(MainMenuTest, RatingStopsTheDialogForGoodAndOpensTheStorePage) {
    ProgressKeys::ShowRateDialog.Set(3);
    OpenMenu();
    // Stops the test if the dialog is not up; otherwise the later check that it is closed would
    // prove nothing.
    ASSERT_TRUE(parts.rateDialog->activeSelf());

    Press([&] { parts.menu->RateUsLink(); });  // the second rate button leaves it up
    EXPECT_TRUE(parts.rateDialog->activeSelf());
    Press([&] { parts.menu->RateUsButton(); });
    EXPECT_FALSE(parts.rateDialog->activeSelf());
    EXPECT_EQ(ProgressKeys::AlreadyRated.Get(), 1);
    EXPECT_THAT(Urls(), ElementsAre(StoreLinks::storeUrlThisGame, StoreLinks::storeUrlThisGame));
    EXPECT_EQ(SoundCount("click"), 2);

    // A multiple of 3, so the counter alone would offer the dialog and only the stored rating can
    // hold it back.
    ProgressKeys::ShowRateDialog.Set(6);  // would be a third showing
    OpenMenu();
    EXPECT_FALSE(parts.rateDialog->activeSelf());
}

TEST_F(MainMenuTest, LaterStoresNothingSoTheDialogReturnsThreeShowingsLater) {
    ProgressKeys::ShowRateDialog.Set(3);
    OpenMenu();
    Press([&] { parts.menu->laterDialogButton(); });
    EXPECT_FALSE(parts.rateDialog->activeSelf());
    EXPECT_EQ(ProgressKeys::AlreadyRated.Get(), 0);
    EXPECT_TRUE(Urls().empty());

    // Returns from the garage are showings too: Play and Back, three times.
    for (int i = 0; i < 3; ++i) {
        Press([&] { parts.menu->Play(); });
        Press([&] { parts.garage->BackButtonFun(); });
    }
    EXPECT_TRUE(parts.rateDialog->activeSelf());
    EXPECT_EQ(ProgressKeys::ShowRateDialog.Get(), 7);
}

TEST_F(MainMenuTest, PlayAsksForAnAdThenOpensTheGarage) {
    OpenMenu();
    EXPECT_EQ(engine::ScreenState::Global().sleepTimeout(), Screen::NeverSleep);
    Press([&] { parts.menu->Play(); });
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_EQ(SoundCount("click"), 1);
    // Asked through the hierarchy, because an object whose own flag is on is still not shown while
    // a parent is hidden.
    for (SceneObject* o : {parts.garagePanel, parts.garage->vehicleSelectionScript.get(),
                           parts.cars, parts.garageCamera})
        EXPECT_TRUE(o->activeInHierarchy()) << o->name();
    EXPECT_FALSE(parts.menuPanel->activeInHierarchy());
    EXPECT_FALSE(parts.menu->gameObject().activeInHierarchy());
}

TEST_F(MainMenuTest, HoldingBackOnTheMenuShowsTheExitDialog) {
    OpenMenu();
    input.keysHeld = {KeyCode::Escape};
    Frame();
    // Released after one frame, so the frame inside the next Press does not see the key and bring
    // the dialog up again.
    input.keysHeld.clear();
    EXPECT_TRUE(parts.exitDialog->activeSelf());
    EXPECT_FALSE(engine::AppState::Global().quitRequested());  // never quits by itself

    Press([&] { parts.menu->ExitDialogNoButton(); });
    EXPECT_FALSE(parts.exitDialog->activeSelf());
    EXPECT_TRUE(parts.menuPanel->activeSelf());

    input.keysHeld = {KeyCode::Escape};
    Frame();
    Press([&] { parts.menu->ExitDialogYesButton(); });
    EXPECT_TRUE(engine::AppState::Global().quitRequested());
}

TEST_F(MainMenuTest, TheBackKeyDoesNothingOnceTheMenuIsLeft) {
    OpenMenu();
    Press([&] { parts.menu->Play(); });
    // Held over three frames while the garage is open; the hidden menu must not react to it.
    input.keysHeld = {KeyCode::Escape};
    Frames(3);
    EXPECT_FALSE(parts.exitDialog->activeSelf());
}

TEST_F(MainMenuTest, LinkButtonsClickThenOpenTheirPages) {
    struct Row {
        void (MainMenu::*button)();
        std::string_view url;
    };
    const Row rows[] = {
        {&MainMenu::InHouseAd, StoreLinks::storeUrlSiblingA},   // in-house ad 1
        {&MainMenu::InHouseAd2, StoreLinks::storeUrlSiblingB},  // in-house ad 2
        {&MainMenu::MoreAppsButton, StoreLinks::developerPageUrl},
        {&MainMenu::PP, StoreLinks::privacyPolicyUrl},
    };
    // Opened once for all rows, so the addresses and clicks add up: after row n there must be n of
    // each.
    OpenMenu();
    int n = 0;
    for (const Row& r : rows) {
        Press([&] { std::invoke(r.button, parts.menu); });
        ++n;
        // An assertion rather than an expectation, since back() on an empty list is undefined.
        ASSERT_EQ(Urls().size(), static_cast<std::size_t>(n));  // passed on, not refused
        EXPECT_EQ(Urls().back(), r.url);
        EXPECT_EQ(SoundCount("click"), n);
    }
    EXPECT_TRUE(parts.menuPanel->activeSelf());
}

}  // namespace
}  // namespace od::test
