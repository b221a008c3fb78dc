/*
 * Checks how presses, toggle changes and drag events reach operations on a component through UI
 * bindings. A test puts bindings on a control, triggers it, then reads the calls the target noted
 * and the lines the log gained. A binding that cannot run is expected to cost one log line and
 * call nothing. The press queue and the log are global and outlive a test, so the fixture empties
 * the queue and the tests compare log counts from before and after the press.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/LogSink.h"
#include "engine/ui/BindingTarget.h"
#include "engine/ui/UiEventQueue.h"
#include "platform/Button.h"
#include "platform/DragEvents.h"
#include "platform/Objects.h"
#include "platform/Toggle.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A loaded scene with a button, a toggle, drag events and the component they call.
class UiFixture : public EngineFixture {
protected:
    // The scene callback fills the component pointers, so test bodies can rely on them only
    // because the scene is loaded here.
    UiFixture() {
        RegisterUiForTests();
        Scene("S", [this](SceneSketch& s) {
            target = &s.Add<BindingTarget>(s.Object("Target"));
            button = &s.Add<Button>(s.Object("Play"));
            toggle = &s.Add<Toggle>(s.Object("Sound"));
            drag = &s.Add<DragEvents>(s.Object("Showroom"));
        });
        Load("S");
        // The UI dispatch of the real host.
        engine().hooks().dispatchUi = [] { engine::UiEventQueue::Global().Dispatch(); };
        // The queue is global: a press left by an earlier test would otherwise still be waiting
        // when this test's first frame dispatches.
        engine::UiEventQueue::Global().Clear();
    }

    // Reads the target pointer at the moment of the call, so a binding built before the scene
    // exists would refer to nothing.
    UiBinding To(std::string operation, std::string argument = "") {
        return {Ref<Component>(target), std::move(operation), std::move(argument)};
    }
    // Take this count before acting. If no line was added, the last line is an older message, so
    // tests assert the count before they read it.
    static std::size_t LogCount() { return engine::LogSink::Global().lines().size(); }

    BindingTarget* target = nullptr;
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    DragEvents* drag = nullptr;
};

TEST_F(UiFixture, PressRunsEachBindingWithItsArgumentConvertedToTheOperationsKind) {
    struct Case {
        const char* operation;
        const char* argument;
        const char* call;
    };
    const Case cases[] = {
        {"Hit", "", "Hit"},                  // no parameter
        {"Hit", "ignored", "Hit"},           // an argument for an operation without one is unused
        {"Count", "3", "Count 3"},           // int
        {"Count", "-12", "Count -12"},       // negative int
        {"Count", "", "Count 0"},            // no argument reads as 0
        {"Ratio", "0.5", "Ratio 0.500000"},  // float
        {"Flag", "true", "Flag true"},       // bool by word
        {"Flag", "0", "Flag false"},         // bool by digit
        {"Word", "hello", "Word hello"},     // string as written
    };
    for (const Case& c : cases) {
        // One target serves the whole table, so the calls of the previous row must go before the
        // next press.
        target->calls.clear();
        // Assigning replaces the whole list, which leaves exactly one binding per row.
        button->onClick = {To(c.operation, c.argument)};
        EXPECT_TRUE(button->Press());
        EXPECT_THAT(target->calls, ElementsAre(c.call)) << c.operation << "(" << c.argument << ")";
    }
}

TEST_F(UiFixture, AMissingOperationLogsOneLineAndTheOtherBindingsStillRun) {
    // The unknown operation sits in the middle, so the result shows that the binding before it ran
    // and that the one after it was still reached.
    button->onClick = {To("Hit"), To("NoSuchOperation"), To("Count", "2")};
    const std::size_t before = LogCount();
    button->Press();
    EXPECT_THAT(target->calls, ElementsAre("Hit", "Count 2"));
    ASSERT_EQ(LogCount(), before + 1);
    EXPECT_EQ(engine::LogSink::Global().lines().back(),
              "Button 'Play': BindingTarget has no operation 'NoSuchOperation'");
}

TEST_F(UiFixture, BindingsThatCannotRunLogOneLineEachAndCallNothing) {
    struct Case {
        UiBinding binding;
        const char* logged;
    };
    UiBinding none{Ref<Component>(), "Hit", ""};
    // The whole argument has to convert: "1.5x" starts with a valid number and is refused all the
    // same.
    const Case cases[] = {
        {none, "Button 'Play': binding 'Hit' has no target"},  // never set
        {To("Count", "three"), "argument \"three\" of 'Count' is not an integer"},
        {To("Ratio", "1.5x"), "argument \"1.5x\" of 'Ratio' is not a number"},
        {To("Flag", "yes"), "argument \"yes\" of 'Flag' is not a bool"},
    };
    for (const Case& c : cases) {
        button->onClick = {c.binding};
        const std::size_t before = LogCount();
        button->Press();
        // The calls are not cleared between rows. None of the rows may add one, so a single wrong
        // call would fail this and every later row.
        EXPECT_THAT(target->calls, IsEmpty());
        ASSERT_EQ(LogCount(), before + 1);
        EXPECT_THAT(engine::LogSink::Global().lines().back(), ::testing::HasSubstr(c.logged));
    }
}

TEST_F(UiFixture, ABindingToADestroyedTargetLogsInsteadOfCalling) {
    button->onClick = {To("Hit")};
    Destroy(&target->gameObject());
    // A frame passes so that the destruction takes effect. From here on the test reads only the
    // log, as the target's object is gone.
    Frame();
    const std::size_t before = LogCount();
    button->Press();
    ASSERT_EQ(LogCount(), before + 1);
    EXPECT_THAT(engine::LogSink::Global().lines().back(), ::testing::HasSubstr("has no target"));
}

// The reference points at the Transform, yet the call is noted by the BindingTarget beside it, so
// the lookup has to go on to the other components of the object.
TEST_F(UiFixture, AnObjectAsTargetMeansItsFirstComponentWithTheOperation) {
    // Scene files that name only an object hand over its Transform.
    button->onClick = {{Ref<Component>(&target->transform()), "Word", "via object"}};
    button->Press();
    EXPECT_THAT(target->calls, ElementsAre("Word via object"));
}

TEST_F(UiFixture, BindingsWrittenThroughTheFieldRegistryRun) {
    // The path a scene file takes: a list of records with a reference.
    const MemberInfo* field = Registry::Global().Find("Button")->FindField("onClick");
    ASSERT_NE(field, nullptr);
    // The target travels as a handle, not a pointer, and the argument stays the text "7" until the
    // binding runs and turns it into the int that Count takes.
    Value::Record binding{{"target", Value(Value::Handle{target->handle()})},
                          {"operation", Value("Count")},
                          {"argument", Value("7")}};
    ASSERT_EQ(field->set(button, Value::Array{Value(binding)}), "");
    button->Press();
    EXPECT_THAT(target->calls, ElementsAre("Count 7"));
}

TEST_F(UiFixture, NonInteractableOrHiddenButtonsIgnorePresses) {
    button->onClick = {To("Hit")};
    button->interactable = false;
    EXPECT_FALSE(button->Press());
    // Made interactable again first, so the second refusal can only come from the hidden object.
    button->interactable = true;
    button->gameObject().SetActive(false);
    EXPECT_FALSE(button->Press());
    EXPECT_THAT(target->calls, IsEmpty());
}

TEST_F(UiFixture, QueuedPressesRunAtTheFramesUiDispatchAndSkipTargetsHiddenMeanwhile) {
    button->onClick = {To("Hit")};
    engine::UiEventQueue::Global().QueuePress(*button);
    EXPECT_THAT(target->calls, IsEmpty());
    Frame();
    EXPECT_THAT(target->calls, ElementsAre("Hit"));

    // The button is hidden between queueing and dispatch. The list must still hold only the "Hit"
    // of the first press, and the empty queue shows that the press was dropped, not kept for a
    // later frame.
    engine::UiEventQueue::Global().QueuePress(*button);
    button->gameObject().SetActive(false);
    Frame();
    EXPECT_THAT(target->calls, ElementsAre("Hit"));
    EXPECT_EQ(engine::UiEventQueue::Global().size(), 0u);
}

TEST_F(UiFixture, AToggleChangeRunsItsBindingsAndBoolOperationsReceiveTheNewValue) {
    toggle->onValueChanged = {To("Flag"), To("Hit"), To("Flag", "true")};
    // The next steps depend on the toggle starting on: setting it to true is then no change, and
    // the press turns it off.
    ASSERT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);  // no change: nothing runs
    EXPECT_THAT(target->calls, IsEmpty());
    EXPECT_TRUE(toggle->Press());
    EXPECT_FALSE(toggle->isOn());
    // The binding's own argument wins over the value.
    EXPECT_THAT(target->calls, ElementsAre("Flag false", "Hit", "Flag true"));
    target->calls.clear();
    // The press left the toggle off, so this is a real change of value that still must not run the
    // bindings.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_THAT(target->calls, IsEmpty());
}

TEST_F(UiFixture, DragListenersRunWhileTheirOwnerLivesThenTheBindings) {
    // The listeners hold this by reference, so it has to outlive every dispatch below.
    std::vector<std::string> seen;
    drag->AddListener(DragEvents::Kind::Drag, *target, [&](const PointerEventData& e) {
        seen.push_back("drag " + std::to_string(e.delta.x));
    });
    const int end = drag->AddListener(DragEvents::Kind::EndDrag, *target,
                                      [&](const PointerEventData&) { seen.push_back("end"); });
    drag->onEndDrag = {To("Hit")};

    drag->Dispatch(DragEvents::Kind::BeginDrag, {});
    // The second pair is the delta, so the Drag listener notes its x of 4 as "drag 4.000000".
    drag->Dispatch(DragEvents::Kind::Drag, {{10, 10}, {4, 0}});
    drag->Dispatch(DragEvents::Kind::EndDrag, {});
    EXPECT_THAT(seen, ElementsAre("drag 4.000000", "end"));
    EXPECT_THAT(target->calls, ElementsAre("Hit"));

    // The two listeners go in different ways: this one is removed by its id, the Drag one is left
    // to end with its owner.
    drag->RemoveListener(end);
    Destroy(&target->gameObject());
    Frame();
    seen.clear();
    drag->Dispatch(DragEvents::Kind::Drag, {});
    drag->Dispatch(DragEvents::Kind::EndDrag, {});
    EXPECT_THAT(seen, IsEmpty());
}

}  // namespace
}  // namespace od::test
