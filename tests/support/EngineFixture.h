#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogSink.h"
#include "engine/host/Engine.h"
#include "support/Journal.h"
#include "support/Recorder.h"
#include "support/SceneSketch.h"

namespace od::test {

// An engine whose scenes are built in code, driven frame by frame on a hand-stepped real clock.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame =
        1.0 / 64;  // real seconds per frame unless told: exact in binary

    EngineFixture() {
        Recorder::Register();
        Recorder::journal = &journal;
        engine::LogSink::Global().Clear();
        engine_.hooks().dispatchUi = [this] {
            auto actions = std::move(ui_);
            ui_.clear();
            for (auto& action : actions)
                action();
        };
    }
    ~EngineFixture() override { Recorder::journal = nullptr; }

    void Scene(std::string name, std::function<void(SceneSketch&)> build) {
        scenes_[std::move(name)] = std::move(build);
    }
    // Replaces the loaded scene at once (as at start-up), then forgets what its creation noted
    // unless asked to keep it.
    void Load(std::string_view name, bool keepNotes = false) {
        ASSERT_EQ(engine_.scenes().LoadNow(name), "");
        if (!keepNotes) journal.Clear();
    }

    void Frame(double realSeconds = kFrame) {
        real_ += realSeconds;
        engine_.RunFrame(real_);
    }
    void Frames(int n, double realSeconds = kFrame) {
        for (int i = 0; i < n; ++i)
            Frame(realSeconds);
    }
    // Runs `action` where button handlers run (start of the frame-update pass) in the next frame.
    void DuringUi(std::function<void()> action) { ui_.push_back(std::move(action)); }

    std::uint64_t frame() const { return Time::frameCount(); }
    engine::Engine& engine() { return engine_; }
    engine::World& world() { return engine_.world(); }

    static bool Logged(std::string_view fragment) {
        for (const auto& line : engine::LogSink::Global().lines())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    static std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
        std::vector<std::string> out;
        for (const SceneObject* o : objects)
            out.push_back(o->name());
        return out;
    }

    Journal journal;  // declared before the engine: its shutdown still notes into it

private:
    std::map<std::string, std::function<void(SceneSketch&)>, std::less<>> scenes_;
    std::vector<std::function<void()>> ui_;
    double real_ = 0;
    engine::Engine engine_{
        [this](std::string_view name, engine::World& w, int slot) {
            SceneSketch sketch(w);
            scenes_.find(name)->second(sketch);
            sketch.Attach(slot);
            return std::string();
        },
        [this](std::string_view name) { return scenes_.find(name) != scenes_.end(); }};
};

}  // namespace od::test
