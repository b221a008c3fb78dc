// The desktop player on every screen, through the command line, under a display (or Xvfb):
// every picture shows something, and no two screens look alike. The program's main takes the
// player's binary as its one argument.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backends/desktop/PngFile.h"

extern char** environ;

namespace od::desktop {
namespace {

namespace fs = std::filesystem;

std::string g_overdrive;  // the binary under test, from the command line

struct Screen {
    std::string name;      // of the picture
    std::string scene;     // where the run starts
    std::string scenario;  // in screens/, "" for none
    std::string reaches;   // the scene shown at the end when not `scene`; must be in the list
    int frames;            // drawn after the scenario
};

// The road of a level run, screen by screen, and the ad over it; then every other scene of the
// build list opened directly (added below).
const std::vector<Screen> kRoad = {
    {"splash", "Splash", "no-ads.scn", "", 5},
    {"main menu", "Splash", "menu.scn", "Main Menu", 5},
    {"garage", "Splash", "garage.scn", "Main Menu", 5},
    {"modes", "Splash", "modes.scn", "Main Menu", 5},
    {"levels", "Splash", "levels.scn", "Main Menu", 5},
    {"level run", "Splash", "level-run.scn", "GamePlay", 5},
    {"results", "Splash", "results.scn", "Game Over", 5},
    {"settings", "Splash", "settings.scn", "Main Menu", 5},
    {"ad", "Splash", "ad.scn", "Main Menu", 1},
};

std::vector<std::string> BuildList() {
    std::ifstream in(fs::path(OD_SOURCE_DIR) / "assets" / "scenes" / "build.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& s : list.at("scenes"))
        names.push_back(s.at("name").get<std::string>());
    return names;
}

int RunProgram(const std::vector<std::string>& args, const fs::path& errors,
               const fs::path& output = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Pixel(const RgbaImage& image, std::size_t i) {
    const std::uint8_t* p = &image.pixels[i * 4];
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// Share of the pixels in the picture's most common colour, and how many colours it has.
std::pair<double, std::size_t> Spread(const RgbaImage& image) {
    std::map<std::uint32_t, std::size_t> counts;
    const std::size_t n = image.pixels.size() / 4;
    for (std::size_t i = 0; i < n; ++i)
        ++counts[Pixel(image, i)];
    std::size_t most = 0;
    for (const auto& [colour, count] : counts)
        most = std::max(most, count);
    return {static_cast<double>(most) / static_cast<double>(n), counts.size()};
}

// Share of the pixels that differ clearly (more than a rounding step in some channel).
double Difference(const RgbaImage& a, const RgbaImage& b) {
    if (a.width != b.width || a.height != b.height) return 1;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 8) {
                ++differ;
                break;
            }
        }
    }
    return static_cast<double>(differ) / static_cast<double>(a.pixels.size() / 4);
}

TEST(Screens, EveryScreenShowsSomethingAndNoTwoScreensLookAlike) {
    ASSERT_FALSE(g_overdrive.empty()) << "usage: test_desktop OVERDRIVE";
    const std::vector<std::string> scenes = BuildList();
    auto inBuild = [&](const std::string& name) {
        return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
    };
    std::vector<Screen> screens;
    std::set<std::string> shown;
    for (const Screen& s : kRoad) {
        if (!inBuild(s.scene) || (!s.reaches.empty() && !inBuild(s.reaches))) {
            std::cout << "not yet in the build list, left out: " << s.name << "\n";
            continue;
        }
        screens.push_back(s);
        shown.insert(s.reaches.empty() ? s.scene : s.reaches);
    }
    for (const std::string& scene : scenes)
        if (!shown.count(scene)) screens.push_back({scene, scene, "no-ads.scn", "", 20});

    const fs::path work = fs::temp_directory_path() / ("od-screens-" + std::to_string(getpid()));
    fs::create_directories(work);
    std::map<std::string, RgbaImage> pictures;
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        const fs::path png = work / (s.name + ".png");
        const fs::path data = work / ("data-" + s.name);
        const fs::path errors = work / (s.name + ".err");
        // 20 frames a second are plenty for menus, and keep the run short under sanitizers.
        std::vector<std::string> args{g_overdrive,
                                      "--data-dir",
                                      data.string(),
                                      "--scene",
                                      s.scene,
                                      "--frames",
                                      std::to_string(s.frames),
                                      "--dt",
                                      "0.05",
                                      "--screenshot",
                                      png.string()};
        if (!s.scenario.empty()) {
            args.push_back("--scenario");
            args.push_back((fs::path(OD_SOURCE_DIR) / "tests" / "backends" / "desktop" / "screens" /
                            s.scenario)
                               .string());
        }
        const int status = RunProgram(args, errors);
        ASSERT_EQ(status, 0) << ReadAll(errors);
        RgbaImage image;
        ASSERT_EQ(ReadPng(png.string(), image), "");
        EXPECT_GE(image.width, 320);
        EXPECT_GE(image.height, 200);
        const auto [dominant, colours] = Spread(image);
        EXPECT_LT(dominant, 0.995) << "nearly one colour";
        EXPECT_GE(colours, 8u) << "hardly any colours";
        pictures[s.name] = std::move(image);
    }
    for (auto a = pictures.begin(); a != pictures.end(); ++a)
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_GT(Difference(a->second, b->second), 0.003)
                << a->first << " and " << b->first << " look alike";
    fs::remove_all(work);
}

// The share of the pixels in the rectangle [x0, x1) x [y0, y1) that are water-blue.
double WaterShare(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    std::size_t water = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
            water += p[2] > p[0] + 40 && p[2] > p[1] + 25;
            ++all;
        }
    }
    return static_cast<double>(water) / static_cast<double>(all);
}

// A picture of `scene` after a scenario of world/, and what the run printed.
struct Shot {
    RgbaImage image;
    std::string printed;
};
Shot Shoot(const std::string& scene, const std::string& scenario) {
    const fs::path work = fs::temp_directory_path() / ("od-shot-" + std::to_string(getpid()));
    fs::create_directories(work);
    const fs::path png = work / "shot.png";
    const int status = RunProgram(
        {g_overdrive, "--data-dir", (work / "data").string(), "--scene", scene, "--frames", "3",
         "--screenshot", png.string(), "--scenario",
         (fs::path(OD_SOURCE_DIR) / "tests/backends/desktop/world" / scenario).string()},
        work / "errors", work / "output");
    Shot shot;
    EXPECT_EQ(status, 0) << ReadAll(work / "errors");
    EXPECT_EQ(ReadPng(png.string(), shot.image), "");
    shot.printed = "\n" + ReadAll(work / "output");
    fs::remove_all(work);
    return shot;
}

// What lies beside the road shows as it is: from the bridge of level 4 both sides are the
// harbour's water, not grass. The scenario also prints where the car is, from this runner.
TEST(Screens, FromTheLevel4BridgeBothSidesAreWater) {
    ASSERT_FALSE(g_overdrive.empty()) << "usage: test_desktop OVERDRIVE";
    const Shot shot = Shoot("GamePlay", "level-4-bridge.scn");
    EXPECT_NE(shot.printed.find("\nvehicle=51"), std::string::npos) << shot.printed;
    ASSERT_EQ(shot.image.width, 1280);
    ASSERT_EQ(shot.image.height, 720);
    // Left and right of the road, between the horizon and the on-screen controls.
    EXPECT_GT(WaterShare(shot.image, 40, 270, 400, 330), 0.9) << "left of the bridge";
    EXPECT_GT(WaterShare(shot.image, 880, 260, 1240, 310), 0.9) << "right of the bridge";
}

// Near-white pixels in the rectangle [x0, x1) x [y0, y1): text on a coloured button.
std::size_t WhitePixels(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    std::size_t white = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
            white += p[0] > 215 && p[1] > 215 && p[2] > 215;
        }
    }
    return white;
}

// The gas button, lower right, carries its keys along its lower edge; once the keys drive, the
// buttons fade out and the road shows there instead.
TEST(Screens, TheDrivingButtonsShowTheirKeysUntilTheKeysDrive) {
    ASSERT_FALSE(g_overdrive.empty()) << "usage: test_desktop OVERDRIVE";
    const Shot shown = Shoot("GamePlay", "level-1-buttons.scn");
    const Shot faded = Shoot("GamePlay", "level-1-keys.scn");
    ASSERT_EQ(shown.image.width, 1280);
    ASSERT_EQ(faded.image.width, 1280);
    // The gas button is 165 pixels square round (1160, 600); its caption sits in the bottom 30.
    const std::size_t caption = WhitePixels(shown.image, 1090, 650, 1230, 680);
    const std::size_t road = WhitePixels(faded.image, 1090, 650, 1230, 680);
    EXPECT_GT(caption, road + 40) << "caption " << caption << ", faded " << road;
}

// The exit dialog hides the rate dialog under it: its box is one plain colour where the rate
// dialog's question lies, left of its own.
TEST(Screens, TheExitDialogHidesTheDialogUnderIt) {
    ASSERT_FALSE(g_overdrive.empty()) << "usage: test_desktop OVERDRIVE";
    const Shot shot = Shoot("Splash", "exit-over-rate.scn");
    ASSERT_EQ(shot.image.width, 1280);
    ASSERT_EQ(shot.image.height, 720);
    std::set<std::uint32_t> colours;
    for (int y = 280; y < 320; ++y)
        for (int x = 330; x < 490; ++x)
            colours.insert(Pixel(shot.image, std::size_t(y) * 1280 + x));
    EXPECT_EQ(colours.size(), 1u);
}

// The turntable behind the main menu is not empty: a car stands on it, below the Play button.
TEST(Screens, TheMainMenuShowsACarOnTheTurntable) {
    ASSERT_FALSE(g_overdrive.empty()) << "usage: test_desktop OVERDRIVE";
    const fs::path work = fs::temp_directory_path() / ("od-showroom-" + std::to_string(getpid()));
    fs::create_directories(work);
    const fs::path png = work / "menu.png";
    const int status = RunProgram(
        {g_overdrive, "--data-dir", (work / "data").string(), "--scene", "Splash", "--frames",
         "3", "--screenshot", png.string(), "--scenario",
         (fs::path(OD_SOURCE_DIR) / "tests/backends/desktop/screens/menu.scn").string()},
        work / "errors");
    ASSERT_EQ(status, 0) << ReadAll(work / "errors");
    RgbaImage image;
    ASSERT_EQ(ReadPng(png.string(), image), "");
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // The showroom car is red; the turntable, the floor and the buttons round it are not.
    std::size_t red = 0, all = 0;
    for (int y = 420; y < 600; ++y) {
        for (int x = 440; x < 840; ++x) {
            const std::uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
            red += p[0] > 110 && p[0] > p[1] + 60 && p[0] > p[2] + 60;
            ++all;
        }
    }
    EXPECT_GT(static_cast<double>(red) / static_cast<double>(all), 0.08);
    fs::remove_all(work);
}

}  // namespace
}  // namespace od::desktop

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) od::desktop::g_overdrive = argv[1];
    return RUN_ALL_TESTS();
}
