#pragma once

#include <btBulletDynamicsCommon.h>

namespace od::engine {

// Bullet's dynamics world, except that a sleeping body's motion is not predicted: it stands
// still, so Bullet would only work out again where it already is (and nothing reads the
// prediction before the body wakes and it is made anew).
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

}  // namespace od::engine
