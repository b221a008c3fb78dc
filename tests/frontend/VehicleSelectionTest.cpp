/*
 * Tests the garage screen: browsing, locks and prices, buying a vehicle, choosing one, and moving
 * to the neighbouring screens. A test usually stores coins or unlocks first, opens the garage
 * through the fixture, presses handlers and then compares the objects' active flags, the label
 * texts and the stored progress. The stored progress lasts through a scene load, while the garage
 * object and its index do not. List indices and VehicleUnlocked count from 0, but the stored
 * Vehicle counts from 1.
 */
#include "frontend/VehicleSelection.h"

#include "frontend/MenuFixture.h"
#include "progress/ProgressKeys.h"

namespace od::test {
namespace {

class VehicleSelectionTest : public MenuFixture {
protected:
    // Reads each object's own flag and ignores its parents, so a vehicle counts as shown even
    // while Cars is switched off.
    static std::vector<bool> Shown(const std::vector<SceneObject*>& objects) {
        std::vector<bool> out;
        for (SceneObject* o : objects)
            out.push_back(o->activeSelf());
        return out;
    }
    // Gives the pattern expected when a single one of the six is shown. The index counts from 0
    // and must lie in 0..5, as it is used without a check.
    static std::vector<bool> Only(int index) {
        std::vector<bool> out(6, false);
        out[static_cast<std::size_t>(index)] = true;
        return out;
    }
};

TEST_F(VehicleSelectionTest, FreshSettingsShowVehicleOneUnlockedWithNoCoins) {
    OpenGarage();
    EXPECT_EQ(ProgressKeys::VehicleUnlocked[0].Get(), 1);
    EXPECT_EQ(ProgressKeys::texture.Get(), 0);
    EXPECT_EQ(Shown(parts.vehicles), Only(0));
    EXPECT_EQ(parts.coinLabel->text, "0");
    EXPECT_FALSE(parts.leftArrow->activeSelf());
    EXPECT_TRUE(parts.rightArrow->activeSelf());
    EXPECT_FALSE(parts.lockImage->activeSelf());
    EXPECT_FALSE(parts.buyButton->activeSelf());
    EXPECT_FALSE(parts.garage->isLocked);
    EXPECT_EQ(parts.priceLabel->text, "layout");  // written by the arrows only
    EXPECT_EQ(VehicleSelection::insatance.get(), parts.garage);
}

// Calls the method directly and runs no frame, so the arrows are seen just as the call left them.
// With a single vehicle both ends match; the result expected is that of the upper end, left shown
// and right hidden.
TEST_F(VehicleSelectionTest, ArrowsFollowThePositionInTheList) {
    struct Row {
        int number, min, max;
        bool left, right;
    };
    const Row rows[] = {
        {0, 0, 5, false, true},  // first vehicle
        {3, 0, 5, true, true},   // in the middle
        {5, 0, 5, true, false},  // last vehicle
        {0, 0, 0, true, false},  // a single vehicle: the last test wins
    };
    OpenGarage();
    for (const Row& r : rows) {
        parts.garage->setLeftRightButtons(r.number, r.min, r.max);
        EXPECT_EQ(parts.leftArrow->activeSelf(), r.left)
            << r.number << " of " << r.min << ".." << r.max;
        EXPECT_EQ(parts.rightArrow->activeSelf(), r.right)
            << r.number << " of " << r.min << ".." << r.max;
    }
}

// Covers both ends of the list: left from index 0 gives 5, and right from 5 gives 0. The price
// label follows the index into the shown prices, 2000 for the last and 0 for the first.
TEST_F(VehicleSelectionTest, BrowsingWrapsAndShowsOneVehicleWithItsPrice) {
    OpenGarage();
    Press([&] { parts.garage->LeftFun(); });  // from the first to the last
    EXPECT_EQ(parts.garage->activeObjectIdx, 5);
    EXPECT_EQ(Shown(parts.vehicles), Only(5));
    EXPECT_EQ(Shown(parts.names), Only(5));
    EXPECT_EQ(parts.priceLabel->text, "2000");
    EXPECT_TRUE(parts.lockImage->activeSelf());  // locked, seen by the same frame's update
    EXPECT_TRUE(parts.buyButton->activeSelf());

    Press([&] { parts.garage->RightFun(); });  // and back round to the first
    EXPECT_EQ(parts.garage->activeObjectIdx, 0);
    EXPECT_EQ(Shown(parts.vehicles), Only(0));
    EXPECT_EQ(parts.priceLabel->text, "0");
    EXPECT_TRUE(Logged("5"));  // the right arrow logs the index it leaves
    EXPECT_EQ(SoundCount("arrow"), 2);
}

TEST_F(VehicleSelectionTest, ThePriceMustBeExceededToOfferTheUnlock) {
    struct Row {
        int vehicle;
        int coins;
        bool offered;
    };
    const Row rows[] = {
        {2, 250, false},  // exactly the price: not enough
        {2, 251, true},   // one coin more
        {4, 800, false}, {6, 2001, true}, {6, 1999, false},
    };
    for (const Row& r : rows) {
        ProgressKeys::TotalEarning.Set(r.coins);
        // An earlier row may have bought this vehicle: the row with 2001 coins unlocks vehicle 6,
        // and the row after it needs vehicle 6 locked again.
        ProgressKeys::VehicleUnlocked[static_cast<std::size_t>(r.vehicle - 1)].Set(0);
        OpenGarage();
        BrowseTo(r.vehicle);
        // Stops here if the vehicle is not locked, since Next would then choose it and leave the
        // garage instead of opening a dialog.
        ASSERT_TRUE(parts.garage->isLocked);
        Press([&] { parts.garage->NextBtnFun(); });
        EXPECT_EQ(parts.unlockDialog->activeSelf(), r.offered)
            << "vehicle " << r.vehicle << ", " << r.coins;
        EXPECT_EQ(parts.cashDialog->activeSelf(), !r.offered)
            << "vehicle " << r.vehicle << ", " << r.coins;
        EXPECT_EQ(ProgressKeys::TotalEarning.Get(), r.coins);  // nothing spent yet
        EXPECT_TRUE(parts.garagePanel->activeSelf());          // still in the garage
        if (r.offered) {
            Press([&] { parts.garage->UnlockYesFun(); });
            // kPrices starts at vehicle 2, hence the index vehicle - 2. Vehicle 2 with 251 coins
            // pays 250 and leaves 1; vehicle 6 with 2001 pays 2000 and also leaves 1.
            EXPECT_EQ(ProgressKeys::TotalEarning.Get(), r.coins - kPrices[r.vehicle - 2]);
            EXPECT_EQ(parts.coinLabel->text, std::to_string(r.coins - kPrices[r.vehicle - 2]));
        } else {
            Press([&] { parts.garage->CashOKBtnFun(); });
            EXPECT_FALSE(parts.cashDialog->activeSelf());
        }
    }
}

TEST_F(VehicleSelectionTest, TheUnlockDialogNamesTheCarAndThePriceCharged) {
    // More than either price asked about, so both vehicles bring up the unlock dialog and not the
    // one for too few coins.
    ProgressKeys::TotalEarning.Set(3000);
    OpenGarage();
    // The names are changed after OpenGarage because loading builds the vehicles anew with their
    // default names. The dialog text must therefore be made from the object's current name when
    // Next is pressed.
    parts.vehicles[2]->setName("Coupe");
    parts.vehicles[5]->setName("Sport");
    BrowseTo(3);
    Press([&] { parts.garage->NextBtnFun(); });
    EXPECT_EQ(parts.unlockQuestion->text, "Unlock the Coupe for 500 coins?");
    Press([&] { parts.garage->UnlockNoBtn(); });
    BrowseTo(4);  // three more to the right: vehicle 6
    Press([&] { parts.garage->NextBtnFun(); });
    EXPECT_EQ(parts.unlockQuestion->text, "Unlock the Sport for 2000 coins?");
}

// Unlocking and choosing are two separate steps. The first Next opens the dialog, and Yes takes
// 500 of the 700 coins but stays in the garage; only the second Next stores the vehicle and opens
// the mode panel.
TEST_F(VehicleSelectionTest, UnlockingVehicleThreeThenNextChoosesIt) {
    ProgressKeys::TotalEarning.Set(700);
    OpenGarage();
    BrowseTo(3);
    Press([&] { parts.garage->NextBtnFun(); });
    Press([&] { parts.garage->UnlockYesFun(); });
    EXPECT_EQ(ProgressKeys::TotalEarning.Get(), 200);
    EXPECT_EQ(ProgressKeys::VehicleUnlocked[2].Get(), 1);
    EXPECT_FALSE(parts.unlockDialog->activeSelf());
    Frame();
    EXPECT_FALSE(parts.lockImage->activeSelf());
    EXPECT_FALSE(parts.buyButton->activeSelf());

    Press([&] { parts.garage->NextBtnFun(); });
    EXPECT_EQ(ProgressKeys::Vehicle.Get(), 3);
    EXPECT_TRUE(parts.modePanel->activeSelf());
}

TEST_F(VehicleSelectionTest, NextOnAnUnlockedVehicleHandsOverToTheModePanel) {
    ProgressKeys::VehicleUnlocked[1].Set(1);
    OpenGarage();
    BrowseTo(2);
    Press([&] { parts.garage->NextBtnFun(); });
    EXPECT_EQ(ProgressKeys::Vehicle.Get(), 2);
    // Vehicle holds the number 2 while texture holds 1, the vehicle's index in the list.
    EXPECT_EQ(ProgressKeys::texture.Get(), 1);
    // The vehicle's own flag goes off too, not just that of its parent Cars. Coming back must
    // therefore switch the vehicle on again as well.
    EXPECT_FALSE(parts.vehicles[1]->activeSelf());
    for (SceneObject* o : {parts.garagePanel, parts.garage->vehicleSelectionScript.get(),
                           parts.cars, parts.garageCamera})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_TRUE(parts.modePanel->activeSelf());
    EXPECT_TRUE(parts.selection->gameObject().activeSelf());
    EXPECT_EQ(SoundCount("click"), 1);
}

TEST_F(VehicleSelectionTest, TheCoinLabelFollowsTheStoreOnTheNextFrame) {
    OpenGarage();
    ProgressKeys::TotalEarning.Set(100);  // as a rewarded video credits it
    // No frame has run since the coins were set, so the label still has the old text; it is the
    // garage's frame update that refreshes it.
    EXPECT_EQ(parts.coinLabel->text, "0");
    Frame();
    EXPECT_EQ(parts.coinLabel->text, "100");
}

// The price is checked again when Yes is pressed. With 600 coins the 500 coin vehicle is offered,
// but by then only 499 are left, so nothing is charged or unlocked and the dialog still closes.
TEST_F(VehicleSelectionTest, CoinsSpentElsewhereAfterTheDialogUnlockNothing) {
    ProgressKeys::TotalEarning.Set(600);
    OpenGarage();
    BrowseTo(3);
    Press([&] { parts.garage->NextBtnFun(); });
    ASSERT_TRUE(parts.unlockDialog->activeSelf());
    ProgressKeys::TotalEarning.Set(499);
    Press([&] { parts.garage->UnlockYesFun(); });
    EXPECT_EQ(ProgressKeys::TotalEarning.Get(), 499);
    EXPECT_EQ(ProgressKeys::VehicleUnlocked[2].Get(), 0);
    EXPECT_FALSE(parts.unlockDialog->activeSelf());
}

TEST_F(VehicleSelectionTest, BackFromTheModePanelKeepsTheVehicleANewLoadDoesNot) {
    ProgressKeys::VehicleUnlocked[3].Set(1);
    OpenGarage();
    BrowseTo(4);
    Press([&] { parts.garage->NextBtnFun(); });
    Press([&] { parts.selection->BackButton(); });
    // Going back reactivates the same garage object, so its index is still 3 and vehicle 4 is
    // shown again.
    EXPECT_EQ(parts.garage->activeObjectIdx, 3);
    EXPECT_EQ(Shown(parts.vehicles), Only(3));
    for (SceneObject* o : {parts.garagePanel, parts.cars, parts.garageCamera})
        EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_FALSE(parts.modePanel->activeSelf());
    EXPECT_FALSE(parts.selection->gameObject().activeSelf());
    EXPECT_EQ(ProgressKeys::modeSelect.Get(), 0);

    // The load also refills parts, so parts.garage below is a new object that starts at index 0.
    // The stored choice stays at 4 because the settings store outlives the scene.
    OpenGarage();  // a run later: the scene is loaded again
    EXPECT_EQ(parts.garage->activeObjectIdx, 0);
    EXPECT_EQ(Shown(parts.vehicles), Only(0));
    EXPECT_EQ(ProgressKeys::Vehicle.Get(), 4);  // whatever was chosen before
}

// Closing the offer with rewardBtnFun must not reach the ad manager, while Givereward must do so
// exactly once. The four clicks are the two openings, the plain close and the request.
TEST_F(VehicleSelectionTest, FreeCoinsAskForTheRewardedVideoOnlyFromItsButton) {
    OpenGarage();
    Press([&] { parts.garage->freecoin(); });
    EXPECT_TRUE(parts.freeCoins->activeSelf());
    Press([&] { parts.garage->rewardBtnFun(); });
    EXPECT_FALSE(parts.freeCoins->activeSelf());
    EXPECT_EQ(AdRequests(), 0);

    Press([&] { parts.garage->freecoin(); });
    Press([&] { parts.garage->Givereward(); });
    EXPECT_FALSE(parts.freeCoins->activeSelf());
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_EQ(ProgressKeys::TotalEarning.Get(), 0);  // the garage credits nothing itself
    EXPECT_EQ(SoundCount("click"), 4);
}

TEST_F(VehicleSelectionTest, BackReturnsToTheMainMenuAsANewShowing) {
    OpenGarage();
    // Read after the garage is open, because the menu's first showing has already changed the
    // counter. Coming back must add exactly one more, although the scene is not loaded again.
    const int counter = ProgressKeys::ShowRateDialog.Get();
    Press([&] { parts.garage->BackButtonFun(); });
    EXPECT_TRUE(parts.menuPanel->activeSelf());
    EXPECT_TRUE(parts.menu->gameObject().activeSelf());
    for (SceneObject* o : {parts.garagePanel, parts.garage->vehicleSelectionScript.get(),
                           parts.cars, parts.garageCamera})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_EQ(ProgressKeys::ShowRateDialog.Get(), counter + 1);
}

}  // namespace
}  // namespace od::test
