/*
 * Drives a run through its gates and checks what the HUD messages show in the frames that follow.
 * Visit begins the run, AddMessages then builds and wires the message objects, and Enter sets off
 * a checkpoint or the course's end. Run lets time pass so that the messages can grow, vanish or
 * stay.
 */
#include "levelmode/CourseMessages.h"

#include <gtest/gtest.h>

#include <string>

#include "RunFixture.h"
#include "platform/Time.h"

namespace od::test {
namespace {

// The miniature "GamePlay" with the HUD's messages added once the run has begun, as the
// scene's canvas holds them.
class CourseMessagesTest : public RunFixture {
protected:
    void AddMessages() {
        SceneObject* root = CreateObject("Messages");
        messages = root->AddComponent<CourseMessages>();
        auto part = [&](const char* name) {
            SceneObject* o = CreateObject(name);
            o->transform().SetParent(&root->transform());
            return o;
        };
        panel = part("Panel");
        text = part("Message")->AddComponent<Text>();
        text->fontSize = 30;
        bonus = part("Bonus")->AddComponent<Text>();
        banner = part("Banner");
        messages->panel = panel;
        messages->message = text;
        messages->bonus = bonus;
        messages->finishBanner = banner;
        // One frame with every reference already wired, after which the panel and the banner are
        // expected to be hidden before any gate is reached.
        Frame();
    }

    CourseMessages* messages = nullptr;
    SceneObject *panel = nullptr, *banner = nullptr;
    Text *text = nullptr, *bonus = nullptr;
};

TEST_F(CourseMessagesTest, EachGateSaysWhichOfHowManyAndTheSecondsItAdded) {
    Visit(1);  // three checkpoints
    AddMessages();
    EXPECT_FALSE(Shown(panel));
    EXPECT_FALSE(Shown(banner));
    const Course& course = parts.courses[0];
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Enter(*course.checkpoints[static_cast<std::size_t>(k)]);
        Frame();
        EXPECT_TRUE(Shown(panel));
        EXPECT_EQ(text->text, "Checkpoint " + std::to_string(k + 1) + "/3");
        EXPECT_EQ(bonus->text, "+30 s");
        EXPECT_TRUE(Shown(&bonus->gameObject()));
        EXPECT_LT(text->fontSize, 30);  // growing in
        Run(0.5);
        EXPECT_EQ(text->fontSize, 30);
        // Together with the 0.5 s above this is 1.6 s, so the next gate has to bring the panel
        // back itself.
        Run(1.1);  // gone a moment after the gate
        EXPECT_FALSE(Shown(panel));
    }
    EXPECT_FALSE(Shown(banner));
    Enter(*course.end);
    Frame();
    EXPECT_TRUE(Shown(banner));
    Run(3);
    EXPECT_TRUE(Shown(banner));  // up until the run ends
}

TEST_F(CourseMessagesTest, PausingHoldsTheMessage) {
    Visit(1);
    AddMessages();
    Enter(*parts.courses[0].checkpoints[0]);
    Frame();
    Time::SetTimeScale(0);
    // 3 s is well beyond the 1.6 s in which an unpaused message goes, so one timed in real time
    // would fail here.
    Run(3);
    EXPECT_TRUE(Shown(panel));
    Time::SetTimeScale(1);
    Run(2);
    EXPECT_FALSE(Shown(panel));
}

}  // namespace
}  // namespace od::test
