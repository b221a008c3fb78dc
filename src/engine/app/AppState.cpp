/*
 * Records the addresses the game asks to open and its wish to quit, in one shared object that the
 * od::App functions forward to. Quitting only sets a flag, which the main loop has to read.
 */
#include "engine/app/AppState.h"

#include "engine/app/UrlPolicy.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace od::engine {

AppState& AppState::Global() {
    static AppState state;
    return state;
}

void AppState::OpenURL(std::string url) {
    std::string why;
    const bool ok = IsOpenableUrl(url, why);
    urls_.push_back({url, ok, Time::realtimeSinceStartup()});
    if (!ok) {
        Log("OpenURL refused \"" + url + "\": " + why);
        return;
    }
    // With no opener set the request still counts as opened, so headless runs can check
    // openedUrls.
    if (opener_) opener_(url);
}

std::vector<std::string> AppState::openedUrls() const {
    std::vector<std::string> out;
    for (const auto& r : urls_)
        if (r.opened) out.push_back(r.url);
    return out;
}

void AppState::Reset() {
    urls_.clear();
    quitRequested_ = false;
}

}  // namespace od::engine

namespace od::App {

void OpenURL(std::string_view url) {
    engine::AppState::Global().OpenURL(std::string(url));
}
void Quit() {
    engine::AppState::Global().RequestQuit();
}

}  // namespace od::App
