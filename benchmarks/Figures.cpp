/*
 * Runs the registered benchmarks through a reporter that only records each benchmark's real time
 * per iteration, and prints derived figures one per line.
 */
#include "Figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace lexidrop::bench {
namespace {

class Collector : public benchmark::BenchmarkReporter {
 public:
  explicit Collector(std::map<std::string, double>* out) : out_(out) {}
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Runs with zero iterations are skipped so nothing divides by zero; e.g. 0.002 s over 1000
      // iterations gives 2000 ns.
      if (run.iterations > 0) {
        (*out_)[run.benchmark_name()] =
            run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      }
    }
  }

 private:
  std::map<std::string, double>* out_;
};

}  // namespace

std::map<std::string, double> RunBenchmarks(int argc, char** argv) {
  std::map<std::string, double> times;
  benchmark::Initialize(&argc, argv);
  Collector collector(&times);
  // The collector replaces the library's console output, so only Figure lines reach stdout.
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  return times;
}

void Figure(const std::string& name, double value, const std::string& unit) {
  std::printf("%s: %.3f %s\n", name.c_str(), value, unit.c_str());
  // Flushed at once so each figure appears even if the run ends abnormally later.
  std::fflush(stdout);
}

}  // namespace lexidrop::bench
