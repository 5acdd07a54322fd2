// MMMul on every path against the plain loops.
#ifndef ORVANE_TEST_MMMUL_PATHS_H
#define ORVANE_TEST_MMMUL_PATHS_H

#include "paths.h"

namespace orvane_paths {

inline void mmmul_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(11);
  const std::int32_t sizes[] = {0, 1, 2, 3, 5, 8, 13, 31, 64, 97};
  for (char f : {'N', 'T'}) {
    for (std::int32_t m : sizes) {
      for (std::int32_t k : {0, 1, 7, 33, 300}) {
        const std::int32_t n = sizes[(m + k) % 10];
        const double alpha = kAlphas[(m + k) % 7], beta = kBetas[(m * 3 + k) % 6];
        const std::int32_t ar = f == 'N' ? m : k, ac = f == 'N' ? k : m;
        const Arrays arrays = {operand(std::int64_t{ar} * ac, gen, 37),
                               operand(std::int64_t{k} * n, gen, 41),
                               operand(std::int64_t{m} * n, gen, 29)};
        const std::string what = std::string("MMMul ") + f + " " + std::to_string(m) + "x" +
                                 std::to_string(k) + "x" + std::to_string(n);
        run_on_both(path, out, what, arrays, Match::NanAsNan, [&](Arrays &a) {
          char flag[2] = {f, 0};
          MMMul(flag, alpha, a[0].data(), ar, ac, a[1].data(), n, beta, a[2].data());
        });
      }
    }
  }
}

}  // namespace orvane_paths

#endif
