#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/loader/AssetFiles.h"
#include "engine/loader/JsonNode.h"
#include "engine/loader/LoadError.h"

namespace od::engine {

// Reads and parses each content file at most once; later requests get the same tree (or the
// same error) back. Trees stay where they are for the life of this object.
class ParsedFiles {
public:
    explicit ParsedFiles(AssetFiles files) : files_(std::move(files)) {}

    const AssetFiles& files() const { return files_; }

    // The parsed file, or nullptr with *error set. Errors name the file as "folder/fileName".
    const JsonNode* Get(std::string_view folder, std::string_view fileName, LoadError* error);

private:
    struct Entry {
        bool ok = false;
        JsonNode root;
        LoadError error;
    };

    AssetFiles files_;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> cache_;
};

}  // namespace od::engine
