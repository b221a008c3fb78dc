#include "backends/desktop/DesktopGame.h"

#include <SDL.h>

#include <iostream>

#include "backends/desktop/AdScreen.h"
#include "engine/adsim/AdSimulation.h"
#include "engine/app/ScreenState.h"
#include "platform/StoredSettings.h"

namespace od::desktop {

DesktopGame::DesktopGame(engine::Engine& engine, loop::GameLoop& game,
                         DesktopWindow& window, FrameRenderer& renderer, DesktopInput& input)
    : engine_(engine), game_(game), window_(window), renderer_(renderer), input_(input) {
    engine::ScreenState::Global().SetFullScreen(window_.fullScreen());
    FollowWindowSize();
    auto& hooks = engine_.hooks();
    // The game loop's own input hook feeds its scripted state; the player's devices replace
    // it here. The UI dispatch and the end of the frame stay the game loop's.
    hooks.sampleInput = [this] { input_.Apply(engine_.world(), pixels_); };
    hooks.render = [this] {
        Draw();
        drawn_ = true;
    };
}

DesktopGame::~DesktopGame() {
    auto& hooks = engine_.hooks();
    hooks.sampleInput = nullptr;
    hooks.render = nullptr;
}

void DesktopGame::FollowWindowSize() {
    const Vector2 now = window_.drawableSize();
    if (now == pixels_) return;
    pixels_ = now;
    engine::ScreenState::Global().SetSize(static_cast<int>(now.x), static_cast<int>(now.y));
}

void DesktopGame::FollowFullScreenWish() {
    const bool wish = engine::ScreenState::Global().fullScreen();
    if (wish == window_.fullScreen()) return;
    window_.SetFullScreen(wish);
    // The next start opens the window the way the player left it.
    StoredSettings::SetInt(kFullScreenKey, wish ? 1 : 0);
}

void DesktopGame::PumpEvents() {
    const DesktopInput::Viewport viewport{window_.windowSize(), window_.drawableSize()};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        input_.Handle(e, viewport);
    }
    FollowFullScreenWish();
    FollowWindowSize();
}

void DesktopGame::WarnOfButtonsUnderBanners() {
    const std::string& scene = engine_.scenes().activeSceneName();
    const auto names =
        ButtonsUnderBanners(engine_.world(), engine::adsim::AdSimulation::Global(), pixels_);
    for (const std::string& name : names)
        if (warned_.insert(scene + "\n" + name).second)
            std::cerr << "overdrive: the ad banner covers button '" << name << "' in \"" << scene
                      << "\"\n";
}

void DesktopGame::Draw() {
    renderer_.Draw(engine_.world(), pixels_, input_.FocusFrame(engine_.world(), pixels_));
}

void DesktopGame::RunFrame(double dt, bool capture) {
    PumpEvents();
    auto& ads = engine::adsim::AdSimulation::Global();
    if (ads.covered() && input_.TakeAdClose(AdCloseButtonRect(pixels_))) ads.PressBack();
    drawn_ = false;
    game_.RunFrame(dt);
    // Suspended by a full-screen ad: no game frame ran, but the screen still shows it.
    if (!drawn_) Draw();
    if (renderer_.framesDrawn() % kLayoutCheckFrames == 0) WarnOfButtonsUnderBanners();
    if (capture) capture_ = FrameRenderer::ReadPixels(pixels_);
    window_.Swap();
}

std::optional<RgbaImage> DesktopGame::TakeCapture() {
    std::optional<RgbaImage> out = std::move(capture_);
    capture_.reset();
    return out;
}

scenario::GameAccess DesktopGame::Access(double dt) {
    scenario::GameAccess a = game_.Access(dt);
    a.runFrame = [this, dt] { RunFrame(dt); };
    // The game loop looks at its own back key while an ad covers the game.
    a.setBackKey = [this, closesAds = a.setBackKey](bool down) {
        input_.SetBackKeyHeld(down);
        closesAds(down);
    };
    // The scenario's other keys reach the game as the player's would.
    a.setKey = [this, scripted = a.setKey](KeyCode key, bool down) {
        input_.SetScenarioKey(key, down);
        scripted(key, down);
    };
    a.quitRequested = [this, asked = a.quitRequested] { return closed_ || asked(); };
    return a;
}

}  // namespace od::desktop
