/*
 * Turns the way an ad left the screen into an Ending and hands it to the network's callback.
 */
#include "engine/adsim/AdOverlay.h"

#include <utility>

namespace od::engine::adsim {

AdOverlay::AdOverlay(Network network, AdKind kind, AdBehaviour::Viewer viewer, double screenSeconds,
                     Finish finish)
    : network_(network),
      kind_(kind),
      viewer_(viewer),
      screenSeconds_(screenSeconds),
      finish_(std::move(finish)) {}

std::string AdOverlay::title() const {
    return std::string(NetworkName(network_)) + " " + KindName(kind_);
}

void AdOverlay::Close(bool early) {
    Ending ending = Ending::Watched;
    // A lost report stays lost however the ad was closed.
    if (viewer_ == AdBehaviour::Viewer::NeverClose)
        ending = Ending::CloseLost;
    else if (early || viewer_ == AdBehaviour::Viewer::Skip)
        ending = Ending::ClosedEarly;
    // Taken out of the member before it runs, so a second Close, even from inside the callback,
    // finds nothing to call. A moved-from std::function has an unspecified state, hence the
    // explicit nullptr.
    Finish finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) finish(ending);
}

}  // namespace od::engine::adsim
