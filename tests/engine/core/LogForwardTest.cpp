#include "engine/core/LogForward.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/LogSink.h"

namespace od::test {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file is read by a second reader while the writer still holds it open, as a person
// looking at the log of a game that is still running (or has just crashed) would.
TEST(LogForward, EachLineIsInTheFileAsSoonAsItIsLogged) {
    auto& sink = engine::LogSink::Global();
    sink.Clear();
    sink.Write("before the run");
    const auto path =
        std::filesystem::temp_directory_path() / ("od-log-" + std::to_string(::getpid()) + ".log");
    {
        std::ofstream file(path, std::ios::trunc);
        engine::LogForward forward(file);
        EXPECT_EQ(ReadAll(path), "before the run\n");
        sink.Write("first line");
        EXPECT_EQ(ReadAll(path), "before the run\nfirst line\n");
    }
    sink.Write("after the run");
    EXPECT_EQ(ReadAll(path), "before the run\nfirst line\n");
    std::filesystem::remove(path);
    sink.Clear();
}

}  // namespace
}  // namespace od::test
