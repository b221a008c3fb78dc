/*
 * Opens the settings file under an instance lock, repairs it if it is not sound, and then keeps a
 * copy of each entry in memory, the mirror. Reads are answered from the mirror alone; a write goes
 * to the file first and then into the mirror, flagged with whether the file took it. A failed save
 * therefore costs durability, not the value, and leaves a warning for TakeWarnings to hand out.
 * Open must run its steps in order, because nothing may write to the file before it has been read
 * and found sound. Close undoes them in reverse, giving up the lock last.
 */
#include "engine/store/SettingsStore.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/store/SettingsFile.h"
#include "engine/store/StoreRepair.h"
#include "platform/Portable.h"

namespace od {
namespace {

namespace fs = std::filesystem;

// Not owned: SetCurrent only stores the pointer, and the destructor clears it if it still points
// to the store being destroyed.
SettingsStore* current = nullptr;

SqliteDb OpenFile(const fs::path& file, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a connection even when opening fails, so it is owned before the
    // code is checked. Its message is read while the connection is still open.
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    // Until the file is known to be sound nothing may write to it, not even the checkpoint
    // that closing the last connection would run.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

// Joins the first three items and counts the rest: five items a to e give "a, b, c and 2 more".
std::string ListOf(const std::vector<std::string>& items) {
    constexpr std::size_t kShown = 3;
    std::string list;
    for (std::size_t i = 0; i < items.size() && i < kShown; ++i) {
        if (i > 0) list += ", ";
        list += items[i];
    }
    if (items.size() > kShown) list += " and " + std::to_string(items.size() - kShown) + " more";
    return list;
}

std::string RepairNotice(const fs::path& file, const SettingsFileContents& found,
                         const fs::path& aside) {
    std::string notice = "stored settings: " + file.string();
    if (!found.damage.empty()) {
        notice += " could not be read (" + found.damage + ")";
        if (!found.badRows.empty()) notice += " and had entries unlike their kind";
    } else {
        notice += " had entries unlike their kind";
    }
    notice += "; moved it to " + aside.filename().string() + " and kept " +
              std::to_string(found.entries.size()) + " readable entries";
    if (!found.badRows.empty()) notice += "; dropped " + ListOf(found.badRows);
    return notice;
}

// Neither the file nor a journal or log of it is there.
bool Absent(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-journal"}) {
        fs::path path = file;
        // Appends to the file name without a separator, giving "progress.db-wal" rather than a
        // path inside a folder.
        path += suffix;
        // Anything but a plain "not there", an unreadable folder too, takes the usual way.
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return false;
    }
    return true;
}

bool SameValue(const SettingValue& a, const SettingValue& b) {
    // The kind counts too: int 1 and float 1.0 differ, so changing only an entry's kind is still
    // written.
    if (a.index() != b.index()) return false;
    // Bitwise for floats: -0 and 0 are different values to store.
    if (const float* f = std::get_if<float>(&a)) {
        return BitCast<std::uint32_t>(*f) == BitCast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

// On failure the result carries an error and no store, along with the notices gathered so far. The
// locals are destroyed in reverse order, so the connection closes before the lock is released.
OpenResult SettingsStore::Open(const fs::path& dataDir) {
    OpenResult result;
    LockResult lock = InstanceLock::Acquire(dataDir);
    if (!lock.lock) {
        result.error = lock.error;
        return result;
    }
    const fs::path file = dataDir / kSettingsFileName;
    const auto fail = [&](const std::string& why) {
        result.error = "stored settings: cannot open " + file.string() + ": " + why;
        return std::move(result);
    };

    std::string notice;
    // Must come before the Absent check, which has to judge the folder as the finished repair
    // leaves it.
    std::string error = FinishInterruptedRepair(file, notice);
    if (!error.empty()) return fail(error);
    if (!notice.empty()) result.notices.push_back(std::move(notice));
    // A first start: the empty store is made whole at once, and synced only when something is
    // first written to it (a start that writes nothing waits on no disk).
    const bool created = Absent(file);
    if (created) {
        error = CreateStore(file);
        if (!error.empty()) return fail(error);
    }
    SqliteDb db = OpenFile(file, error);
    if (!db) return fail(error);
    SettingsFileContents found = ReadSettingsFile(db.get());
    if (!found.fresh && !found.Sound()) {
        // The connection is closed before the file is moved aside and rebuilt, so that none stays
        // open on the old one.
        db.reset();
        fs::path aside;
        error = ReplaceDamaged(file, found.entries, aside);
        if (!error.empty()) return fail(error);
        result.notices.push_back(RepairNotice(file, found, aside));
        db = OpenFile(file, error);
        if (!db) return fail(error);
        // Read again rather than reusing the salvaged entries, so the mirror starts from what the
        // new file really holds.
        found = ReadSettingsFile(db.get());
        if (!found.Sound()) return fail("the rebuilt file does not read back: " + found.damage);
    }
    // Switching to WAL can change the file, so it waits until here. The table must exist before
    // the write statement can be prepared against it.
    error = ConfigureForWriting(db.get());
    if (error.empty() && found.fresh) error = CreateSettingsTable(db.get());
    if (!error.empty()) return fail(error);
    SqliteStatement write = PrepareWriteEntry(db.get());
    if (!write) return fail(sqlite3_errmsg(db.get()));
    // The file is sound now, so closing may fold the log into it again.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->file_ = file;
    store->unsynced_ = created;
    store->lock_ = std::move(lock.lock);
    store->db_ = std::move(db);
    store->write_ = std::move(write);
    for (SettingEntry& entry : found.entries) {
        // Loaded entries count as committed, so setting one to the value it already has touches no
        // disk.
        store->mirror_.emplace(std::move(entry.key), Stored{std::move(entry.value), true});
    }
    result.store = std::move(store);
    return result;
}

// With no connection and no statement, writes change just the mirror, give no warning and do not
// call the listener.
std::unique_ptr<SettingsStore> SettingsStore::CreateInMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

SettingsStore::~SettingsStore() {
    Close();
    if (current == this) current = nullptr;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = mirror_.find(key);
    if (it == mirror_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second.value);
    return value != nullptr ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = mirror_.find(key);
    if (it == mirror_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second.value);
    return value != nullptr ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = mirror_.find(key);
    if (it == mirror_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second.value);
    return value != nullptr ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

// The mirror takes the new value even when the file does not. The entry is then uncommitted, so
// writing the same value again retries the save instead of returning early.
void SettingsStore::Write(std::string_view key, SettingValue value) {
    auto it = mirror_.find(key);
    // Writing what the file already holds would only cost a sync.
    if (it != mirror_.end() && it->second.committed && SameValue(it->second.value, value)) return;

    bool committed = true;
    if (closed_) {
        committed = false;
        warnings_.push_back("stored settings: " + Quote(key) +
                            " was written after the store was closed; kept for this run only");
    } else if (write_) {
        // SQLite turns a bound NaN into NULL, which the value column refuses.
        const float* f = std::get_if<float>(&value);
        if (f != nullptr && std::isnan(*f)) {
            committed = false;
            warnings_.push_back("stored settings: " + Quote(key) +
                                " cannot be saved as NaN; kept for this run only");
        } else if (const std::string unsynced = SyncNewFile(); !unsynced.empty()) {
            committed = false;
            warnings_.push_back("stored settings: could not save " + Quote(key) + " (" +
                                unsynced + "); kept for this run only");
        } else if (WriteEntry(write_.get(), key, value) != SQLITE_DONE) {
            committed = false;
            warnings_.push_back("stored settings: could not save " + Quote(key) + " (" +
                                sqlite3_errmsg(db_.get()) + "); kept for this run only");
        }
    }
    if (it == mirror_.end()) it = mirror_.emplace(std::string(key), Stored{}).first;
    it->second = Stored{std::move(value), committed};
    // Called after the mirror is updated, so a listener that reads the key sees the new value.
    if (committed && write_ && CommitListener()) CommitListener()();
}

// Syncs a newly created store once, before its first change. After a failure the flag stays set,
// so the next write or Clear tries again.
std::string SettingsStore::SyncNewFile() {
    if (!unsynced_) return {};
    std::string error = SyncStore(file_);
    if (error.empty()) unsynced_ = false;
    return error;
}

// One listener shared by all stores; an empty one turns the calls off.
std::function<void()>& SettingsStore::CommitListener() {
    static std::function<void()> listener;
    return listener;
}

void SettingsStore::SetCommitListener(std::function<void()> listener) {
    CommitListener() = std::move(listener);
}

// The file is emptied before the mirror, so a failure returns with the mirror untouched. The
// listener is not called.
void SettingsStore::Clear() {
    if (!closed_ && db_) {
        if (const std::string unsynced = SyncNewFile(); !unsynced.empty()) {
            warnings_.push_back("stored settings: could not empty the store (" + unsynced + ")");
            return;
        }
        char* message = nullptr;
        if (sqlite3_exec(db_.get(), "DELETE FROM settings", nullptr, nullptr, &message) !=
            SQLITE_OK) {
            // Nothing was deleted (one statement is one transaction): the file and the mirror
            // still agree, and the game goes on with what it had.
            warnings_.push_back(std::string("stored settings: could not empty the store (") +
                                (message ? message : "unknown error") + ")");
            sqlite3_free(message);
            return;
        }
    } else if (closed_) {
        warnings_.push_back("stored settings: emptied after the store was closed; for this run only");
    }
    mirror_.clear();
}

// Includes values kept for this run only, not just those in the file.
std::vector<SettingEntry> SettingsStore::Entries() const {
    std::vector<SettingEntry> entries;
    entries.reserve(mirror_.size());
    for (const auto& [key, stored] : mirror_) {
        entries.push_back({key, stored.value});
    }
    return entries;
}

// Passive copies what it can without waiting, so success does not mean the whole log was copied.
// Truncate waits for readers within the busy timeout and cuts the log to zero length.
std::string SettingsStore::Checkpoint(CheckpointMode mode) {
    if (!db_) return {};
    const int how =
        mode == CheckpointMode::Passive ? SQLITE_CHECKPOINT_PASSIVE : SQLITE_CHECKPOINT_TRUNCATE;
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, how, nullptr, nullptr) != SQLITE_OK) {
        return "stored settings: checkpoint of " + file_.string() +
               " failed: " + sqlite3_errmsg(db_.get());
    }
    return {};
}

// The statement goes before its connection, and the lock goes last so no other instance gets in
// while the file is open. A failed checkpoint is just a warning, as committed rows remain in the
// log. A second call does nothing.
void SettingsStore::Close() {
    if (!db_) return;
    std::string error = Checkpoint(CheckpointMode::Truncate);
    if (!error.empty()) warnings_.push_back(std::move(error));
    write_.reset();
    db_.reset();
    lock_.reset();
    closed_ = true;
}

std::vector<std::string> SettingsStore::TakeWarnings() {
    return std::exchange(warnings_, {});
}

void SettingsStore::SetCurrent(SettingsStore* store) {
    current = store;
}

// Without a current store, callers share one in-memory store. Values set there are not carried
// over when SetCurrent is called later.
SettingsStore& SettingsStore::Current() {
    if (current != nullptr) return *current;
    static const std::unique_ptr<SettingsStore> fallback = CreateInMemory();
    return *fallback;
}

}  // namespace od
