/*
 * Turns the text of ad behaviour settings into AdSetting values and answers how long a shown ad
 * stays up. ParseAdSettings cuts a list at its commas and each item at its first equals sign, and
 * ParseAdSetting matches the halves against the words that NetworkName and KindName give. Errors
 * travel back as text, an empty string meaning success. ApplyTo then merges a parsed setting into
 * an AdBehaviour.
 */
#include "engine/adsim/AdBehaviour.h"

#include <cmath>
#include <cstdlib>

namespace od::engine::adsim {

namespace {

// ParseAdSetting tries just the values listed here and in kKinds, so a new enumerator must be
// added to its list before a setting can name it.
constexpr Network kNetworks[] = {Network::AdMob, Network::Chartboost, Network::Orvel,
                                 Network::Audience};
constexpr AdKind kKinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The number must use up the whole text: "2.5" passes, while "2s", "", "-1", "inf" and "nan" are
// refused. `out` is written even on failure, so the result has to be checked first.
bool ParseSeconds(std::string_view text, double& out) {
    const std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

const char* NetworkName(Network network) {
    switch (network) {
        case Network::AdMob:
            return "admob";
        case Network::Chartboost:
            return "chartboost";
        case Network::Orvel:
            return "orvel";
        case Network::Audience:
            return "audience";
    }
    return "?";
}

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "?";
}

bool Offers(Network network, AdKind kind) {
    switch (network) {
        case Network::AdMob:
            return kind != AdKind::Rewarded;
        case Network::Chartboost:
        case Network::Orvel:
            return kind != AdKind::Banner;
        case Network::Audience:
            return true;
    }
    return false;
}

// The kind matters for Watch alone, where 5 s stands for a rewarded video seen to its end.
double AdBehaviour::ScreenSeconds(AdKind kind) const {
    switch (viewer) {
        case Viewer::Watch:
            return kind == AdKind::Rewarded ? 5.0 : 3.0;
        case Viewer::Skip:
            return 1.0;
        case Viewer::NeverClose:
            return 3.0;
    }
    return 3.0;
}

// Copies only what was set, so settings for one pair add up: "slow 2" and then "skip" give a fill
// after 2 s and a viewer who skips. A later "fill" brings the delay back to 0.5 s, because
// loadSeconds travels with load.
void AdSetting::ApplyTo(AdBehaviour& behaviour) const {
    if (load) {
        behaviour.load = *load;
        behaviour.loadSeconds = loadSeconds;
    }
    if (viewer) behaviour.viewer = *viewer;
}

std::string ParseAdSetting(std::string_view target, std::string_view behaviour, AdSetting& out) {
    target = Trim(target);
    // The first dot divides the target, so "admob.banner.x" fails with the unknown kind
    // "banner.x". Spaces are trimmed around the whole target but not around the dot.
    const auto dot = target.find('.');
    if (dot == std::string_view::npos) return "expected NETWORK.KIND, found " + Quoted(target);
    const std::string_view networkText = target.substr(0, dot);
    const std::string_view kindText = target.substr(dot + 1);
    bool found = false;
    for (Network n : kNetworks) {
        if (networkText == NetworkName(n)) {
            // Written before the kind and the behaviour are checked, so `out` may be half filled
            // when an error comes back.
            out.network = n;
            found = true;
        }
    }
    if (!found)
        return "unknown ad network " + Quoted(networkText) +
               " (admob, chartboost, orvel, audience)";
    found = false;
    for (AdKind k : kKinds) {
        if (kindText == KindName(k)) {
            out.kind = k;
            found = true;
        }
    }
    if (!found) return "unknown ad kind " + Quoted(kindText) + " (banner, interstitial, rewarded)";
    if (!Offers(out.network, out.kind))
        return std::string(NetworkName(out.network)) + " has no " + KindName(out.kind) + " ads";

    behaviour = Trim(behaviour);
    // Clears what an earlier use of `out` may have left, so exactly one of load and viewer is set
    // on success.
    out.load.reset();
    out.viewer.reset();
    out.loadSeconds = AdBehaviour::kLoadSeconds;
    if (behaviour == "fill") {
        out.load = AdBehaviour::Load::Fill;
    } else if (behaviour == "nofill") {
        out.load = AdBehaviour::Load::NoFill;
    } else if (behaviour == "watch") {
        out.viewer = AdBehaviour::Viewer::Watch;
    } else if (behaviour == "skip") {
        out.viewer = AdBehaviour::Viewer::Skip;
    } else if (behaviour == "never-close") {
        out.viewer = AdBehaviour::Viewer::NeverClose;
    } else if (behaviour.substr(0, 5) == "slow " || behaviour == "slow") {
        // A bare "slow" comes here too, so its error asks for the seconds instead of calling the
        // word unknown. Dropping four characters leaves " 2.5" of "slow 2.5", which is then
        // trimmed.
        double seconds = 0;
        if (!ParseSeconds(Trim(behaviour.substr(4)), seconds))
            return "expected slow SECONDS, found " + Quoted(behaviour);
        out.load = AdBehaviour::Load::Fill;
        out.loadSeconds = seconds;
    } else {
        return "unknown ad behaviour " + Quoted(behaviour) +
               " (fill, nofill, slow SECONDS, watch, skip, never-close)";
    }
    return {};
}

std::string ParseAdSettings(std::string_view list, std::vector<AdSetting>& out) {
    std::vector<AdSetting> parsed;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view item = Trim(list.substr(0, comma));
        // One comma at the end is accepted, since nothing is left to parse after it; a leading or
        // doubled comma yields an empty item and an error. An empty list succeeds with no
        // settings.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (item.empty()) return "empty item in the ad behaviour list";
        const auto eq = item.find('=');
        if (eq == std::string_view::npos)
            return "expected NETWORK.KIND=BEHAVIOUR, found " + Quoted(item);
        AdSetting setting;
        if (auto e = ParseAdSetting(item.substr(0, eq), item.substr(eq + 1), setting); !e.empty())
            return e;
        parsed.push_back(setting);
    }
    // Reached only when each item parsed, so the caller's vector is untouched after an error.
    out = std::move(parsed);
    return {};
}

}  // namespace od::engine::adsim
