/*
 * Checks that FollowTarget picks the shown object tagged EndPoint and turns its own object to face
 * it, and that its heading stays put when there is none. Open builds and loads the scene and runs
 * one frame, after which the target has been chosen.
 */
#include "world/FollowTarget.h"

#include <gtest/gtest.h>

#include "boot/Boot.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class FollowTargetTest : public EngineFixture {
protected:
    FollowTargetTest() { RegisterEverything(); }

    void Open(bool withEndPoint) {
        Scene("pointer", [=, this](SceneSketch& s) {
            // The end points of the other courses are hidden with their containers.
            SceneObject& hidden = s.Object("OtherEnd", nullptr, false);
            // It has the same tag as the real end point, so a search that took in inactive objects
            // could pick this one.
            hidden.setTag("EndPoint");
            hidden.transform().setLocalPosition({-50, 0, 0});
            if (withEndPoint) {
                end = &s.Object("End");
                end->setTag("EndPoint");
                end->transform().setLocalPosition({30, 0, 40});
            }
            SceneObject& arrow = s.Object("Arrow");
            arrow.transform().setLocalPosition({0, 2, 0});
            pointer = &s.Add<FollowTarget>(arrow);
        });
        Load("pointer");
        Frame();
    }
    // Usable only after Open(true), since `end` is null otherwise.
    Vector3 Towards() const {
        return (end->transform().position() - pointer->transform().position()).normalized();
    }

    SceneObject* end = nullptr;
    FollowTarget* pointer = nullptr;
};

TEST_F(FollowTargetTest, ItFacesTheShownEndPointEveryFrame) {
    Open(true);
    EXPECT_EQ(pointer->target.get(), &end->transform());
    EXPECT_NEAR(Vector3::Dot(pointer->transform().forward(), Towards()), 1, 1e-5f);
    // Now on the other side of the pointer, so a heading worked out just once would fail.
    end->transform().setPosition({-20, 0, -5});
    Frame();
    EXPECT_NEAR(Vector3::Dot(pointer->transform().forward(), Towards()), 1, 1e-5f);
}

TEST_F(FollowTargetTest, WithNoEndPointShownItKeepsItsHeading) {
    Open(false);
    EXPECT_FALSE(pointer->target);
    Frame();
    EXPECT_EQ(pointer->transform().forward(), Vector3::forward());
}

}  // namespace
}  // namespace od::test
