/*
 * Runs the choice between mode, level and gameplay: the mode panel leads to free mode or to the
 * level panel, and both paths end in a delayed load of "GamePlay" while the loading panel shows.
 * The choice is recorded in stored keys: modeSelect becomes 0 on each showing, 1 for levels and 2
 * for free mode, and Level holds the picked number. Locking rests on unlockLevelNum, a copy of the
 * stored UnlockedLevel that OnShown and unlocklevelbutton refresh. The lock test reads that copy
 * and not the store, so OnShown has to run before a level is picked.
 */
#include "frontend/Levelselection.h"

#include <charconv>
#include <string_view>

#include "frontend/ScreenSteps.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Saturating.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "progress/BestTimes.h"
#include "progress/ProgressKeys.h"

namespace od {

using namespace ScreenSteps;

namespace {
constexpr double kLevelLoadWait = 2;  // s of game time between a level start and the load
constexpr double kFreeLoadWait = 3;   // s of game time between free mode and the load

// A decimal integer with optional surrounding blanks and sign, as a level button carries it.
bool ParseDecimal(std::string_view text, int& out) {
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "12a" yields 12 without an error but stops before the end, while a
    // number too large for int reports an error. " 7 " has been trimmed by now and passes as 7.
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

void Levelselection::OnCreated() {
    Hide(levelSelectionPanel);
    Show(modeSelect);
}

// The order matters: the first-run values are stored first, then copied into unlockLevelNum, and
// only then do the lock icons and best times use the copy.
void Levelselection::OnShown() {
    ProgressKeys::modeSelect.Set(0);
    if (ProgressKeys::UnlockedLevel.Get() == 0) {
        // First run: level 1 opens.
        ProgressKeys::UnlockedLevel.Set(1);
        ProgressKeys::LevelOneRecord.Set("1 0");
    }
    levelNum = 1;
    unlockLevelNum = ProgressKeys::UnlockedLevel.Get();
    unlockLevels(unlockLevelNum);
    showBestTimes();
}

// Writes every bound text, also when there is nothing to show, so a label from an earlier call
// cannot linger. Needs unlockLevelNum to be current.
void Levelselection::showBestTimes() {
    for (std::size_t k = 0; k < bestTimes.size(); ++k) {
        if (!bestTimes[k]) continue;
        const int level = static_cast<int>(k) + 1;
        std::optional<int> best;
        // A locked level leaves best empty without its record being looked up.
        if (level <= unlockLevelNum) best = BestTimes::Stored(level);
        bestTimes[k]->text = best ? BestTimes::Label(*best) : "";
    }
}

// Opens the first num levels: 3 hides the icons at indexes 0, 1 and 2. Zero or less hides nothing,
// and a number beyond the button list stops at its end.
void Levelselection::unlockLevels(int num) {
    // Icons are only ever hidden; the layout starts with every lock showing. A locked button
    // stays clickable: the lock is enforced when the level starts.
    for (int k = 0; k < num && k < static_cast<int>(levelButton.size()); ++k) {
        const Ref<Button>& button = levelButton[static_cast<std::size_t>(k)];
        // The icon is the button's first child, so an unbound button or one without children is
        // passed over.
        if (!button || button->transform().childCount() == 0) continue;
        button->transform().GetChild(0)->gameObject().SetActive(false);
    }
}

void Levelselection::levelSelect() {
    playClickSound();
    ProgressKeys::modeSelect.Set(1);
    Show(levelSelectionPanel);
    Hide(modeSelect);
}

// Text that is not a whole decimal number ends the call after the click, with levelNum and the
// stored Level unchanged.
void Levelselection::LoadLevel(std::string levelName) {
    playlvlclickSound();
    int number = 0;
    if (!ParseDecimal(levelName, number)) return;
    levelNum = number;
    Log(std::to_string(levelNum));
    // Stored before the lock test: a locked level's number is kept as well.
    ProgressKeys::Level.Set(levelNum);
    if (levelLocked()) {
        Show(lockDialog);
    } else {
        Hide(lockDialog);
    }
    // Reached for a locked level too; nextButtonFunction repeats the lock test and returns before
    // anything loads.
    nextButtonFunction();
}

// Does the work of LoadLevel for the number already in levelNum, with no text to parse.
void Levelselection::selectlevel() {
    ProgressKeys::Level.Set(levelNum);
    if (levelLocked()) {
        Log(std::to_string(levelNum));
        Show(lockDialog);
    } else {
        Hide(lockDialog);
    }
    nextButtonFunction();
}

// The lock is enforced here, whichever handler leads in: with unlockLevelNum at 3, level 3 goes on
// to the load, while level 4 shows the dialog and returns.
void Levelselection::nextButtonFunction() {
    playlvlclickSound();
    if (levelLocked()) {
        Show(lockDialog);
        return;
    }
    RequestAd(0);
    Show(loading);
    // The load sits in a routine so that this handler can return while the loading panel is up.
    StartRoutine(Wait());
}

Routine Levelselection::Wait() {
    co_await WaitSeconds{kLevelLoadWait};
    SceneManager::LoadSceneAsync("GamePlay");
}

// Free mode has no lock test and leaves Level alone. It loads the same scene as a level does, so
// the stored 2 is what sets the two apart.
void Levelselection::freemode() {
    playClickSound();
    ProgressKeys::modeSelect.Set(2);
    Show(loading);
    StartRoutine(free());
}

Routine Levelselection::free() {
    co_await WaitSeconds{kFreeLoadWait};
    // The panels are hidden only after the wait, so they stay active behind the loading panel
    // until the load is requested.
    Hide(levelSelectionPanel);
    Hide(modeSelect);
    SceneManager::LoadSceneAsync("GamePlay");
}

// The page and its arrow change together: page 2 comes with arrow [1], the way back. Previous is
// the exact mirror.
void Levelselection::Next() {
    Show(NextLevels);
    Hide(PreviousLevels);
    SetShown(buttons, 0, false);
    SetShown(buttons, 1, true);
}

void Levelselection::Previous() {
    Show(PreviousLevels);
    Hide(NextLevels);
    SetShown(buttons, 1, false);
    SetShown(buttons, 0, true);
}

void Levelselection::Backtomode() {
    playClickSound();
    // The loading panel stays up until the player taps it away.
    Show(loading);
    Show(modeSelect);
    Hide(levelSelectionPanel);
}

void Levelselection::BackButton() {
    playClickSound();
    // Hiding this screen's own object first does not stop the handler: the garage comes back.
    Hide(levelSelectionScript);
    Hide(levelSelectionPanel);
    Hide(modeSelect);
    Show(VSPanel);
    Show(VSSScript);
    Show(vcam);
    Show(vcars);
}

void Levelselection::OkButtonClick() {
    playClickSound();
    Hide(lockDialog);
}

// Unlike OkButtonClick, this also brings the level panel up before closing the dialog.
void Levelselection::no() {
    playClickSound();
    Show(levelSelectionPanel);
    Hide(lockDialog);
}

// Raises the stored value first and then takes the copy from it, so store and lock test agree: 4
// becomes 5 and level 5 passes at once. The icons and best times are redone because the newly
// opened level may have a record to show.
void Levelselection::unlocklevelbutton() {
    playClickSound();
    ProgressKeys::UnlockedLevel.Set(SaturatingAdd(ProgressKeys::UnlockedLevel.Get(), 1));
    ProgressKeys::unlockleveladd.Set(1);
    unlockLevelNum = ProgressKeys::UnlockedLevel.Get();
    unlockLevels(unlockLevelNum);
    showBestTimes();
}

void Levelselection::bannerModead() {
    playClickSound();
    App::OpenURL(storeUrlSiblingA);
}

void Levelselection::banneradLevel() {
    playClickSound();
    App::OpenURL(storeUrlSiblingC);
}

void Levelselection::playClickSound() {
    PlayOnce(*this, click);
}

void Levelselection::playlvlclickSound() {
    PlayOnce(*this, lvlclick);
}

// Only button handlers are listed as operations; unlockLevels, showBestTimes and the sound helpers
// are reached from other methods.
void Levelselection::Describe(ClassBuilder<Levelselection>& c) {
    c.Field("click", &Levelselection::click)
        .Field("lvlclick", &Levelselection::lvlclick)
        .Field("levelButton", &Levelselection::levelButton)
        .Field("bestTimes", &Levelselection::bestTimes)
        .Field("loading", &Levelselection::loading)
        .Field("levelNum", &Levelselection::levelNum)
        .Field("unlockLevelNum", &Levelselection::unlockLevelNum)
        .Field("lockDialog", &Levelselection::lockDialog)
        .Field("levelSelectionPanel", &Levelselection::levelSelectionPanel)
        .Field("modeSelect", &Levelselection::modeSelect)
        .Field("VSPanel", &Levelselection::VSPanel)
        .Field("VSSScript", &Levelselection::VSSScript)
        .Field("vcam", &Levelselection::vcam)
        .Field("vcars", &Levelselection::vcars)
        .Field("levelSelectionScript", &Levelselection::levelSelectionScript)
        .Field("PreviousLevels", &Levelselection::PreviousLevels)
        .Field("NextLevels", &Levelselection::NextLevels)
        .Field("buttons", &Levelselection::buttons)
        .Field("storeUrlSiblingA", &Levelselection::storeUrlSiblingA)
        .Field("storeUrlSiblingC", &Levelselection::storeUrlSiblingC)
        .Operation("levelSelect", &Levelselection::levelSelect)
        .Operation("freemode", &Levelselection::freemode)
        .Operation("LoadLevel", &Levelselection::LoadLevel)
        .Operation("selectlevel", &Levelselection::selectlevel)
        .Operation("nextButtonFunction", &Levelselection::nextButtonFunction)
        .Operation("Next", &Levelselection::Next)
        .Operation("Previous", &Levelselection::Previous)
        .Operation("Backtomode", &Levelselection::Backtomode)
        .Operation("BackButton", &Levelselection::BackButton)
        .Operation("OkButtonClick", &Levelselection::OkButtonClick)
        .Operation("no", &Levelselection::no)
        .Operation("unlocklevelbutton", &Levelselection::unlocklevelbutton)
        .Operation("bannerModead", &Levelselection::bannerModead)
        .Operation("banneradLevel", &Levelselection::banneradLevel);
}

}  // namespace od
