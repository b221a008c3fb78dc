#include "levelmode/FinalGameOver.h"

#include "levelmode/RunSteps.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Saturating.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "progress/BestTimes.h"
#include "progress/ProgressKeys.h"

namespace od {

using RunSteps::PlayOnce;
using RunSteps::RequestAd;
using RunSteps::SetShown;

namespace {

constexpr int kLastLevel = 10;
constexpr double kLoadWait = 2.0;  // s of game time between a button and its scene load

// An empty reference, or one without a label, is skipped like the panels are.
void SetLabel(const Ref<SceneObject>& holder, const std::string& text) {
    if (!holder) return;
    if (auto* label = holder->GetComponent<Text>()) label->text = text;
}

}  // namespace

void FinalGameOver::OnCreated() {
    if (ProgressKeys::Level.Get() == kLastLevel) SetShown(next, false);
}

void FinalGameOver::OnStart() {
    Audio::SetPaused(false);
    // The buttons' waits run in game time. A free-mode run can end from its pause panel, with
    // the game standing still; the results screen starts it again, whatever way led here.
    Time::SetTimeScale(1);
    // Every result is credited, failures too: theirs is 0.
    totalEarning = SaturatingAdd(ProgressKeys::TotalEarning.Get(), ProgressKeys::Earning.Get());
    ProgressKeys::TotalEarning.Set(totalEarning);
    SetLabel(timeTxt, " " + std::to_string(ProgressKeys::Time.Get()) + " Sec");
    SetLabel(earningTxt, std::to_string(ProgressKeys::Earning.Get()));

    const std::string result = ProgressKeys::GameOver.Get();
    showRecord(result == "LevelComplete");
    if (result == "TimeUp") {
        RequestAd(1);
        playCrashSound();
        SetShown(timeUp, true);
    }
    if (result == "Crash") {
        RequestAd(0);
        playCrashSound();
        SetShown(crash, true);
    }
    if (result == "LevelComplete") {
        playCompleteSound();
        // Replaying an older level unlocks nothing.
        const int unlocked = ProgressKeys::UnlockedLevel.Get();
        if (unlocked == ProgressKeys::Level.Get())
            ProgressKeys::UnlockedLevel.Set(SaturatingAdd(unlocked, 1));
        const int level = ProgressKeys::Level.Get();
        if (level % 3 == 0 && ProgressKeys::RateUs.Get() == 0) {
            SetShown(dialog, true);
            // Only "RateUs" stops the prompt; this one merely records that it was offered.
            ProgressKeys::Rateus.Set(1);
        }
        SetShown(levelComplete, true);
    }
    // A skipped free-mode run gets a way out, quietly and without an ad.
    if (result == "LevelSkipped") SetShown(levelSkipped, true);
}

// Only a completed run can set a record; any other result shows the standing one, if any.
void FinalGameOver::showRecord(bool completed) {
    const int level = ProgressKeys::Level.Get();
    const std::optional<int> best = BestTimes::Stored(level);
    if (completed && BestTimes::Record(level, ProgressKeys::Time.Get(), best)) {
        SetLabel(recordTxt, "New record!");
        return;
    }
    SetLabel(recordTxt, best ? "Best " + BestTimes::Label(*best) : "");
}

void FinalGameOver::Restart() {
    playclickSound();
    SetShown(loading, true);
    StartRoutine(Wait());
}

void FinalGameOver::Next() {
    playclickSound();
    RequestAd(0);
    const int level = ProgressKeys::Level.Get();
    if (level <= kLastLevel - 1) {
        SetShown(loading, true);
        ProgressKeys::Level.Set(level + 1);
        StartRoutine(Wait2());
    }
}

void FinalGameOver::mainMenu() {
    playclickSound();
    RequestAd(1);
    SetShown(loading, true);
    StartRoutine(Wait1());
}

void FinalGameOver::rateusnow() {
    playclickSound();
    App::OpenURL(storeUrlThisGame);
    ProgressKeys::RateUs.Set(1);
    SetShown(dialog, false);
}

void FinalGameOver::rateuslater() {
    playclickSound();
    SetShown(dialog, false);
}

void FinalGameOver::playCrashSound() {
    PlayOnce(*this, CrashClip);
}

void FinalGameOver::playCompleteSound() {
    PlayOnce(*this, levelCompleteClip);
}

void FinalGameOver::playclickSound() {
    PlayOnce(*this, click);
}

// Replays the same level: "Level" is left as it is.
Routine FinalGameOver::Wait() {
    co_await WaitSeconds{kLoadWait};
    SceneManager::LoadScene("GamePlay");
}

Routine FinalGameOver::Wait1() {
    co_await WaitSeconds{kLoadWait};
    SceneManager::LoadSceneAsync("Main Menu");
}

Routine FinalGameOver::Wait2() {
    co_await WaitSeconds{kLoadWait};
    SceneManager::LoadSceneAsync("GamePlay");
}

void FinalGameOver::Describe(ClassBuilder<FinalGameOver>& c) {
    c.Field("crash", &FinalGameOver::crash)
        .Field("timeUp", &FinalGameOver::timeUp)
        .Field("levelComplete", &FinalGameOver::levelComplete)
        .Field("levelSkipped", &FinalGameOver::levelSkipped)
        .Field("loading", &FinalGameOver::loading)
        .Field("timeTxt", &FinalGameOver::timeTxt)
        .Field("earningTxt", &FinalGameOver::earningTxt)
        .Field("recordTxt", &FinalGameOver::recordTxt)
        .Field("dialog", &FinalGameOver::dialog)
        .Field("next", &FinalGameOver::next)
        .Field("levelCompleteClip", &FinalGameOver::levelCompleteClip)
        .Field("CrashClip", &FinalGameOver::CrashClip)
        .Field("click", &FinalGameOver::click)
        .Field("storeUrlThisGame", &FinalGameOver::storeUrlThisGame)
        .Field("totalEarning", &FinalGameOver::totalEarning)
        .Operation("Restart", &FinalGameOver::Restart)
        .Operation("Next", &FinalGameOver::Next)
        .Operation("mainMenu", &FinalGameOver::mainMenu)
        .Operation("rateusnow", &FinalGameOver::rateusnow)
        .Operation("rateuslater", &FinalGameOver::rateuslater)
        .Operation("playCrashSound", &FinalGameOver::playCrashSound)
        .Operation("playCompleteSound", &FinalGameOver::playCompleteSound)
        .Operation("playclickSound", &FinalGameOver::playclickSound);
}

}  // namespace od
