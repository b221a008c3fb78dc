/*
 * Pairs each field of a level record with the name it is described under.
 */
#include "levelmode/LevelInfo.h"

namespace od {

void LevelInfo::Describe(RecordBuilder<LevelInfo>& b) {
    b.Field("levelno", &LevelInfo::levelno)
        .Field("startPoint", &LevelInfo::startPoint)
        .Field("checkPoints", &LevelInfo::checkPoints)
        .Field("EndPoint", &LevelInfo::EndPoint)
        .Field("levelTime", &LevelInfo::levelTime);
}

}  // namespace od
