/*
 * Carries out the bindings of UI elements. Resolve turns a target and an operation name into a
 * component and its registered operation; RunBindings then converts the argument to the kind that
 * operation takes and calls it. A binding that fails at one of these steps is logged and dropped
 * alone, so those after it still run.
 */
#include "engine/ui/UiBindings.h"

#include "engine/reflect/Arguments.h"

#include <string>
#include <typeindex>

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od::engine {

namespace {

struct Resolved {
    Component* component = nullptr;
    const OperationInfo* operation = nullptr;
    std::string className;
};

const OperationInfo* OperationOf(const Component& c, std::string_view name, std::string* cls) {
    // Looked up by the dynamic type, so a component held as a Component& still finds its own
    // class. An unregistered class gives nullptr and leaves cls as it was.
    const ClassInfo* info = Registry::Global().Find(std::type_index(typeid(c)));
    if (cls && info && cls->empty()) *cls = info->name;
    return info ? info->FindOperation(name) : nullptr;
}

// A binding to an object (which scene files give as its Transform) means the first of its
// components that has the operation.
Resolved Resolve(Component& target, std::string_view operation) {
    Resolved r;
    if (const OperationInfo* op = OperationOf(target, operation, &r.className)) {
        r.component = &target;
        r.operation = op;
        return r;
    }
    // Only a Transform stands for its whole object; a binding to another component does not fall
    // back on its neighbours.
    if (dynamic_cast<Transform*>(&target) == nullptr) return r;
    for (const auto& c : target.gameObject().components()) {
        if (const OperationInfo* op = OperationOf(*c, operation, nullptr)) {
            r.component = c.get();
            r.operation = op;
            return r;
        }
    }
    // Replaces the Transform's class name, so the log names the object that was searched.
    r.className = "object '" + target.gameObject().name() + "'";
    return r;
}

}  // namespace

void RunBindings(const std::vector<UiBinding>& bindings, std::string_view caller,
                 const Value* eventValue) {
    // A copy: an operation may rewrite the list it was called from.
    const std::vector<UiBinding> calls = bindings;
    for (const UiBinding& b : calls) {
        // Read just before its own call, since an earlier operation may have destroyed this
        // target.
        Component* target = b.target.get();
        if (!target) {
            Log(std::string(caller) + ": binding '" + b.operation + "' has no target");
            continue;
        }
        Resolved r = Resolve(*target, b.operation);
        if (!r.operation) {
            const std::string who = r.className.empty() ? "an unregistered component" : r.className;
            Log(std::string(caller) + ": " + who + " has no operation '" + b.operation + "'");
            continue;
        }
        Value arg;
        // An argument written in the binding wins over the event's value. With an empty one, a
        // toggle just turned on passes true.
        if (eventValue && r.operation->arg == ArgKind::Bool && b.argument.empty()) {
            arg = *eventValue;
        } else if (!ParseArgument(r.operation->arg, b.argument, arg)) {
            Log(std::string(caller) + ": argument \"" + b.argument + "\" of '" + b.operation +
                "' is not " + ArgumentKindName(r.operation->arg));
            continue;
        }
        r.operation->call(*r.component, arg);
    }
}

}  // namespace od::engine
