/*
 * Checks which addresses App::OpenURL passes on, that App::Quit does no more than raise a flag,
 * and how the desktop opener starts its handler. OpenURL records each request in the global
 * AppState, then either hands the address to the installed opener or logs one refusal. The last
 * test leaves AppState out and runs OpenInSystemBrowser against a script found through PATH.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/AppState.h"
#include "engine/app/SystemBrowser.h"
#include "engine/app/UrlPolicy.h"
#include "engine/core/LogSink.h"
#include "platform/App.h"

namespace od::engine {
namespace {

using ::testing::ElementsAre;

// Installs an opener that notes each address in handed, so no browser is started.
class Urls : public ::testing::Test {
protected:
    Urls() {
        AppState::Global().Reset();
        AppState::Global().SetUrlOpener([this](const std::string& url) { handed.push_back(url); });
        LogSink::Global().Clear();
    }
    ~Urls() override {
        // The opener holds a pointer to this fixture and AppState outlives it, so it has to be
        // removed before the fixture is gone.
        AppState::Global().SetUrlOpener(nullptr);
        AppState::Global().Reset();
    }
    std::vector<std::string> handed;
};

TEST_F(Urls, OnlyHttpAndHttpsAddressesArePassedOnAndEachRefusalLogsOneLine) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example", true},  // store page
        {"http://example.com/privacy", true},                                 // plain http
        {"HTTPS://EXAMPLE.COM", true},                                        // scheme in capitals
        {"file:///etc/passwd", false},                                        // local file
        {"javascript:alert(1)", false},                                       // script
        {"market://details?id=com.example", false},                           // other app schemes
        {"ftp://example.com", false},                                         // other protocols
        {"https://", false},                                                  // no host
        {"https:///path", false},                                             // no host either
        {"https://example.com/a b", false},                                   // a space
        {"https://example.com/\n--help", false},                              // a control character
        {"", false},                                                          // nothing
        {"example.com", false},                                               // no scheme
    };
    std::vector<std::string> expectOpened;
    for (const Case& c : cases) {
        // Counting before each call ties a new line to this case: one more after a refusal, none
        // after an opened address.
        const std::size_t logged = LogSink::Global().lines().size();
        App::OpenURL(c.url);
        // Refused addresses are recorded as requests too, so the list ends with 13 entries, 3 of
        // them opened.
        EXPECT_EQ(AppState::Global().urlRequests().back().opened, c.opened) << c.url;
        EXPECT_EQ(LogSink::Global().lines().size(), logged + (c.opened ? 0 : 1)) << c.url;
        if (c.opened) expectOpened.push_back(c.url);
    }
    EXPECT_EQ(handed, expectOpened);
    EXPECT_EQ(AppState::Global().openedUrls(), expectOpened);
    EXPECT_EQ(AppState::Global().urlRequests().size(), std::size(cases));
    // The log starts empty and the three opened addresses add nothing, so the first line belongs
    // to the file address.
    EXPECT_EQ(LogSink::Global().lines()[0],
              "OpenURL refused \"file:///etc/passwd\": only http and https addresses are opened");
}

TEST_F(Urls, QuitOnlyRaisesTheFlagTheMainLoopReads) {
    EXPECT_FALSE(AppState::Global().quitRequested());
    App::Quit();
    EXPECT_TRUE(AppState::Global().quitRequested());
    AppState::Global().Reset();
    EXPECT_FALSE(AppState::Global().quitRequested());
}

// The desktop opener, run against a stand-in xdg-open that writes down its arguments.
TEST(SystemBrowser, TheAddressReachesTheHandlerAsOneArgumentWithNoShellInBetween) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("od-browser-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "args";
    const fs::path fake = dir / "xdg-open";
    {
        std::ofstream script(fake);
        // The script writes its argument count and first argument to args.tmp, then renames it to
        // args. The rename makes the file appear complete, so the wait below cannot read half a
        // note.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\n"
               << "mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(fake, fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // The value is copied because setenv may invalidate the pointer from getenv. The new directory
    // goes in front so its xdg-open is found first, with the old PATH behind it so that the script
    // still finds mv.
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    // Shell syntax that must stay text: a substitution, a separator, a glob, quotes.
    const std::string url = "https://example.com/?q=$(id);x=`id`&y=*'\"";
    const bool started = OpenInSystemBrowser(url);
    ::setenv("PATH", saved.c_str(), 1);
    // PATH is already restored here, so a failure that ends the test does not leave it changed for
    // later ones.
    ASSERT_TRUE(started);
    // The handler runs on its own; wait for its note (not a measure of speed).
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait gives up after 500 turns of 10 ms, about 5 s. Without a note both strings stay
    // empty and the checks fail.
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace od::engine
