#include "freemode/Register.h"

#include "freemode/FreeModeGameManager.h"

namespace od {

void RegisterFreemode(Registry& registry) {
    registry.Add<FreeModeGameManager>("FreeModeGameManager");
}

}  // namespace od
