/*
 * Decides whether an address may be opened: the scheme is checked first, then every character,
 * then the start of the host. The first failed check sets `why`, which stays untouched on success.
 */
#include "engine/app/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace od::engine {

namespace {
// `prefix` must be given in lower case, since only the characters of `s` are lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
               return p == std::tolower(static_cast<unsigned char>(c));
           });
}
}  // namespace

bool IsOpenableUrl(std::string_view url, std::string& why) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else {
        why = "only http and https addresses are opened";
        return false;
    }
    // The unsigned cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative and
    // being refused.
    const auto bad = std::find_if(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (bad != url.end()) {
        why = "the address contains a space or a control character";
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        why = "the address has no host";
        return false;
    }
    return true;
}

}  // namespace od::engine
