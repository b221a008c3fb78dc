#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/InstanceLock.h"
#include "engine/store/SettingValue.h"
#include "engine/store/SqliteHandle.h"

namespace od {

class SettingsStore;

struct OpenResult {
    std::unique_ptr<SettingsStore> store;  // null when the folder cannot be used
    std::string error;                     // one line, when store is null
    std::vector<std::string> notices;      // one line each, for the log: what was repaired
};

// The stored settings of one data folder: DATA/progress.db, with an in-memory mirror of its
// committed state that serves every read. Each write is its own committed transaction before the
// call returns. Not thread-safe: the game calls it from its main thread only.
class SettingsStore {
public:
    enum class CheckpointMode {
        Passive,   // copy what it can from the log into the file without waiting (scene loads)
        Truncate,  // copy everything and empty the log (quit)
    };

    // Takes the folder's instance lock, then opens or creates the file. A damaged file is moved
    // aside next to it (never deleted) and its readable rows carried into a new one.
    static OpenResult Open(const std::filesystem::path& dataDir);
    // A store with no file: for tests, and for the time before a folder is opened.
    static std::unique_ptr<SettingsStore> CreateInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::vector<SettingEntry> Entries() const;  // sorted by key

    // Every entry gone, in one committed transaction: the store as a fresh install has it.
    void Clear();

    // Returns an error line, or "" (also for a store with no file).
    std::string Checkpoint(CheckpointMode mode);
    // A truncating checkpoint, then the file and the lock are let go. Reads still work; later
    // writes stay in memory and are reported.
    void Close();

    // Writes that could not be saved since the last call, one line each, for the log.
    std::vector<std::string> TakeWarnings();

    const std::filesystem::path& File() const { return file_; }  // empty for a store with no file

    // The store od::StoredSettings talks to; nullptr restores a process-wide in-memory one.
    static void SetCurrent(SettingsStore* store);
    static SettingsStore& Current();

    // Called after each write that a store file committed: where a file is not durable by itself
    // (the browser's file system), this is the moment to copy it to durable storage.
    static void SetCommitListener(std::function<void()> listener);

private:
    static std::function<void()>& CommitListener();
    struct Stored {
        SettingValue value;
        bool committed = false;  // false when the last write of this key failed to reach the file
    };

    SettingsStore() = default;

    void Write(std::string_view key, SettingValue value);
    // A store this start created is made durable before its first write; returns an error, or
    // "".
    std::string SyncNewFile();

    std::filesystem::path file_;
    std::unique_ptr<InstanceLock> lock_;
    SqliteDb db_;
    SqliteStatement write_;  // declared after db_, so it is finalized first
    bool closed_ = false;
    bool unsynced_ = false;  // created by this start and not yet synced
    std::map<std::string, Stored, std::less<>> mirror_;
    std::vector<std::string> warnings_;
};

}  // namespace od
