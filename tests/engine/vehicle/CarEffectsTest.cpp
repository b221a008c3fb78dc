// What a real car on Bullet leaves in the effect pool: smoke and skid marks when its tyres slide
// on hard ground, dust on loose ground, sparks on a hard hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/fx/EffectPool.h"
#include "platform/BoxCollider.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "support/ShippedCar.h"

namespace od::test {
namespace {

using engine::EffectPool;
using engine::PuffKind;

constexpr Color kDirt{0.45f, 0.34f, 0.22f, 1};
constexpr Color kAsphalt{0.2f, 0.2f, 0.22f, 1};

enum class Ground { Bare, Dirt, RoadOnGrass };

// Loose ground a hair above the test ground, so the wheels and the probe meet it first; or a
// painted road strip lying on grass.
void Lay(SceneSketch& s, Ground g) {
    // Bare adds nothing, which leaves the car on the test ground alone.
    if (g == Ground::Bare) return;
    SceneObject& land = s.Object("land");
    // The box is 1 m high, so its top lies at -0.49 + 0.5 = 0.01, one centimetre above the test
    // ground.
    land.transform().setLocalPosition({0, -0.49f, 0});
    s.Add<BoxCollider>(land).size = {4000, 1, 4000};
    s.Add<MeshRenderer>(land).color = g == Ground::Dirt ? kDirt : Color{0.33f, 0.5f, 0.3f, 1};
    if (g != Ground::RoadOnGrass) return;
    // The road gets a mesh and a colour but no collider. The wheels still rest on the land 2 cm
    // below, so the surface has to be recognised by what is drawn there.
    SceneObject& road = s.Object("road");
    road.transform().setLocalPosition({0, 0.03f, 0});
    MeshFilter& f = s.Add<MeshFilter>(road);
    f.shape = PrimitiveShape::Plane;
    f.size = {12, 1, 4000};
    s.Add<MeshRenderer>(road).color = kAsphalt;
}

struct Seen {
    int smoke = 0, dust = 0, sparks = 0, skids = 0;
};

// Counts what is alive in the global pool at the current game time. Effects that have already
// ended do not show, so a caller interested in a short burst has to sample while it happens.
Seen Now() {
    const double now = Time::time();
    std::vector<EffectPool::PuffState> puffs;
    EffectPool::Global().LivePuffs(now, puffs);
    Seen seen;
    for (const auto& p : puffs) {
        seen.smoke += p.kind == PuffKind::Smoke;
        seen.dust += p.kind == PuffKind::Dust;
        seen.sparks += p.kind == PuffKind::Spark;
    }
    seen.skids = EffectPool::Global().liveSkidCount(now);
    return seen;
}

class Driven {
public:
    // The comma expression registers the car parts before the scene is built. The car starts at z
    // = -1900, near one end of the 4000 m long ground, which leaves it room to drive ahead. The
    // callback copies its captures, so it does not depend on the constructor's arguments staying
    // alive.
    explicit Driven(Ground g, std::function<void(SceneSketch&)> more = nullptr)
        : scene_((RegisterCarParts(), "Rally"), {0, 0.8f, -1900}, [g, more](SceneSketch& s) {
              Lay(s, g);
              if (more) more(s);
          }) {}
    VehicleController& car() { return scene_.car(); }
    void Drive(double seconds, float steer = 0, bool handbrake = false, float throttle = 1) {
        scene_.Run(seconds, [&] {
            car().throttleInput = throttle;
            car().steerInput = steer;
            car().handbrakeInput = handbrake;
        });
    }
    // Flat out ahead for a while, then the handbrake and a full lock: the rear slides out.
    void Slide() {
        Drive(4);
        // The throttle is at 0 here, so the slide comes from speed, steering and the handbrake
        // alone.
        Drive(0.6, 1, true, 0);
    }

private:
    ShippedCar scene_;
};

TEST(CarEffects, SmokeAndDustFollowTheSlipAndTheGround) {
    struct Case {
        const char* what;
        Ground ground;
        bool slide;
        bool smoke, dust, skids;
    } cases[] = {
        {"cruising on asphalt", Ground::Bare, false, false, false, false},
        {"sliding on asphalt", Ground::Bare, true, true, false, true},
        {"cruising on dirt", Ground::Dirt, false, false, true, false},
        {"sliding on dirt", Ground::Dirt, true, false, true, false},
        {"sliding on a road over grass", Ground::RoadOnGrass, true, true, false, true},
    };
    // Each row builds a new car but the pool is global. Cruising on dirt comes right after a slide
    // on asphalt, so its lack of skid marks also requires that none carry over from the car
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driven d(c.ground);
        if (c.slide) {
            d.Slide();
        } else {
            d.Drive(4);
            // Only what is alive at the end gets counted, so a second at part throttle follows the
            // full-throttle start.
            d.Drive(1, 0, false, 0.6f);
        }
        const Seen seen = Now();
        EXPECT_EQ(seen.smoke > 0, c.smoke) << seen.smoke;
        EXPECT_EQ(seen.dust > 0, c.dust) << seen.dust;
        EXPECT_EQ(seen.skids > 0, c.skids) << seen.skids;
        EXPECT_EQ(seen.sparks, 0);
    }
}

TEST(CarEffects, SkidMarksLieUnderTheSlidingWheelsAndFadeOutByTwentySeconds) {
    Driven d(Ground::Bare);
    d.Slide();
    std::vector<EffectPool::SkidState> skids;
    EffectPool::Global().LiveSkids(Time::time(), skids);
    ASSERT_FALSE(skids.empty());
    // The newest marks end at a rear wheel, on the ground.
    const VehicleController& car = d.car();
    float nearest = 1e9f;
    for (const auto& s : skids) {
        EXPECT_NEAR(s.to.y, 0.02f, 0.03f);
        // A slide is drawn as a chain of short pieces; one long piece would mean that separate
        // marks were joined across a gap.
        EXPECT_LE(Vector3::Distance(s.from, s.to), 1.0f);
        // Wheels 2 and 3 are the rear ones, which the handbrake makes slide.
        for (int w : {2, 3})
            nearest = std::min(nearest, Vector3::Distance(s.to, car.wheelState(w).contactPoint));
    }
    EXPECT_LT(nearest, 0.6f);
    // After 10 s some marks must remain. The further 11 s make 21 in all, past the twenty seconds
    // in which they fade out.
    d.Drive(10, 0, false, 0);
    EXPECT_GT(Now().skids, 0);  // still there, fading
    d.Drive(11, 0, false, 0);
    EXPECT_EQ(Now().skids, 0);
    EXPECT_EQ(Now().smoke, 0);
}

TEST(CarEffects, AHardHitThrowsSparksATouchDoesNot) {
    const auto wall = [](SceneSketch& s) {
        SceneObject& w = s.Object("wall");
        w.transform().setLocalPosition({0, 1, -1880});
        // The wall is 1 m thick, so its near face is at z = -1880.5, a little under 20 m ahead of
        // the starting point.
        s.Add<BoxCollider>(w).size = {20, 2, 1};
    };
    struct Case {
        float throttle;
        double seconds;
        bool sparks;
    } cases[] = {{0.12f, 12, false}, {1, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throttle);
        Driven d(Ground::Bare, wall);
        int most = 0;
        // Drives in slices of 0.02 s and keeps the highest count, because sparks may be gone again
        // by the end of the run.
        for (int i = 0; i < static_cast<int>(c.seconds / 0.02); ++i) {
            d.Drive(0.02, 0, false, c.throttle);
            most = std::max(most, Now().sparks);
        }
        const float z = d.car().transform().position().z;
        // Proves that the car reached the wall in both rows. Without it, a slow car that never
        // arrived would also pass as a touch without sparks.
        EXPECT_TRUE(z < -1880 && z > -1884) << z;  // up against the wall
        EXPECT_EQ(most > 0, c.sparks) << most;
    }
}

}  // namespace
}  // namespace od::test
