#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "support/Journal.h"

namespace od::test {

// A component that notes every lifecycle notification as "<label>.<event>" in the journal the
// fixture points it at. Tests hang extra behaviour on `on[event]`, run right after the note.
class Recorder : public Component {
public:
    enum class Wait { GameSeconds, RealSeconds, NextFrame };

    // Scene fields: copied by Instantiate.
    std::string label;  // "" = the object's name
    int count = 0;
    Ref<SceneObject> target;
    Ref<Recorder> peer;

    std::map<std::string, std::function<void()>, std::less<>> on;
    bool notesSteps = false;  // steps come several per frame: noted only when asked for

    static inline Journal* journal = nullptr;

    static void Describe(ClassBuilder<Recorder>& c) {
        c.Field("label", &Recorder::label);
        c.Field("count", &Recorder::count);
        c.Field("target", &Recorder::target);
        c.Field("peer", &Recorder::peer);
        c.Operation("Ping", &Recorder::Ping);
        c.Operation("Pong", &Recorder::Pong);
    }

    // Registered once per process: registering a class twice aborts.
    static void Register() {
        static const bool once = (Registry::Global().Add<Recorder>("TestRecorder"), true);
        (void)once;
    }

    std::string who() const { return label.empty() ? gameObject().name() : label; }

    void Note(std::string_view event) {
        if (journal) journal->Note(who() + "." + std::string(event));
        if (auto it = on.find(event); it != on.end() && it->second) it->second();
    }

    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }

    // Notes "<what> begins" at once, then "<what>" after each of `times` waits.
    Routine Waiting(Wait wait, double seconds, std::string what, int times = 1) {
        Note(what + " begins");
        for (int i = 0; i < times; ++i) {
            if (wait == Wait::GameSeconds)
                co_await WaitSeconds{seconds};
            else if (wait == Wait::RealSeconds)
                co_await WaitRealSeconds{seconds};
            else
                co_await WaitNextFrame{};
            Note(what);
        }
    }
    RoutineHandle Begin(Wait wait, double seconds, std::string what, int times = 1) {
        return StartRoutine(Waiting(wait, seconds, std::move(what), times));
    }

    void OnCreated() override { Note("created"); }
    void OnShown() override { Note("shown"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnStep() override {
        if (notesSteps)
            Note("step");
        else if (auto it = on.find("step"); it != on.end() && it->second)
            it->second();
    }
    void OnLateUpdate() override { Note("late"); }
    void OnHidden() override { Note("hidden"); }
    void OnDestroyed() override { Note("destroyed"); }
};

}  // namespace od::test
