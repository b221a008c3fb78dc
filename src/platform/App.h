#pragma once

#include <string_view>

namespace od::App {

// Hands an address to the system browser or store; returns at once.
void OpenURL(std::string_view url);
// Ends the application after the current frame.
void Quit();

}  // namespace od::App
