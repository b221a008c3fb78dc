/*
 * Checks what PrintSettings writes to its output and error streams, what it returns and what it
 * leaves on disk. The tests fill a temporary folder through SettingsStore, or put raw bytes in
 * progress.db, then compare whole printed lines of key, kind and value parted by tabs. The last
 * test takes write permission away and runs the printer in a forked child, because root would pass
 * over the permission bits.
 */
#include "engine/store/PrintSettings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <sstream>

#include "TempDir.h"
#include "engine/store/SettingsStore.h"

namespace od {
namespace {

TEST(PrintSettingsTest, PrintsEveryKeySortedWithItsKindAndValue) {
    TempDir dir;
    OpenResult opened = SettingsStore::Open(dir.path());
    ASSERT_TRUE(opened.store);
    SettingsStore& store = *opened.store;
    store.SetInt("b", 2);
    store.SetFloat("a", 0.1f);
    // Six significant digits would print this and the 0.1f above alike as 0.1, so the pair shows
    // that enough digits are kept to tell close floats apart.
    store.SetFloat("c", 0.100000024f);
    store.SetString("Z", "tab\there\nback\\slash");
    store.SetFloat("neg", -0.0f);
    store.SetInt("min", INT_MIN);
    store.SetString("utf", "Überholspur");
    store.SetFloat("big", 3.0e38f);

    // The store stays open: the printer reads what the running game has committed.
    std::ostringstream out, err;
    EXPECT_EQ(PrintSettings(dir.path(), out, err), 0);
    // Keys sort by byte, so "Z" (0x5a) comes before "a" (0x61). The tab and newline inside the
    // value are printed as two characters each, which keeps one entry to one line of three fields.
    EXPECT_EQ(out.str(),
              "Z\tstring\ttab\\there\\nback\\\\slash\n"
              "a\tfloat\t0.1\n"
              "b\tint\t2\n"
              "big\tfloat\t3e+38\n"
              "c\tfloat\t0.100000024\n"
              "min\tint\t-2147483648\n"
              "neg\tfloat\t-0\n"
              "utf\tstring\tÜberholspur\n");
    EXPECT_EQ(err.str(), "");
}

TEST(PrintSettingsTest, AFolderWithNoFilePrintsNothing) {
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(PrintSettings(dir.path(), out, err), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "progress.db"));
}

TEST(PrintSettingsTest, ADamagedFileIsReportedInOneLineAndLeftAsItIs) {
    TempDir dir;
    const std::string noise(4096, '\x5a');
    WriteBytes(dir.path() / "progress.db", noise);
    std::ostringstream out, err;
    EXPECT_EQ(PrintSettings(dir.path(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("could not be read"), std::string::npos) << err.str();
    // The first newline is also the last character, so there is exactly one line. An empty report
    // would pass here, since size() - 1 wraps round to npos, but the check above rules that out.
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
    EXPECT_EQ(ReadBytes(dir.path() / "progress.db"), noise);
    // The damaged file is the one entry in the folder: no log, journal or set-aside copy has
    // appeared next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PrintSettingsTest, TextThatWouldHideOrMoveWhatIsAroundItIsEscaped) {
    TempDir dir;
    {
        OpenResult opened = SettingsStore::Open(dir.path());
        ASSERT_TRUE(opened.store);
        opened.store->SetString("nul", std::string("a\0b", 3));
        opened.store->SetString("bytes", "\xff\xc3(\xe2\x82");  // stray, cut short
        opened.store->SetString("rlo", "abc\u202edcba\u2066x\u2069");
        opened.store->SetString("bell", "\a\x1b[2J\x7f\u0085");
        // Seven bytes: three for "key", one for the NUL and three for U+202E in UTF-8. Without the
        // length the string would end at the NUL.
        opened.store->SetString(std::string("key\0\u202e", 7), "v");
    }
    std::ostringstream out, err;
    EXPECT_EQ(PrintSettings(dir.path(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(),
              "bell\tstring\t\\x07\\x1b[2J\\x7f\\u0085\n"
              "bytes\tstring\t\\xff\\xc3(\\xe2\\x82\n"
              "key\\x00\\u202e\tstring\tv\n"
              "nul\tstring\ta\\x00b\n"
              "rlo\tstring\tabc\\u202edcba\\u2066x\\u2069\n");
}

// Reads the folder in a child that may not write it (as "nobody" when the test runs as root).
std::string PrintAsReader(const std::filesystem::path& dir, int& status) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group goes first, because a process that has given up root may no longer change it.
        // Exit code 9 makes the caller's check for 0 fail.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(9);
        std::ostringstream out, err;
        const int code = PrintSettings(dir, out, err);
        const std::string report = out.str() + err.str();
        [[maybe_unused]] const ssize_t n = write(fds[1], report.data(), report.size());
        // Returning instead would run the rest of the test a second time in the child, and _exit
        // also skips the exit handlers copied from the parent.
        _exit(code);
    }
    // While the parent holds a write end, read never reports the end of the data and the loop
    // below would not finish.
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, n);
    close(fds[0]);
    // Comes after the pipe is drained: a child with more to say than the pipe holds would block in
    // write while the parent waited for it.
    waitpid(child, &status, 0);
    return report;
}

TEST(PrintSettingsTest, AStoreThatMayNotBeWrittenIsReadInFull) {
    for (const bool withLog : {false, true}) {
        TempDir dir;
        const std::filesystem::path file = dir.path() / "progress.db";
        {
            OpenResult opened = SettingsStore::Open(dir.path());
            ASSERT_TRUE(opened.store);
            opened.store->SetInt("Level", 4);
        }
        if (withLog) {
            // What a game killed on that folder leaves behind: a log not yet folded in.
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            // Closing the last connection would otherwise fold the log into the database and
            // delete it.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_exec(db, "INSERT INTO settings VALUES('Time', 'int', 75)", nullptr, nullptr,
                         nullptr);
            sqlite3_close(db);
            std::filesystem::remove(file.string() + "-shm");
        }
        for (const auto& item : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::permissions(item.path(), std::filesystem::perms(0444));
        // This also lets other users in: mkdtemp makes the folder 0700, which "nobody" could not
        // enter.
        std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
        int status = -1;
        const std::string printed = PrintAsReader(dir.path(), status);
        // Without write permission on the folder, TempDir's destructor could not remove the files
        // in it when the test does not run as root.
        std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
        EXPECT_EQ(printed, withLog ? "Level\tint\t4\nTime\tint\t75\n" : "Level\tint\t4\n");
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm")) << "the reader wrote";
    }
}

}  // namespace
}  // namespace od
