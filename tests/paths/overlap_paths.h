// Destinations over their own operands, for every routine that lets them
// share elements: one buffer holds the sources apart from each other, and
// the destination is put over each source in turn: just before it (touching
// it, and sharing one element), from before it over half of its own length,
// at its start, its middle and its end, and just after it.  Where elements
// are shared the plain loop's order defines the result, so each path must
// give its bits exactly, whichever way its address test decides; where they
// only touch, the fast kernels run and must agree all the same.  Shapes are
// tall and wide, so that a test that mixes up rows and columns, or one
// operand's extent with another's, meets a case it gets wrong.
#ifndef ORVANE_TEST_OVERLAP_PATHS_H
#define ORVANE_TEST_OVERLAP_PATHS_H

#include <functional>

#include "matrix/mmmul.h"
#include "mmmul_paths.h"
#include "paths.h"
#include "solve/lsolve_blocked.h"

namespace orvane_paths {

// One call with its operands' extents (in elements, from each start to its
// last element) and its destination's.
struct OverlapCall {
  std::string name;
  Match match;
  struct Source {
    const char *name;
    std::int64_t extent;
    bool same_start_refused;  // the routine refuses a destination at this start
  };
  std::vector<Source> sources;
  std::int64_t dest_extent;
  // buf: the one array; at[i]: where source i starts; dest: where the
  // destination starts.
  std::function<void(double *buf, const std::vector<std::int64_t> &at, std::int64_t dest)> call;
};

inline void overlap_all(Path path, Outcome &out, const OverlapCall &c, std::mt19937_64 &gen,
                        int every) {
  // Gaps wider than the destination, so that a destination placed against
  // one source shares nothing with any other.
  const std::int64_t gap = c.dest_extent + 8;
  std::vector<std::int64_t> at;
  std::int64_t end = gap;
  for (const auto &s : c.sources) {
    at.push_back(end);
    end += s.extent + gap;
  }
  const Arrays one = {operand(end, gen, every)};
  for (std::size_t i = 0; i < c.sources.size(); ++i) {
    const auto &s = c.sources[i];
    const struct {
      const char *name;
      std::int64_t offset;
    } places[] = {
        {"just before", -c.dest_extent},
        {"over the start by one", 1 - c.dest_extent},
        {"from before over half of itself", -(c.dest_extent / 2)},
        {"at the start", s.same_start_refused ? 1 : 0},
        {"in the middle", s.extent / 2},
        {"over the end", s.extent - 1},
        {"just after", s.extent},
    };
    for (const auto &p : places) {
      const std::int64_t dest = at[i] + p.offset;
      run_on_both(path, out, c.name + ": destination " + p.name + " of " + s.name, one, c.match,
                  [&](Arrays &a) { c.call(a[0].data(), at, dest); });
    }
  }
}

inline std::int64_t extent(std::int64_t rows, std::int64_t cols, std::int64_t ld) {
  return (cols - 1) * ld + rows;
}

inline void overlap_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(47);
  using F = std::vector<std::int64_t>;
  // Tall and wide, each large enough for the kernels.
  const std::int32_t shapes[][2] = {{67, 5}, {5, 67}};
  for (const auto &sh : shapes) {
    const std::int32_t r = sh[0], c = sh[1];
    const std::string shape = " " + std::to_string(r) + "x" + std::to_string(c);
    const std::int64_t rc = std::int64_t{r} * c;
    for (double alpha : {1.0, -1.0, 0.7}) {
      const std::string a = " alpha " + std::to_string(alpha);
      for (const char *f : {"N", "T"}) {
        overlap_all(path, out,
                    {std::string("MCpy ") + f + shape + a, Match::Exact,
                     {{"the matrix", rc, true}}, rc,
                     [&](double *b, const F &at, std::int64_t d) {
                       MCpy(f, alpha, b + at[0], r, c, b + d);
                     }},
                    gen, 11);
        overlap_all(path, out,
                    {std::string("MSum ") + f + shape + a, Match::NanAsNan,
                     {{"the matrix", rc, false}}, rc,
                     [&](double *b, const F &at, std::int64_t d) {
                       MSum(f, alpha, b + at[0], r, c, b + d);
                     }},
                    gen, 0);
        // Source and destination strides both ways round, so that the block
        // in place ("at the start") has strides that differ.
        const std::int32_t strides[][2] = {{r + 3, r + 1}, {r + 1, r + 4}};
        for (const auto &ld : strides) {
          const std::int32_t lds = ld[0], ldd = f[0] == 'N' ? ld[1] : c + (ld[1] - r);
          const std::int64_t dest_extent = f[0] == 'N' ? extent(r, c, ldd) : extent(c, r, ldd);
          overlap_all(path, out,
                      {std::string("MCpyBlock ") + f + shape + a + " strides " +
                           std::to_string(lds) + "/" + std::to_string(ldd),
                       Match::Exact, {{"the block", extent(r, c, lds), false}}, dest_extent,
                       [&](double *b, const F &at, std::int64_t d) {
                         MCpyBlock(f, alpha, b + at[0], lds, r, c, b + d, ldd);
                       }},
                      gen, 11);
        }
        // y = op(A) x: y over the matrix or the vector.
        const std::int64_t xn = f[0] == 'N' ? c : r, yn = f[0] == 'N' ? r : c;
        overlap_all(path, out,
                    {std::string("MVMul ") + f + shape + a, Match::NanAsNan,
                     {{"the matrix", rc, false}, {"the vector", xn, true}}, yn,
                     [&](double *b, const F &at, std::int64_t d) {
                       MVMul(f, alpha, b + at[0], r, c, b + at[1], 1.3, b + d);
                     }},
                    gen, 0);
      }
    }
    // The diagonal's values and the outer product's factors read from the
    // matrix being written.
    overlap_all(path, out,
                {"MIni" + shape, Match::Exact, {{"the values", c, false}}, rc,
                 [&](double *b, const F &at, std::int64_t d) { MIni(b + d, r, c, b + at[0]); }},
                gen, 11);
    overlap_all(path, out,
                {"VProdT" + shape, Match::Exact,
                 {{"the column", r, false}, {"the factors", c, false}}, rc,
                 [&](double *b, const F &at, std::int64_t d) {
                   VProdT(-1.0, b + at[0], r, b + at[1], c, b + d);
                 }},
                gen, 11);
  }
  // The products, tall and wide (direct), and one with enough steps of k
  // for the blocked kernels.
  const std::int32_t products[][2] = {{40, 3}, {3, 40}, {24, 20}};
  for (const auto &mn : products) {
    for (char f : {'N', 'T'}) {
      const std::int32_t m = mn[0], n = mn[1], k = packed_k(path, m, n, 20);
      const std::int32_t ar = f == 'N' ? m : k, ac = f == 'N' ? k : m;
      for (double beta : {0.0, 1.3}) {
        char flag[2] = {f, 0};
        overlap_all(path, out,
                    {product_name({f, m, k, n, 0.7, beta}), Match::NanAsNan,
                     {{"A", std::int64_t{ar} * ac, true}, {"B", std::int64_t{k} * n, true}},
                     std::int64_t{m} * n,
                     [&](double *b, const F &at, std::int64_t d) {
                       MMMul(flag, 0.7, b + at[0], ar, ac, b + at[1], n, beta, b + d);
                     }},
                    gen, 0);
      }
    }
  }
  // The solution over the coefficient matrix, which is read only before
  // the right-hand side is.
  const orvane::Tuning &tuning = *kernels_of(path).tuning;
  const auto steps = static_cast<std::int32_t>(tuning.steps_min_order);
  const auto blocked = static_cast<std::int32_t>(tuning.blocked_min_order);
  for (const std::int32_t n : {7, steps + 3, blocked + 3}) {
    for (const char *f : {"N", "T"}) {
      overlap_all(path, out,
                  {std::string("LSolve ") + f + " n " + std::to_string(n), Match::NanAsNan,
                   {{"the matrix", std::int64_t{n} * n, false}}, n,
                   [&](double *b, const F &at, std::int64_t d) { LSolve(f, b + at[0], n, b + d); }},
                  gen, 0);
    }
  }
}

}  // namespace orvane_paths

#endif
