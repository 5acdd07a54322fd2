// Every kernel path against the plain loops, bit for bit.  Framework-free,
// so that the Linux suite (tests/internal/path_cases_test.cpp) and the
// Windows hosts (tests/windows/paths_host.cpp) run the same cases:
// both link the library's objects directly, which gives them the path seam
// of kernels/cpu.h.
//
// A case builds its operands, then calls `run_on_both`, which runs the call
// once with the plain loops selected and once on the path under test, each
// on its own copy of every array, and compares every array afterwards.
#ifndef ORVANE_TEST_PATHS_H
#define ORVANE_TEST_PATHS_H

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cases.h"
#include "kernels/path_table.h"

namespace orvane_paths {

using orvane::Path;
using orvane_cases::Outcome;
using orvane_test::bits;
using orvane_test::from_bits;

// How two results must agree.  Copies move bytes, so their NaNs keep their
// payload exactly; where arithmetic makes a NaN, its payload is the
// hardware's choice (which operand it keeps), so any NaN matches any NaN.
enum class Match { Exact, NanAsNan };

inline bool is_nan(double x) { return x != x; }

inline bool same(double a, double b, Match m) {
  if (bits(a) == bits(b)) return true;
  return m == Match::NanAsNan && is_nan(a) && is_nan(b);
}

// The arrays of one call, each in an allocation of its own exact size.
using Arrays = std::vector<std::vector<double>>;

template <typename Call>
void run_on_both(Path path, Outcome &out, const std::string &what, const Arrays &arrays,
                 Match match, Call call) {
  Arrays plain = arrays, fast = arrays;
  orvane::select_path(Path::Plain);
  call(plain);
  orvane::select_path(path);
  call(fast);
  for (std::size_t a = 0; a < arrays.size(); ++a) {
    for (std::size_t i = 0; i < arrays[a].size(); ++i) {
      if (!same(plain[a][i], fast[a][i], match)) {
        char line[200];
        std::snprintf(line, sizeof line,
                      ": array %zu element %zu: plain 0x%016llx, %s 0x%016llx", a, i,
                      static_cast<unsigned long long>(bits(plain[a][i])),
                      orvane::path_name(path),
                      static_cast<unsigned long long>(bits(fast[a][i])));
        out.expect(false, what + line);
        return;  // one difference is enough to name the fault
      }
    }
  }
}

// Operands: random values in (-1, 1), with every `every`-th element (if
// non-zero) replaced in turn by a value whose handling a fast path could
// get wrong.  An empty operand still gets one element, which nothing may
// touch, so that no two arrays share a start address.
inline std::vector<double> operand(std::int64_t n, std::mt19937_64 &gen, int every = 0) {
  if (n <= 0) return {orvane_test::kPayloadNaN};
  static const double specials[] = {
      orvane_test::kNaN, orvane_test::kInf, -orvane_test::kInf, orvane_test::kNegZero, 0.0,
      4.9e-324,  // the smallest subnormal
      -2.2250738585072009e-308, orvane_test::kPayloadNaN, 1e300, -1e-300};
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> v(static_cast<std::size_t>(n));
  for (double &x : v) x = dist(gen);
  if (every > 0) {
    std::size_t s = 0;
    for (std::size_t i = gen() % every; i < v.size(); i += every)
      v[i] = specials[s++ % (sizeof specials / sizeof specials[0])];
  }
  return v;
}

// The scale factors every product and update is tried with.
inline const double kAlphas[] = {1.0, -1.0, 0.7, 0.0, orvane_test::kNegZero, orvane_test::kNaN,
                                 -3.25};
inline const double kBetas[] = {0.0, orvane_test::kNegZero, 1.0, 1.3, orvane_test::kNaN, -1.0};

// What a call on `path` runs on, with the tuning in force: for the cases
// whose shapes follow a set's tile, blocking and crossovers.
inline orvane::Kernels kernels_of(Path path) {
  return {&orvane::kernel_set(path), orvane::kernels().tuning};
}

// The set of the path selected now, for the cases that call its kernels
// directly.
inline const orvane::KernelSet &set_in_force() { return *orvane::kernels().set; }

// The machine's tuning with every crossover and block shrunk, so that
// small cases cross each of them: streaming past the caches from a few
// thousand elements, the kernels from a few, the elimination's steps
// through the kernels from order 2 and its blocked form from order 8 in
// chunks of 16 rows.
inline orvane::Tuning shrunk_tuning() {
  orvane::Tuning t = orvane::tuning_for(orvane::cpu_features());
  t.name = "shrunk";
  t.vector_fast_from = 2;
  t.matrix_fast_from = 4;
  t.stream_from = 4096;
  t.transpose_stream_from = 4096;
  t.scan_from = 2;
  t.mini_runs_from = 2;
  t.direct_max_elements = 12;
  t.direct_max_a_elements = 40;
  t.steps_min_order = 2;
  t.blocked_min_order = 8;
  t.elimination_chunk_rows = 16;
  return t;
}

// A case: every comparison of one routine family on `path`.
struct PathCase {
  const char *name;
  void (*run)(Path path, Outcome &out);
};

}  // namespace orvane_paths

#endif
