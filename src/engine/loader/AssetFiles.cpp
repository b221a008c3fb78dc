/*
 * Reads, probes and lists content files, either under a root folder on disk or in a map with the
 * same layout. The two factories fix which of the two an object uses, and each query branches on
 * that. Read and Exists first check the file name. Failures come back as a status, false or a
 * shorter list.
 */
#include "engine/loader/AssetFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace od::engine {

namespace {
std::string Key(std::string_view folder, std::string_view fileName) {
    return std::string(folder) + "/" + std::string(fileName);
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

AssetFiles AssetFiles::Folder(std::filesystem::path root) {
    AssetFiles files;
    files.root_ = std::move(root);
    return files;
}

AssetFiles AssetFiles::InMemory(std::map<std::string, std::string> contents) {
    AssetFiles files;
    files.inMemory_ = true;
    for (auto& [key, text] : contents)
        files.memory_.emplace(key, std::move(text));
    return files;
}

// The explicit length 3 keeps the NUL in the searched set; a plain literal would end before it.
// ".." is refused anywhere, so "a..b.json" fails too.
bool AssetFiles::IsPlainFileName(std::string_view name) {
    return !name.empty() &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// The status starts as NotFound, so the bare early returns below report that.
AssetFiles::Contents AssetFiles::Read(std::string_view folder, std::string_view fileName) const {
    Contents out;
    if (!IsPlainFileName(fileName)) {
        out.status = Status::BadName;
        return out;
    }
    if (inMemory_) {
        auto it = memory_.find(Key(folder, fileName));
        if (it == memory_.end()) return out;
        out.size = it->second.size();
        if (out.size > kMaxFileBytes) {
            out.status = Status::TooLarge;
            return out;
        }
        out.text = it->second;
        out.status = Status::Ok;
        return out;
    }

    const std::filesystem::path path = root_ / folder / fileName;
    std::error_code ec;
    // A directory, or a path whose type cannot be determined, is also reported as NotFound.
    if (!std::filesystem::is_regular_file(path, ec)) return out;
    out.size = std::filesystem::file_size(path, ec);
    if (ec) {
        out.status = Status::Unreadable;
        return out;
    }
    // The limit is 16 << 20 = 16777216 bytes, and a file of exactly that size is still read.
    // Checking first avoids allocating for a huge file.
    if (out.size > kMaxFileBytes) {
        out.status = Status::TooLarge;
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    out.text.resize(static_cast<std::size_t>(out.size));
    in.read(out.text.data(), static_cast<std::streamsize>(out.text.size()));
    // Catches a file that could not be opened as well as one that became shorter after its size
    // was taken; partial text is dropped.
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != out.size) {
        out.text.clear();
        out.status = Status::Unreadable;
        return out;
    }
    out.status = Status::Ok;
    return out;
}

bool AssetFiles::Exists(std::string_view folder, std::string_view fileName) const {
    if (!IsPlainFileName(fileName)) return false;
    if (inMemory_) return memory_.find(Key(folder, fileName)) != memory_.end();
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / folder / fileName, ec);
}

std::vector<std::string> AssetFiles::List(std::string_view folder) const {
    std::vector<std::string> names;
    if (inMemory_) {
        const std::string prefix = Key(folder, "");
        for (const auto& [key, text] : memory_) {
            // For "scenes" the prefix is "scenes/". A deeper key such as "scenes/old/a.json"
            // leaves "old/a.json", which the plain name test rejects.
            if (key.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string name = key.substr(prefix.size());
            if (IsPlainFileName(name) && EndsWith(name, ".json")) names.push_back(name);
        }
        return names;  // the map is sorted already
    }
    std::error_code ec;
    // A missing folder sets ec and gives an empty list. An error along the way ends the loop with
    // the names found so far.
    for (std::filesystem::directory_iterator it(root_ / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Separate from ec, so an entry whose type cannot be read is skipped without ending the
        // loop.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && EndsWith(name, ".json")) names.push_back(name);
    }
    // Directory order is unspecified; sorting gives the same order as the in-memory map.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace od::engine
