// The products, the copies and the solver on every path with each operand
// pushed against an inaccessible page, after its last element and then
// before its first: a kernel that packs, loads or stores one element beyond
// an operand faults there, where on the heap it would read a neighbour's
// bytes unnoticed.  The results must still be the plain loops' bits.
#ifndef ORVANE_TEST_GUARD_PATHS_H
#define ORVANE_TEST_GUARD_PATHS_H

#include <cstring>
#include <functional>

#include "guard_pages.h"
#include "kernels/gemm.h"
#include "mmmul_paths.h"
#include "paths.h"
#include "solve/lsolve_blocked.h"

namespace orvane_paths {

using Pointers = std::vector<double *>;

// The plain loops on ordinary arrays, then `path` on copies of them in
// guarded memory, once against each side.
inline void run_guarded(Path path, Outcome &out, const std::string &what, const Arrays &arrays,
                        Match match, const std::function<void(const Pointers &)> &call) {
  Arrays plain = arrays;
  Pointers p;
  for (auto &v : plain) p.push_back(v.data());
  orvane::select_path(Path::Plain);
  call(p);
  for (orvane_test::Guard side : {orvane_test::Guard::After, orvane_test::Guard::Before}) {
    const std::string where =
        what + (side == orvane_test::Guard::After ? ", each operand's end" : ", each operand's start") +
        " at an inaccessible page";
    std::vector<orvane_test::GuardedArray> guarded;
    Pointers g;
    for (const auto &v : arrays) {
      guarded.emplace_back(v.size(), side);
      g.push_back(guarded.back().data());
      if (g.back() == nullptr) {
        out.expect(false, where + ": no guarded memory");
        return;
      }
      std::memcpy(g.back(), v.data(), v.size() * sizeof(double));
    }
    orvane::select_path(path);
    call(g);
    for (std::size_t a = 0; a < arrays.size(); ++a)
      for (std::size_t i = 0; i < arrays[a].size(); ++i)
        if (!same(plain[a][i], g[a][i], match)) {
          out.expect(false, where + ": array " + std::to_string(a) + " element " +
                                std::to_string(i) + " differs from the plain loop");
          return;
        }
  }
}

inline void guard_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(67);
  const std::int32_t mr = orvane::kernel_set(path).tile_rows,
                     nr = orvane::kernel_set(path).tile_cols;
  // Edge tiles in both directions, and a product past one k block; then
  // the direct product's rows and columns beyond whole registers, with
  // steps beyond whole turned blocks.
  const std::int32_t shapes[][3] = {{mr + 1, nr + 1, 0}, {2 * mr - 1, 2 * nr + 1, 0},
                                    {3 * mr, nr - 1, 0}, {3, 3, 7},  {5, 7, 3},
                                    {7, 5, 1},           {13, 2, 9}, {1, 11, 70}};
  for (const auto &s : shapes) {
    for (char f : {'N', 'T'}) {
      const std::int32_t m = s[0], n = s[1] > 0 ? s[1] : 1,
                         k = s[2] > 0 ? s[2] : packed_k(path, m, n, 9);
      const std::int32_t ar = f == 'N' ? m : k, ac = f == 'N' ? k : m;
      for (double beta : {0.0, 1.3}) {
        const Arrays arrays = {operand(std::int64_t{ar} * ac, gen), operand(std::int64_t{k} * n, gen),
                               operand(std::int64_t{m} * n, gen)};
        run_guarded(path, out, product_name({f, m, k, n, -0.7, beta}), arrays, Match::NanAsNan,
                    [&](const Pointers &a) {
                      char flag[2] = {f, 0};
                      MMMul(flag, -0.7, a[0], ar, ac, a[1], n, beta, a[2]);
                    });
      }
    }
  }
  // The vector products and the copies, with sizes that leave a tail after
  // the last whole vector.
  const std::int32_t sizes[][2] = {{37, 11}, {11, 37}, {130, 67}};
  for (const auto &s : sizes) {
    const std::int32_t r = s[0], c = s[1];
    const std::string shape = " " + std::to_string(r) + "x" + std::to_string(c);
    for (const char *f : {"N", "T"}) {
      const std::int32_t xn = f[0] == 'N' ? c : r, yn = f[0] == 'N' ? r : c;
      run_guarded(path, out, std::string("MVMul ") + f + shape,
                  {operand(std::int64_t{r} * c, gen), operand(xn, gen), operand(yn, gen)},
                  Match::NanAsNan,
                  [&](const Pointers &a) { MVMul(f, 0.7, a[0], r, c, a[1], 1.3, a[2]); });
      const Arrays two = {operand(std::int64_t{r} * c, gen, 7), operand(std::int64_t{r} * c, gen)};
      run_guarded(path, out, std::string("MCpy ") + f + shape, two, Match::Exact,
                  [&](const Pointers &a) { MCpy(f, -1.0, a[0], r, c, a[1]); });
      run_guarded(path, out, std::string("MSum ") + f + shape, two, Match::NanAsNan,
                  [&](const Pointers &a) { MSum(f, 0.7, a[0], r, c, a[1]); });
      // A block inside larger matrices, each ending with the block's last
      // element.
      const std::int32_t lds = r + 3, ldd = f[0] == 'N' ? r + 1 : c + 2;
      const std::int64_t dest = f[0] == 'N' ? std::int64_t{ldd} * (c - 1) + r
                                            : std::int64_t{ldd} * (r - 1) + c;
      for (double alpha : {1.0, 0.5}) {
        run_guarded(path, out, std::string("MCpyBlock ") + f + shape + " alpha " + std::to_string(alpha),
                    {operand(std::int64_t{lds} * (c - 1) + r, gen, 7), operand(dest, gen)},
                    Match::Exact, [&](const Pointers &a) {
                      MCpyBlock(f, alpha, a[0], lds, r, c, a[1], ldd);
                    });
      }
    }
  }
  for (std::int32_t n : {37, 101}) {
    run_guarded(path, out, "VCpy n " + std::to_string(n), {operand(n, gen, 5), operand(n, gen)},
                Match::Exact, [&](const Pointers &a) { VCpy(0.7, a[0], a[1], n); });
    run_guarded(path, out, "VSum n " + std::to_string(n), {operand(n, gen), operand(n, gen)},
                Match::NanAsNan, [&](const Pointers &a) { VSum(-1.0, a[0], n, a[1]); });
  }
  // The solver: the plain loop, its steps through the kernels, the blocked
  // form.
  const orvane::Tuning &tuning = *kernels_of(path).tuning;
  const auto steps = static_cast<std::int32_t>(tuning.steps_min_order);
  const auto blocked = static_cast<std::int32_t>(tuning.blocked_min_order);
  for (std::int32_t n : {7, steps + 5, blocked + 5}) {
    for (const char *f : {"N", "T"}) {
      run_guarded(path, out, std::string("LSolve ") + f + " n " + std::to_string(n),
                  {operand(std::int64_t{n} * n, gen), operand(n, gen)}, Match::NanAsNan,
                  [&](const Pointers &a) { LSolve(f, a[0], n, a[1]); });
    }
  }
}

}  // namespace orvane_paths

#endif
