#pragma once

#include <functional>
#include <string>
#include <vector>

namespace od::engine {

// The application-level requests of the game, for the main loop and the scenario player: the
// addresses it asked to open (each with whether it was passed on) and the quit request.
class AppState {
public:
    struct UrlRequest {
        std::string url;
        bool opened = false;  // passed to the opener; false when refused
        double realTime = 0;  // s since start
    };
    // The desktop player's way of opening an address; headless runs leave it empty.
    using UrlOpener = std::function<void(const std::string& url)>;

    static AppState& Global();

    // od::App::OpenURL: records the request; passes http(s) addresses to the opener, refuses
    // anything else with one log line.
    void OpenURL(std::string url);
    const std::vector<UrlRequest>& urlRequests() const { return urls_; }
    // The addresses that were passed on, in order.
    std::vector<std::string> openedUrls() const;
    void ClearUrlRequests() { urls_.clear(); }
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // A new run: no requests, no quit (the opener stays).
    void Reset();

private:
    std::vector<UrlRequest> urls_;
    UrlOpener opener_;
    bool quitRequested_ = false;
};

}  // namespace od::engine
