// The command line of overdrive: picks the desktop player or the headless runner.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/DesktopLog.h"
#include "app/DesktopPlayer.h"
#include "app/DumpFields.h"
#include "app/NumberOptions.h"
#include "backends/scenario/CourseCommands.h"
#include "backends/headless/HeadlessRunner.h"
#include "boot/Boot.h"
#include "engine/adsim/AdSimulation.h"
#include "engine/store/DataDir.h"
#include "engine/store/PrintSettings.h"

#ifdef OD_HAS_DESKTOP
#include "backends/desktop/DesktopRunner.h"
#endif

#ifndef OD_VERSION
// Used when the build defines no version, so that --version still has something to print.
#define OD_VERSION "0.0.0"
#endif

// The order of the steps matters: parse, hand a windowed run over, register the classes, serve the
// modes that need no content, open the content, fill the options, run. Bad arguments and failures
// met before the run give status 2 and one line on stderr; a run returns its runner's own status.
int od::RunCommandLine(int argc, char** argv) {
    CLI::App app{"Overdrive: a landscape driving game.\n"
                 "Without --headless it opens the game window when a display is there."};
    app.set_version_flag("--version", std::string("overdrive ") + OD_VERSION);

    bool headless = false, dumpFields = false, check = false, hasDesktop = false;
    bool fullscreen = false;
    std::string dataDir, assetsDir, scene, scenario, logFile, screenshot, ads, audioOut;
    // Minus one means not given. The range checks start at 0, so --frames 0 is still a real limit
    // and is passed on as one.
    long frames = -1;
    double seconds = -1, dt = 1.0 / 60.0;
    std::uint32_t seed = 0;
    int playLevel = 0, vehicle = 1;
    app.add_flag("--headless", headless, "Run without a window, at a fixed frame delta");
    app.add_flag("--fullscreen", fullscreen, "Open the game window full screen");
    app.add_option("--screenshot", screenshot,
                   "Render --frames N frames (after the scenario) and write the last as PNG")
        ->type_name("FILE");
    app.add_option("--data-dir", dataDir, "Folder of the stored progress")->type_name("DIR");
    app.add_option("--assets", assetsDir, "Folder of the game's content")->type_name("DIR");
    app.add_option("--scene", scene, "Start in this scene instead of the first")->type_name("NAME");
    app.add_option("--scenario", scenario, "Play this scenario file first")
        ->type_name("FILE");
    app.add_option("--frames", frames, "Stop after N frames")
        ->check(od::NumberIn(0, od::limits::kMaxFrames, true))
        ->type_name("N");
    app.add_option("--seconds", seconds, "Stop after S simulated seconds")
        ->check(od::NumberIn(0, od::limits::kMaxSeconds, false))
        ->type_name("S");
    app.add_option("--dt", dt, "Frame delta of headless runs, scenarios and screenshots (s)")
        ->check(od::NumberIn(od::limits::kMinDt, od::limits::kMaxDt, false))
        ->type_name("SECONDS");
    app.add_option("--seed", seed, "Seed of the game's random numbers")
        ->check(od::NumberIn(0, od::limits::kMaxSeed, true))
        ->type_name("N");
    app.add_option("--log", logFile,
                   "Write the game's log lines to FILE (instead of stdout or the desktop log)")
        ->type_name("FILE");
    app.add_option("--audio-out", audioOut,
                   "Headless: write what the game sounds as a WAVE file (16-bit, 44.1 kHz, "
                   "stereo)")
        ->type_name("FILE");
    app.add_option("--ads", ads,
                   "How the simulated ad networks behave, e.g. "
                   "admob.interstitial=nofill,chartboost.rewarded=skip")
        ->type_name("BEHAVIOURS");
    // The option's handle is kept because playLevel alone is not asked whether the option was
    // used: *play is true once --play-level was on the command line. The --vehicle option also
    // needs the handle, to be refused without --play-level.
    auto* play = app.add_option("--play-level", playLevel,
                                "Play level N headless as the front end hands it over, the "
                                "autopilot driving, and print the result keys as KEY=VALUE")
                     ->check(od::NumberIn(1, od::limits::kLevels, true))
                     ->type_name("N");
    app.add_option("--vehicle", vehicle, "The garage's vehicle number for --play-level (1)")
        ->check(od::NumberIn(1, od::limits::kVehicles, true))
        ->type_name("V")
        ->needs(play);
    // --play-level brings a generated scenario of its own, so neither a scenario file nor a start
    // scene can be given with it.
    play->excludes(app.get_option("--scenario"))->excludes(app.get_option("--scene"));
    app.add_flag("--dump-fields", dumpFields, "List every component with its fields and exit");
    app.add_flag("--check", check, "Load every scene and template, report the first error");
    app.add_flag("--has-desktop", hasDesktop, "Exit 0 when this build has the desktop player");

    auto* settings = app.add_subcommand("settings", "Print every stored key: KEY<TAB>KIND<TAB>VALUE");
    // A --data-dir written after the word settings lands here and not in dataDir; the settings
    // branch below reads only this one.
    std::string settingsDir;
    settings->add_option("--data-dir", settingsDir, "Folder of the stored progress")
        ->type_name("DIR");

    try {
        // CLI11 reports --help and --version by throwing as well, which is why the handler tells
        // them from real errors by their exit code.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version exit 0; bad arguments get one line and status 2.
        if (e.get_exit_code() == 0) return app.exit(e);
        std::cerr << "overdrive: " << e.what() << " (see --help)\n";
        return 2;
    }

#ifdef OD_HAS_DESKTOP
    constexpr bool kDesktopBuilt = true;
#else
    // The desktop player is a program of its own: a headless start loads none of its libraries.
    const auto desktopPlayer = od::FindDesktopPlayer();
    const bool kDesktopBuilt = !desktopPlayer.empty();
#endif
    // Answered by the exit status alone, before anything is registered, opened or handed over, so
    // a script can ask cheaply.
    if (hasDesktop) return kDesktopBuilt ? 0 : 1;
    // Only the desktop path takes the picture's file name. The request is refused here, since a
    // headless run would end without writing any picture.
    if (!screenshot.empty() && (headless || !kDesktopBuilt)) {
        std::cerr << "overdrive: --screenshot needs the desktop player"
                  << (headless ? " (leave out --headless)" : ", which this build lacks") << "\n";
        return 2;
    }

#ifndef OD_HAS_DESKTOP
    // A window or a picture: handed over to the desktop player with the same arguments, and the
    // content folder this program found (the player lives elsewhere once installed).
    const bool wantsWindow = !headless && !*play && !dumpFields && !check && !*settings &&
                             (!screenshot.empty() || od::SessionThere());
    // With no player installed, a wish for a window falls through to the headless run at the end,
    // which prints a notice first.
    if (wantsWindow && kDesktopBuilt) {
        // The program's name is left out, as RunDesktopPlayer puts the player's own path in its
        // place.
        std::vector<std::string> args(argv + 1, argv + argc);
        // Added only when the user named no folder, so the player never gets --assets twice. For
        // example, "--seed 5" is handed on as "--seed 5 --assets" and the folder found.
        if (assetsDir.empty()) {
            const auto where = od::LocateAssets("", argv[0]);
            if (!where.error.empty()) {
                std::cerr << "overdrive: " << where.error << "\n";
                return 2;
            }
            args.insert(args.end(), {"--assets", where.root.string()});
        }
        const std::string failed = od::RunDesktopPlayer(desktopPlayer, args);  // returns on failure
        std::cerr << "overdrive: " << failed << "\n";
        return 2;
    }
#endif

    // Needed before the field listing, which reads the registry, and before any scene is built. It
    // stands after the hand-over because a successful one replaces this process, and the
    // registrations with it.
    od::RegisterEverything();

    if (dumpFields) {
        od::DumpFields(std::cout);
        return 0;
    }
    if (*settings) {
        // Printing creates nothing: an unused folder simply has no keys.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // An unset variable is a null pointer, from which no std::string may be built, so it is
        // passed as empty text.
        const auto dir = od::ChooseDataDir({settingsDir, xdg ? xdg : "", home ? home : ""});
        if (!dir.error.empty()) {
            std::cerr << "overdrive: " << dir.error << "\n";
            return 2;
        }
        return od::PrintSettings(dir.path, std::cout, std::cerr);
    }

    std::string error;
    // The --check mode passes through here too, so a folder that cannot be opened is reported
    // before any scene is built.
    auto content = od::OpenContent(assetsDir, argv[0], error);
    if (!content) {
        std::cerr << "overdrive: " << error << "\n";
        return 2;
    }
    if (check) {
        // Opens a library of its own and builds everything once; success prints nothing.
        if (auto e = od::CheckContent(assetsDir, argv[0]); !e.empty()) {
            std::cerr << "overdrive: " << e << "\n";
            return 2;
        }
        return 0;
    }

    od::loop::RunOptions options;
    // Comes after --check has returned, so checking the content never involves the progress
    // folder.
    const auto dir = od::ResolveDataDir(dataDir);
    if (!dir.error.empty()) {
        std::cerr << "overdrive: " << dir.error << "\n";
        return 2;
    }
    options.dataDir = dir.path;
    options.scene = scene;
    if (!scenario.empty()) options.scenario = scenario;
    if (*play) {
        // The text is generated, so the option's name stands where a file's name would. For
        // example, "--play-level 3 --vehicle 2" asks for PlayLevelScenario(3, 2), and without
        // --vehicle the second number stays 1.
        options.scenario = "--play-level";
        options.scenarioText = od::scenario::PlayLevelScenario(playLevel, vehicle);
        // Has to be set before the --audio-out test below, which lets --play-level write a sound
        // file without --headless being given.
        headless = true;  // the autopilot's run is a headless one
    }
    // Options that were not given are left untouched in RunOptions, here and in the lines around.
    if (frames >= 0) options.frames = frames;
    if (seconds >= 0) options.seconds = seconds;
    options.dt = dt;
    options.seed = seed;
    if (!logFile.empty()) options.logFile = logFile;
    if (!audioOut.empty()) {
        if (!headless) {
            std::cerr << "overdrive: --audio-out needs --headless (a window plays the sound)\n";
            return 2;
        }
        options.audioOut = audioOut;
    }
    // The ad simulation is shared by the whole process, so its behaviours are set before either
    // runner starts.
    if (auto e = od::engine::adsim::AdSimulation::Global().ApplyList(ads); !e.empty()) {
        std::cerr << "overdrive: --ads: " << e << "\n";
        return 2;
    }
#ifdef OD_HAS_DESKTOP
    // A screenshot goes to the desktop runner without asking for a display; a plain windowed run
    // needs one and otherwise continues headless below.
    if (!headless && (!screenshot.empty() || od::desktop::DisplayAvailable())) {
        od::desktop::DesktopOptions desktop;
        desktop.run = options;
        // A desktop user looks for the log in the state folder; the terminal keeps the warnings.
        if (!desktop.run.logFile) desktop.run.logFile = od::ChooseDesktopLog(std::cerr);
        desktop.fullscreen = fullscreen;
        if (!screenshot.empty()) desktop.screenshot = screenshot;
        // The error of this lookup is not read, because OpenContent has already succeeded with the
        // same arguments.
        desktop.icon = od::LocateAssets(assetsDir, argv[0]).root / "icons" / "overdrive-64.png";
        return od::desktop::RunDesktop(desktop, *content, std::cout, std::cerr);
    }
    if (!headless) std::cerr << "overdrive: no display; running headless\n";
#else
    // When a player exists, this point is reached only without a session: otherwise the hand-over
    // has replaced the process or returned 2.
    if (!headless)
        std::cerr << "overdrive: " << (kDesktopBuilt ? "no display" : "no desktop player in this build")
                  << "; running headless\n";
#endif
    return od::headless::RunHeadless(options, *content, std::cout, std::cerr);
}
