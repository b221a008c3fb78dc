/*
 * Checks how the data and state folders are chosen from strings passed in as arguments, so the
 * cases do not depend on the environment of the machine. Choosing only works out a path. Resolving
 * touches the disk, so those tests run in a temporary folder.
 */
#include "engine/store/DataDir.h"

#include <gtest/gtest.h>

#include <array>

#include "TempDir.h"

namespace od {
namespace {

TEST(DataDirTest, ChoosesTheFolderInOrderOfPrecedence) {
    struct Case {
        DataDirInputs inputs;
        std::string want;  // empty: an error
    };
    const std::vector<Case> cases = {
        // --data-dir wins
        {{"/games/od", "/xdg", "/home/p"}, "/games/od"},
        // then XDG_DATA_HOME
        {{"", "/xdg", "/home/p"}, "/xdg/overdrive"},
        // then HOME
        {{"", "", "/home/p"}, "/home/p/.local/share/overdrive"},
        // a relative XDG_DATA_HOME is ignored
        {{"", "relative/xdg", "/home/p"}, "/home/p/.local/share/overdrive"},
        // nothing to go by
        {{"", "", ""}, ""},
    };
    for (const Case& c : cases) {
        const DataDirResult got = ChooseDataDir(c.inputs);
        EXPECT_EQ(got.path.string(), c.want);
        // A result has either a path or an error, not both: the row with nothing to go by wants an
        // empty path and some error text, the others a path and no error.
        EXPECT_EQ(got.error.empty(), !c.want.empty()) << got.error;
    }
}

TEST(DataDirTest, StateFolderFollowsXdgStateHomeThenHome) {
    const std::vector<std::array<std::string, 3>> cases = {
        {"/state", "/home/p", "/state/overdrive"},
        {"", "/home/p", "/home/p/.local/state/overdrive"},
        {"rel", "/home/p", "/home/p/.local/state/overdrive"},
        {"", "", ""},
    };
    for (const auto& [xdg, home, want] : cases) {
        const DataDirResult got = ChooseStateDir(xdg, home);
        EXPECT_EQ(got.path.string(), want);
        EXPECT_EQ(got.error.empty(), !want.empty()) << got.error;
    }
}

TEST(DataDirTest, ResolveCreatesTheFolder) {
    TempDir dir;
    // Neither "a" nor "b" exists yet, so the missing parent has to be created as well.
    const std::filesystem::path wanted = dir.path() / "a" / "b";
    const DataDirResult got = ResolveDataDir(wanted.string());
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.path, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(DataDirTest, ResolveRefusesAFileInTheWay) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "taken";
    WriteBytes(file, "x");
    const DataDirResult got = ResolveDataDir(file.string());
    EXPECT_TRUE(got.path.empty());
    // The message must name the path in the way, and the path returned stays empty.
    EXPECT_NE(got.error.find(file.string()), std::string::npos) << got.error;
}

}  // namespace
}  // namespace od
