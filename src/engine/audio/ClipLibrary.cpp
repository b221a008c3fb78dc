/*
 * Fills a name-to-clip map from a folder's WAVE files or from code, and answers lookups from it.
 * Only the header information is read here; the entry keeps the file path with it.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/Log.h"

namespace od::engine {

ClipLibrary& ClipLibrary::Global() {
    static ClipLibrary library;
    return library;
}

int ClipLibrary::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    // With an error code, a folder that cannot be opened is logged below instead of throwing here.
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".wav")
            files.push_back(entry.path());
    }
    if (ec) {
        Log("Clips: cannot read the folder " + folder + ": " + ec.message());
        return 0;
    }
    // Listing order differs between file systems; load in name order so logs are stable.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        // Stands as the reason when the stream does not open and ReadWavInfo is never called.
        std::string error = "cannot open";
        std::optional<WavInfo> wav;
        if (in) wav = ReadWavInfo(in, error);
        if (!wav) {
            Log("Clips: " + file.filename().string() + " left out: " + error);
            continue;
        }
        const std::string name = file.stem().string();
        // A clip already held under this name is replaced, and still counts as added.
        clips_[name] = {AudioClip{name, static_cast<float>(wav->length)}, file.string(), *wav};
        ++added;
    }
    return added;
}

void ClipLibrary::Add(const AudioClip& clip, std::string path) {
    clips_[clip.name] = {clip, std::move(path), {}};
}

// The pointer refers into the map, so it must not be used after Clear.
const ClipLibrary::Entry* ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : clips_)
        out.push_back(name);
    return out;
}

}  // namespace od::engine

// Returns a copy of the clip, which stays valid whatever happens to the library.
std::optional<od::AudioClip> od::FindAudioClip(std::string_view name) {
    if (const auto* entry = engine::ClipLibrary::Global().Find(name)) return entry->clip;
    return std::nullopt;
}
