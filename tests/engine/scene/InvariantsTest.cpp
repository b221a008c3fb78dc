// The scene-graph check that debug builds run at the end of every frame.
#include <gtest/gtest.h>

#include "engine/host/Engine.h"
#include "engine/scene/Access.h"

namespace od {
namespace {

std::string BuildTwo(std::string_view, engine::World& world, int slot) {
    SceneObject* parent = world.CreateDetached("Parent");
    SceneObject* child = world.CreateDetached("Child");
    child->transform().SetParent(&parent->transform(), false);
    world.AttachRoots({parent}, slot);
    return {};
}

TEST(SceneGraphInvariants, HoldAfterOrdinaryChanges) {
    engine::Engine engine(BuildTwo, [](std::string_view) { return true; });
    engine.scenes().LoadNow("Two");
    SceneObject& parent = *engine.world().roots().front();
    SceneObject& child = parent.transform().GetChild(0)->gameObject();
    parent.SetActive(false);
    child.transform().SetParent(nullptr);
    parent.SetActive(true);
    child.transform().SetParent(&parent.transform());
    engine.world().CheckInvariants();  // returns: nothing to report
}

TEST(SceneGraphInvariantsDeathTest, ABrokenFlagStopsTheProgramWithTheObjectsName) {
    engine::Engine engine(BuildTwo, [](std::string_view) { return true; });
    engine.scenes().LoadNow("Two");
    SceneObject& child = engine.world().roots().front()->transform().GetChild(0)->gameObject();
    // An active child of an active parent that thinks it is inactive.
    SceneObjectAccess::ActiveInHierarchy(child) = false;
    EXPECT_DEATH(engine.world().CheckInvariants(), "scene graph broken at 'Child'");
    SceneObjectAccess::ActiveInHierarchy(child) = true;
}

}  // namespace
}  // namespace od
