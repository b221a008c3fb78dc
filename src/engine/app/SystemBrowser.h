#pragma once

#include <string>

namespace od::engine {

// The desktop opener: starts the desktop's URL handler (xdg-open) with the address as its one
// argument, with no shell in between, and returns at once; the child is reaped in the
// background. Returns false (after logging) when it could not be started. Callers pass only
// addresses that IsOpenableUrl accepted.
bool OpenInSystemBrowser(const std::string& url);

}  // namespace od::engine
