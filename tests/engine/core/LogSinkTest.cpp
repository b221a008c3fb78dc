/*
 * Writes far more lines than the global LogSink keeps, and checks that a subscriber hears every
 * one while kept and dropped lines add up to the total.
 */
#include "engine/core/LogSink.h"

#include <gtest/gtest.h>

#include <string>

namespace od {
namespace {

TEST(LogSinkTest, ALongRunKeepsOnlyItsLatestLinesAndCountsTheRest) {
    engine::LogSink& sink = engine::LogSink::Global();
    sink.Clear();
    // The sink is shared by the whole process, so drops are measured as a difference.
    const std::size_t before = sink.dropped();
    constexpr std::size_t kWritten = 5 * engine::LogSink::kKept + 7;
    std::size_t heard = 0;
    const int id = sink.Subscribe([&](const std::string&) { ++heard; });
    for (std::size_t i = 0; i < kWritten; ++i)
        sink.Write("line " + std::to_string(i));
    sink.Unsubscribe(id);

    EXPECT_EQ(heard, kWritten);  // every line still reaches the log file
    EXPECT_GE(sink.lines().size(), engine::LogSink::kKept);
    EXPECT_LE(sink.lines().size(), 2 * engine::LogSink::kKept);
    EXPECT_EQ(sink.dropped() - before + sink.lines().size(), kWritten);
    EXPECT_EQ(sink.lines().back(), "line " + std::to_string(kWritten - 1));
    EXPECT_EQ(sink.lines().front(), "line " + std::to_string(sink.dropped() - before));
    sink.Clear();
}

}  // namespace
}  // namespace od
