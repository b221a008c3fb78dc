/*
 * Checks what AudioSource and the global pause do to sounds, mostly by reading the mixer's log of
 * sound events. Each test plays clips on sources built by a small scene, moves time on in frames
 * and looks at how each event began and ended. The mixer sees time through the end-of-frame hook
 * set in the fixture, so without frames no clip reaches its end. One test attaches a backend to
 * check which calls reach the output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Register.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Objects.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using End = engine::SoundEvent::End;

// What the desktop output would be told.
class RecordingBackend : public engine::AudioBackend {
public:
    // Holds starts, pauses, resumes and stops in call order. Levels, buses and suspension are left
    // out so that a test can compare the whole list.
    std::vector<std::string> calls;
    void Start(const Voice& v) override {
        calls.push_back("start " + v.clip + (v.paused ? " held" : ""));
    }
    void Pause(std::uint64_t) override { calls.push_back("pause"); }
    void Resume(std::uint64_t) override { calls.push_back("resume"); }
    void Stop(std::uint64_t) override { calls.push_back("stop"); }
    void SetLevel(std::uint64_t, float, float) override {}
    void SetEngine(std::uint64_t, float, float) override {}
    void SetBuses(float, float, float) override {}
    void SetSuspended(bool) override {}
};

// A scene with a sound source (on "Speaker", under "Panel") and one that ignores the pause.
// Frames are 1/64 s of real time, so the 0.125 s click lasts exactly 8 frames.
class Sound : public EngineFixture {
protected:
    Sound() {
        // The registry is global while the fixture is built anew for each test; the static's
        // initialiser runs once per process, so the components are registered once. The comma
        // gives it a value whatever the call returns.
        static const bool once = (engine::RegisterAudioComponents(Registry::Global()), true);
        (void)once;
        engine::ClipLibrary::Global().Add({"click", 0.125f});
        // At 1/64 s a frame this clip lasts 128 frames, longer than any test here lets it play, so
        // it ends just when something stops it.
        engine::ClipLibrary::Global().Add({"music", 2.0f});
        mixer().Reset();
        Scene("S", [this](SceneSketch& s) {
            SceneObject& panel = s.Object("Panel");
            // This runs again on each load of "S", so source and menu point into the latest one.
            // After loading "Other" they must not be used until "S" is loaded again.
            source = &s.Add<AudioSource>(s.Object("Speaker", &panel));
            // Off by default, so that loading the scene adds nothing to the log the tests count.
            source->playOnAwake = false;
            menu = &s.Add<AudioSource>(s.Object("Menu"));
            menu->playOnAwake = false;
            menu->ignoreListenerPause = true;
        });
        Scene("Other", [](SceneSketch& s) { s.Object("Empty"); });
        Load("S");
        // The host lets the mixer see every frame's real time.
        engine().hooks().endOfFrame = [] { engine::AudioMixer::Global().Update(); };
        Frame();
    }
    ~Sound() override {
        // A backend made inside a test body is already destroyed by now, so it is detached before
        // the mixer is reset.
        mixer().SetBackend(nullptr);
        mixer().Reset();
    }

    static engine::AudioMixer& mixer() { return engine::AudioMixer::Global(); }
    static AudioClip Clip(const char* name) { return *FindAudioClip(name); }
    // Needs at least one sound in the log, and means a different event as soon as another sound is
    // played.
    static const engine::SoundEvent& Last() { return mixer().log().back(); }
    static double Now() { return Time::realtimeSinceStartup(); }

    AudioSource* source = nullptr;
    AudioSource* menu = nullptr;
};

TEST_F(Sound, AOneShotWhilePausedStartsHeldAndSoundsForItsFullLengthAfterResume) {
    Audio::SetPaused(true);
    source->PlayOneShot(Clip("click"));
    EXPECT_TRUE(Last().pausedAtStart);
    EXPECT_FALSE(Last().sounded());
    Frames(20);  // far longer than the clip: held, not played
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Last().end, End::Playing);

    Audio::SetPaused(false);
    const double resumed = Now();
    EXPECT_DOUBLE_EQ(Last().audibleRealTime, resumed);
    // 7 of the 8 frames leave the click playing and the next one ends it, 0.125 s after the
    // resume. The 20 held frames count for nothing.
    Frames(7);
    EXPECT_TRUE(source->isPlaying());
    Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Last().end, End::Finished);
    EXPECT_DOUBLE_EQ(Last().endRealTime, resumed + 0.125);
}

TEST_F(Sound, AClickPlayedJustBeforePausingIsFrozenAndFinishesAfterResume) {
    source->PlayOneShot(Clip("click"));
    Frames(3);
    Audio::SetPaused(true);
    Frames(30);
    EXPECT_TRUE(source->isPlaying());
    Audio::SetPaused(false);
    Frames(4);  // 3 + 4 of its 8 frames heard
    EXPECT_TRUE(source->isPlaying());
    Frame();
    EXPECT_FALSE(source->isPlaying());
    // The flag tells how the sound began, so a pause that came later leaves it false.
    EXPECT_FALSE(Last().pausedAtStart);
}

TEST_F(Sound, SourcesThatIgnoreThePausePlayThroughIt) {
    Audio::SetPaused(true);
    menu->PlayOneShot(Clip("click"));
    EXPECT_FALSE(Last().pausedAtStart);
    EXPECT_TRUE(Last().sounded());
    Frames(8);
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_EQ(Last().end, End::Finished);
    EXPECT_TRUE(Audio::IsPaused());
}

TEST_F(Sound, OneShotsStackAndANewPlayEndsOnlyThePreviousPlay) {
    source->clip = Clip("music");
    source->Play();
    source->PlayOneShot(Clip("click"));
    source->PlayOneShot(Clip("click"), 0.5f);
    source->Play();
    // The log is held by reference and its events change in place, so the loop after Stop sees the
    // new ends.
    const auto& log = mixer().log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].end, End::Stopped);  // the first Play, replaced
    EXPECT_EQ(log[1].end, End::Playing);
    EXPECT_EQ(log[2].end, End::Playing);
    EXPECT_FLOAT_EQ(log[2].volume, 0.5f);
    EXPECT_EQ(log[3].end, End::Playing);
    // Unlike a new Play, Stop also ends the one-shots.
    source->Stop();
    for (const auto& e : log)
        EXPECT_NE(e.end, End::Playing) << e.voice;
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, HidingOrDestroyingTheSourcesObjectCutsItsSounds) {
    struct Case {
        const char* how;
        std::function<void(AudioSource&)> silence;
    };
    const Case cases[] = {
        {"hide the object", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"hide a parent",
         [](AudioSource& s) { s.transform().parent()->gameObject().SetActive(false); }},
        {"disable the source", [](AudioSource& s) { s.SetEnabled(false); }},
        {"destroy the object", [](AudioSource& s) { Destroy(&s.gameObject()); }},
    };
    for (const Case& c : cases) {
        // The case before left its source hidden, disabled or destroyed; a new load gives a
        // working one. The log is cleared after it so that the two events counted are this case's
        // own.
        Load("S");
        mixer().ClearLog();
        source->PlayOneShot(Clip("click"));
        source->clip = Clip("music");
        source->Play();
        // Taken beforehand, because after the last case the source is gone and can no longer be
        // asked.
        const HandleId id = source->handle();
        c.silence(*source);
        Frame();
        ASSERT_EQ(mixer().log().size(), 2u) << c.how;
        for (const auto& e : mixer().log())
            EXPECT_TRUE(e.cut()) << c.how;
        EXPECT_FALSE(mixer().IsSourcePlaying(id)) << c.how;
    }
}

TEST_F(Sound, PlayingOnAnInactiveSourceLogsOnceAndPlaysNothing) {
    source->gameObject().SetActive(false);
    const std::size_t before = engine::LogSink::Global().lines().size();
    source->PlayOneShot(Clip("click"));
    EXPECT_EQ(engine::LogSink::Global().lines().size(), before + 1);
    EXPECT_TRUE(mixer().log().empty());
}

TEST_F(Sound, PlayOnAwakePlaysEachTimeTheSourceIsShown) {
    source->clip = Clip("music");
    source->playOnAwake = true;
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    // Setting playOnAwake on a source already showing plays nothing; the two later showings give
    // one event each, and the hide between them cuts the first.
    ASSERT_EQ(mixer().EventsOf("music").size(), 2u);
    EXPECT_TRUE(mixer().EventsOf("music")[0]->cut());
    EXPECT_EQ(mixer().EventsOf("music")[1]->sourceObject, "Speaker");
}

TEST_F(Sound, ThePauseSurvivesASceneLoadAndHoldsSoundsOfTheNewScene) {
    Audio::SetPaused(true);
    Load("Other");
    EXPECT_TRUE(Audio::IsPaused());
    Load("S");
    source->PlayOneShot(Clip("click"));
    EXPECT_TRUE(Last().pausedAtStart);
}

TEST_F(Sound, TheBackendHearsStartsPausesResumesAndEarlyEndsOnly) {
    RecordingBackend backend;
    mixer().SetBackend(&backend);
    source->PlayOneShot(Clip("click"));
    Audio::SetPaused(true);
    menu->PlayOneShot(Clip("click"));  // ignores the pause: not paused, not resumed
    source->PlayOneShot(Clip("click"));
    // Two resumes follow: one for the click paused in progress, one for the click started held.
    // The menu's click was never paused and gets none.
    Audio::SetPaused(false);
    Frames(8);  // all three reach their end on their own
    source->clip = Clip("music");
    source->Play();
    // The three clicks that ran out sent no stop; cutting the music early sends the one in the
    // list.
    source->gameObject().SetActive(false);
    EXPECT_THAT(backend.calls,
                ElementsAre("start click", "pause", "start click", "start click held", "resume",
                            "resume", "start music", "stop"));
}

}  // namespace
}  // namespace od::test
