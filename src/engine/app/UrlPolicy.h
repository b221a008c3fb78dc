#pragma once

#include <string>
#include <string_view>

namespace od::engine {

// Whether an address may go to the system browser: only http:// and https:// addresses with
// a host, and no spaces or control characters (which a browser or a store would read
// differently). `why` gets the reason for a refusal.
bool IsOpenableUrl(std::string_view url, std::string& why);

}  // namespace od::engine
