/*
 * Looks up an ad source's printable name through its field traits.
 */
#include "ads/AdNetwork.h"

namespace od {

std::string AdNetworkName(AdNetwork network) {
    const Value name = FieldTraits<AdNetwork>::Get(network);
    return name.ToString();
}

}  // namespace od
