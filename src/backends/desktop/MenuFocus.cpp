/*
 * Moves a focus among the buttons of the topmost panel and tells where its frame goes. The focus
 * is a Ref that is checked against a fresh TopPanelButtons list on each use: Step and FrameRect
 * both go through Focused, which forgets a button that is no longer listed. Positions are the
 * buttons' current screen rectangles, so a changed layout or window size needs no update here.
 */
#include "backends/desktop/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/desktop/SceneButtons.h"
#include "engine/ui/UiLayout.h"

namespace od::desktop {

namespace {

Vector2 CentreOf(const Button& b, Vector2 screen) {
    return engine::ScreenRect(b.gameObject(), screen).center();
}

// The nearest button whose centre lies that way, weighing the sideways offset twice, so that
// Down from a row goes to the row below rather than to a far neighbour in the same row.
Button* Nearest(const std::vector<Button*>& buttons, const Button& from, Vector2 screen,
                MenuFocus::Move move) {
    const Vector2 origin = CentreOf(from, screen);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == &from) continue;
        const Vector2 d = CentreOf(*b, screen) - origin;  // +y up
        float along = 0, across = 0;
        switch (move) {
            case MenuFocus::Move::Up: along = d.y; across = d.x; break;
            case MenuFocus::Move::Down: along = -d.y; across = d.x; break;
            case MenuFocus::Move::Left: along = -d.x; across = d.y; break;
            case MenuFocus::Move::Right: along = d.x; across = d.y; break;
            default: return nullptr;
        }
        // Leaves out buttons behind, and those level with the origin to within a pixel.
        if (along <= 1) continue;
        // Going down, a button 100 below and 10 aside scores 120, one 30 below and 200 aside 430,
        // so the first wins. On equal scores the earlier in the list stays.
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

}  // namespace

// Not const, since asking may clear a stale focus.
Button* MenuFocus::Focused(const engine::World& world) {
    Button* b = focused_.get();
    if (!b) return nullptr;
    const std::vector<Button*> buttons = TopPanelButtons(world);
    if (std::find(buttons.begin(), buttons.end(), b) == buttons.end()) {
        focused_.reset();
        return nullptr;
    }
    return b;
}

void MenuFocus::Step(const engine::World& world, Vector2 screen, Move move) {
    const std::vector<Button*> buttons = TopPanelButtons(world);
    if (buttons.empty()) {
        focused_.reset();
        return;
    }
    Button* now = Focused(world);
    if (!now) {
        // The first move only makes the focus appear; its direction is ignored.
        focused_ = buttons.front();
        return;
    }
    if (move == Move::Next || move == Move::Previous) {
        const auto at = std::find(buttons.begin(), buttons.end(), now) - buttons.begin();
        const auto n = static_cast<std::ptrdiff_t>(buttons.size());
        // Adding n - 1 steps back without a negative remainder: from 0 of 3 buttons, (0 + 2) % 3 =
        // 2, the last.
        const std::ptrdiff_t next = (at + (move == Move::Next ? 1 : n - 1)) % n;
        focused_ = buttons[static_cast<std::size_t>(next)];
        return;
    }
    // With no button that way the focus stays where it is.
    if (Button* to = Nearest(buttons, *now, screen, move)) focused_ = to;
}

std::optional<Rect> MenuFocus::FrameRect(const engine::World& world, Vector2 screen) {
    Button* b = Focused(world);
    if (!b) return std::nullopt;
    return engine::ScreenRect(b->gameObject(), screen);
}

}  // namespace od::desktop
