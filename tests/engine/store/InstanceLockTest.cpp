/*
 * Holds a settings store open in the test process and tries to open the same folder again, mostly
 * from a forked child that sends its outcome back through a pipe. The second open must fail with
 * one telling line and leave the first store usable.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "engine/store/SettingsStore.h"

namespace od {
namespace {

// Opens the folder in a child process, as a second game would, and returns its error line.
std::string OpenInAnotherProcess(const std::filesystem::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const OpenResult opened = SettingsStore::Open(dir);
        const std::string report = opened.store ? "opened" : opened.error;
        [[maybe_unused]] const ssize_t n = write(fds[1], report.data(), report.size());
        // Ends the child here. Returning would run the rest of the test in two processes, and exit
        // would run handlers and flush buffers copied from the parent.
        _exit(0);
    }
    // The parent's copy of the write end must go, or read would never report end of file and the
    // loop below would hang.
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, n);
    }
    close(fds[0]);
    // Once this returns the child is gone, and its open store with it, so the caller can open the
    // folder again.
    waitpid(child, nullptr, 0);
    return report;
}

TEST(InstanceLockTest, ASecondInstanceIsRefusedAndTheFirstKeepsWorking) {
    TempDir dir;
    OpenResult first = SettingsStore::Open(dir.path());
    ASSERT_TRUE(first.store) << first.error;
    first.store->SetInt("Level", 2);
    const std::string file = first.store->File().string();
    // Taking the database and its log together shows that the refused open wrote to neither.
    const std::string before = ReadBytes(file) + "|" + ReadBytes(file + "-wal");

    const std::string refusal = OpenInAnotherProcess(dir.path());
    EXPECT_NE(refusal.find("already running"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(dir.path().string()), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(std::to_string(getpid())), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find('\n'), std::string::npos);
    EXPECT_EQ(ReadBytes(file) + "|" + ReadBytes(file + "-wal"), before);

    // Within one process too: the lock belongs to the open store, not to the process.
    EXPECT_FALSE(SettingsStore::Open(dir.path()).store);

    first.store->SetInt("Level", 3);
    EXPECT_TRUE(first.store->TakeWarnings().empty());
    first.store.reset();
    EXPECT_EQ(OpenInAnotherProcess(dir.path()), "opened");
    EXPECT_EQ(SettingsStore::Open(dir.path()).store->GetInt("Level"), 3);
}

TEST(InstanceLockTest, DeletingTheLockFileDoesNotLetASecondInstanceIn) {
    TempDir dir;
    OpenResult first = SettingsStore::Open(dir.path());
    ASSERT_TRUE(first.store) << first.error;
    // Removing the file takes away only its name. A second process finds no locked file there, so
    // the refusal cannot rest on that name.
    std::filesystem::remove(dir.path() / std::string(InstanceLock::kFileName));
    const std::string refusal = OpenInAnotherProcess(dir.path());
    EXPECT_NE(refusal.find("already running"), std::string::npos) << refusal;
}

}  // namespace
}  // namespace od
