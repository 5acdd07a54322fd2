// The streaming kernels around their own blocks: MVMul 'N' across its row
// blocks, the transposes across their square blocks, and the transposed
// copy on each side of the size from which it streams its destination past
// the caches, with destination strides that are and are not whole cache
// lines.  Every size is derived from the kernels' constants (read through
// the accessors below), so a retuned blocking still puts a case on each
// side of each edge.
#ifndef ORVANE_TEST_BLOCK_EDGE_PATHS_H
#define ORVANE_TEST_BLOCK_EDGE_PATHS_H

#include <array>

#include "kernels/path_table.h"
#include "paths.h"

namespace orvane_paths {

inline std::int32_t mvmul_row_block() { return static_cast<std::int32_t>(orvane::kMvmulRowBlock); }
inline std::int32_t transpose_block() { return static_cast<std::int32_t>(orvane::kTransposeBlock); }
inline std::int64_t transpose_stream_from() { return orvane::kernels().tuning->transpose_stream_from; }

inline void mvmul_block_edges(Path path, Outcome &out) {
  std::mt19937_64 gen(53);
  const std::int32_t b = mvmul_row_block();
  int turn = 0;
  for (std::int32_t r : {b - 1, b, b + 1, 2 * b - 3, 2 * b + 1}) {
    // One column, fewer than a group of columns, and a group and one more.
    for (std::int32_t c : {1, 3, 9}) {
      ++turn;
      const double alpha = kAlphas[turn % 7], beta = kBetas[turn % 6];
      const Arrays arrays = {operand(std::int64_t{r} * c, gen, 97), operand(c, gen),
                             operand(std::int64_t{r} + 2, gen, 31)};
      const std::string what = "MVMul N " + std::to_string(r) + "x" + std::to_string(c) +
                               " alpha " + std::to_string(alpha) + " beta " + std::to_string(beta);
      run_on_both(path, out, what, arrays, Match::NanAsNan, [&](Arrays &a) {
        MVMul("N", alpha, a[0].data(), r, c, a[1].data(), beta,
              a[2].data() + 1);
      });
    }
  }
}

inline void transpose_block_edges(Path path, Outcome &out) {
  std::mt19937_64 gen(59);
  const std::int32_t b = transpose_block();
  for (std::int32_t r : {b - 1, b, b + 1, 2 * b + 1}) {
    for (std::int32_t c : {5, b + 1, 2 * b - 1}) {
      for (const auto &rc : {std::array<std::int32_t, 2>{r, c}, std::array<std::int32_t, 2>{c, r}}) {
        const std::int32_t rows = rc[0], cols = rc[1];
        const std::string shape = " " + std::to_string(rows) + "x" + std::to_string(cols);
        const Arrays ab = {operand(std::int64_t{rows} * cols, gen, 9),
                           operand(std::int64_t{rows} * cols + 1, gen, 9)};
        run_on_both(path, out, "MCpy T" + shape, ab, Match::Exact, [&](Arrays &a) {
          MCpy("T", -1.0, a[0].data(), rows, cols, a[1].data() + 1);
        });
        run_on_both(path, out, "MSum T" + shape, ab, Match::NanAsNan, [&](Arrays &a) {
          MSum("T", 0.7, a[0].data(), rows, cols, a[1].data() + 1);
        });
        const std::int32_t lds = rows + 1, ldd = cols + 3;
        const Arrays blocks = {operand(std::int64_t{lds} * cols, gen, 9),
                               operand(std::int64_t{ldd} * rows, gen)};
        run_on_both(path, out, "MCpyBlock T" + shape, blocks, Match::Exact, [&](Arrays &a) {
          MCpyBlock("T", 1.0, a[0].data(), lds, rows, cols, a[1].data(), ldd);
        });
      }
    }
  }
}

// The transposed copy at the streaming size with a column count that is
// not a whole number of cache lines (MCpy's destination stride is its
// column count), which must not stream; then MCpyBlock with a stride of
// whole lines from a start that is not on a line, just below the size and
// at it, where it streams.
inline void transpose_stream_edges(Path path, Outcome &out) {
  std::mt19937_64 gen(61);
  const std::int64_t from = transpose_stream_from();
  const std::int32_t cols = 2051;
  const auto below = static_cast<std::int32_t>((from - 1) / cols);
  const auto at = static_cast<std::int32_t>((from + cols - 1) / cols);
  const Arrays ab = {operand(std::int64_t{at} * cols, gen, 4099),
                     operand(std::int64_t{at} * cols + 1, gen)};
  run_on_both(path, out, "MCpy T streamed " + std::to_string(at) + "x" + std::to_string(cols), ab,
              Match::Exact, [&](Arrays &a) {
                MCpy("T", -1.0, a[0].data(), at, cols, a[1].data() + 1);
              });
  const std::int32_t ldd = (cols + 7) / 8 * 8;
  for (std::int32_t rows : {below, at}) {
    const std::int32_t lds = rows + 1;
    const Arrays arrays = {operand(std::int64_t{lds} * cols, gen, 4099),
                           operand(std::int64_t{ldd} * rows + 5, gen)};
    run_on_both(path, out,
                "MCpyBlock T streamed " + std::to_string(rows) + "x" + std::to_string(cols) +
                    " ldd " + std::to_string(ldd),
                arrays, Match::Exact, [&](Arrays &a) {
                  MCpyBlock("T", 0.5, a[0].data(), lds, rows, cols,
                            a[1].data() + 5, ldd);
                });
  }
}

inline void block_edge_paths(Path path, Outcome &out) {
  mvmul_block_edges(path, out);
  transpose_block_edges(path, out);
  transpose_stream_edges(path, out);
}

}  // namespace orvane_paths

#endif
