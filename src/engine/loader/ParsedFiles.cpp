/*
 * Serves parsed content files from a cache keyed by "folder/fileName". On a miss the file is read
 * through AssetFiles, its text goes to JsonParser if the read succeeded, and the resulting tree or
 * error is stored as one entry; hits and misses then share the same ending. Failures are cached
 * too, so a file that was missing once stays missing for the life of this object.
 */
#include "engine/loader/ParsedFiles.h"

#include "engine/loader/JsonParser.h"

namespace od::engine {

const JsonNode* ParsedFiles::Get(std::string_view folder, std::string_view fileName,
                                 LoadError* error) {
    const std::string label = std::string(folder) + "/" + std::string(fileName);
    auto it = cache_.find(label);
    if (it == cache_.end()) {
        // An entry starts with ok false, so the failing statuses below need to fill in just the
        // error.
        auto entry = std::make_unique<Entry>();
        AssetFiles::Contents contents = files_.Read(folder, fileName);
        switch (contents.status) {
            case AssetFiles::Status::Ok:
                entry->ok = JsonParser::Parse(contents.text, label, &entry->root, &entry->error);
                break;
            case AssetFiles::Status::NotFound:
                entry->error = {label, 0, 0, "file not found"};
                break;
            case AssetFiles::Status::TooLarge:
                entry->error = {label, 1, 1,
                                "file larger than " +
                                    std::to_string(AssetFiles::kMaxFileBytes >> 20) + " MiB (" +
                                    std::to_string(contents.size) + " bytes)"};
                break;
            case AssetFiles::Status::Unreadable:
                entry->error = {label, 0, 0, "file cannot be read"};
                break;
            case AssetFiles::Status::BadName:
                entry->error = {label, 0, 0, "not a plain file name"};
                break;
        }
        it = cache_.emplace(label, std::move(entry)).first;
    }
    if (!it->second->ok) {
        *error = it->second->error;
        return nullptr;
    }
    return &it->second->root;
}

}  // namespace od::engine
