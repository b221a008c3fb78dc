#include "platform/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "platform/Mathf.h"

namespace od {
namespace {

Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(Quaternion, YawTurnsForwardTowardsRight) {
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    for (const float yaw : {30.0f, -45.0f, 180.0f, 300.0f}) {
        const float r = yaw * Mathf::Deg2Rad;
        EXPECT_EQ(Quaternion::Euler(0, yaw, 0) * Vector3::forward(),
                  (Vector3{std::sin(r), 0, std::cos(r)}))
            << yaw;
    }
}

TEST(Quaternion, EulerAxesAndOrder) {
    const float c = std::cos(30 * Mathf::Deg2Rad);
    struct Case {
        Vector3 euler, v, expected;
    } const cases[] = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // positive pitch lowers the nose
        {{0, 0, 90}, Vector3::right(), Vector3::up()},        // positive roll lifts +x to +y
        {{30, 90, 0}, Vector3::forward(), {c, -0.5f, 0}},     // pitch first, then yaw
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},     // roll first, then yaw
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // roll first, then pitch
    };
    for (const auto& k : cases)
        EXPECT_EQ(Quaternion::Euler(k.euler) * k.v, k.expected) << k.euler << " on " << k.v;
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 written, read;
    } const cases[] = {
        {{-10, 30, 0}, {350, 30, 0}},        // negative pitch reads from the top of the range
        {{0, 0, 0}, {0, 0, 0}},              // identity reads exact zeros
        {{10, 20, 30}, {10, 20, 30}},        // in range: unchanged
        {{-45, 270, -90}, {315, 270, 270}},  // every angle wrapped
        {{0, -90, 0}, {0, 270, 0}},          // yaw wrapped
        {{100, 0, 0}, {80, 180, 180}},       // pitch past vertical comes back under 90
        {{80, 350, 5}, {80, 350, 5}},        // steep pitch
        {{90, 30, 20}, {90, 10, 0}},         // straight down: roll folded into yaw
        {{-90, 0, 45}, {270, 45, 0}},        // straight up: roll folded into yaw
        {{0, 725, 0}, {0, 5, 0}},            // more than a turn
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.written);
        EXPECT_TRUE(test::Near(q.eulerAngles(), c.read, 2e-3f)) << "written " << c.written;
        EXPECT_TRUE(test::SameRotation(Quaternion::Euler(q.eulerAngles()), q));
    }
}

TEST(Quaternion, EulerRoundTripsOverAGrid) {
    for (float x = -90; x <= 90; x += 15)
        for (float y = -180; y < 540; y += 47)
            for (float z = -180; z < 180; z += 53) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                for (const float angle : {e.x, e.y, e.z}) {
                    ASSERT_GE(angle, 0.0f);
                    ASSERT_LT(angle, 360.0f);
                }
                ASSERT_TRUE(e.x <= 90 || e.x >= 270) << e;
                ASSERT_TRUE(test::SameRotation(Quaternion::Euler(e), q))
                    << Vector3{x, y, z} << " read " << e;
            }
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    EXPECT_TRUE(
        test::SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
    EXPECT_TRUE(
        test::SameRotation(Quaternion::LookRotation({3, 0, 0}), Quaternion::Euler(0, 90, 0)));

    // Up as a hint: forward is exact, right stays horizontal.
    const Vector3 dir = Vector3{1, 1, 0}.normalized();
    const Quaternion q = Quaternion::LookRotation(dir);
    EXPECT_EQ(q * Vector3::forward(), dir);
    EXPECT_NEAR((q * Vector3::right()).y, 0, 1e-6f);
    EXPECT_GT((q * Vector3::up()).y, 0);
}

TEST(Quaternion, LookRotationDegenerateCases) {
    // Zero forward: identity.
    EXPECT_TRUE(
        test::SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
    // Forward along up: the shortest arc from +z, a pitch of -90.
    EXPECT_TRUE(
        test::SameRotation(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90, 0, 0)));
    // Zero up: the shortest arc, here a plain yaw.
    EXPECT_TRUE(test::SameRotation(Quaternion::LookRotation(Vector3::right(), Vector3::zero()),
                                   Quaternion::Euler(0, 90, 0)));
    // Forward opposite a hint along +z: half a turn, still pointing the right way.
    const Quaternion back = Quaternion::LookRotation(Vector3::back(), Vector3::forward());
    EXPECT_EQ(back * Vector3::forward(), Vector3::back());
}

TEST(Quaternion, FromToRotationTakesTheShortestArc) {
    const Quaternion q = Quaternion::FromToRotation({0, 0, 2}, {0, 3, 3});
    EXPECT_EQ(q * Vector3::forward(), (Vector3{0, 1, 1}.normalized()));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 45, 1e-4f);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(),
              Vector3::back());
}

TEST(Quaternion, SlerpEndpointsAreExactAndTClamped) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 100, 5);
    for (const float t : {0.0f, -1.0f}) {
        const Quaternion q = Quaternion::Slerp(a, b, t);
        EXPECT_TRUE(q.x == a.x && q.y == a.y && q.z == a.z && q.w == a.w) << t;
    }
    for (const float t : {1.0f, 2.0f}) {
        const Quaternion q = Quaternion::Slerp(a, b, t);
        EXPECT_TRUE(q.x == b.x && q.y == b.y && q.z == b.z && q.w == b.w) << t;
    }
}

TEST(Quaternion, InterpolationsTakeTheShorterWay) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    const Quaternion yaw45 = Quaternion::Euler(0, 45, 0);
    const Quaternion yaw10 = Quaternion::Euler(0, 10, 0);
    const Quaternion yaw350 = Quaternion::Euler(0, 350, 0);
    // Halfway through 20 degrees across the wrap, not 340 the long way round.
    EXPECT_TRUE(test::SameRotation(Quaternion::Slerp(yaw10, yaw350, 0.5f), Quaternion::identity()));
    EXPECT_TRUE(test::SameRotation(Quaternion::Lerp(yaw10, yaw350, 0.5f), Quaternion::identity()));
    // The other sign of the same target changes nothing.
    EXPECT_TRUE(
        test::SameRotation(Quaternion::Slerp(Quaternion::identity(), Negated(yaw90), 0.5f), yaw45));
    EXPECT_TRUE(
        test::SameRotation(Quaternion::Lerp(Quaternion::identity(), Negated(yaw90), 0.5f), yaw45));
    // A quarter of the way, where the two methods differ slightly.
    EXPECT_TRUE(test::SameRotation(Quaternion::Slerp(Quaternion::identity(), yaw90, 0.25f),
                                   Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(test::SameRotation(Quaternion::Lerp(Quaternion::identity(), yaw90, 0.25f),
                                   Quaternion::Euler(0, 22.5f, 0), 1.0f));
    // Lerp clamps and stays unit length.
    const Quaternion far = Quaternion::Lerp(Quaternion::identity(), yaw90, 3);
    EXPECT_TRUE(test::SameRotation(far, yaw90));
    EXPECT_NEAR(Quaternion::Dot(far, far), 1, 1e-6f);
}

TEST(Quaternion, AngleAndRotateTowards) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), yaw90), 90, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20,
                1e-4f);
    EXPECT_EQ(Quaternion::Angle(yaw90, Negated(yaw90)), 0);
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.01f, Vector3::up())),
        0.01f, 1e-5f);

    EXPECT_TRUE(test::SameRotation(Quaternion::RotateTowards(Quaternion::identity(), yaw90, 30),
                                   Quaternion::Euler(0, 30, 0)));
    const Quaternion reached = Quaternion::RotateTowards(Quaternion::identity(), yaw90, 120);
    EXPECT_TRUE(reached.x == yaw90.x && reached.y == yaw90.y && reached.w == yaw90.w);
}

TEST(Quaternion, CompositionInverseAndEquality) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 100, 5);
    const Vector3 v{1, -2, 3};
    EXPECT_EQ((a * b) * v, a * (b * v));  // b applies first
    EXPECT_EQ(Quaternion::Inverse(a) * (a * v), v);
    EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity());
    EXPECT_EQ(a, Negated(a));  // one rotation, two spellings
    EXPECT_NE(a, b);
    EXPECT_EQ((Quaternion{0, 0, 0, 0}).normalized(), Quaternion::identity());
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace od
