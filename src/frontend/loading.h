#pragma once

#include <string>

#include "frontend/StoreLinks.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace od {

// The loading overlay: a tap-to-continue button appears 4 s after each showing; two in-house
// ad buttons open sibling games' store pages.
class loading : public Component {
public:
    static constexpr double kButtonDelay = 4;  // s of game time before `btn` appears

    Ref<SceneObject> lod;  // the overlay a tap dismisses
    Ref<SceneObject> btn;  // the tap-to-continue button

    std::string storeUrlSiblingA{StoreLinks::storeUrlSiblingA};  // ad button 1
    std::string storeUrlSiblingB{StoreLinks::storeUrlSiblingB};  // ad button 2

    void OnShown() override;

    void taptocontinue();
    void ad1();
    void ad2();

    static void Describe(ClassBuilder<loading>& c);

private:
    Routine show();
};

}  // namespace od
