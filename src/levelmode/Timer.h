#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"

namespace od {

// A countdown that survives restarts: it keeps the remaining seconds in "RemaningTime", takes
// one off per second of game time and stores every step. At zero it is triggered for good.
class Timer : public Component {
public:
    float nextUsage = 0;      // game time at which the next step is due (s)
    float delay = 1;          // step length (s); set again before the first frame
    float trigerTimer = 600;  // re-arm value once triggered (s), kept in memory only
    bool triger = false;      // the count has run out
    float remaningTime = 10;  // the remaining count (s); replaced by the stored value

    void OnStart() override;
    void OnUpdate() override;

    // Logs when the next step is due.
    void showCounter();

    static void Describe(ClassBuilder<Timer>& c);
};

}  // namespace od
