// The game in a browser page: the desktop player's window, renderer, input and sound on the
// page's canvas (SDL on WebGL 2 and Web Audio), its frames paced by the browser's animation
// frames, and the progress in a folder the page keeps in IndexedDB.
#include <emscripten.h>

#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "backends/desktop/DesktopRunner.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/web/PageState.h"
#include "boot/Boot.h"
#include "engine/host/Engine.h"
#include "engine/store/SettingsStore.h"

namespace {

// Mounts the page's lasting folder at /data and reads it in from IndexedDB. False when the
// browser keeps nothing (a private window, storage refused): the game then runs on a folder
// that lasts as long as the page.
EM_ASYNC_JS(int, MountLastingFolder, (), {
    FS.mkdir('/data');
    try {
        FS.mount(IDBFS, {}, '/data');
        await new Promise((resolve, reject) => FS.syncfs(true, err => err ? reject(err) : resolve()));
        return 1;
    } catch (e) {
        console.warn('overdrive: no lasting storage: ' + e);
        return 0;
    }
});

// Copies the folder to IndexedDB after a committed write; writes that come while a copy runs
// are taken by one more copy after it.
EM_JS(void, KeepLastingFolder, (), {
    if (!Module.odKeep) {
        const sync = {running: false, again: false};
        Module.odKeep = () => {
            if (sync.running) { sync.again = true; return; }
            sync.running = true;
            FS.syncfs(false, err => {
                sync.running = false;
                if (err && Module.odStorageLost) Module.odStorageLost(String(err));
                if (sync.again) { sync.again = false; Module.odKeep(); }
            });
        };
    }
    Module.odKeep();
});

// Waits for the browser's next animation frame, so each frame is shown and the page stays
// responsive; a hidden page gets no animation frames, so there the wait is a short timer and
// the game sees that it is out of sight (and pauses the run).
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    await new Promise(resolve => {
        if (document.hidden) setTimeout(resolve, 100);
        else requestAnimationFrame(() => resolve());
    });
});

EM_JS(int, PageWidth, (), { return window.innerWidth; });
EM_JS(int, PageHeight, (), { return window.innerHeight; });

EM_JS(void, SayStorageIsNotKept, (), {
    if (Module.odStorageLost) Module.odStorageLost('no lasting storage');
});

// The bundled scenario files a page may name: a plain name, no path.
std::optional<std::string> BundledScenario(const std::string& name) {
    if (!std::regex_match(name, std::regex("[a-z0-9][a-z0-9-]{0,63}"))) return std::nullopt;
    return "/scenarios/" + name + ".scn";
}

}  // namespace

// The page's way of opening an address: a new tab (the engine's opener calls it).
EM_JS(void, od_web_open_url, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});

// In library.js: brings the runtime functions SDL needs into the page.
extern "C" void od_page_runtime();

int main(int argc, char** argv) {
    od_page_runtime();
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::string> scenario;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--scenario") continue;
        scenario = BundledScenario(args[i + 1]);
        if (!scenario) {
            std::cerr << "overdrive: no bundled scenario named \"" << args[i + 1] << "\"\n";
            return 2;
        }
    }

    const bool lasting = MountLastingFolder() != 0;
    if (!lasting) SayStorageIsNotKept();
    od::SettingsStore::SetCommitListener(lasting ? [] { KeepLastingFolder(); }
                                                         : std::function<void()>());

    od::RegisterEverything();
    std::string error;
    auto content = od::OpenContent("/assets", "", error);
    if (!content) {
        std::cerr << "overdrive: " << error << "\n";
        return 2;
    }
    od::desktop::DesktopOptions options;
    options.run.dataDir = "/data/overdrive";
    std::error_code ec;
    std::filesystem::create_directories(options.run.dataDir, ec);
    options.run.scenario = scenario;
    options.endAfterScenario = scenario.has_value();
    // The canvas fills the page (its style says so) and the window follows its size; the
    // browser's own full screen comes with the first tap (shell.html).
    options.width = PageWidth();
    options.height = PageHeight();
    // The driving buttons show no keys in the page: a phone has none, and under a software
    // WebGL each caption is one more draw call a frame.
    options.keyCaptions = false;
    // A player's frames follow the browser's animation frames; a scenario's run at the fixed
    // delta as fast as the page draws them (the swap still hands the page its turn).
    const bool paced = !scenario;
    options.onStarted = [paced](od::engine::Engine& engine, od::desktop::DesktopWindow& window) {
        od::desktop::DesktopWindow::SetAfterSwap([&engine, &window, paced] {
            od::web::PublishPageState(engine, window);
            if (paced) WaitForAnimationFrame();
        });
    };
    const int status = od::desktop::RunDesktop(options, *content, std::cout, std::cerr);
    if (scenario && status == 0) std::cout << "scenario passed" << std::endl;
    return status;
}
