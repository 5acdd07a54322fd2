// The benchmark table: each row is one routine at one size, timed for
// Orvane and for its peers on the same inputs, one right after the other.
#ifndef ORVANE_BENCH_H
#define ORVANE_BENCH_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernels/cpu.h"

namespace bench {

// The table's columns of results, in their order.  OpenBlas is OpenBLAS
// with the kernel it picks for this CPU itself; OpenBlasPinned is OpenBLAS
// as the environment pins it (OPENBLAS_CORETYPE, OPENBLAS_L2_SIZE), which
// takes a second process (both are read when OpenBLAS loads), its times
// read from a file (--pinned).  A column no row has is left out.
enum class Column { Orvane, OpenBlas, OpenBlasPinned, Blis, Libxsmm, Eigen, PlainC };
constexpr int kColumnCount = 7;
const char *column_name(Column column);

enum class Unit { Gflops, Gbytes };

// A 64-byte aligned run of doubles; empty when the heap refused it.
class Doubles {
 public:
  Doubles() = default;
  explicit Doubles(std::size_t count);
  operator double *() const { return p_.get(); }
  bool ok() const { return count_ == 0 || p_ != nullptr; }
  std::size_t size() const { return p_ ? count_ : 0; }

 private:
  struct Free {
    void operator()(double *p) const;
  };
  std::unique_ptr<double[], Free> p_;
  std::size_t count_ = 0;
};

// A row's inputs and outputs, made once and shared by all its columns.
struct Data {
  Doubles a, b, c, x, y, w;
  std::vector<int> ipiv;
  std::shared_ptr<void> peer;  // a peer's state kept across calls (Eigen's LU)
  double sink = 0.0;           // where reductions leave their result
  bool ok() const {
    return a.ok() && b.ok() && c.ok() && x.ok() && y.ok() && w.ok();
  }
  // The arrays, in a fixed order.
  std::vector<const Doubles *> arrays() const { return {&a, &b, &c, &x, &y, &w}; }
};

// What a column of a row is: a peer Orvane is compared with, a peer that
// reassociates a sum whose order the contract fixes (shown, not compared
// with), or a part of Orvane's own work timed alone (shown as its share).
enum class Kind { Compared, Reassociates, Part };

struct Impl {
  Column column;
  Kind kind;
  std::function<void(Data &)> run;
  // Set by check_peers when its results differ from Orvane's by more than
  // rounding: shown, not compared with.
  bool disagrees = false;
};

// What a row aims at: Orvane's speed at least `ratio` times the peer's
// (its time over Orvane's).
struct Target {
  Column peer;
  double ratio;
};

struct Row {
  std::string routine;
  std::string size;
  Unit unit;
  double work;       // flops, or bytes read + written, per call
  double elements;   // doubles in the main array, to find memcpy's row of that size
  bool is_memcpy;    // the machine's reference bandwidth
  int repetitions;
  std::function<std::unique_ptr<Data>()> make;
  std::vector<Impl> impls;
  std::vector<Target> targets;
  double peak_target = 0.0;  // the share of the CPU's peak aimed at, if any
  std::vector<Column> reported;  // peers the targets name, beside them
  std::string part;  // what its Kind::Part column times, for its share
};

struct Options {
  bool quick = false;
  double min_time = 0.05;   // seconds per repetition
  int repetitions = 5;
  int heavy_repetitions = 3;  // for calls of a second or more
};

std::vector<Row> make_rows(const Options &options);
// Runs Orvane and each compared peer of `row` once on fresh inputs and
// marks the peers whose results differ from Orvane's by more than
// rounding; names them on stderr.
void check_peers(Row &row);
// OpenBLAS and BLIS on one thread, LAPACKE without its NaN scans.
void pin_peers();

// Seconds per call of each repetition, per row and column.
using Times = std::vector<std::vector<std::vector<double>>>;

// The other process's run (--pinned): per row its best times of Orvane
// and of OpenBLAS as the environment pins it, and whether that peer
// disagreed; its OpenBLAS configuration and kernel.
struct Pinned {
  std::string openblas;  // "config, core NAME", or empty when not run
  std::vector<double> orvane, peer;  // seconds per call, NaN where not run
  std::vector<bool> disagrees;
};
// Writes this run's Orvane and OpenBLAS times as a Pinned file.
bool write_pinned(const std::string &path, const std::vector<Row> &rows, const Times &times);
// Reads the file of a run of the same rows (empty Pinned when absent).
Pinned read_pinned(const std::string &path, const std::vector<Row> &rows);

// What the machine's double-precision peak was taken to be.
struct Peak {
  double clock_hz;         // measured (measure_clock)
  double flops_per_cycle;  // of the CPU's vector pipes
  std::string basis;       // how flops_per_cycle was found
  double gflops() const { return clock_hz * flops_per_cycle / 1e9; }
};
// The core's clock, from a chain of dependent integer additions (one a
// cycle on every x86-64 and AArch64 core): the fastest of a few short
// runs, NaN where this build has no such chain.
double measure_clock();
// The peak at `clock_hz` of this machine's CPU.
Peak peak_at(double clock_hz);
// The kernel set the library runs on a CPU with `f`: the last, in its
// order of paths, whose availability rule holds (x86-64 builds).
orvane::Path library_path(const orvane::CpuFeatures &f);

// What the report says beside the times: the library's commit, the kernel
// set BLIS picks by itself here (--blis-own: the command may force
// another), the pinned OpenBLAS run and the peak.
struct Described {
  std::string commit, blis_own;
  Pinned pinned;
  Peak peak;
};

// The machine, compilers and libraries, as a markdown list.
std::string describe_machine(const Described &d);
// The table of results, with its notes.
std::string results_table(const std::vector<Row> &rows, const Times &times,
                          const Options &options, const Described &d);
// Each row's targets beside what it measured.
std::string targets_table(const std::vector<Row> &rows, const Times &times,
                          const Described &d);
// The 32-bit Windows DLL's MMMul figures (the lines of `path`) beside this
// run's.
std::string windows_section(const std::vector<Row> &rows, const Times &times,
                            const std::string &path);

}  // namespace bench

#endif
