#pragma once

#include <functional>
#include <string>

#include "engine/adsim/AdBehaviour.h"

namespace od::engine::adsim {

// A full-screen ad on the screen, over the game: the network, the kind, and when the viewer
// will close it. While one is up the game is suspended. The desktop player draws it (network
// name, kind, a close button); the back key and the close button close it at once.
class AdOverlay {
public:
    enum class Ending {
        Watched,      // to the end
        ClosedEarly,  // skipped, or closed with the back key or the close button
        CloseLost,    // gone from the screen, but the network never reports the close
    };
    using Finish = std::function<void(Ending)>;

    AdOverlay(Network network, AdKind kind, AdBehaviour::Viewer viewer, double screenSeconds,
              Finish finish);

    Network network() const { return network_; }
    AdKind kind() const { return kind_; }
    // "chartboost rewarded": what the player draws on it.
    std::string title() const;

    // On screen from `now`: the viewer closes it `screenSeconds` later.
    void Open(double now) { closesAt_ = now + screenSeconds_; }
    double closesAt() const { return closesAt_; }

    // The ad leaves the screen; `early` when the viewer cut it short. Runs the network's
    // finish once.
    void Close(bool early);

private:
    Network network_;
    AdKind kind_;
    AdBehaviour::Viewer viewer_;
    double screenSeconds_;
    double closesAt_ = 0;
    Finish finish_;
};

}  // namespace od::engine::adsim
