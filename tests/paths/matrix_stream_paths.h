// MVMul, the transposing copies and updates, the block copies and MIni on
// every path against the plain loops: shapes around the lane counts, the
// column groups and the cache blocks, padded strides whose padding must stay
// untouched, the dAlpha and dBeta cases, special values, and the layouts
// that share one array, where the plain loop's order decides the result.
#ifndef ORVANE_TEST_MATRIX_STREAM_PATHS_H
#define ORVANE_TEST_MATRIX_STREAM_PATHS_H

#include "paths.h"

namespace orvane_paths {

inline void mvmul_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(37);
  // Around 1, 2 and 4 lanes, the 4 and 8 columns of a group, the 6 and 12
  // columns dotted at once and the two smaller blocks that take the last
  // ones (8, 16, 28), the 512-row blocks of partial sums, and the row
  // counts whose columns share the L1's sets (511 to 513), which 'T' dots
  // 8 at a time.
  const std::int32_t sizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 28, 33, 511, 512, 513, 1100};
  int turn = 0;
  for (char f : {'N', 'T'}) {
    for (std::int32_t r : sizes) {
      for (std::int32_t c : sizes) {
        if (std::int64_t{r} * c > 600000) continue;
        ++turn;
        const double alpha = kAlphas[turn % 7], beta = kBetas[turn % 6];
        const std::int32_t xn = f == 'N' ? c : r, yn = f == 'N' ? r : c;
        const int at = turn % 3;  // misaligns the destination
        const Arrays arrays = {operand(std::int64_t{r} * c, gen, 53), operand(xn, gen, 13),
                               operand(std::int64_t{yn} + at + 3, gen, 17)};
        const std::string what = std::string("MVMul ") + f + " " + std::to_string(r) + "x" +
                                 std::to_string(c) + " alpha " + std::to_string(alpha) +
                                 " beta " + std::to_string(beta);
        run_on_both(path, out, what, arrays, Match::NanAsNan, [&](Arrays &a) {
          char flag[2] = {f, 0};
          MVMul(flag, alpha, a[0].data(), r, c, a[1].data(), beta, a[2].data() + at);
        });
      }
    }
  }
  // The destination inside the matrix or one element into the vector: each
  // element must be stored when the loop stores it.
  const Arrays one = {operand(40 * 41 + 100, gen)};
  for (char f : {'N', 'T'}) {
    for (int y_at : {0, 1, 20, 40 * 41 - 5, 40 * 41 + 1}) {
      run_on_both(path, out, std::string("MVMul ") + f + " destination shares at " +
                                 std::to_string(y_at),
                  one, Match::NanAsNan, [&](Arrays &a) {
                    char flag[2] = {f, 0};
                    double *m = a[0].data();
                    MVMul(flag, 0.5, m, 40, 41, m + 40 * 41, 1.5, m + y_at);
                  });
    }
  }
}

// Sizes around the lanes and the 32 x 32 blocks of the transposes.
inline const std::int32_t kBlockSizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 31, 32, 33, 67};

inline void transpose_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(41);
  for (std::int32_t r : kBlockSizes) {
    for (std::int32_t c : kBlockSizes) {
      for (double alpha : {1.0, -1.0, -3.25}) {
        const std::string shape = " " + std::to_string(r) + "x" + std::to_string(c) +
                                  " alpha " + std::to_string(alpha);
        const Arrays ab = {operand(std::int64_t{r} * c, gen, 9),
                           operand(std::int64_t{r} * c + 1, gen, 9)};
        run_on_both(path, out, "MCpy T" + shape, ab, Match::Exact, [&](Arrays &a) {
          MCpy("T", alpha, a[0].data(), r, c, a[1].data() + 1);
        });
        run_on_both(path, out, "MSum T" + shape, ab, Match::NanAsNan, [&](Arrays &a) {
          MSum("t", alpha, a[0].data(), r, c, a[1].data() + 1);
        });
        // Blocks inside larger matrices: padded strides whose rows beyond
        // the block must stay as they were.
        const std::int32_t lds = r + 3, ldd_n = r + 2, ldd_t = c + 5;
        const Arrays blocks = {operand(std::int64_t{lds} * (c + 1), gen, 9),
                               operand(std::int64_t{ldd_t} * (r + 1) + std::int64_t{ldd_n} * (c + 1), gen)};
        run_on_both(path, out, "MCpyBlock N" + shape, blocks, Match::Exact, [&](Arrays &a) {
          MCpyBlock("N", alpha, a[0].data() + 1, lds, r, c, a[1].data() + 1,
                    ldd_n);
        });
        run_on_both(path, out, "MCpyBlock T" + shape, blocks, Match::Exact, [&](Arrays &a) {
          MCpyBlock("T", alpha, a[0].data() + 1, lds, r, c, a[1].data() + 2,
                    ldd_t);
        });
      }
    }
  }
  // Large enough to stream the destination past the caches, with starts
  // that are not whole vectors or cache lines and strides that let the
  // kernel align to them.
  {
    const std::int32_t r = 2049, c = 2048, lds = 2052, ldd = 2056;
    const Arrays big = {operand(std::int64_t{lds} * c + 1, gen, 4099),
                        operand(std::int64_t{ldd} * r + 3, gen)};
    run_on_both(path, out, "MCpy T long", big, Match::Exact, [&](Arrays &a) {
      MCpy("T", -1.0, a[0].data(), r, c, a[1].data() + 1);
    });
    run_on_both(path, out, "MCpyBlock T long", big, Match::Exact, [&](Arrays &a) {
      MCpyBlock("T", 1.0, a[0].data() + 1, lds, r, c, a[1].data() + 3, ldd);
    });
  }
  // One array for source and destination: the same block (in place, and
  // mirrored for 'T'), and blocks that partly share elements.
  const std::int32_t n = 37, ld = 45;
  const Arrays one = {operand(ld * (2 * n + 2), gen, 19)};
  for (double alpha : {1.0, -1.0, 0.3}) {
    for (int shift : {0, 1, 4, ld, 5 * ld + 3, n * ld}) {
      const std::string what = " alpha " + std::to_string(alpha) + " shift " + std::to_string(shift);
      for (const char *flag : {"N", "T"}) {
        run_on_both(path, out, std::string("MCpyBlock ") + flag + " one array" + what, one,
                    Match::Exact, [&](Arrays &a) {
                      MCpyBlock(flag, alpha, a[0].data(), ld, n, n,
                                a[0].data() + shift, ld);
                    });
      }
      run_on_both(path, out, "MSum T one array" + what, one, Match::NanAsNan, [&](Arrays &a) {
        MSum("T", alpha, a[0].data(), n, n, a[0].data() + shift);
      });
      if (shift != 0) {
        run_on_both(path, out, "MCpy T one array" + what, one, Match::Exact, [&](Arrays &a) {
          MCpy("T", alpha, a[0].data(), n, n, a[0].data() + shift);
        });
      }
    }
  }
}

inline void mini_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(43);
  for (std::int32_t r : {1, 3, 15, 16, 17, 40}) {
    for (std::int32_t c : {0, 1, 2, 15, 16, 17, 18, 41, 90}) {
      const Arrays arrays = {operand(std::int64_t{r} * c + 2, gen), operand(c, gen, 3)};
      const std::string shape = " " + std::to_string(r) + "x" + std::to_string(c);
      run_on_both(path, out, "MIni" + shape, arrays, Match::Exact,
                  [&](Arrays &a) { MIni(a[0].data() + 1, r, c, a[1].data()); });
      // The diagonal's values read from the matrix itself, after part of it
      // has been written.
      run_on_both(path, out, "MIni values inside the matrix" + shape, arrays, Match::Exact,
                  [&](Arrays &a) { MIni(a[0].data(), r, c, a[0].data() + r); });
      // ... and from just before the matrix, running into its first column.
      run_on_both(path, out, "MIni values across the matrix's start" + shape, arrays,
                  Match::Exact, [&](Arrays &a) { MIni(a[0].data() + 2, r, c, a[0].data()); });
    }
  }
}

inline void matrix_stream_paths(Path path, Outcome &out) {
  mvmul_paths(path, out);
  transpose_paths(path, out);
  mini_paths(path, out);
}

}  // namespace orvane_paths

#endif
