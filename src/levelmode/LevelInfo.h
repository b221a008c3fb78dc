#pragma once

#include <string>
#include <vector>

#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace od {

// One level of the run controller's table, element "Level" - 1.
struct LevelInfo {
    static constexpr const char* kRecordName = "LevelInfo";

    std::string levelno;        // label of the level; nothing reads it
    Ref<Transform> startPoint;  // nothing reads it: the spawn comes from the spawn points
    std::vector<Ref<Transform>> checkPoints;  // in driving order
    Ref<Transform> EndPoint;                  // its parent is the level's course container
    float levelTime = 0;                      // s, where the run clock starts

    static void Describe(RecordBuilder<LevelInfo>& b);
};

}  // namespace od
