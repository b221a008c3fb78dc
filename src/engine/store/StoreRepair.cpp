#include "engine/store/StoreRepair.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/store/SettingsFile.h"
#include "engine/store/SqliteHandle.h"

namespace od {
namespace {

namespace fs = std::filesystem;

// The log goes first, so the rebuilt file can never meet the damaged file's log.
constexpr std::string_view kCompanions[] = {"-wal", "-journal", "-shm"};
constexpr std::string_view kAsidePrefix = ".corrupt-";
constexpr std::string_view kMarkerSuffix = ".repair";
constexpr std::size_t kMarkerMaxBytes = 512;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

std::string Failure(std::string_view what, const fs::path& path, int cause) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(cause);
}

std::string SyncPath(const fs::path& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return Failure("cannot open", path, errno);
    const int rc = fsync(fd);
    const int cause = errno;
    close(fd);
    return rc == 0 ? std::string() : Failure("cannot sync", path, cause);
}

std::string SyncFolder(const fs::path& file) {
    return SyncPath(file.parent_path(), O_RDONLY | O_DIRECTORY);
}

// A rename made durable before the next step may rely on it.
std::string Rename(const fs::path& from, const fs::path& to) {
    if (rename(from.c_str(), to.c_str()) != 0) return Failure("cannot rename", from, errno);
    return SyncFolder(to);
}

std::string Remove(const fs::path& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return Failure("cannot remove", path, errno);
    return {};
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A name beside the file that neither it nor its companions take yet.
fs::path AsideName(const fs::path& file) {
    const fs::path base = WithSuffix(file, std::string(kAsidePrefix) + UtcStamp());
    fs::path candidate = base;
    for (int n = 2;; ++n) {
        bool taken = Exists(candidate);
        for (const std::string_view companion : kCompanions) {
            taken = taken || Exists(WithSuffix(candidate, companion));
        }
        if (!taken) return candidate;
        candidate = WithSuffix(base, "-" + std::to_string(n));
    }
}

// Writes the entries to a new file in one transaction of the rollback journal, so it is one
// self-contained file once closed. Returns an error, or "".
std::string WriteFreshFile(const fs::path& file, const std::vector<SettingEntry>& entries) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) return raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    const auto exec = [&](const char* sql) {
        return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    if (!exec("PRAGMA synchronous=FULL") || !exec("BEGIN")) return sqlite3_errmsg(db.get());
    std::string error = CreateSettingsTable(db.get());
    if (!error.empty()) return error;
    SqliteStatement write = PrepareWriteEntry(db.get());
    if (!write) return sqlite3_errmsg(db.get());
    for (const SettingEntry& entry : entries) {
        if (WriteEntry(write.get(), entry.key, entry.value) != SQLITE_DONE) {
            return sqlite3_errmsg(db.get());
        }
    }
    write.reset();
    if (!exec("COMMIT")) return sqlite3_errmsg(db.get());
    return {};
}

// Step 3, from wherever it stopped: whatever of the damaged set is still under the file's names
// goes to the aside name, then the rebuilt file takes the file's name.
std::string SwapIn(const fs::path& file, const fs::path& rebuilt, const fs::path& aside) {
    for (const std::string_view companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        std::string error = Rename(from, WithSuffix(aside, companion));
        if (!error.empty()) return error;
    }
    if (Exists(file)) {
        std::string error = Rename(file, aside);
        if (!error.empty()) return error;
    }
    return Rename(rebuilt, file);
}

std::string WriteMarker(const fs::path& marker, const std::string& text) {
    const fs::path temporary = WithSuffix(marker, ".new");
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", temporary, errno);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int cause = errno;
    const bool synced = written && fsync(fd) == 0;
    close(fd);
    if (!written) return Failure("cannot write", temporary, cause);
    if (!synced) return Failure("cannot sync", temporary, errno);
    return Rename(temporary, marker);
}

// The aside name the marker holds: a plain name beside the file, or "" when it holds none.
std::string ReadMarker(const fs::path& marker, const fs::path& file) {
    const int fd = open(marker.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char text[kMarkerMaxBytes];
    const ssize_t n = read(fd, text, sizeof text);
    close(fd);
    if (n <= 0) return {};
    const std::string name(text, static_cast<std::size_t>(n));
    const std::string prefix = file.filename().string() + std::string(kAsidePrefix);
    if (!name.starts_with(prefix) || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return {};
    }
    return name;
}

}  // namespace

std::string CreateStore(const fs::path& file) {
    const fs::path temporary = WithSuffix(file, ".new");
    // Leftovers of a creation cut short: a log among them must never meet the new file.
    for (const std::string_view companion : kCompanions) {
        std::string error = Remove(WithSuffix(temporary, companion));
        if (!error.empty()) return error;
    }
    std::string error = Remove(temporary);
    if (!error.empty()) return error;
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(temporary.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                           SQLITE_OPEN_NOMUTEX,
                                       nullptr);
        SqliteDb db(raw);
        if (rc != SQLITE_OK) {
            return "cannot write " + temporary.string() + ": " +
                   (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        }
        // Nothing under this name is relied on until the one sync below, so it is written with
        // no journal, no sync and no shared memory (no other connection sees it); the log's
        // journal mode, set last, is kept in the file's header, so the store opens in it.
        const auto exec = [&](const char* sql) {
            return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        if (!exec("PRAGMA locking_mode=EXCLUSIVE") || !exec("PRAGMA journal_mode=OFF") ||
            !exec("PRAGMA synchronous=OFF")) {
            return "cannot write " + temporary.string() + ": " + sqlite3_errmsg(db.get());
        }
        error = CreateSettingsTable(db.get());
        if (error.empty() && !exec("PRAGMA journal_mode=WAL")) error = sqlite3_errmsg(db.get());
        if (!error.empty()) return "cannot write " + temporary.string() + ": " + error;
        // Closing folds the log, if any, into the file and removes it: one self-contained file.
    }
    for (const std::string_view companion : kCompanions) {
        if (Exists(WithSuffix(temporary, companion))) {
            return "cannot write " + temporary.string() + ": its log was left behind";
        }
    }
    if (rename(temporary.c_str(), file.c_str()) != 0) {
        return Failure("cannot rename", temporary, errno);
    }
    return {};
}

std::string SyncStore(const fs::path& file) {
    const std::string error = SyncPath(file, O_RDONLY);
    return error.empty() ? SyncFolder(file) : error;
}

std::string FinishInterruptedRepair(const fs::path& file, std::string& notice) {
    const fs::path marker = WithSuffix(file, kMarkerSuffix);
    const fs::path rebuilt = WithSuffix(file, ".rebuilt");
    std::string error = Remove(WithSuffix(marker, ".new"));
    if (!error.empty() || !Exists(marker)) return error;
    const std::string asideName = ReadMarker(marker, file);
    if (asideName.empty()) {
        // Not one of ours (the marker is complete whenever it exists): the files are judged as
        // they are.
        return Remove(marker);
    }
    const fs::path aside = file.parent_path() / asideName;
    if (Exists(rebuilt)) {
        error = SwapIn(file, rebuilt, aside);
        if (!error.empty()) return error;
        notice = "stored settings: finished putting the repaired " + file.string() +
                 " in place after an interruption; the damaged file is kept as " + asideName;
    }
    error = Remove(marker);
    return error.empty() ? SyncFolder(file) : error;
}

std::string ReplaceDamaged(const fs::path& file, const std::vector<SettingEntry>& salvaged,
                           fs::path& aside) {
    const fs::path rebuilt = WithSuffix(file, ".rebuilt");
    // Leftovers of a repair cut short before its marker: started again from nothing.
    std::string error = Remove(rebuilt);
    if (error.empty()) error = Remove(WithSuffix(rebuilt, "-journal"));
    if (!error.empty()) return error;
    error = WriteFreshFile(rebuilt, salvaged);
    if (!error.empty()) return "cannot write " + rebuilt.string() + ": " + error;
    error = SyncPath(rebuilt, O_RDONLY);
    if (error.empty()) error = SyncFolder(file);
    if (!error.empty()) return error;

    aside = AsideName(file);
    const fs::path marker = WithSuffix(file, kMarkerSuffix);
    error = WriteMarker(marker, aside.filename().string());
    if (error.empty()) error = SwapIn(file, rebuilt, aside);
    if (error.empty()) error = Remove(marker);
    if (error.empty()) error = SyncFolder(file);
    return error;
}

}  // namespace od
