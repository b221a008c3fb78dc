#include "engine/app/SystemBrowser.h"

#ifdef __EMSCRIPTEN__

// The browser build opens addresses in a new tab of the page's browser (backends/web).
extern "C" void od_web_open_url(const char* url);

namespace od::engine {
bool OpenInSystemBrowser(const std::string& url) {
    od_web_open_url(url.c_str());
    return true;
}
}  // namespace od::engine

#else

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace od::engine {

bool OpenInSystemBrowser(const std::string& url) {
    // A copy the child may not see change: argv must stay valid until the spawn returns.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log("OpenURL: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    // Reap the child so it never lingers as a zombie; the game does not wait for the browser.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace od::engine

#endif
