/*
 * Builds a small front-end scene in code and gives tests short ways to reach its screens. The
 * constructor resets the global state, installs a new settings store and registers two scenes.
 * Loading "Main Menu" runs BuildMenu, which makes the objects, wires the three controllers to them
 * and records pointers in parts. The Open helpers build on one another, from the menu to the
 * garage, the mode panel and the level panel, so calling one starts with a fresh load. Press runs
 * a handler and then a frame; tests then look at parts, the stored progress and the records that
 * Forget empties.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "boot/Boot.h"
#include "engine/app/AppState.h"
#include "engine/app/ScreenState.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SettingsStore.h"
#include "frontend/Levelselection.h"
#include "frontend/MainMenu.h"
#include "frontend/VehicleSelection.h"
#include "frontend/loading.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "support/EngineFixture.h"

namespace od::test {

// The shipped garage prices: charged for vehicles 2..6, and shown for all six.
inline constexpr std::array<int, 5> kPrices{250, 500, 800, 1200, 2000};
// One entry longer than kPrices because vehicle 1 costs nothing, so the indices differ by one:
// vehicle 3 is index 2 here and index 1 there, 500 in both. A price change has to be made in both
// lists.
inline const std::vector<int> kShownPrices{0, 250, 500, 800, 1200, 2000};

// The "Main Menu" scene in miniature, wired as the shipped one is: the three screens'
// controller objects, their panels and dialogs, the garage display and camera, the loading
// panel, and an ad manager. Also an empty "GamePlay", so the loads the level selection asks
// for can be watched.
class MenuFixture : public EngineFixture {
protected:
    // Plain pointers that own nothing. They are null or empty until "Main Menu" is first loaded,
    // and the next load replaces them, so a test must not keep copies from one load to the next.
    struct Parts {
        MainMenu* menu = nullptr;
        VehicleSelection* garage = nullptr;
        Levelselection* selection = nullptr;
        loading* loadingScreen = nullptr;
        SceneObject* menuPanel = nullptr;
        SceneObject* rateDialog = nullptr;
        SceneObject* exitDialog = nullptr;
        SceneObject* garagePanel = nullptr;
        SceneObject* cars = nullptr;
        SceneObject* garageCamera = nullptr;
        std::vector<SceneObject*> vehicles;  // display vehicles
        std::vector<SceneObject*> names;     // their companions
        SceneObject* leftArrow = nullptr;
        SceneObject* rightArrow = nullptr;
        SceneObject* lockImage = nullptr;
        SceneObject* buyButton = nullptr;
        SceneObject* unlockDialog = nullptr;
        Text* unlockQuestion = nullptr;  // the unlock dialog's message
        SceneObject* cashDialog = nullptr;
        SceneObject* freeCoins = nullptr;
        Text* coinLabel = nullptr;
        Text* priceLabel = nullptr;
        SceneObject* modePanel = nullptr;
        SceneObject* levelPanel = nullptr;
        SceneObject* firstPage = nullptr;
        SceneObject* secondPage = nullptr;
        std::vector<SceneObject*> pageArrows;
        std::vector<SceneObject*> locks;  // lock icon of level k+1 at k
        SceneObject* lockDialog = nullptr;
        SceneObject* loadingPanel = nullptr;
        SceneObject* continueButton = nullptr;
    };

    // The singletons reset here outlive a single test, so what an earlier test left in them has to
    // go first. store_ can be used although it is declared last, because members are initialised
    // before the constructor body runs.
    MenuFixture() {
        RegisterEverything();
        SettingsStore::SetCurrent(store_.get());
        engine::ScreenState::Global().Reset();
        engine::AppState::Global().Reset();
        engine::AudioMixer::Global().Reset();
        engine::InputSystem::Global().Reset();
        AdManager::_instance.reset();
        VehicleSelection::insatance.reset();
        // The hook reads the input member at the moment of sampling, so a test changes what the
        // devices hold by assigning to input and running a frame.
        engine().hooks().sampleInput = [this] { engine::InputSystem::Global().Sample(input); };
        // BuildMenu runs when the scene is loaded, not here. A test body can therefore still set
        // rateDialogOpenInLayout, as long as it does so before OpenMenu.
        Scene("Main Menu", [this](SceneSketch& s) { BuildMenu(s); });
        Scene("GamePlay", [](SceneSketch& s) { s.Object("GamePlayRoot"); });
    }
    // The body runs before store_ is destroyed, so the global pointer never refers to a store that
    // is already gone.
    ~MenuFixture() override { SettingsStore::SetCurrent(nullptr); }

    // Loads "Main Menu" as the splash would and runs its first frame; what the set-up logged
    // and played is forgotten.
    void OpenMenu() {
        Load("Main Menu");
        Frame();
        Forget();
    }
    // The screens as a player reaches them, each with one frame run after the last press;
    // what was logged and played on the way is forgotten.
    void OpenGarage() {
        OpenMenu();
        Press([&] { parts.menu->Play(); });
        Frame();  // the garage's first frame update
        Forget();
    }
    // Browses right from vehicle 1 to vehicle n.
    void BrowseTo(int n) {
        // Makes n - 1 presses from whatever vehicle is shown, so the target is vehicle n only when
        // starting at vehicle 1. From vehicle 3, BrowseTo(4) presses three times and ends at
        // vehicle 6. With n = 1 nothing is pressed, but the frame still runs.
        for (int i = 1; i < n; ++i)
            Press([&] { parts.garage->RightFun(); });
        Frame();  // the garage's frame update sets the locks for the vehicle now shown
        Forget();
    }
    void OpenModePanel() {
        OpenGarage();
        // Next leads on to the mode panel only from an unlocked vehicle. This relies on the garage
        // opening at vehicle 1, which is unlocked even with fresh settings.
        Press([&] { parts.garage->NextBtnFun(); });
        Forget();
    }
    void OpenLevelPanel() {
        OpenModePanel();
        Press([&] { parts.selection->levelSelect(); });
        Forget();
    }
    // AdRequests counts log lines, so clearing the log also sets that count back to zero. Stored
    // progress and the scene itself are left as they are.
    static void Forget() {
        engine::LogSink::Global().Clear();
        engine::AudioMixer::Global().ClearLog();
        engine::AppState::Global().ClearUrlRequests();
    }

    // Runs frames until `seconds` of game time have passed (at least one frame).
    void Run(double seconds) { Frames(std::max(1, static_cast<int>(seconds / kFrame + 0.5))); }
    // A button press, run where button handlers run.
    template <class F>
    void Press(F handler) {
        DuringUi(handler);
        Frame();
    }

    // A requested load replaces the scene early in the following frame, so right after the request
    // this still gives the old name.
    std::string scene() { return engine().scenes().activeSceneName(); }
    // Every ad request goes through the manager's access point, which logs this line on each
    // access; no other code here reaches the manager.
    static int AdRequests() { return LogCount("initialize called..."); }
    // Compares whole lines, so a longer line that merely contains the text is not counted. The
    // count covers what was logged since the last Forget.
    static int LogCount(const std::string& line) {
        int n = 0;
        for (const auto& l : engine::LogSink::Global().lines())
            n += l == line;
        return n;
    }
    static int SoundCount(const std::string& clip) {
        int n = 0;
        for (const auto& e : engine::AudioMixer::Global().log())
            n += e.clip == clip;
        return n;
    }
    static std::vector<std::string> Urls() { return engine::AppState::Global().openedUrls(); }

    // Filled by BuildMenu at each load of "Main Menu"; loading another scene does not clear it.
    Parts parts;
    engine::InputState input;             // what the devices hold in the next frames
    bool rateDialogOpenInLayout = false;  // the layout leaves the rate dialog shown

private:
    void BuildMenu(SceneSketch& s) {
        Parts& p = parts;
        // A test may load the menu more than once. Without this reset the push_back calls below
        // would append to the old lists, and index 0 would still name an object of the previous
        // load.
        p = {};
        // Makes an object for a screen's script, with a sound source that stays silent when the
        // object wakes. The script itself is added further down, once the objects it refers to
        // exist.
        auto controller = [&](const std::string& name, bool active) -> SceneObject& {
            SceneObject& o = s.Object(name, nullptr, active);
            s.Add<AudioSource>(o).playOnAwake = false;
            return o;
        };
        auto button = [&](const std::string& name, SceneObject* parent,
                          bool active = true) -> SceneObject& {
            SceneObject& o = s.Object(name, parent, active);
            s.Add<Button>(o);
            return o;
        };

        s.Add<AdManager>(s.Object("AdManager"));
        // Only the menu's controller starts active. The garage and level selection controllers
        // wait until another screen hands over to them by activating their objects.
        SceneObject& menuScript = controller("MainMenuScript", true);
        SceneObject& garageScript = controller("GarageScript", false);
        SceneObject& selectionScript = controller("LevelSelectionScript", false);

        p.cars = &s.Object("Cars", nullptr, false);
        // The first vehicle is marked active although its parent is off, so it is the one that
        // appears as soon as Cars is switched on.
        for (int i = 0; i < 6; ++i)
            p.vehicles.push_back(&s.Object("Vehicle" + std::to_string(i + 1), p.cars, i == 0));
        p.garageCamera = &s.Object("GarageCamera", nullptr, false);

        p.menuPanel = &s.Object("MainMenuPanel");
        p.rateDialog = &s.Object("RateUsDialog", p.menuPanel, rateDialogOpenInLayout);
        p.exitDialog = &s.Object("ExitDialog", p.menuPanel, false);

        p.garagePanel = &s.Object("GaragePanel", nullptr, false);
        p.leftArrow = &button("Left", p.garagePanel);
        p.rightArrow = &button("Right", p.garagePanel);
        p.lockImage = &s.Object("Lock", p.garagePanel);
        p.buyButton = &button("Buy", p.garagePanel);
        p.unlockDialog = &s.Object("UnlockDialog", p.garagePanel, false);
        p.unlockQuestion = &s.Add<Text>(s.Object("Message", p.unlockDialog));
        // A marker text: as long as a label still reads "layout", no script has written to it. The
        // price label below gets the same marker.
        p.unlockQuestion->text = "layout";
        p.cashDialog = &s.Object("NotEnoughCoins", p.garagePanel, false);
        p.freeCoins = &s.Object("FreeCoins", p.garagePanel, false);
        p.coinLabel = &s.Add<Text>(s.Object("Coins", p.garagePanel));
        p.priceLabel = &s.Add<Text>(s.Object("Price", p.garagePanel));
        p.priceLabel->text = "layout";
        for (int i = 0; i < 6; ++i)
            p.names.push_back(&s.Object("Name" + std::to_string(i + 1), p.garagePanel, i == 0));

        p.modePanel = &s.Object("ModePanel", nullptr, false);
        p.levelPanel = &s.Object("LevelPanel", nullptr, false);
        p.firstPage = &s.Object("Levels1to5", p.levelPanel);
        p.secondPage = &s.Object("Levels6to10", p.levelPanel, false);
        std::vector<Ref<Button>> levelButtons;
        // Levels 1 to 5 go on the first page and 6 to 10 on the second: k = 4 makes Level5 on the
        // first, k = 5 makes Level6 on the second. The lock icons share one name, so tests find
        // them by index in locks.
        for (int k = 0; k < 10; ++k) {
            SceneObject& b =
                button("Level" + std::to_string(k + 1), k < 5 ? p.firstPage : p.secondPage);
            levelButtons.push_back(b.GetComponent<Button>());
            p.locks.push_back(&s.Object("LockIcon", &b));
        }
        // The arrow back to page 1 starts hidden because the first page is the one shown.
        // Levelselection receives the two in this same order.
        p.pageArrows = {&button("ToPage2", p.levelPanel), &button("ToPage1", p.levelPanel, false)};
        p.lockDialog = &s.Object("LockDialog", p.levelPanel, false);

        p.loadingPanel = &s.Object("LoadingPanel", nullptr, false);
        p.continueButton = &button("TapToContinue", p.loadingPanel);
        // The script sits on the very panel it controls, and that panel starts inactive.
        // Activating the panel is thus what sets the script going, and its lod refers back to its
        // own object.
        p.loadingScreen = &s.Add<loading>(*p.loadingPanel);
        p.loadingScreen->lod = p.loadingPanel;
        p.loadingScreen->btn = p.continueButton;

        MainMenu& m = s.Add<MainMenu>(menuScript);
        m.MainMenupanel = p.menuPanel;
        m.mainmenuscript = &menuScript;
        m.VehicleSelction = p.garagePanel;
        m.vehicleselectionscript = &garageScript;
        m.cars = p.cars;
        m.vcam = p.garageCamera;
        m.RateUsDialog = p.rateDialog;
        m.exitdialoge = p.exitDialog;
        m.click = {"click", 0.1f};
        p.menu = &m;

        VehicleSelection& g = s.Add<VehicleSelection>(garageScript);
        g.click = {"click", 0.1f};
        g.SettingsClick = {"arrow", 0.1f};
        g.totalEarningTxt = p.coinLabel;
        g.vehiclepricetxt = p.priceLabel;
        g.lockedImage = p.lockImage;
        g.leftButton = p.leftArrow;
        g.rightButton = p.rightArrow;
        for (int i = 0; i < 6; ++i) {
            // The two lists are easily confused: vehicleList takes the display vehicles, while
            // vehicles takes their name objects. Both must have the same length and order, as one
            // index selects from both.
            g.vehicleList.push_back(p.vehicles[static_cast<std::size_t>(i)]);
            g.vehicles.push_back(p.names[static_cast<std::size_t>(i)]);
        }
        g.vehicleprice = kShownPrices;
        // The amounts charged are separate fields from the shown list above, so the label and the
        // charge agree only while kPrices and kShownPrices do.
        g.Vehicle2Price = kPrices[0];
        g.Vehicle3Price = kPrices[1];
        g.Vehicle4Price = kPrices[2];
        g.Vehicle5Price = kPrices[3];
        g.Vehicle6Price = kPrices[4];
        g.unlockDialog = p.unlockDialog;
        g.unlockDialogTxt = p.unlockQuestion;
        g.insuficientCash = p.cashDialog;
        g.vehcicleselectionPanel = p.garagePanel;
        g.vehicleSelectionScript = &garageScript;
        g.mainMenuPanel = p.menuPanel;
        g.mainMenuScript = &menuScript;
        g.modeSelect = p.modePanel;
        g.LevelSelectionScript = &selectionScript;
        g.buyBtn = p.buyButton;
        g.RateUsDialog = p.rateDialog;
        g.rewardsucceded = p.freeCoins;
        g.cars = p.cars;
        g.vcam = p.garageCamera;
        p.garage = &g;

        Levelselection& l = s.Add<Levelselection>(selectionScript);
        l.click = {"click", 0.1f};
        l.lvlclick = {"lvlclick", 0.1f};
        l.levelButton = levelButtons;
        // This is the panel object, not the script on it; the level selection and the loading
        // script share it.
        l.loading = p.loadingPanel;
        l.lockDialog = p.lockDialog;
        l.levelSelectionPanel = p.levelPanel;
        l.modeSelect = p.modePanel;
        l.VSPanel = p.garagePanel;
        l.VSSScript = &garageScript;
        l.vcam = p.garageCamera;
        l.vcars = p.cars;
        l.levelSelectionScript = &selectionScript;
        l.PreviousLevels = p.firstPage;
        l.NextLevels = p.secondPage;
        l.buttons = {p.pageArrows[0], p.pageArrows[1]};
        p.selection = &l;
    }

    // One store serves the whole test, so progress survives a second load of the menu, as it would
    // a restart. GoogleTest builds a new fixture for each test, so nothing carries over between
    // tests.
    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();
};

}  // namespace od::test
