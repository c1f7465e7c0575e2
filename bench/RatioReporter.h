// Benchmarks measured against a baseline in the same run, on a machine that may be busy:
// by default each benchmark runs five times, the runs of all of them interleaved, and a
// ratio compares the medians. Flags given on the command line come later and win.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace quindra::bench {

// Keeps each benchmark's time per iteration, by the benchmark's function name (without a
// fixed iteration count or timing it was registered with): the median over the repetitions
// where there are several, else the one run's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || run.run_type == Run::RT_Iteration) m_seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // 0 when either did not run.
  double ratio(const std::string& name, const std::string& baseline) const {
    const auto a = m_seconds.find(name);
    const auto b = m_seconds.find(baseline);
    return a == m_seconds.end() || b == m_seconds.end() || b->second == 0 ? 0 : a->second / b->second;
  }

private:
  std::map<std::string, double> m_seconds;
};

// Runs the registered benchmarks with the defaults above, reporting to reporter.
inline void runInterleaved(int argc, char** argv, RatioReporter& reporter) {
  std::vector<char*> arguments = {argv[0]};
  static std::array<char[64], 3> defaults = {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true",
                                             "--benchmark_report_aggregates_only=true"};
  for (auto& flag : defaults) arguments.push_back(flag);
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace quindra::bench
