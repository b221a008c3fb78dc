#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace od::bench {

// The console output as usual, plus each benchmark's median real time (the single run when there
// are no repetitions), by function name and argument text ("" without arguments), so a program
// can print ratios against a baseline measured in the same run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration) {
                double& slot = medians[run.run_name.function_name][run.run_name.args];
                if (median || slot == 0.0) slot = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Median(const std::string& function, const std::string& args = "") {
        return medians[function][args];
    }

    std::map<std::string, std::map<std::string, double>> medians;
};

}  // namespace od::bench
