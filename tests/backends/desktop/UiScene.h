#pragma once

#include <map>
#include <string>

#include "engine/ui/BindingTarget.h"
#include "engine/ui/UiEventQueue.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/DragEvents.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Toggle.h"
#include "support/EngineFixture.h"

namespace od::test {

// A screen of 800 × 480 pixels (the canvas's reference size, so one unit is one pixel) with a
// menu panel and a dialog over it. Every button calls BindingTarget.Word with its own name.
//
//   Menu (full screen, Image)       Play at (400, 340), Garage at (400, 260)
//   Gas at (100, 60), Brake at (700, 60), Sound toggle at (400, 160), Showroom drag area
//   Dialog (Image, hidden unless asked) with Yes at (340, 240) and No at (460, 240)
//   Pause (bound to pauseFunction) at (760, 440), Reset (ResetCar1) at (40, 440)
class UiScene : public EngineFixture {
protected:
    static constexpr Vector2 kScreen{800, 480};

    UiScene() {
        RegisterUiForTests();
        Scene("S", [this](SceneSketch& s) {
            target = &s.Add<BindingTarget>(s.Object("Target"));
            SceneObject& canvas = s.Object("Canvas");
            s.Add<Canvas>(canvas).referenceResolution = kScreen;
            SceneObject& menu = Element(s, "Menu", &canvas, {400, 240}, kScreen);
            s.Add<Image>(menu);
            SceneObject& showroom = Element(s, "Showroom", &menu, {400, 120}, {300, 80});
            drag = &s.Add<DragEvents>(showroom);
            ButtonAt(s, "Play", &menu, {400, 340});
            ButtonAt(s, "Garage", &menu, {400, 260});
            ButtonAt(s, "Gas", &menu, {100, 60});
            ButtonAt(s, "Brake", &menu, {700, 60});
            ButtonAt(s, "Pause", &menu, {760, 440}).onClick.push_back(Bound("pauseFunction"));
            ButtonAt(s, "Reset", &menu, {40, 440}).onClick.push_back(Bound("ResetCar1"));
            toggle = &s.Add<Toggle>(Element(s, "Sound", &menu, {400, 160}, {160, 40}));
            dialog = &Element(s, "Dialog", &canvas, {400, 240}, {300, 160});
            s.Add<Image>(*dialog);
            ButtonAt(s, "Yes", dialog, {340, 240}, kDialogCorner);
            ButtonAt(s, "No", dialog, {460, 240}, kDialogCorner);
            dialog->SetActive(false);
        });
        Load("S");
        engine().hooks().dispatchUi = [] { engine::UiEventQueue::Global().Dispatch(); };
        engine::UiEventQueue::Global().Clear();
    }

    static constexpr Vector2 kDialogCorner{250, 160};  // its lower left on the screen

    // An element centred at `centre` screen pixels, anchored at its parent's lower left corner,
    // which lies at `parentCorner`.
    SceneObject& Element(SceneSketch& s, const std::string& name, SceneObject* parent,
                         Vector2 centre, Vector2 size, Vector2 parentCorner = {0, 0}) {
        SceneObject& o = s.Object(name, parent);
        auto& r = s.Add<RectTransform>(o);
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = centre - parentCorner;
        r.sizeDelta = size;
        return o;
    }

    // 100 × 50 pixels; a press notes "Word NAME".
    Button& ButtonAt(SceneSketch& s, const std::string& name, SceneObject* parent, Vector2 centre,
                     Vector2 parentCorner = {0, 0}) {
        auto& b = s.Add<Button>(Element(s, name, parent, centre, {100, 50}, parentCorner));
        b.onClick = {{Ref<Component>(target), "Word", name}};
        buttons[name] = &b;
        return b;
    }

    // A binding that only names an operation (the run controller's, not present here).
    UiBinding Bound(const std::string& operation) {
        return {Ref<Component>(target), operation, ""};
    }

    std::vector<std::string> Pressed() {
        std::vector<std::string> names;
        for (const std::string& call : target->calls)
            names.push_back(call.substr(call.find(' ') + 1));
        target->calls.clear();
        return names;
    }

    BindingTarget* target = nullptr;
    DragEvents* drag = nullptr;
    Toggle* toggle = nullptr;
    SceneObject* dialog = nullptr;
    std::map<std::string, Button*> buttons;
};

}  // namespace od::test
