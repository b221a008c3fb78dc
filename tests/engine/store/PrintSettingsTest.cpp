#include "engine/store/PrintSettings.h"

#include <gtest/gtest.h>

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
    store.SetFloat("c", 0.100000024f);
    store.SetString("Z", "tab\there\nback\\slash");
    store.SetFloat("neg", -0.0f);
    store.SetInt("min", INT_MIN);
    store.SetString("utf", "Überholspur");
    store.SetFloat("big", 3.0e38f);

    // The store stays open: the printer reads what the running game has committed.
    std::ostringstream out, err;
    EXPECT_EQ(PrintSettings(dir.path(), out, err), 0);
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
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
    EXPECT_EQ(ReadBytes(dir.path() / "progress.db"), noise);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace od
