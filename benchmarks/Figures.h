// Benchmarks here print figures, never verdicts: "name: value unit", one a
// line. Timings come from Google Benchmark; derived figures (ratios) are
// computed from them in the same run, so both sides share the machine's mood.
#pragma once

#include <map>
#include <string>

namespace lexidrop::bench {

// Runs every registered benchmark quietly; returns the real time per
// iteration in nanoseconds, by benchmark name.
std::map<std::string, double> RunBenchmarks(int argc, char** argv);

void Figure(const std::string& name, double value, const std::string& unit);

}  // namespace lexidrop::bench
