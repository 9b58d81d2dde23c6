// Runs the benchmarks, then prints each figure beside its reference and its limit. Exits with 1
// when a limit is missed or a benchmark fails.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/comparison.h"
#include "framework/base/text.h"

namespace {

using Run = benchmark::BenchmarkReporter::Run;

/// Prints and keeps each benchmark's median.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_None) {}

  // With several repetitions the single runs are dropped and only the median aggregate counts. A
  // benchmark that runs once gets no aggregates, so its only run stands in for the median. Failed
  // runs are printed but never kept, which is why Find returns null for them.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      mFailed = mFailed || run.error_occurred;
      const bool typical = run.aggregate_name == "median" || run.repetitions == 1;
      // The function name leaves out suffixes such as "/iterations:1" or "/manual_time", so a
      // figure can simply say "Install/small".
      if (typical && !run.error_occurred) mMedians[run.run_name.function_name] = run;
      if (typical || run.error_occurred) ConsoleReporter::ReportRuns({run});
    }
  }

  /// Null for a benchmark that was filtered out or failed.
  const Run* Find(const std::string& name) const {
    const auto found = mMedians.find(name);
    return found == mMedians.end() ? nullptr : &found->second;
  }

  bool Failed() const { return mFailed; }

 private:
  std::map<std::string, Run> mMedians;
  bool mFailed = false;
};

// Seconds per item where the benchmark counts items, otherwise per iteration. A rate of 5,000
// items a second gives 0.0002. Without a rate, the time is in the run's own unit and is divided by
// the units in a second: 2.5 ms / 1,000 = 0.0025.
double Seconds(const Run& run) {
  const auto rate = run.counters.find("items_per_second");
  if (rate != run.counters.end()) return 1 / rate->second.value;
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

std::string Duration(double seconds) {
  // 0.0005 s becomes "500.00 us", and 0.001 s is the first to be shown in milliseconds, as "1.00
  // ms".
  return seconds < 1e-3 ? Format("%.2f us", seconds * 1e6) : Format("%.2f ms", seconds * 1e3);
}

void PrintRow(const std::string& title, const std::string& ours, const std::string& reference,
              const std::string& ratio, const std::string& limit, const char* verdict) {
  std::printf("%-56s %12s %12s %6s %8s  %s\n", title.c_str(), ours.c_str(), reference.c_str(),
              ratio.c_str(), limit.c_str(), verdict);
}

/// True when every figure that was measured keeps its limit.
bool PrintTable(const MedianReporter& results) {
  bool allMet = true;
  // Besides choosing the word, this remembers a miss for the return value. Rows that were not run
  // never get here, so a filtered run can still succeed.
  const auto verdict = [&allMet](bool met) {
    allMet = allMet && met;
    return met ? "ok" : "MISSED";
  };

  std::printf("\n");
  PrintRow("", "ours", "reference", "ratio", "at most", "");
  for (const Comparison& row : Registered<Comparison>::All()) {
    const Run* subject = results.Find(row.subject);
    const Run* reference = results.Find(row.reference);
    if (subject == nullptr || reference == nullptr) {
      PrintRow(row.title, "", "", "", "", "not run");
      continue;
    }
    const double ratio = Seconds(*subject) / Seconds(*reference);
    PrintRow(row.title, Duration(Seconds(*subject)), Duration(Seconds(*reference)),
             Format("%.2f", ratio), Format("%.2f", row.limit), verdict(ratio <= row.limit));
  }
  for (const Ceiling& row : Registered<Ceiling>::All()) {
    const Run* subject = results.Find(row.subject);
    if (subject == nullptr) {
      PrintRow(row.title, "", "", "", "", "not run");
      continue;
    }
    // The name has to be one that the benchmark sets in its counters, since at() throws for an
    // unknown one.
    const double value = subject->counters.at(row.counter).value;
    PrintRow(row.title, Format("%.1f %s", value, row.counter.c_str()), "", "",
             Format("%.0f %s", row.limit, row.counter.c_str()), verdict(value <= row.limit));
  }
  return allMet;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken the flags it knows out of argv, so whatever is left is a mistake. It gets
  // 2, to tell it from a missed limit.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  MedianReporter results;
  benchmark::RunSpecifiedBenchmarks(&results);
  benchmark::Shutdown();
  // The table comes first in the condition, so that it is printed even when a benchmark has
  // failed.
  return PrintTable(results) && !results.Failed() ? 0 : 1;
}
