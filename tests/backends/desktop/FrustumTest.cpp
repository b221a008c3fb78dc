#include <gtest/gtest.h>

#include "backends/desktop/Frustum.h"

namespace od::desktop {
namespace {

TEST(Frustum, ACameraSeesWhatIsInItsViewAndNothingBehindBesideOrBeyondIt) {
    // At the origin looking along +z, 90 degrees high and wide, from 1 m to 100 m.
    const Frustum f(Perspective(90, 1, 1, 100) * ViewFrom({}, Quaternion::identity()));
    struct Case {
        Vector3 centre;
        float radius;
        bool seen;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 50}, 1, true, "straight ahead"},
        {{0, 0, -5}, 1, false, "behind"},
        {{0, 0, -5}, 6, true, "behind but reaching past the near plane"},
        {{30, 0, 10}, 1, false, "beside, out of the view's side"},
        {{30, 0, 10}, 15, true, "beside, reaching into the view"},
        {{0, 0, 110}, 5, false, "beyond the far plane"},
        {{0, 20, 30}, 1, true, "above the middle, still inside"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.Sees(c.centre, c.radius), c.seen) << c.what;
        Bounds box(c.centre, Vector3{c.radius, c.radius, c.radius} * 2.0f);
        // A box round the same sphere reaches further into the corners, never less far.
        if (c.seen) {
            EXPECT_TRUE(f.Sees(box)) << c.what;
        }
    }
    Bounds thin({40, 0, 10}, {2, 2, 2});
    EXPECT_FALSE(f.Sees(thin)) << "a box out of the side";
}

TEST(Frustum, TheSunsBoxOfTheShadowMapIsAnOrthographicVolume) {
    const Frustum f(Orthographic(-30, 30, -30, 30, -200, 200));
    EXPECT_TRUE(f.Sees(Bounds({29, 0, 0}, {4, 4, 4})));
    EXPECT_FALSE(f.Sees(Bounds({33, 0, 0}, {4, 4, 4})));
    EXPECT_TRUE(f.Sees({0, 0, 150}, 1));
    EXPECT_FALSE(f.Sees({0, 0, 250}, 1));
}

}  // namespace
}  // namespace od::desktop
