// MMMul on every path against the plain loops: shapes around every tile and
// block edge of the path, every dAlpha/dBeta case, special values in the
// operands, A passed as B, and destinations that overlap a source.  (A
// refused packing block is tried with the allocation seam, in
// tests/internal/work_faults_test.cpp.)
#ifndef ORVANE_TEST_MMMUL_PATHS_H
#define ORVANE_TEST_MMMUL_PATHS_H

#include <algorithm>
#include <array>

#include "frame/operand.h"
#include "kernels/gemm.h"
#include "matrix/mmmul.h"
#include "paths.h"

namespace orvane_paths {

// dest (m x n) = alpha * op(A) * B [+ beta * dest], summed over k.
struct Product {
  char flag;
  std::int32_t m, k, n;
  double alpha, beta;
};

inline std::string product_name(const Product &p) {
  char line[120];
  std::snprintf(line, sizeof line, "MMMul %c %dx%dx%d alpha %g beta %g", p.flag, p.m, p.k,
                p.n, p.alpha, p.beta);
  return line;
}

// An operand for sums: random values with zeros of both signs, subnormals
// and extreme magnitudes every `every` elements, and just `loud` NaNs and
// infinities at random places.  Denser NaNs would make every sum NaN, and
// NaN matching any NaN would then hide every fault.
inline std::vector<double> sum_operand(std::int64_t n, std::mt19937_64 &gen, int every, int loud) {
  static const double quiet[] = {orvane_test::kNegZero, 0.0, 4.9e-324, -2.2250738585072009e-308,
                                 1e300, -1e-300};
  static const double loud_values[] = {orvane_test::kNaN, orvane_test::kInf, -orvane_test::kInf,
                                       orvane_test::kPayloadNaN};
  std::vector<double> v = operand(n, gen);
  if (n <= 0) return v;
  std::size_t s = 0;
  for (std::size_t i = gen() % every; i < v.size(); i += every) v[i] = quiet[s++ % 6];
  for (int i = 0; i < loud; ++i) v[gen() % v.size()] = loud_values[i % 4];
  return v;
}

// The request of `p` on the operands a[0] (A), a[1] (B) and a[2] (dest).
inline orvane::MMMulRequest request_of(const Product &p, Arrays &a, std::vector<double> &tmp) {
  const bool t = p.flag == 'T';
  tmp.assign(static_cast<std::size_t>(std::max(t ? p.k : p.m, 1)), 0.0);
  return {t, p.alpha, a[0].data(), t ? p.k : p.m, t ? p.m : p.k, a[1].data(), p.n,
          p.beta, a[2].data(), tmp.data()};
}

// Runs `p` through MMMul, or with `blocking` through the blocked product's
// seam, on operands with a special value every `every` elements.
inline void compare_product(Path path, Outcome &out, const Product &p, std::mt19937_64 &gen,
                            int every, const orvane::Blocking *blocking = nullptr) {
  const std::int32_t ar = p.flag == 'N' ? p.m : p.k, ac = p.flag == 'N' ? p.k : p.m;
  Arrays arrays = {sum_operand(std::int64_t{ar} * ac, gen, every, 2),
                   sum_operand(std::int64_t{p.k} * p.n, gen, every + 4, 2),
                   operand(std::int64_t{p.m} * p.n, gen, every - 8)};
  // An overwriting dBeta must never read what the destination held.
  if (orvane::beta_overwrites(p.beta))
    std::fill(arrays[2].begin(), arrays[2].end(), orvane_test::kPayloadNaN);
  std::string what = product_name(p);
  if (blocking != nullptr)
    what += " blocks " + std::to_string(blocking->mc) + "/" + std::to_string(blocking->kc) +
            "/" + std::to_string(blocking->nc) + "/" + std::to_string(blocking->mb) + "/" +
            std::to_string(blocking->nb);
  run_on_both(path, out, what, arrays, Match::NanAsNan, [&](Arrays &a) {
    if (blocking == nullptr) {
      char flag[2] = {p.flag, 0};
      MMMul(flag, p.alpha, a[0].data(), ar, ac, a[1].data(), p.n, p.beta, a[2].data());
    } else {
      std::vector<double> tmp;
      orvane::mmmul_on_path(orvane::kernels(), blocking, request_of(p, a, tmp));
    }
  });
}

// At least `at_least` steps of k, and enough for the product to take the
// blocked kernels of `path` if its shape lets it within a few million
// multiply-adds (the shrunken tuning's run takes them for the others).
inline std::int32_t packed_k(Path path, std::int32_t m, std::int32_t n, std::int32_t at_least) {
  const orvane::Kernels kn = kernels_of(path);
  const auto blocked = [&](std::int64_t k) {
    return orvane::product_route(kn, m, n, k) == orvane::ProductRoute::Blocked;
  };
  std::int64_t k = at_least;
  while (!blocked(k) && k < (1 << 20) && std::int64_t{m} * n * k * 2 <= std::int64_t{1} << 23) k *= 2;
  return blocked(k) ? static_cast<std::int32_t>(k) : at_least;
}

// The routine with the path's own tile and default blocks.
inline void mmmul_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(11);
  const std::int32_t mr = orvane::kernel_set(path).tile_rows,
                     nr = orvane::kernel_set(path).tile_cols;
  const orvane::Blocking bl = orvane::default_blocking(kernels_of(path));
  const auto mc = static_cast<std::int32_t>(bl.mc), kc = static_cast<std::int32_t>(bl.kc),
             nc = static_cast<std::int32_t>(bl.nc), mb = static_cast<std::int32_t>(bl.mb),
             nb = static_cast<std::int32_t>(bl.nb);
  // m, k, n; where `packed`, k is a least number of steps, raised until the
  // product takes the kernels where its shape lets it.
  struct Shape {
    std::int32_t m, k, n;
    bool packed;
  };
  std::vector<Shape> shapes;
  // Edge tiles of every shape, k past one block so that partial sums carry.
  for (std::int32_t m : {1, mr - 1, mr, mr + 1, 2 * mr + 1})
    for (std::int32_t n : {1, nr - 1, nr, nr + 1, 2 * nr + 1})
      if (m > 0 && n > 0) shapes.push_back({m, kc + 7, n, true});
  for (std::int32_t k : {kc - 1, kc, kc + 1, 2 * kc + 1})
    shapes.push_back({2 * mr + 1, k, nr + 1, false});
  for (std::int32_t m : {mc - 1, mc, mc + 1}) shapes.push_back({m, 20, nr + 2, true});
  for (std::int32_t n : {nc - 1, nc, nc + 1}) shapes.push_back({mr + 1, 5, n, true});
  // Past the held block of partial sums, in rows and in columns.
  shapes.push_back({mb + 1, kc + 1, nr + 1, false});
  shapes.push_back({mr + 1, kc + 1, nb + 1, false});
  // Large and rectangular, each dimension near 1000 once.
  shapes.push_back({1000, 300, 20, false});
  shapes.push_back({20, 1000, 300, false});
  shapes.push_back({300, 20, 1000, false});
  shapes.push_back({129, 257, 67, false});
  // Empty sums and empty destinations.
  shapes.push_back({37, 0, 41, false});
  shapes.push_back({0, 300, 41, false});
  shapes.push_back({37, 300, 0, false});
  // Too small to pack: the plain loop on every path.
  shapes.push_back({3, 10, 3, false});
  std::size_t i = 0;
  for (const Shape &s : shapes) {
    for (char f : {'N', 'T'}) {
      const std::int32_t k = s.packed ? packed_k(path, s.m, s.n, s.k) : s.k;
      const Product p = {f, s.m, k, s.n, kAlphas[i % 7], kBetas[(i / 2 + i) % 6]};
      compare_product(path, out, p, gen, 37);
      ++i;
    }
  }
}

// Small products, which run on the direct product (kernels/direct.h):
// every row count up to one past three registers of AVX-512 rows, column
// counts around one and two column blocks, sums shorter and longer than a
// turned block of steps; long sums into small destinations, in several
// chunks of k and groups of columns; and each side of the tuning's
// crossovers between the direct and the blocked product.
inline void mmmul_small_products(Path path, Outcome &out) {
  std::mt19937_64 gen(14);
  static const std::int32_t steps[] = {1, 2, 3, 4, 5, 7, 8, 9, 13, 37};
  std::size_t i = 0;
  const auto compare = [&](char f, std::int32_t m, std::int32_t k, std::int32_t n) {
    compare_product(path, out, {f, m, k, n, kAlphas[i % 7], kBetas[(i / 3 + i) % 6]}, gen, 19);
    ++i;
  };
  for (std::int32_t m = 1; m <= 25; ++m)
    for (std::int32_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16, 17})
      for (char f : {'N', 'T'}) compare(f, m, steps[i % 10], n);
  const std::int32_t long_sums[][3] = {{4, 1003, 4}, {6, 1001, 6}, {16, 1000, 16},
                                       {3, 517, 5},  {1, 600, 200}, {2, 600, 100}};
  for (const auto &s : long_sums)
    for (char f : {'N', 'T'}) compare(f, s[0], s[1], s[2]);
  const orvane::Tuning &t = *kernels_of(path).tuning;
  const auto e = static_cast<std::int32_t>(t.direct_max_elements),
             a = static_cast<std::int32_t>(t.direct_max_a_elements);
  // m x k x n: destinations of e elements and a few more with a larger
  // A, then an A of a elements and a few more with a larger destination.
  const std::int32_t crossings[][3] = {
      {e, a / e + 1, 1},         {e + 1, a / e + 1, 1}, {e / 4, 4 * a / e + 1, 4},
      {e / 4 + 1, 4 * a / e + 1, 4}, {a / 2, 2, 3},         {a / 2 + 1, 2, 3}};
  for (const auto &s : crossings)
    for (char f : {'N', 'T'}) compare(f, s[0], s[1], s[2]);
}

// Blocks shrunk through the seam, so that small products cross every block
// edge (several times, with remainders) and every dAlpha/dBeta case meets
// partial sums held in C and in the held block.
inline void mmmul_small_blocks(Path path, Outcome &out) {
  std::mt19937_64 gen(12);
  const std::int64_t mr = orvane::kernel_set(path).tile_rows,
                     nr = orvane::kernel_set(path).tile_cols;
  const orvane::Blocking blockings[] = {
      {2 * mr, 4, 2 * nr, 4 * mr, 4 * nr},          // whole tiles in every block
      {mr + 3, 5, nr + 1, 2 * mr + 5, 2 * nr + 3},  // edge tiles inside the matrix
  };
  for (const orvane::Blocking &bl : blockings) {
    const auto k1 = static_cast<std::int32_t>(4 * bl.kc + 1);
    const std::array<std::int32_t, 3> shapes[] = {
        {static_cast<std::int32_t>(4 * mr + 3), k1, static_cast<std::int32_t>(4 * nr + 1)},
        {static_cast<std::int32_t>(2 * bl.mb), static_cast<std::int32_t>(8 * bl.kc),
         static_cast<std::int32_t>(2 * bl.nb)},
        {static_cast<std::int32_t>(bl.mb + 1), static_cast<std::int32_t>(3 * bl.kc + 1),
         static_cast<std::int32_t>(bl.nb + 1)},
    };
    for (const auto &s : shapes)
      for (char f : {'N', 'T'})
        for (double alpha : kAlphas)
          for (double beta : kBetas)
            compare_product(path, out, {f, s[0], s[1], s[2], alpha, beta}, gen, 23, &bl);
  }
}

// A passed as B (A^T A, and A A for a square A), and destinations sharing
// elements with a source at another start address: there the plain loop's
// order defines the result, so every path must give exactly its bits.
// Destinations that only touch a source's ends without sharing an element
// take the kernels and must agree all the same.
inline void mmmul_shared_operands(Path path, Outcome &out) {
  std::mt19937_64 gen(13);
  for (double beta : {0.0, 1.3}) {
    for (char f : {'N', 'T'}) {
      const std::int32_t ar = 70, ac = f == 'N' ? 70 : 45;
      const std::string what = std::string("MMMul ") + f + " with A as B, beta " +
                               std::to_string(beta);
      const Arrays arrays = {sum_operand(std::int64_t{ar} * ac, gen, 31, 2),
                             operand(std::int64_t{ac} * ac, gen, 0)};
      run_on_both(path, out, what, arrays, Match::NanAsNan, [&](Arrays &a) {
        char flag[2] = {f, 0};
        MMMul(flag, 0.7, a[0].data(), ar, ac, a[0].data(), ac, beta, a[1].data());
      });
    }
  }
  // One buffer: A (m x k or k x m) at 0, B (k x n) after a gap wider than
  // dest, dest placed by its offset.
  const std::int32_t m = 40, k = 30, n = 20;
  const std::int64_t a_size = std::int64_t{m} * k, b_size = std::int64_t{k} * n,
                     dest_size = std::int64_t{m} * n, b_at = a_size + dest_size + 50,
                     total = b_at + b_size + dest_size + 50;
  const struct {
    const char *name;
    std::int64_t dest_at;
  } placements[] = {
      {"dest inside A", 1},
      {"dest over A's end", a_size - 10},
      {"dest over B's start", b_at - dest_size + 1},
      {"dest over all of B", b_at - 3},
      {"dest right after A", a_size},
      {"dest right after B", b_at + b_size},
  };
  for (const auto &pl : placements) {
    for (char f : {'N', 'T'}) {
      for (double beta : {0.0, -1.0}) {
        const std::string what = std::string("MMMul ") + f + " " + pl.name + ", beta " +
                                 std::to_string(beta);
        const Arrays arrays = {operand(total, gen, 0)};
        run_on_both(path, out, what, arrays, Match::NanAsNan, [&](Arrays &a) {
          char flag[2] = {f, 0};
          double *buf = a[0].data();
          MMMul(flag, 1.5, buf, f == 'N' ? m : k, f == 'N' ? k : m, buf + b_at, n, beta,
                buf + pl.dest_at);
        });
      }
    }
  }
}

}  // namespace orvane_paths

#endif
