/*
 * Runs the desktop log's rotation against a real temporary directory. Rotating must report no
 * error and move an existing overdrive.log to overdrive.log.1, which leaves the first name free
 * for the next run to write.
 */
#include "app/DesktopLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace od {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(DesktopLogTest, KeepsThePreviousRunsLogAndOnlyThatOne) {
    // The random suffix keeps runs at the same time, or leftovers of a failed one, out of this
    // directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("od-desktop-log-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);

    DesktopLog first = RotateDesktopLog(dir);
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(first.file, dir / "overdrive.log");
    EXPECT_FALSE(std::filesystem::exists(dir / "overdrive.log.1"));  // nothing to keep yet

    Write(first.file, "run 1\n");
    ASSERT_EQ(RotateDesktopLog(dir).error, "");
    Write(first.file, "run 2\n");
    // Here both names are taken, so this call covers overwriting the kept log.
    ASSERT_EQ(RotateDesktopLog(dir).error, "");
    EXPECT_EQ(Read(dir / "overdrive.log.1"), "run 2\n");  // the older one is replaced
    EXPECT_FALSE(std::filesystem::exists(dir / "overdrive.log"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace od
