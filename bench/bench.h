// The benchmark table: each row is one routine at one size, timed for
// Orvane and for its peers on the same inputs, one right after the other.
#ifndef ORVANE_BENCH_H
#define ORVANE_BENCH_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The table's columns of results, in their order.  OpenBlasOwn is OpenBLAS
// with the kernel it picks for this CPU itself; it runs in a second process
// (OPENBLAS_CORETYPE is read when OpenBLAS loads), whose times are read
// from a file (--own-choice).
enum class Column { Orvane, OpenBlas, OpenBlasOwn, Eigen, PlainC };
constexpr int kColumnCount = 5;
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

struct Impl {
  Column column;
  // False for a peer that reassociates a sum whose order the contract
  // fixes: shown, but not compared with.
  bool counted;
  std::function<void(Data &)> run;
  // Set by check_peers when its results differ from Orvane's by more than
  // rounding: shown, not compared with.
  bool disagrees = false;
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
};

struct Options {
  bool quick = false;
  double min_time = 0.05;   // seconds per repetition
  int repetitions = 5;
  int heavy_repetitions = 3;  // for calls of a second or more
};

std::vector<Row> make_rows(const Options &options);
// Runs Orvane and each compared peer once on fresh inputs of every row and
// marks the peers whose results differ from Orvane's by more than rounding;
// names them on stderr.
void check_peers(std::vector<Row> &rows);
// OpenBLAS on one thread, LAPACKE without its NaN scans.
void pin_peers();

// Seconds per call of each repetition, per row and column.
using Times = std::vector<std::vector<std::vector<double>>>;

// The other process's run (--own-choice): per row its best times of
// Orvane and of OpenBLAS with its own kernel, and whether that peer
// disagreed; its OpenBLAS configuration and kernel.
struct OwnChoice {
  std::string openblas;  // "config, core NAME", or empty when not run
  std::vector<double> orvane, peer;  // seconds per call, NaN where not run
  std::vector<bool> disagrees;
};
// Writes this run's Orvane and OpenBLAS times as an OwnChoice file.
bool write_own_choice(const std::string &path, const std::vector<Row> &rows, const Times &times);
// Reads the file of a run of the same rows (empty OwnChoice when absent).
OwnChoice read_own_choice(const std::string &path, const std::vector<Row> &rows);

// The machine, compilers and libraries, as a markdown list.
std::string describe_machine(const std::string &commit, const OwnChoice &own);
// The table of results, with its notes.
std::string results_table(const std::vector<Row> &rows, const Times &times,
                          const Options &options, const OwnChoice &own);
// The 32-bit Windows DLL's MMMul figures (the lines of `path`) beside this
// run's.
std::string windows_section(const std::vector<Row> &rows, const Times &times,
                            const std::string &path);

}  // namespace bench

#endif
