#pragma once

#include <string_view>

// The shipped addresses behind the menus' link buttons: store pages in the store's public
// details form (by package) and developer form (by developer name). The components take them as
// the defaults of their link fields, so a scene can point a button elsewhere.
namespace od::StoreLinks {

inline constexpr std::string_view storeUrlThisGame =
    "https://play.google.com/store/apps/details?id=com.overdrivegames.overdrive";
inline constexpr std::string_view storeUrlSiblingA =
    "https://play.google.com/store/apps/details?id=com.overdrivegames.harbourrush";
inline constexpr std::string_view storeUrlSiblingB =
    "https://play.google.com/store/apps/details?id=com.overdrivegames.quarrytrucks";
inline constexpr std::string_view storeUrlSiblingC =
    "https://play.google.com/store/apps/details?id=com.overdrivegames.ringroadrally";
inline constexpr std::string_view developerPageUrl =
    "https://play.google.com/store/apps/developer?id=Overdrive+Games";
inline constexpr std::string_view privacyPolicyUrl = "https://overdrivegames.example/privacy";

}  // namespace od::StoreLinks
