/*
 * Provides a component with a field for each kind of value the loader reads, along with the enum,
 * record and marker types those fields need. The Describe functions tie text names to members,
 * EnumTraits does the same for the enum's values, and RegisterLoaderTestComponents makes both
 * components known by name. A test has to call that function before it loads a scene that names
 * them.
 */
#pragma once

#include <string>
#include <vector>

#include "LoaderMarker.h"
#include "platform/AnimationCurve.h"
#include "platform/Fields.h"
#include "platform/Registry.h"
#include "platform/Transform.h"

namespace od::test {

enum class ProbeMode { Idle, Drive, Drift };

}  // namespace od::test

// The specialization has to stand outside od::test, in a scope that encloses od's template, and
// before the first use of the traits for ProbeMode.
template <>
struct od::EnumTraits<od::test::ProbeMode> {
    static constexpr const char* name = "ProbeMode";
    static const std::vector<std::string>& names() {
        // The order must match the enumerators, which count from 0: Drive is 1 and so is its
        // name's index. A new mode goes in the same place in both.
        static const std::vector<std::string> n{"Idle", "Drive", "Drift"};
        return n;
    }
};

namespace od::test {

// A plain record field, with a reference inside.
struct ProbeLap {
    static constexpr const char* kRecordName = "ProbeLap";
    float seconds = 0;  // s
    Ref<SceneObject> gate;
    static void Describe(RecordBuilder<ProbeLap>& b) {
        b.Field("seconds", &ProbeLap::seconds).Field("gate", &ProbeLap::gate);
    }
};

// One field of every kind the loader has to turn JSON into.
class LoaderProbe : public Component {
public:
    float speed = 1;  // m/s
    int laps = 0;
    bool armed = false;
    std::string label;
    Vector3 offset;
    Quaternion turn;
    Color tint;
    ProbeMode mode = ProbeMode::Idle;
    Ref<SceneObject> target;
    Ref<LoaderMarker> marker;
    Ref<Transform> anchor;
    std::vector<Ref<SceneObject>> route;
    std::vector<float> gears;
    ProbeLap best;
    std::vector<ProbeLap> splits;
    AnimationCurve grip;
    Vector2 size;
    // Described with Static instead of Field, which is how the loader can tell it from per-object
    // data.
    static inline int total = 0;  // class-wide: scenes may not set it

    // Starts at -1 to keep three outcomes apart: -1 means OnCreated never ran, 1 that it ran while
    // speed still had its default, and another value that speed was set first.
    float speedWhenCreated = -1;  // what the created notification saw

    void OnCreated() override { speedWhenCreated = speed; }

    // A member left out here has no name the loader could match, as with speedWhenCreated, which
    // only the tests read.
    static void Describe(ClassBuilder<LoaderProbe>& c) {
        c.Field("speed", &LoaderProbe::speed)
            .Field("laps", &LoaderProbe::laps)
            .Field("armed", &LoaderProbe::armed)
            .Field("label", &LoaderProbe::label)
            .Field("offset", &LoaderProbe::offset)
            .Field("turn", &LoaderProbe::turn)
            .Field("tint", &LoaderProbe::tint)
            .Field("mode", &LoaderProbe::mode)
            .Field("target", &LoaderProbe::target)
            .Field("marker", &LoaderProbe::marker)
            .Field("anchor", &LoaderProbe::anchor)
            .Field("route", &LoaderProbe::route)
            .Field("gears", &LoaderProbe::gears)
            .Field("best", &LoaderProbe::best)
            .Field("splits", &LoaderProbe::splits)
            .Field("grip", &LoaderProbe::grip)
            .Field("size", &LoaderProbe::size)
            .Static("total", &LoaderProbe::total);
    }
};

// Registers the two test classes once per program.
inline void RegisterLoaderTestComponents() {
    Registry& registry = Registry::Global();
    // Makes repeated calls harmless, so every test can call this first. Only LoaderProbe is looked
    // up, so the two classes must be added together.
    if (registry.Find("LoaderProbe")) return;
    registry.Add<LoaderProbe>("LoaderProbe");
    registry.Add<LoaderMarker>("LoaderMarker");
}

}  // namespace od::test
