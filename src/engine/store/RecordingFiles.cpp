/*
 * Keeps named byte sequences as files in one folder under the data folder, or in a map when there
 * is no data folder. Each call that takes a name checks it with NameAllowed before it becomes part
 * of a path. Save goes through a temporary file and a rename, so a reader finds the old bytes or
 * the new ones, not a mixture. The StoredRecordings functions reach the set through Current, which
 * follows the settings store in use.
 */
#include "engine/store/RecordingFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/store/SettingsStore.h"
#include "platform/Log.h"
#include "platform/StoredRecordings.h"

namespace od {

namespace {

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal may interrupt the write before any byte is taken, so it is tried again. A short
        // write just moves done forward, and a write of zero bytes counts as failure, so the loop
        // cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder itself is synced.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

}  // namespace

RecordingFiles::RecordingFiles(std::filesystem::path dataDir) {
    // An empty folder_ is what switches the other methods to memory_.
    if (!dataDir.empty()) folder_ = dataDir / kFolderName;
}

bool RecordingFiles::NameAllowed(std::string_view name) {
    // With no dots or slashes let through, a name such as ../x is refused and cannot lead out of
    // the folder.
    if (name.empty() || name.size() > 64) return false;
    for (char ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                        (ch >= '0' && ch <= '9') || ch == '-';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path RecordingFiles::FileOf(std::string_view name) const {
    return folder_ / (std::string(name) + std::string(kSuffix));
}

bool RecordingFiles::Save(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    if (!NameAllowed(name)) return false;
    if (folder_.empty()) {
        memory_[std::string(name)] = bytes;
        return true;
    }
    std::error_code ec;
    // The error is not looked at here, because opening the temporary file fails if the folder is
    // not there.
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = FileOf(name);
    // It sits in the same folder as the final file because rename cannot cross file systems.
    const std::filesystem::path temporary = folder_ / (std::string(name) + ".tmp");
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log("recordings: cannot write " + temporary.string());
        return false;
    }
    // The bytes must be on disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    close(fd);
    // The order matters: nothing is renamed unless it was fully written. If only the folder sync
    // fails, the rename has already happened and the new bytes are under the final name.
    if (!written || rename(temporary.c_str(), file.c_str()) != 0 || !SyncFolder(folder_)) {
        Log("recordings: could not save " + file.string());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> RecordingFiles::Load(std::string_view name) const {
    if (!NameAllowed(name)) return std::nullopt;
    if (folder_.empty()) {
        const auto it = memory_.find(name);
        if (it == memory_.end()) return std::nullopt;
        return it->second;
    }
    std::ifstream in(FileOf(name), std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty one gives an empty vector.
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void RecordingFiles::Remove(std::string_view name) {
    if (!NameAllowed(name)) return;
    memory_.erase(std::string(name));
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(FileOf(name), ec);
    SyncFolder(folder_);
}

void RecordingFiles::RemoveAll() {
    memory_.clear();
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    if (ec) Log("recordings: could not remove " + folder_.string() + ": " + ec.message());
    // The folder's own entry is in its parent, so the parent is what must be synced.
    if (folder_.has_parent_path()) SyncFolder(folder_.parent_path());
}

// The reference lasts only until a call finds another store or file and replaces the set, so don't
// keep it. Recordings held in memory go with the old set.
RecordingFiles& RecordingFiles::Current() {
    // One set per data folder: a store opened on another folder (a test, a reset) gets its own.
    static std::unique_ptr<RecordingFiles> current;
    static std::filesystem::path currentFile;
    static const SettingsStore* currentStore = nullptr;
    const SettingsStore& store = SettingsStore::Current();
    if (!current || &store != currentStore || store.File() != currentFile) {
        currentStore = &store;
        currentFile = store.File();
        current = std::make_unique<RecordingFiles>(
            currentFile.empty() ? std::filesystem::path() : currentFile.parent_path());
    }
    return *current;
}

namespace StoredRecordings {

// Asks for Current on each call, so a change of store takes effect at once.
bool Save(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    return RecordingFiles::Current().Save(name, bytes);
}

std::optional<std::vector<std::uint8_t>> Load(std::string_view name) {
    return RecordingFiles::Current().Load(name);
}

void Remove(std::string_view name) {
    RecordingFiles::Current().Remove(name);
}

void RemoveAll() {
    RecordingFiles::Current().RemoveAll();
}

}  // namespace StoredRecordings

}  // namespace od
