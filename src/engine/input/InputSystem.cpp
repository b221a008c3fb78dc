/*
 * Turns the device levels handed over once per frame into what the game can ask for: held keys,
 * press and release edges, touch phases, a pointer and the kind of input used last. Sample drives
 * it, keeping the previous frame's keys and buttons beside the new ones, because the edge queries
 * compare the two. Touches are matched by finger id against the last frame's list, and the first
 * finger stands in for the mouse. The file also holds the table that maps key codes to names and
 * back.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"

namespace od::engine {

// Built on the first call and kept for the rest of the run. Reset assigns over this same object,
// so references to it stay valid.
InputSystem& InputSystem::Global() {
    static InputSystem input;
    return input;
}

// Assigning a fresh object also restores the last input kind to Touch and forgets which unknown
// axis names were logged, so they are logged again.
void InputSystem::Reset() {
    *this = InputSystem();
}

void InputSystem::Sample(const InputState& state) {
    // The old set has to move out before held_ is overwritten: keyDown and keyUp are the
    // difference between the two.
    previousHeld_ = std::move(held_);
    held_ = state.keysHeld;
    // A key tapped between two hand-overs is in no level, so it is added here. It reads as down in
    // this frame and, if absent from the next state, as up in that one.
    held_.insert(state.keysTapped.begin(), state.keysTapped.end());
    const InputState::Pad previousPad = pad_;
    pad_ = state.pad;

    // Read before SampleTouches replaces the list. An ended touch still counts, so pointer
    // movement stays zero in the frame the last finger lifts and in the one after.
    const bool wasTouch = !touches_.empty();
    SampleTouches(state.fingers);
    previousButtons_ = buttons_;
    // With fingers present, front() is fingers[0], since SampleTouches adds the live fingers in
    // their given order before any ended ones.
    if (!state.fingers.empty()) {
        // A touch screen's first finger is the pointer and button 0.
        const Touch& primary = touches_.front();
        buttons_ = {true, false, false};
        pointer_ = primary.position;
        pointerDelta_ = primary.deltaPosition;
        pointerKnown_ = true;
    } else {
        buttons_ = state.mouseButtons;
        // Coming back from touches, or the first sample: no movement to report yet.
        pointerDelta_ =
            pointerKnown_ && !wasTouch ? state.mousePosition - pointer_ : Vector2::zero();
        pointer_ = state.mousePosition;
        pointerKnown_ = true;
    }
    // Last, because it looks at the edges of the keys, buttons and touches updated above.
    SampleKind(previousPad);
}

void InputSystem::SampleKind(const InputState::Pad& previousPad) {
    // Edges only: a key held on, or a stick resting off centre, says nothing new.
    auto crossed = [](float before, float now) {
        // Magnitudes are compared, so direction does not matter: 0.3 to 0.6 crosses, 0.6 to 0.9
        // does not, and neither does a stick thrown from -0.6 to 0.6 between two samples.
        return std::fabs(now) >= kPadUseThreshold && std::fabs(before) < kPadUseThreshold;
    };
    const bool keys = anyKeyDown() != KeyCode::None || crossed(previousPad.steer, pad_.steer) ||
                      crossed(previousPad.gas, pad_.gas) || crossed(previousPad.brake, pad_.brake);
    bool touch = std::any_of(touches_.begin(), touches_.end(),
                             [](const Touch& t) { return t.phase == TouchPhase::Began; });
    // A mouse press counts as touch input.
    for (int b = 0; b < 3; ++b)
        touch = touch || mouseButtonDown(b);
    // Touch wins when both happen in one frame. With neither, the last kind stays.
    if (touch)
        lastKind_ = Input::InputKind::Touch;
    else if (keys)
        lastKind_ = Input::InputKind::Keys;
}

// Builds the new list from the fingers on the screen and the old list, which must stay intact
// until both loops have read it.
void InputSystem::SampleTouches(const std::vector<InputState::Finger>& fingers) {
    std::vector<Touch> next;
    for (const auto& f : fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Ended entries are not matched, so an id that the device reuses starts over as Began
        // instead of moving from where the old finger left.
        auto before = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& p) {
            return p.fingerId == f.id && p.phase != TouchPhase::Ended &&
                   p.phase != TouchPhase::Canceled;
        });
        if (before == touches_.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - before->position;
            t.phase =
                t.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        next.push_back(t);
    }
    // A finger that left is reported once more, as ended, where it was last seen.
    for (const Touch& p : touches_) {
        // Already reported as ended in the last frame, so it drops out now.
        if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;
        const bool still = std::any_of(fingers.begin(), fingers.end(),
                                       [&](const auto& f) { return f.id == p.fingerId; });
        if (!still) next.push_back({p.fingerId, p.position, Vector2::zero(), TouchPhase::Ended});
    }
    touches_ = std::move(next);
}

float InputSystem::axis(std::string_view name) {
    // Two keys for one direction still give 1, not 2, and opposite directions cancel: D with
    // LeftArrow is 1 - 1 = 0.
    auto either = [this](KeyCode a, KeyCode b) { return key(a) || key(b) ? 1.0f : 0.0f; };
    // Movement since the last sample, not a level: 30 pixels to the right give 30 * 0.1 = 3, so
    // the value can go beyond 1.
    if (name == "Mouse X") return pointerDelta_.x * kPointerAxisScale;
    if (name == "Mouse Y") return pointerDelta_.y * kPointerAxisScale;
    if (name == "Horizontal")
        return either(KeyCode::RightArrow, KeyCode::D) - either(KeyCode::LeftArrow, KeyCode::A);
    if (name == "Vertical")
        return either(KeyCode::UpArrow, KeyCode::W) - either(KeyCode::DownArrow, KeyCode::S);
    // insert reports true only for a name not yet in the set, so a name asked for every frame is
    // logged once.
    if (unknownAxesLogged_.insert(std::string(name)).second)
        Log("Input: no axis named \"" + std::string(name) + "\"");
    return 0;
}

namespace {
// Built on first use. The views point at string literals and static arrays, so they outlive any
// caller.
const std::vector<std::pair<KeyCode, std::string_view>>& KeyNames() {
    static const std::vector<std::pair<KeyCode, std::string_view>> names = [] {
        std::vector<std::pair<KeyCode, std::string_view>> n{{KeyCode::Backspace, "Backspace"},
                                                            {KeyCode::Tab, "Tab"},
                                                            {KeyCode::Return, "Return"},
                                                            {KeyCode::Escape, "Escape"},
                                                            {KeyCode::Space, "Space"},
                                                            {KeyCode::Delete, "Delete"},
                                                            {KeyCode::UpArrow, "UpArrow"},
                                                            {KeyCode::DownArrow, "DownArrow"},
                                                            {KeyCode::RightArrow, "RightArrow"},
                                                            {KeyCode::LeftArrow, "LeftArrow"},
                                                            {KeyCode::RightShift, "RightShift"},
                                                            {KeyCode::LeftShift, "LeftShift"},
                                                            {KeyCode::RightControl, "RightControl"},
                                                            {KeyCode::LeftControl, "LeftControl"},
                                                            {KeyCode::RightAlt, "RightAlt"},
                                                            {KeyCode::LeftAlt, "LeftAlt"}};
        static const char* const kDigits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                              "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
        // Digits, letters and function keys are computed from the first of their run, which relies
        // on the enum numbering each run without gaps.
        for (int i = 0; i < 10; ++i)
            n.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), kDigits[i]);
        static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // One-character views into kLetters: i = 2 gives "C".
        for (int i = 0; i < 26; ++i)
            n.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i),
                           std::string_view(kLetters + i, 1));
        static const char* const kFunction[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                "F7", "F8", "F9", "F10", "F11", "F12"};
        for (int i = 0; i < 12; ++i)
            n.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), kFunction[i]);
        return n;
    }();
    return names;
}
}  // namespace

// Matches exactly, case included: "escape" is not found.
KeyCode KeyCodeFromName(std::string_view name) {
    for (const auto& [key, n] : KeyNames())
        if (n == name) return key;
    return KeyCode::None;
}

// A key without a table entry yields "None", which KeyCodeFromName turns into KeyCode::None.
std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [k, n] : KeyNames())
        if (k == key) return n;
    return "None";
}

}  // namespace od::engine
