#pragma once

#include <string>
#include <vector>

#include "engine/ui/Register.h"
#include "platform/Component.h"
#include "platform/Registry.h"

namespace od::test {

// The other end of UI bindings: an operation of every parameter kind, each noting its call.
class BindingTarget : public Component {
public:
    std::vector<std::string> calls;

    void Hit() { calls.push_back("Hit"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Ratio(float r) { calls.push_back("Ratio " + std::to_string(r)); }
    void Flag(bool b) { calls.push_back(std::string("Flag ") + (b ? "true" : "false")); }
    void Word(std::string w) { calls.push_back("Word " + w); }

    static void Describe(ClassBuilder<BindingTarget>& c) {
        c.Operation("Hit", &BindingTarget::Hit)
            .Operation("Count", &BindingTarget::Count)
            .Operation("Ratio", &BindingTarget::Ratio)
            .Operation("Flag", &BindingTarget::Flag)
            .Operation("Word", &BindingTarget::Word);
    }
};

// Registering a class twice aborts, and several test files share one program.
inline void RegisterUiForTests() {
    static const bool once = [] {
        engine::RegisterUiComponents(Registry::Global());
        Registry::Global().Add<BindingTarget>("BindingTarget");
        return true;
    }();
    (void)once;
}

}  // namespace od::test
