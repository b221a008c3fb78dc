#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "boot/Boot.h"
#include "engine/app/AppState.h"
#include "engine/audio/AudioMixer.h"
#include "engine/store/SettingsStore.h"
#include "levelmode/FinalGameOver.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Text.h"
#include "progress/ProgressKeys.h"
#include "support/EngineFixture.h"

namespace od::test {

// The "Game Over" scene in miniature, wired as the shipped one is: the screen with its audio
// source, the four result panels (the next-level button on the completed one), the time and
// earnings labels, the rating prompt, the loading panel and an ad manager. "GamePlay" and
// "Main Menu" are empty, so the loads the buttons ask for can be watched.
class ResultsFixture : public EngineFixture {
protected:
    struct Parts {
        FinalGameOver* screen = nullptr;
        SceneObject* crash = nullptr;
        SceneObject* timeUp = nullptr;
        SceneObject* levelComplete = nullptr;
        SceneObject* levelSkipped = nullptr;
        SceneObject* next = nullptr;
        SceneObject* dialog = nullptr;
        SceneObject* loading = nullptr;
        Text* time = nullptr;
        Text* earning = nullptr;
    };

    static constexpr const char* kStorePage = "https://store.example/overdrive";

    ResultsFixture() {
        RegisterEverything();
        SettingsStore::SetCurrent(store_.get());
        engine::AppState::Global().Reset();
        engine::AudioMixer::Global().Reset();
        AdManager::_instance.reset();
        Scene("Game Over", [this](SceneSketch& s) { Build(s); });
        Scene("GamePlay", [](SceneSketch& s) { s.Object("GamePlayRoot"); });
        Scene("Main Menu", [](SceneSketch& s) { s.Object("MainMenuRoot"); });
    }
    ~ResultsFixture() override { SettingsStore::SetCurrent(nullptr); }

    // Stores what a run leaves behind and opens the results screen: its first frame runs the
    // one-time work.
    void Arrive(const std::string& result, int level, int earning = 0, int time = 0) {
        ProgressKeys::Level.Set(level);
        ProgressKeys::Earning.Set(earning);
        ProgressKeys::Time.Set(time);
        ProgressKeys::GameOver.Set(result);
        Open();
    }
    void Open() {
        Load("Game Over");
        Frame();
    }

    // Runs `handler` where button handlers run, in the next frame.
    template <class F>
    void Press(F handler) {
        DuringUi(handler);
        Frame();
    }

    // The sequence number of the ad asked for since the last call, or nothing. The manager's
    // sequences each hold one source that shows nothing, so every accepted request logs that
    // source's name once, and the manager keeps the id it accepted last.
    std::optional<int> TakeAd() {
        const int made = LogCount("EMPTY") - adRequestsTaken_;
        adRequestsTaken_ += made;
        EXPECT_LE(made, 1) << "more than one ad request";
        AdManager* ads = AdManager::_instance.get();
        if (made == 0 || !ads) return std::nullopt;
        return ads->currentSeqNum;
    }

    static int LogCount(const std::string& line) {
        int n = 0;
        for (const auto& l : engine::LogSink::Global().lines())
            n += l == line;
        return n;
    }
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& e : engine::AudioMixer::Global().log())
            out.push_back(e.clip);
        return out;
    }
    static void ForgetSounds() { engine::AudioMixer::Global().ClearLog(); }
    static std::vector<std::string> Urls() { return engine::AppState::Global().openedUrls(); }
    std::string scene() { return engine().scenes().activeSceneName(); }
    // The panels in the order crash, time-up, completed, skipped: which are shown.
    std::vector<bool> PanelsShown() const {
        return {parts.crash->activeSelf(), parts.timeUp->activeSelf(),
                parts.levelComplete->activeSelf(), parts.levelSkipped->activeSelf()};
    }

    Parts parts;
    bool withAds = true;  // the scene holds an ad manager

private:
    void Build(SceneSketch& s) {
        Parts& p = parts;
        p = {};
        if (withAds) {
            AdManager& ads = s.Add<AdManager>(s.Object("AdManager"));
            ads.adSequences.resize(4);
            for (AdSequence& sequence : ads.adSequences) {
                sequence.adSequence = {AdNetwork::EMPTY};
                sequence.skipFirst = false;
            }
        }
        SceneObject& screen = s.Object("GameOver");
        s.Add<AudioSource>(screen).playOnAwake = false;
        SceneObject& canvas = s.Object("Canvas");
        p.time = &s.Add<Text>(s.Object("Time", &canvas));
        p.earning = &s.Add<Text>(s.Object("Earning", &canvas));
        p.crash = &s.Object("CrashPanel", &canvas, false);
        p.timeUp = &s.Object("TimeUpPanel", &canvas, false);
        p.levelComplete = &s.Object("LevelCompletePanel", &canvas, false);
        p.next = &s.Object("Next", p.levelComplete);
        p.levelSkipped = &s.Object("LevelSkippedPanel", &canvas, false);
        p.dialog = &s.Object("RateDialog", &canvas, false);
        p.loading = &s.Object("LoadingPanel", &canvas, false);

        FinalGameOver& f = s.Add<FinalGameOver>(screen);
        f.crash = p.crash;
        f.timeUp = p.timeUp;
        f.levelComplete = p.levelComplete;
        f.levelSkipped = p.levelSkipped;
        f.loading = p.loading;
        f.timeTxt = &p.time->gameObject();
        f.earningTxt = &p.earning->gameObject();
        f.dialog = p.dialog;
        f.next = p.next;
        f.levelCompleteClip = {"complete", 1.2f};
        f.CrashClip = {"crash", 0.8f};
        f.click = {"click", 0.1f};
        f.storeUrlThisGame = kStorePage;
        p.screen = &f;
    }

    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();
    int adRequestsTaken_ = 0;
};

}  // namespace od::test
