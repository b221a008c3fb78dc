#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/WavInfo.h"
#include "platform/AudioClip.h"

namespace od::engine {

// The game's sounds by name: the WAVE files of the clips folder, named by file name without
// ".wav". od::FindAudioClip reads from the global library. Names come only from the folder's
// listing, so a clip name never becomes a path.
class ClipLibrary {
public:
    struct Entry {
        AudioClip clip;
        std::string path;  // "" for clips added by code
        WavInfo wav;
    };

    static ClipLibrary& Global();

    // Adds every .wav file of `folder`; a file that is not a readable WAVE file is left out
    // with one log line. Returns how many clips were added.
    int LoadFolder(const std::string& folder);
    void Add(const AudioClip& clip, std::string path = {});
    const Entry* Find(std::string_view name) const;
    std::vector<std::string> names() const;
    void Clear() { clips_.clear(); }

private:
    std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace od::engine
