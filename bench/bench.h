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

// The table's columns of results, in their order.
enum class Column { Orvane, OpenBlas, Eigen, PlainC };
constexpr int kColumnCount = 4;
const char *column_name(Column column);

enum class Unit { Gflops, Gbytes };

// A 64-byte aligned run of doubles; empty when the heap refused it.
class Doubles {
 public:
  Doubles() = default;
  explicit Doubles(std::size_t count);
  operator double *() const { return p_.get(); }
  bool ok() const { return count_ == 0 || p_ != nullptr; }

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
};

struct Impl {
  Column column;
  // False for a peer that reassociates a sum whose order the contract
  // fixes: shown, but not compared with.
  bool counted;
  std::function<void(Data &)> run;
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
// OpenBLAS on one thread, LAPACKE without its NaN scans.
void pin_peers();

// Seconds per call of each repetition, per row and column.
using Times = std::vector<std::vector<std::vector<double>>>;

// The machine, compilers and libraries, as a markdown list.
std::string describe_machine(const std::string &commit);
// The table of results, with its notes.
std::string results_table(const std::vector<Row> &rows, const Times &times,
                          const Options &options);
// The 32-bit Windows DLL's MMMul figures (the lines of `path`) beside this
// run's.
std::string windows_section(const std::vector<Row> &rows, const Times &times,
                            const std::string &path);

}  // namespace bench

#endif
