/*
 * Enters the UI component types in a registry under fixed names. RunBindings looks classes up by
 * C++ type in the global registry, so a component whose type is not entered there offers bindings
 * no operation.
 */
#include "engine/ui/Register.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/DragEvents.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace od::engine {

void RegisterUiComponents(Registry& registry) {
    registry.Add<Text>("Text");
    registry.Add<Image>("Image");
    registry.Add<Button>("Button");
    registry.Add<Toggle>("Toggle");
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Canvas>("Canvas");
    registry.Add<DragEvents>("DragEvents");
}

}  // namespace od::engine
