#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace od {

// A sound asset, named as in assets/clips. An empty name means "no clip".
struct AudioClip {
    std::string name;
    float length = 0;  // s

    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.name == b.name; }
};

// The clip of that name from the game's clip library, or nothing.
std::optional<AudioClip> FindAudioClip(std::string_view name);

}  // namespace od
