#include "world/Register.h"

#include "world/ForceValue.h"
#include "world/GetPoints.h"
#include "world/ballonmovement.h"
#include "world/items.h"

namespace od {

void RegisterWorld(Registry& registry) {
    registry.Add<GetPoints>("GetPoints");
    registry.Add<items>("items");
    registry.Add<ballonmovement>("ballonmovement");
    registry.Add<ForceValue>("ForceValue");
}

}  // namespace od
