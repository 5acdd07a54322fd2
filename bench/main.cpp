// orvane_bench: every routine against OpenBLAS and BLIS (one thread),
// libxsmm, Eigen and plain C on the same inputs, in one run, printed as a
// markdown table.
//
//   orvane_bench [--quick] [--repetitions=N] [--out=FILE] [--commit=ID] [--windows=FILE]
//                [--times-out=FILE] [--pinned=FILE] [--blis-own=NAME]
//                [--benchmark_filter=REGEX ...]
//   orvane_bench --blis-arch=NAME
//
// --quick       fewer sizes and repetitions, shorter timings
// --repetitions=N  N turns of every row, the heavy ones too (each column keeps
//               its best); more turns make a noisy machine's figures steadier
// --out         also write the report to FILE
// --commit      names the library's source in the report
// --windows     FILE holds the 32-bit DLL's figures ("MMMul N 1000 <GFLOP/s>"
//               a line, or a line saying why there are none)
// --times-out   writes this run's Orvane and OpenBLAS times to FILE, for the
//               OpenBLAS pinned column of another run (this one made with
//               OpenBLAS as the environment pins it)
// --pinned      FILE is such a run's, shown as OpenBLAS pinned
// --blis-own    the kernel set BLIS picks by itself, for the report
// --blis-arch   prints the BLIS_ARCH_TYPE index of BLIS's kernel set NAME and
//               the set BLIS runs here, and does nothing else (-1 and an
//               empty name without BLIS)
// Google Benchmark's own flags pass through; its progress goes to stderr.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "bench.h"
#include "peers.h"

namespace {

using bench::Row;

// The inputs of the row being measured: made when its first benchmark runs
// (after its peers' results are checked against Orvane's) and shared by all
// its columns and repetitions.  Rows the filter leaves out are never made.
std::unique_ptr<bench::Data> g_data;
std::size_t g_data_row = SIZE_MAX;

bench::Data *data_for(std::vector<Row> &rows, std::size_t r) {
  if (g_data_row != r) {
    g_data.reset();
    bench::check_peers(rows[r]);
    g_data = rows[r].make();
    g_data_row = r;
  }
  return g_data->ok() ? g_data.get() : nullptr;
}

// Shows Google Benchmark's progress and keeps each repetition's time per
// call for the table.
class Collector : public benchmark::ConsoleReporter {
 public:
  Collector(const std::map<std::string, std::pair<std::size_t, int>> &names, bench::Times &times)
      : benchmark::ConsoleReporter(OO_None), names_(names), times_(times) {}

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0)
        continue;
      const auto it = names_.find(run.run_name.function_name);
      if (it == names_.end()) continue;
      times_[it->second.first][it->second.second].push_back(
          run.real_accumulated_time / static_cast<double>(run.iterations));
    }
  }

 private:
  const std::map<std::string, std::pair<std::size_t, int>> &names_;
  bench::Times &times_;
};

bool take(const std::string &arg, const char *prefix, std::string &value) {
  const std::string p(prefix);
  if (arg.compare(0, p.size(), p) != 0) return false;
  value = arg.substr(p.size());
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  bench::Options options;
  std::string out_path, commit, windows_path, repetitions, times_out, pinned_path, blis_own,
      blis_arch;
  std::vector<char *> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      options.quick = true;
    } else if (!take(arg, "--out=", out_path) && !take(arg, "--commit=", commit) &&
               !take(arg, "--windows=", windows_path) && !take(arg, "--times-out=", times_out) &&
               !take(arg, "--pinned=", pinned_path) && !take(arg, "--blis-own=", blis_own) &&
               !take(arg, "--blis-arch=", blis_arch) &&
               !take(arg, "--repetitions=", repetitions)) {
      rest.push_back(argv[i]);
    }
  }
  if (!blis_arch.empty()) {
    std::printf("%d %s\n", peers::blis_arch_id(blis_arch), peers::blis_arch().c_str());
    return 0;
  }
  if (options.quick) {
    options.min_time = 0.02;
    options.repetitions = 3;
  }
  if (!repetitions.empty()) {
    options.repetitions = std::max(1, std::atoi(repetitions.c_str()));
    options.heavy_repetitions = options.repetitions;
  }
  int rest_count = static_cast<int>(rest.size());
  benchmark::Initialize(&rest_count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(rest_count, rest.data())) return 2;

  bench::pin_peers();
  std::vector<Row> rows = bench::make_rows(options);
  const double clock_at_start = bench::measure_clock();

  // Per row: repetition after repetition, each column once in turn, so that
  // a noisy moment of the shared machine falls on all columns alike.
  std::map<std::string, std::pair<std::size_t, int>> names;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int columns = static_cast<int>(rows[r].impls.size());
    for (int rep = 0; rep < rows[r].repetitions; ++rep)
      for (int j = 0; j < columns; ++j) {
        const int i = (j + rep) % columns;
        const bench::Impl &impl = rows[r].impls[i];
        const std::string name = rows[r].routine + "/" + rows[r].size + "/" +
                                 bench::column_name(impl.column) + "/" + std::to_string(rep);
        names[name] = {r, static_cast<int>(impl.column)};
        benchmark::RegisterBenchmark(name.c_str(),
                                     [&rows, r, i](benchmark::State &state) {
                                       bench::Data *d = data_for(rows, r);
                                       if (d == nullptr) {
                                         state.SkipWithError("not enough memory for the inputs");
                                         return;
                                       }
                                       const auto &run = rows[r].impls[i].run;
                                       for (auto _ : state) run(*d);
                                     })
            ->MinTime(options.min_time)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
      }
  }

  bench::Times times(rows.size(), std::vector<std::vector<double>>(bench::kColumnCount));
  Collector collector(names, times);
  collector.SetOutputStream(&std::cerr);
  collector.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&collector);
  g_data.reset();

  if (!times_out.empty() && !bench::write_pinned(times_out, rows, times)) {
    std::fprintf(stderr, "cannot write %s\n", times_out.c_str());
    return 1;
  }
  bench::Described described;
  described.commit = commit;
  described.blis_own = blis_own;
  described.pinned = bench::read_pinned(pinned_path, rows);
  // The clock may have changed under the load; the faster one gives the
  // larger peak, so no share of it is overstated.
  described.peak = bench::peak_at(std::max(clock_at_start, bench::measure_clock()));
  const std::string report = "# Orvane benchmarks\n\n" + bench::describe_machine(described) +
                             "\n" + bench::results_table(rows, times, options, described) +
                             bench::targets_table(rows, times, described) +
                             bench::windows_section(rows, times, windows_path);
  std::cout << report;
  if (!out_path.empty()) {
    std::ofstream out(out_path);
    out << report;
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", out_path.c_str());
      return 1;
    }
  }
  return 0;
}
