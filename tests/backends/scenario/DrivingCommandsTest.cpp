/*
 * Plays short scenario scripts against a real car on simulated physics and checks the driving
 * commands by their status, their failure text and where the car ends up. Play parses a script,
 * validates it and runs it, with one physics step for each scenario frame. The car, the volumes
 * and the printed output belong to the fixture, so a second Play in the same test goes on from
 * where the first left the car. The commands and components must be registered before the scene is
 * built and a script is played.
 */
#include "backends/scenario/DrivingCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "backends/scenario/ScenarioPlayer.h"
#include "backends/scenario/ScenarioScript.h"
#include "engine/vehicle/Register.h"
#include "engine/vehicle/VehicleFixture.h"
#include "platform/Mathf.h"
#include "platform/TouchControls.h"

namespace od::test {
namespace {

// Counts the trigger entries of its object's volume.
class Gate : public Component {
public:
    int entries = 0;
    void OnTriggerEntered(Collider&) override { ++entries; }
};

// The static's initialiser runs once per process, however many fixtures are constructed, so
// nothing is registered twice.
void RegisterOnce() {
    static const bool once = [] {
        engine::RegisterVehicleComponents(Registry::Global());
        scenario::RegisterCoreScenarioCommands();
        scenario::RegisterDrivingScenarioCommands();
        return true;
    }();
    (void)once;
}

// Flat ground, a car at the origin facing +z, the on-screen controls, and three volumes: finish
// gates 40 m and 300 m ahead and a checkpoint 20 m behind. TestRecorder.target names the near
// gate, for `expect near`.
class DrivingCommandsTest : public VehicleFixture {
protected:
    DrivingCommandsTest() {
        RegisterOnce();
        // Scripted holds are released through a static call and are not tied to one scene, so a
        // control held by an earlier test must be let go before this car is built.
        TouchControls::ReleaseScriptedHolds();
        car = &BuildTrack([this](SceneSketch& s) {
            s.Add<TouchControls>(s.Object("controls"));
            near = &Volume(s, "Gate", "Finish", {0, 1.5f, 40});
            far = &Volume(s, "Far Gate", "Finish", {0, 1.5f, 300});
            Volume(s, "Check", "CheckPoint", {0, 1.5f, -20});
            s.Recorded("marker").target = &near->gameObject();
        });
        // Gives the car a second of physics on the ground before a script starts.
        Seconds(1);
    }

    // The box is centred on `at`: the near gate covers z from 38 to 42 and x from -6 to 6. Being a
    // trigger, it reports the car without stopping it.
    static Gate& Volume(SceneSketch& s, std::string name, std::string tag, Vector3 at) {
        SceneObject& o = s.Object(std::move(name));
        o.setTag(std::move(tag));
        o.transform().setLocalPosition(at);
        auto& box = s.Add<BoxCollider>(o);
        box.size = {12, 4, 4};
        box.isTrigger = true;
        return s.Add<Gate>(o);
    }

    // Plays `text` as a scenario; the status, and in `failure` what went wrong.
    scenario::ScenarioPlayer::Status Play(const std::string& text) {
        scenario::ScenarioScript script;
        // Every text given to Play must parse, even the malformed commands below: their mistakes
        // are found after parsing, not by ParseScenario.
        EXPECT_EQ(scenario::ParseScenario("test.scn", text, script), "");
        scenario::GameAccess game;
        // One scenario frame is one physics step, and frameDelta reports that step's length, so
        // the durations in a script are simulated time and do not depend on the machine's speed.
        game.runFrame = [this] { Steps(1); };
        game.frameDelta = [] { return kStep; };
        scenario::ScenarioPlayer player(std::move(script), game, out);
        // A malformed line is refused before anything runs, as the runners refuse it.
        failure = player.Validate();
        if (!failure.empty()) return Status::Error;
        return player.Run(failure);
    }

    using Status = scenario::ScenarioPlayer::Status;
    VehicleController* car = nullptr;
    Gate* near = nullptr;
    Gate* far = nullptr;
    // Collects the output of every Play in a test, so a test that reads it twice has to empty it
    // in between.
    std::ostringstream out;
    std::string failure;
};

TEST_F(DrivingCommandsTest, HoldDrivesThroughTheControls) {
    EXPECT_EQ(Play("hold gas 3\n"
                   "expect speed-above 10\n"
                   "expect speed-below 30\n"
                   "hold brake 3\n"
                   "expect speed-below 1\n"),
              Status::Ok)
        << failure;
    Steps(1);  // let go after the hold, as a lifted finger is seen in the next frame
    EXPECT_EQ(car->throttleInput, 0);
    EXPECT_EQ(car->brakeInput, 0);
}

TEST_F(DrivingCommandsTest, ControlsJoinedByPlusAreHeldTogether) {
    EXPECT_EQ(Play("hold gas+left 3\nexpect turned-above 45\nexpect upright\n"), Status::Ok)
        << failure;
    // The car starts facing +z, so left is towards negative x.
    EXPECT_LT(car->transform().position().x, -3);  // it went left
}

TEST_F(DrivingCommandsTest, ExpectationsThatDoNotHoldSayWhatWasFound) {
    EXPECT_EQ(Play("expect speed-above 5\n"), Status::Failed);
    EXPECT_NE(failure.find("found: 0"), std::string::npos) << failure;
    // The near gate is 40 m from the car at the origin, well outside the 10 m allowed.
    EXPECT_EQ(Play("expect near TestRecorder.target 10\n"), Status::Failed);
    EXPECT_NE(failure.find("m from Gate"), std::string::npos) << failure;
    EXPECT_EQ(Play("hold left 1\nexpect turned-above 1\n"), Status::Failed);  // standing still
    EXPECT_NE(failure.find("turned"), std::string::npos) << failure;
    EXPECT_EQ(Play("hold gas 2\nexpect speed-below 1\n"), Status::Failed);
}

TEST_F(DrivingCommandsTest, DriveIntoPlacesTheCarInTheNearestVolumeAndItsTriggerFires) {
    // Both gates carry the tag Finish. From the origin the near one is 40 m away and the far one
    // 300 m, so the near one is taken.
    EXPECT_EQ(Play("drive-into Finish\nexpect near TestRecorder.target 0.01\n"), Status::Ok)
        << failure;
    EXPECT_EQ(near->entries, 0);  // placed between frames: the next physics step tells
    Steps(1);
    EXPECT_EQ(near->entries, 1);
    EXPECT_EQ(far->entries, 0);
}

TEST_F(DrivingCommandsTest, DriveIntoByNameTakesThatOne) {
    // The name overrides the distance. The wait supplies the physics steps in which the trigger
    // fires, which the test above takes by hand.
    EXPECT_EQ(Play("drive-into Finish \"Far Gate\"\nwait 0.1\n"), Status::Ok) << failure;
    EXPECT_EQ(far->entries, 1);
    EXPECT_EQ(near->entries, 0);
    EXPECT_GT(car->transform().position().z, 295);
}

// These lines are well formed, so they end as Failed rather than Error: what is lacking is a
// matching object in the scene. A tag with the wrong name does not fall back to another gate, and
// switched-off volumes do not count.
TEST_F(DrivingCommandsTest, DriveIntoNothingFails) {
    EXPECT_EQ(Play("drive-into coin\n"), Status::Failed);
    EXPECT_NE(failure.find("no active object tagged \"coin\""), std::string::npos) << failure;
    EXPECT_EQ(Play("drive-into Finish \"Gate 3\"\n"), Status::Failed);
    far->gameObject().SetActive(false);
    near->gameObject().SetActive(false);
    EXPECT_EQ(Play("drive-into Finish\n"), Status::Failed);
}

TEST_F(DrivingCommandsTest, TeleportPlacesTheCarAtRest) {
    EXPECT_EQ(Play("hold gas 2\nteleport 50 0.6 -10 90\n"), Status::Ok) << failure;
    // Compared exactly, which works only because no physics step moves the car between the last
    // command and this check.
    EXPECT_EQ(car->transform().position(), (Vector3{50, 0.6f, -10}));
    EXPECT_NEAR(car->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(car->speed(), 0);
    // Neither the earlier gas nor the speed from before the teleport may come back: after two
    // seconds of physics the car must still be standing.
    EXPECT_EQ(Play("wait 2\nexpect speed-below 0.05\nexpect upright\n"), Status::Ok) << failure;
    // Without a yaw the heading stays.
    EXPECT_EQ(Play("teleport 0 0.6 0\n"), Status::Ok) << failure;
    EXPECT_NEAR(car->transform().eulerAngles().y, 90, 1e-3f);
}

TEST_F(DrivingCommandsTest, PrintVehicleSaysWhereTheCarIsAndHowFast) {
    EXPECT_EQ(Play("teleport 12.5 0.6 -3.25\nprint vehicle\n"), Status::Ok) << failure;
    // Position x, y, z and then the speed, each with six decimals.
    EXPECT_EQ(out.str(), "vehicle=12.500000 0.600000 -3.250000 0.000000\n");
    out.str("");
    EXPECT_EQ(Play("hold gas 2\nprint vehicle\n"), Status::Ok) << failure;
    std::istringstream printed(out.str());
    std::string word;
    float x = 0, y = 0, z = 0, speed = 0;
    // Reads the label up to the equals sign, which leaves the four numbers for the stream to
    // extract.
    std::getline(printed, word, '=');
    printed >> x >> y >> z >> speed;
    EXPECT_EQ(word, "vehicle");
    const Vector3 at = car->transform().position();
    EXPECT_NEAR(x, at.x, 1e-5f);
    EXPECT_NEAR(y, at.y, 1e-5f);
    EXPECT_NEAR(z, at.z, 1e-4f);
    EXPECT_NEAR(speed, car->speed(), 1e-5f);
    EXPECT_GT(speed, 5);
}

TEST_F(DrivingCommandsTest, PrintVehicleWithoutOneFails) {
    // The command is valid but finds no vehicle, because an inactive car does not count.
    car->gameObject().SetActive(false);
    EXPECT_EQ(Play("print vehicle\n"), Status::Failed);
    EXPECT_NE(failure.find("no active player vehicle"), std::string::npos) << failure;
}

TEST_F(DrivingCommandsTest, HeightAndWithinSayWhereTheCarStands) {
    // The numbers of within are x and z of two opposite corners, in either order: both lines
    // describe x 10 to 14 and z -5 to 0, which holds the car at 12, -3.
    EXPECT_EQ(Play("teleport 12 0.6 -3\nwait 0.5\nexpect height-above 0.2\n"
                   "expect within 10 -5 14 0\nexpect within 14 0 10 -5\n"),
              Status::Ok)
        << failure;
    EXPECT_EQ(Play("expect height-above 2\n"), Status::Failed);
    EXPECT_NE(failure.find("at height"), std::string::npos) << failure;
    // Here x 12 lies beyond 10 and z -3 lies below 0.
    EXPECT_EQ(Play("expect within 0 0 10 10\n"), Status::Failed);
    EXPECT_NE(failure.find("at x 12"), std::string::npos) << failure;
}

struct BadLine {
    const char* line;
};

// Each line has one mistake in the number, form or name of its arguments. A new command's bad
// forms belong here too, as long as the line still parses.
const BadLine kBadLines[] = {
    {"hold gas"},                         // no duration
    {"hold jump 1"},                      // no such control
    {"hold gas+ 1"},                      // an empty name after +
    {"hold gas -1"},                      // negative duration
    {"teleport 1 2"},                     // too few numbers
    {"teleport a 0 0"},                   // not a number
    {"drive-into"},                       // no tag
    {"expect near TestRecorder.target"},  // no distance
    {"expect speed-above fast"},          // not a number
    {"expect upright now"},               // takes nothing
    {"expect height-above"},              // no height
    {"expect within 0 0 10"},             // three corners' worth
    {"expect within 0 0 10 ten"},         // not a number
};

TEST_F(DrivingCommandsTest, MalformedLinesAreErrors) {
    for (const BadLine& b : kBadLines) {
        // Names the line in a failure message, since all of them share one expectation.
        SCOPED_TRACE(b.line);
        EXPECT_EQ(Play(std::string(b.line) + "\n"), Status::Error);
    }
}

}  // namespace
}  // namespace od::test
