#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>

#include "DiskModel.h"
#include "TempDir.h"
#include "engine/store/SettingsFile.h"
#include "engine/store/SettingsStore.h"

// The store's open, repair, write, checkpoint and close, cut at every file operation in turn,
// once by a kill and once by a power cut. After each cut the next start must have every row the
// repair had to carry over and every acknowledged write.
namespace od {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, SettingValue>;

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
}

// A damaged store: a row unlike its kind, and the newest coin total only in the log.
struct Damaged {
    Values carried;  // what the repair must carry over
    std::string fileBytes, logBytes;

    explicit Damaged(const fs::path& dir) {
        {
            OpenResult opened = SettingsStore::Open(dir);
            opened.store->SetInt("TotalEarning", 1800);
            opened.store->SetInt("UnlockedLevel", 6);
            opened.store->SetInt("Vehicle3", 1);
            opened.store->SetFloat("RemaningTime", 12.5f);
            opened.store->SetString("GameOver", "LevelComplete");
        }
        const fs::path file = dir / std::string(kSettingsFileName);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Exec(db,
             "INSERT OR REPLACE INTO settings VALUES('TotalEarning', 'int', 99999);"
             "INSERT INTO settings VALUES('Broken', 'int', 'seven');");
        sqlite3_close(db);
        fs::remove(file.string() + "-shm");
        carried = {{"TotalEarning", 99999},
                   {"UnlockedLevel", 6},
                   {"Vehicle3", 1},
                   {"RemaningTime", 12.5f},
                   {"GameOver", std::string("LevelComplete")}};
        fileBytes = ReadBytes(file);
        logBytes = ReadBytes(file.string() + "-wal");
    }
};

// What the game writes after the repair, in order; each is acknowledged once its call returned.
const std::vector<SettingEntry> kWrites = {
    {"TotalEarning", 100000},
    {"Level", 3},
    {"GameOver", std::string("Crash")},
    {"Earning", 0},
    {"checkpointed", 1},  // a passive checkpoint comes before this one
    {"Time", 75},
};

// The child: opens (and so repairs) the folder, writes, checkpoints and closes, reporting on
// `report` how many writes were acknowledged, then the operations it counted.
[[noreturn]] void RunGame(const fs::path& dir, crash::Cut cut, long at, const fs::path& image,
                          int report) {
    crash::Watch(dir, cut, at, image);
    OpenResult opened = SettingsStore::Open(dir);
    if (!opened.store) _exit(3);
    for (std::size_t i = 0; i < kWrites.size(); ++i) {
        if (kWrites[i].key == "checkpointed") {
            if (!opened.store->Checkpoint(SettingsStore::CheckpointMode::Passive).empty()) _exit(4);
        }
        const SettingValue& value = kWrites[i].value;
        if (const int* n = std::get_if<int>(&value)) opened.store->SetInt(kWrites[i].key, *n);
        if (const auto* s = std::get_if<std::string>(&value))
            opened.store->SetString(kWrites[i].key, *s);
        if (!opened.store->TakeWarnings().empty()) _exit(5);
        const char tick = 'w';
        if (write(report, &tick, 1) != 1) _exit(6);
    }
    opened.store->Close();
    if (!opened.store->TakeWarnings().empty()) _exit(7);
    const long operations = crash::Operations();
    std::string line = "ops " + std::to_string(operations);
    if (write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(8);
    _exit(0);
}

struct ChildRun {
    std::size_t acknowledged = 0;
    long operations = -1;  // when the child ran to its end
    bool killed = false;
};

ChildRun RunChild(const fs::path& dir, crash::Cut cut, long at, const fs::path& image) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        RunGame(dir, cut, at, image, fds[1]);
    }
    close(fds[1]);
    std::string got;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        got.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ChildRun run;
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(run.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the game stopped by itself with status " << status << " at operation " << at;
    run.acknowledged = static_cast<std::size_t>(std::count(got.begin(), got.end(), 'w'));
    if (const auto ops = got.find("ops "); ops != std::string::npos)
        run.operations = std::stol(got.substr(ops + 4));
    return run;
}

bool SameValue(const SettingValue& a, const SettingValue& b) {
    return a == b;
}

std::string Show(const std::optional<SettingValue>& v) {
    if (!v) return "absent";
    if (const int* i = std::get_if<int>(&*v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&*v)) return std::to_string(*f);
    return "\"" + std::get<std::string>(*v) + "\"";
}

// The next start on `dir`: every carried row and every acknowledged write is there, the write
// under way may or may not be, and the damaged files (when there were any) are kept aside byte
// for byte.
void CheckNextStart(const fs::path& dir, const Values& carried, const Damaged* damaged,
                    std::size_t acknowledged, const std::string& where) {
    SCOPED_TRACE(where);
    OpenResult opened = SettingsStore::Open(dir);
    ASSERT_TRUE(opened.store) << opened.error;
    std::map<std::string, SettingValue> found;
    for (SettingEntry& entry : opened.store->Entries())
        found[entry.key] = entry.value;

    // Per key: the values it may hold now, newest last.
    std::map<std::string, std::vector<std::optional<SettingValue>>> allowed;
    for (const auto& [key, value] : carried)
        allowed[key] = {value};
    for (std::size_t i = 0; i < kWrites.size(); ++i) {
        auto& values = allowed[kWrites[i].key];
        if (values.empty()) values.push_back(std::nullopt);
        if (i < acknowledged) values = {kWrites[i].value};          // must have reached the file
        if (i == acknowledged) values.push_back(kWrites[i].value);  // under way: either
    }
    for (const auto& [key, values] : allowed) {
        const auto it = found.find(key);
        const std::optional<SettingValue> now =
            it == found.end() ? std::nullopt : std::optional<SettingValue>(it->second);
        bool ok = false;
        for (const auto& v : values)
            ok = ok || (v.has_value() == now.has_value() && (!v || SameValue(*v, *now)));
        EXPECT_TRUE(ok) << key << " is " << Show(now) << " after " << acknowledged
                        << " acknowledged writes";
    }
    EXPECT_EQ(found.count("Broken"), 0u);
    if (!damaged) return;

    bool fileKept = false, logKept = false;
    for (const auto& item : fs::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with("progress.db.corrupt-")) continue;
        fileKept = fileKept || ReadBytes(item.path()) == damaged->fileBytes;
        logKept =
            logKept || (name.ends_with("-wal") && ReadBytes(item.path()) == damaged->logBytes);
    }
    EXPECT_TRUE(fileKept) << "the damaged file is not kept aside";
    EXPECT_TRUE(logKept) << "the damaged file's log is not kept aside";
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& item : fs::directory_iterator(from)) {
        fs::copy_file(item.path(), to / item.path().filename());
    }
}

// Runs the game on a copy of `original` cut at each of its file operations in turn, by a kill
// and by a power cut, and checks the next start after each; returns the points tried.
long CutEverywhere(const fs::path& root, const fs::path& original, const Values& carried,
                   const Damaged* damaged) {
    // One uninterrupted run counts the operations to cut at.
    const fs::path whole = root / "whole";
    CopyFolder(original, whole);
    const ChildRun uncut = RunChild(whole, crash::Cut::None, 0, {});
    EXPECT_GT(uncut.operations, 0);
    EXPECT_EQ(uncut.acknowledged, kWrites.size());
    CheckNextStart(whole, carried, damaged, kWrites.size(), "uncut");

    long points = 0;
    for (long at = 1; at <= uncut.operations; ++at) {
        for (const crash::Cut cut : {crash::Cut::Kill, crash::Cut::PowerCut}) {
            const bool power = cut == crash::Cut::PowerCut;
            const fs::path dir = root / "run";
            const fs::path image = root / "image";
            fs::remove_all(dir);
            fs::remove_all(image);
            CopyFolder(original, dir);
            const ChildRun run = RunChild(dir, cut, at, image);
            EXPECT_TRUE(run.killed) << "operation " << at << " was never reached";
            ++points;
            CheckNextStart(power ? image : dir, carried, damaged, run.acknowledged,
                           std::string(power ? "power cut" : "kill") + " before operation " +
                               std::to_string(at));
            if (::testing::Test::HasFailure()) return points;
        }
    }
    std::printf("cut at %ld points (%ld file operations, each by a kill and a power cut)\n", points,
                uncut.operations);
    return points;
}

TEST(StoreCrashTest, EveryFileOperationOfARepairAndTheWritesAfterItSurvivesAKillAndAPowerCut) {
    TempDir root;
    const fs::path original = root.path() / "damaged";
    fs::create_directories(original);
    const Damaged damaged(original);
    ASSERT_FALSE(damaged.logBytes.empty());
    const long points = CutEverywhere(root.path(), original, damaged.carried, &damaged);
    RecordProperty("points", static_cast<int>(points));
}

// A first start makes the store; whatever is cut, the next start has a store with every write
// that was acknowledged.
TEST(StoreCrashTest, EveryFileOperationOfAFirstStartAndTheWritesAfterItSurvivesAKillAndAPowerCut) {
    TempDir root;
    const fs::path original = root.path() / "empty";
    fs::create_directories(original);
    const long points = CutEverywhere(root.path(), original, {}, nullptr);
    RecordProperty("points", static_cast<int>(points));
}

}  // namespace
}  // namespace od
