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
#include "kernels/cpu.h"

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

// A case: every comparison of one routine family on `path`.
struct PathCase {
  const char *name;
  void (*run)(Path path, Outcome &out);
};

}  // namespace orvane_paths

#endif
