/*
 * Loads scenes from JSON folders or in-memory texts, builds them into a World and checks either
 * the finished objects or the exact place and wording of the error. Open comes first and judges
 * the build list; Build then takes a scene by the name that list gives it. A failure is a
 * LoadError with file, line, column and problem, and the tables of bad input compare all four.
 * Several tests also compare the handle table's live count before and after a call, which shows
 * whether a build left objects behind.
 */
#include "engine/loader/SceneLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LoaderProbe.h"
#include "engine/core/HandleTable.h"

namespace od::engine {
namespace {

using test::LoaderMarker;
using test::LoaderProbe;
using test::ProbeMode;

// Starts at the build's OD_SOURCE_DIR rather than the working directory. `set` picks a folder such
// as "good" or "bad", each with its own scene list.
std::filesystem::path Fixtures(const char* set) {
    return std::filesystem::path(OD_SOURCE_DIR) / "tests/engine/loader/fixtures" / set;
}

// Children are reached through the Transform, which leads back to its object. The result refers to
// the object in the tree itself, so callers can compare its address with what a loaded reference
// points at.
SceneObject& Child(const SceneObject& parent, int index) {
    Transform* child = parent.transform().GetChild(index);
    EXPECT_NE(child, nullptr);
    return child->gameObject();
}

// Compares axis by axis, so a failure names the axis that is off; 1e-4 leaves room for float
// rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Gives each test a fresh World and makes it the current one for as long as the test runs. gtest
// constructs a new fixture object per test, so nothing in `world` carries over.
class SceneLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterLoaderTestComponents();
        World::SetCurrent(&world);
    }
    void TearDown() override {
        // The world is emptied while it is still the current one, and the pointer is reset before
        // the member `world` is destroyed. Without the reset, the current world would be a dead
        // object once the fixture is gone.
        world.Clear();
        World::SetCurrent(nullptr);
    }

    // Uses EXPECT because gtest's fatal ASSERT macros return without a value and so do not compile
    // in a function that returns one. On failure the null library goes back to the test, which is
    // why each caller follows with its own ASSERT_TRUE.
    std::unique_ptr<SceneLibrary> Open(AssetFiles files) {
        LoadError error;
        auto library = SceneLibrary::Open(std::move(files), &error);
        EXPECT_TRUE(library) << error.message();
        return library;
    }

    World world;
};

// Walks one scene from the build list down to single fields. Objects are found by position, so the
// order of roots and children in the fixture is part of what is tested.
TEST_F(SceneLibraryTest, BuildsHierarchyFlagsTransformsAndEveryFieldKind) {
    auto library = Open(AssetFiles::Folder(Fixtures("good")));
    ASSERT_TRUE(library);
    EXPECT_EQ(library->firstScene(), "Garage");
    EXPECT_EQ(library->sceneNames(), (std::vector<std::string>{"Garage", "Track"}));

    auto error = library->Build("Garage", world, 0);
    // Build reports success by an empty result. The streamed text is evaluated only when the
    // assertion fails, so error->message() is not reached on an empty error.
    ASSERT_FALSE(error) << error->message();
    const auto roots = world.roots();
    // Fatal, because the lines below index into roots and would read past the end of a shorter
    // list.
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& ramp = *roots[0];
    SceneObject& car = *roots[1];
    SceneObject& body = Child(car, 0);

    EXPECT_EQ(ramp.name(), "Ramp");
    EXPECT_EQ(ramp.tag(), "Obstacle");
    EXPECT_TRUE(ramp.activeInHierarchy());
    ExpectNear(ramp.transform().localPosition(), {1, 2, 3});
    ExpectNear(ramp.transform().localEulerAngles(), {0, 90, 0});
    ExpectNear(ramp.transform().localScale(), {2, 2, 2});

    // Car is declared after Ramp: every reference below points forward.
    auto* probe = ramp.GetComponent<LoaderProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 12.5f);
    EXPECT_FLOAT_EQ(probe->speedWhenCreated, 12.5f);  // fields are in place before created
    EXPECT_EQ(probe->laps, 3);
    EXPECT_TRUE(probe->armed);
    EXPECT_EQ(probe->label, "Ramp A");
    ExpectNear(probe->offset, {0, 1, 0});
    // Looks at the angle between the two rotations instead of their four numbers, since a
    // quaternion and its negation stand for the same turn.
    EXPECT_NEAR(Quaternion::Angle(probe->turn, Quaternion::Euler(0, 45, 0)), 0, 1e-2f);
    EXPECT_EQ(probe->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(probe->mode, ProbeMode::Drift);
    // The reference checks compare addresses: a reference must lead to the very object built in
    // this world, not to one that merely has the same name.
    EXPECT_EQ(probe->target.get(), &car);
    EXPECT_EQ(probe->marker.get(), car.GetComponent<LoaderMarker>());
    EXPECT_EQ(probe->anchor.get(), &Child(body, 0).transform());
    ASSERT_EQ(probe->route.size(), 3u);
    EXPECT_EQ(probe->route[0].get(), &car);
    // A null entry keeps its place in the list. If it were dropped, the size would be 2 and ramp
    // would move from index 2 to 1.
    EXPECT_EQ(probe->route[1].get(), nullptr);
    EXPECT_EQ(probe->route[2].get(), &ramp);
    EXPECT_EQ(probe->gears, (std::vector<float>{1, 2.5f, 4}));
    EXPECT_FLOAT_EQ(probe->best.seconds, 61.5f);
    EXPECT_EQ(probe->best.gate.get(), &body);
    ASSERT_EQ(probe->splits.size(), 2u);
    EXPECT_EQ(probe->splits[0].gate.get(), nullptr);
    EXPECT_EQ(probe->splits[1].gate.get(), &ramp);
    ASSERT_EQ(probe->grip.length(), 2);
    EXPECT_EQ(probe->grip.keys()[1], (Keyframe{10, 0.5f, -0.1f, 0}));
    EXPECT_EQ(probe->size, (Vector2{4, 2}));

    // Inactive objects and disabled components keep their flags; order is file order.
    EXPECT_FALSE(car.activeSelf());
    EXPECT_FALSE(car.activeInHierarchy());
    ASSERT_EQ(car.components().size(), 3u);
    EXPECT_NE(dynamic_cast<LoaderMarker*>(car.components()[1].get()), nullptr);
    EXPECT_FALSE(car.GetComponent<LoaderProbe>()->enabled());
    EXPECT_EQ(body.name(), "Body");
    EXPECT_EQ(Child(body, 1).name(), "Wheel 2");
    SceneObject& light = Child(car, 1);
    EXPECT_EQ(light.name(), "Light");
    EXPECT_EQ(light.tag(), "Lamp");
    EXPECT_FALSE(light.activeSelf());
    EXPECT_TRUE(Child(body, 0).activeSelf());
}

// Both coins come from one template, so its ids occur twice in the scene. The test shows that a
// reference written in the template resolves within its own instance, while one written in the
// scene resolves among the scene's ids.
TEST_F(SceneLibraryTest, TemplateInstancesTakeOverridesAndKeepTheirIdsToThemselves) {
    auto library = Open(AssetFiles::Folder(Fixtures("good")));
    ASSERT_TRUE(library);
    auto error = library->Build("Track", world, 0);
    ASSERT_FALSE(error) << error->message();
    const auto roots = world.roots();
    ASSERT_EQ(roots.size(), 3u);
    SceneObject& coin1 = *roots[0];
    SceneObject& coin2 = *roots[1];
    SceneObject& gate = *roots[2];
    SceneObject& spark1 = Child(coin1, 0);
    SceneObject& spark2 = Child(coin2, 0);

    // Coin 1: renamed and moved; the template's scale and tag stay.
    EXPECT_EQ(coin1.name(), "Coin 1");
    EXPECT_EQ(coin1.tag(), "Coin");
    ExpectNear(coin1.transform().localPosition(), {0, 0, 10});
    ExpectNear(coin1.transform().localScale(), {0.5f, 0.5f, 0.5f});
    // No override here: 3 is the template's own speed, against which coin 2's 7 shows that an
    // override changes one instance and not the template.
    EXPECT_FLOAT_EQ(coin1.GetComponent<LoaderProbe>()->speed, 3);

    // Coin 2: the template's name, a new tag, one field set, extras after the template's own.
    EXPECT_EQ(coin2.name(), "Coin");
    EXPECT_EQ(coin2.tag(), "Bonus");
    ExpectNear(coin2.transform().localPosition(), {0, 1, 0});
    EXPECT_FLOAT_EQ(coin2.GetComponent<LoaderProbe>()->speed, 7);
    ASSERT_EQ(coin2.components().size(), 3u);
    EXPECT_NE(dynamic_cast<LoaderMarker*>(coin2.components()[2].get()), nullptr);
    ASSERT_EQ(coin2.transform().childCount(), 2);
    EXPECT_EQ(Child(coin2, 1).name(), "Extra");

    // "spark" and "self" name each instance's own objects.
    EXPECT_EQ(coin1.GetComponent<LoaderProbe>()->target.get(), &spark1);
    EXPECT_EQ(coin2.GetComponent<LoaderProbe>()->target.get(), &spark2);
    EXPECT_EQ(spark1.GetComponent<LoaderProbe>()->target.get(), &coin1);
    // An override's reference is the scene's: c1, not the instance's own root.
    EXPECT_EQ(spark2.GetComponent<LoaderProbe>()->target.get(), &coin1);
    // The opposite direction: a plain scene object can refer to a child inside an instance, and
    // gets the child of coin 2, not its twin in coin 1.
    EXPECT_EQ(gate.GetComponent<LoaderProbe>()->target.get(), &spark2);
}

TEST_F(SceneLibraryTest, CheckBuildsEverySceneAndTemplateWithoutNotifyingAnyone) {
    auto good = Open(AssetFiles::Folder(Fixtures("good")));
    ASSERT_TRUE(good);
    // Counted after Open, so whatever the library itself may hold is part of the baseline and only
    // what Check leaves behind would show.
    const std::size_t live = HandleTable::Global().liveCount();
    auto error = good->Check();
    EXPECT_FALSE(error) << error->message();
    EXPECT_EQ(HandleTable::Global().liveCount(), live);
    EXPECT_TRUE(world.roots().empty());

    auto bad = Open(AssetFiles::Folder(Fixtures("bad")));
    ASSERT_TRUE(bad);
    error = bad->Check();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "scenes/NotJson.json");  // the first scene of the list
}

// One expected failure. `scene` is the name passed to Build, while `file` is where the fault lies,
// which can be a template's file instead. Lines and columns count from 1, and `problem` need only
// be a part of the reported text.
struct BadScene {
    const char* scene;
    const char* file;
    int line;
    int column;
    const char* problem;
};

// The positions belong to the exact text of the fixture files: adding a line or a space ahead of a
// fault means changing its row here too. A new row also needs an entry in the "bad" build list, or
// Build stops at the unknown name.
const BadScene kBadScenes[] = {
    // a doubled comma: the parser's own position and words
    {"NotJson", "scenes/NotJson.json", 3, 21, "not JSON: syntax error while parsing object key"},
    // the second component has no type
    {"MissingType", "scenes/MissingType.json", 3, 62, "components[1]: missing \"type\""},
    // a string for a float field
    {"WrongType", "scenes/WrongType.json", 5, 77,
     "fields.speed: expected a number, found a string"},
    {"UnknownComponent", "scenes/UnknownComponent.json", 3, 46,
     "unknown component type \"Rocket\""},
    {"UnknownField", "scenes/UnknownField.json", 3, 72, "unknown field \"sped\" of LoaderProbe"},
    // a misspelt id
    {"DanglingId", "scenes/DanglingId.json", 4, 90, "dangling reference: unknown id \"cra\""},
    // Car has a Body, but Body has no Wheel
    {"DanglingPath", "scenes/DanglingPath.json", 7, 77,
     "dangling reference: no object \"Body/Wheel\" below \"car\""},
    // the named component is not on the object
    {"DanglingComponent", "scenes/DanglingComponent.json", 7, 82,
     "dangling reference: no LoaderMarker component on \"Car\""},
    // a component field given an object that lacks such a component
    {"MissingComponent", "scenes/MissingComponent.json", 4, 82,
     "fields.marker: object \"Car\" has no LoaderMarker component"},
    {"UnknownTemplate", "scenes/UnknownTemplate.json", 4, 18, "unknown template \"Cion\""},
    // CycleA holds a CycleB, which holds a CycleA again
    {"TemplateCycle", "templates/CycleB.json", 1, 41, "template cycle: CycleA -> CycleB -> CycleA"},
    // the fault sits in the template: the message names the template's file
    {"BrokenTemplate", "templates/Broken.json", 3, 61,
     "fields.mode: \"Flying\" is not a value of ProbeMode"},
    // a misspelt child in an override key
    {"BadOverride", "scenes/BadOverride.json", 3, 34, "no object \"Sparkel\" in template \"Coin\""},
    // a typo in a key is an error, not a silently ignored line
    {"UnknownKey", "scenes/UnknownKey.json", 3, 22, "unknown key \"postion\" of a scene object"},
};

// One library serves all the rows, so this also shows that a failed build does not spoil the next
// one.
TEST_F(SceneLibraryTest, EachBadSceneFailsWithOneLineAndLeavesNothingBehind) {
    auto library = Open(AssetFiles::Folder(Fixtures("bad")));
    ASSERT_TRUE(library);
    for (const BadScene& c : kBadScenes) {
        SCOPED_TRACE(c.scene);
        // Taken anew for each row, so objects leaked by one scene are reported under that scene's
        // trace and not again under the later ones.
        const std::size_t live = HandleTable::Global().liveCount();
        auto error = library->Build(c.scene, world, 0);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, c.file) << error->message();
        EXPECT_EQ(error->line, c.line) << error->message();
        EXPECT_EQ(error->column, c.column) << error->message();
        EXPECT_NE(error->problem.find(c.problem), std::string::npos) << error->message();
        // The message must fit on one line, even when part of it is the JSON parser's own wording.
        EXPECT_EQ(error->message().find('\n'), std::string::npos);
        EXPECT_TRUE(world.roots().empty());
        EXPECT_EQ(HandleTable::Global().liveCount(), live);
    }
}

// A chain of `levels` objects, each the only child of the one before.
std::string NestedObjects(int levels) {
    // Openings and closings are gathered separately and joined at the end, so they match for any
    // count. One level gives {"objects": [{"name": "L", "children": []}]}, and zero gives an empty
    // list. There are no newlines, so an error's column is simply its offset in the text plus one.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "{\"name\": \"L\", \"children\": [";
        close += "]}";
    }
    return "{\"objects\": [" + open + close + "]}";
}

// Like BadScene, but the case carries its files as path and text, so the input and the expected
// position stand side by side.
struct BadContent {
    std::map<std::string, std::string> files;
    const char* file;
    int line;
    int column;
    const char* problem;
};

// Tries both limits from just beyond, and the object limit also from exactly on it, so a limit
// that is off by one fails the test.
TEST_F(SceneLibraryTest, DeepNestingIsRefusedBeforeItCanHurt) {
    const std::string list = R"({"first": "S", "scenes": [{"name": "S", "file": "S.json"}]})";
    // 64 objects deep loads; 65 do not. 64 objects sit 129 JSON levels deep.
    const std::string ok = NestedObjects(64);
    const std::string tooDeep = NestedObjects(65);
    // The brackets balance, so the text is well-formed JSON and depth is what the parser has to
    // object to.
    const std::string jsonTooDeep = std::string(257, '[') + std::string(257, ']');
    auto fine = Open(AssetFiles::InMemory({{"scenes/build.json", list}, {"scenes/S.json", ok}}));
    ASSERT_TRUE(fine);
    // The 64 objects stay in `world` until TearDown, so the cases below look at the error alone; a
    // check for empty roots would fail here.
    auto error = fine->Build("S", world, 0);
    EXPECT_FALSE(error) << error->message();

    const BadContent cases[] = {
        // the 65th object starts at column 14 + 64 * 27
        {{{"scenes/build.json", list}, {"scenes/S.json", tooDeep}},
         "scenes/S.json",
         1,
         1742,
         "objects nested deeper than 64 levels"},
        // the 257th bracket
        {{{"scenes/build.json", list}, {"scenes/S.json", jsonTooDeep}},
         "scenes/S.json",
         1,
         257,
         "JSON nested deeper than 256 levels"},
    };
    for (const BadContent& c : cases) {
        SCOPED_TRACE(c.problem);
        auto library = Open(AssetFiles::InMemory(c.files));
        ASSERT_TRUE(library);
        error = library->Build("S", world, 0);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, c.file);
        EXPECT_EQ(error->line, c.line);
        EXPECT_EQ(error->column, c.column);
        EXPECT_NE(error->problem.find(c.problem), std::string::npos) << error->message();
    }
}

// Calls SceneLibrary::Open directly, since the fixture's Open expects success. A refused list
// gives a null library and fills in the LoadError passed by address.
TEST_F(SceneLibraryTest, BadBuildListsAreRefusedAtOpen) {
    const std::string scene = R"({"objects": []})";
    // Adds a valid scenes/A.json next to each list, so the fault under test is the list's and not
    // a missing scene.
    auto list = [&](std::string text) {
        return std::map<std::string, std::string>{{"scenes/build.json", std::move(text)},
                                                  {"scenes/A.json", scene}};
    };
    // A bad value is reported where it starts, a missing key at the brace of its entry. In these
    // one-line lists the "first" value starts at column 11, the first entry at 27 and its file at
    // 49. For the duplicate, the text up to the comma after the first entry takes 58 columns, and
    // a space and {"name": with its blank take 10 more, so the second "A" is at 69.
    const BadContent cases[] = {
        // a path instead of a file name
        {list(R"({"first": "A", "scenes": [{"name": "A", "file": "../A.json"}]})"),
         "scenes/build.json", 1, 49, "must be a plain \".json\" file name"},
        // an absolute path
        {list(R"({"first": "A", "scenes": [{"name": "A", "file": "/etc/A.json"}]})"),
         "scenes/build.json", 1, 49, "must be a plain \".json\" file name"},
        // a listed file that is not there
        {list(R"({"first": "A", "scenes": [{"name": "A", "file": "B.json"}]})"),
         "scenes/build.json", 1, 49, "scene file \"B.json\" not found"},
        // the first scene is not among the scenes
        {list(R"({"first": "Splash", "scenes": [{"name": "A", "file": "A.json"}]})"),
         "scenes/build.json", 1, 11, "first scene \"Splash\" is not in the list"},
        // one name for two entries
        {list(R"({"first": "A", "scenes": [{"name": "A", "file": "A.json"},)"
              R"( {"name": "A", "file": "A.json"}]})"),
         "scenes/build.json", 1, 69, "scene \"A\" listed twice"},
        // an entry without a file
        {list(R"({"first": "A", "scenes": [{"name": "A"}]})"), "scenes/build.json", 1, 27,
         "missing \"file\""},
        // no build list at all: no position to give
        {{{"scenes/A.json", scene}}, "scenes/build.json", 0, 0, "file not found"},
    };
    for (const BadContent& c : cases) {
        SCOPED_TRACE(c.problem);
        LoadError error;
        EXPECT_EQ(SceneLibrary::Open(AssetFiles::InMemory(c.files), &error), nullptr);
        EXPECT_EQ(error.file, c.file);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.message();
    }
}

TEST_F(SceneLibraryTest, AFileOverSixteenMebibytesIsRefusedBeforeReading) {
    const auto root = std::filesystem::path(OD_BINARY_DIR) / "loader-large-file";
    // Accepts a folder that already exists, and opening the files below truncates them, so an
    // earlier run's files are replaced.
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of this statement, so the list is on disk before Open
    // reads it. The block after it closes Big.json in the same way before the file is resized.
    std::ofstream(root / "scenes/build.json")
        << R"({"first": "Big", "scenes": [{"name": "Big", "file": "Big.json"}]})";
    { std::ofstream big(root / "scenes/Big.json"); }
    // Sparse, so the test writes next to nothing; read and parsed, it would be "not JSON".
    std::filesystem::resize_file(root / "scenes/Big.json", AssetFiles::kMaxFileBytes + 1);

    // Open succeeds although the scene file is too large: the size counts when Build comes to load
    // the file.
    auto library = Open(AssetFiles::Folder(root));
    ASSERT_TRUE(library);
    auto error = library->Build("Big", world, 0);
    ASSERT_TRUE(error);
    // Compares the whole message, and so pins its layout of file:line:column: problem. The size is
    // 16 * 1024 * 1024 + 1 = 16777217, and the position is 1:1 because no text was parsed.
    EXPECT_EQ(error->message(), "scenes/Big.json:1:1: file larger than 16 MiB (16777217 bytes)");
    std::filesystem::remove_all(root);
}

TEST_F(SceneLibraryTest, UnknownSceneNamesNeverBecomePaths) {
    auto library = Open(AssetFiles::Folder(Fixtures("good")));
    ASSERT_TRUE(library);
    // A name has to match the build list exactly: neither a file name, nor a path to an existing
    // scene, nor another letter case will do. The last one matters where the file system ignores
    // case and "garage" would find a file.
    for (const char* name : {"Garage.json", "../good/scenes/Garage", "garage"}) {
        auto error = library->Build(name, world, 0);
        ASSERT_TRUE(error) << name;
        EXPECT_NE(error->problem.find("no scene named"), std::string::npos);
    }
}

}  // namespace
}  // namespace od::engine
