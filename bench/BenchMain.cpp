// Runs every benchmark, then prints the ratio of each "<name>/ours" to its "<name>/anchor".
// Each side counts its fastest repetition in CPU time: the machine may be shared, and other work
// only ever makes a run slower.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // No colours: the output is read from files and the RATIO lines are picked out of it.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            std::string name = run.benchmark_name();
            auto slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            std::string side = name.substr(slash + 1);
            std::string comparison = name.substr(0, slash);
            // A comparison that measures memory reports bytes per node instead of time.
            auto bytes = run.counters.find("bytes_per_node");
            const double value = bytes != run.counters.end() ? bytes->second.value : run.GetAdjustedCPUTime();
            if (bytes != run.counters.end()) memory_.insert(comparison);
            if (side == "ours") KeepLowest(ours_, comparison, value);
            if (side == "anchor") KeepLowest(anchors_, comparison, value);
        }
    }

    void PrintRatios() const {
        for (const auto& [name, ours] : ours_) {
            auto anchor = anchors_.find(name);
            if (anchor == anchors_.end() || anchor->second <= 0) continue;
            if (memory_.count(name) != 0) {
                std::printf("MEMORY %s %.1f bytes per node (anchor %.1f)\n", name.c_str(), ours, anchor->second);
            }
            std::printf("RATIO %s %.3f\n", name.c_str(), ours / anchor->second);
        }
    }

private:
    static void KeepLowest(std::map<std::string, double>& values, const std::string& name, double value) {
        auto [entry, added] = values.emplace(name, value);
        if (!added && value < entry->second) entry->second = value;
    }

    std::map<std::string, double> ours_;
    std::map<std::string, double> anchors_;
    std::set<std::string> memory_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatios();
    return 0;
}
