// The streaming vector routines on every path against the plain loops:
// lengths around every vector width and unrolled step, misaligned starts
// with padding that must stay untouched, every case of dAlpha, special
// values, and source and destination in one array at many distances.
#ifndef ORVANE_TEST_VECTOR_PATHS_H
#define ORVANE_TEST_VECTOR_PATHS_H

#include "kernels/stream.h"
#include "paths.h"

namespace orvane_paths {

// Lengths around 1, 2 and 4 lanes, the unrolled steps of 8 and 16
// elements, and the lane-by-lane maximum's blocks.
inline const std::int32_t kLengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 100, 257};

// The copy and update scale factors, one of each case and the NaN that
// counts as unit.
inline const double kCopyAlphas[] = {1.0, -1.0, 0.7, orvane_test::kNaN, orvane_test::kNegZero};

// An operand of n elements at offset `at` in an array with `pad` elements
// after it, the padding random like the rest so that a stray store shows.
inline std::vector<double> padded(std::int32_t n, int at, int pad, std::mt19937_64 &gen,
                                  int every = 7) {
  return operand(std::int64_t{n} + at + pad, gen, every);
}

inline void vector_stream_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(23);
  for (std::int32_t n : kLengths) {
    for (int at = 0; at < 4; ++at) {
      const int other = (at * 3 + n) % 4;  // the second operand's offset
      const std::string len = " n=" + std::to_string(n) + " at " + std::to_string(at) + "/" +
                              std::to_string(other);
      const Arrays two = {padded(n, at, 5, gen), padded(n, other, 5, gen)};
      for (double alpha : kCopyAlphas) {
        const std::string a = " alpha " + std::to_string(alpha);
        run_on_both(path, out, "VCpy" + a + len, two, Match::Exact, [&](Arrays &v) {
          VCpy(alpha, v[0].data() + at, v[1].data() + other, n);
        });
        run_on_both(path, out, "VSum" + a + len, two, Match::NanAsNan, [&](Arrays &v) {
          VSum(alpha, v[0].data() + at, n, v[1].data() + other);
        });
      }
      run_on_both(path, out, "VSwap" + len, two, Match::Exact,
                  [&](Arrays &v) { VSwap(v[0].data() + at, v[1].data() + other, n); });
      const double ends[][2] = {{0.0, 3.0},
                                {-1.0, 1e-20},
                                {5.0, -7.25},
                                {orvane_test::kNegZero, 1.0},
                                {2.5, 2.5},
                                {orvane_test::kSignallingNaN, orvane_test::kSignallingNaN},
                                {1.0, orvane_test::kNaN},
                                {orvane_test::kInf, 1.0}};
      for (const auto &e : ends) {
        run_on_both(path, out, "VIni " + std::to_string(e[0]) + ".." + std::to_string(e[1]) + len,
                    {two[0]}, Match::Exact,
                    [&](Arrays &v) { VIni(v[0].data() + at, n, e[0], e[1]); });
      }
      if (n > 0) {
        run_on_both(path, out, "VNormMax" + len, {two[0], {0.0}}, Match::Exact,
                    [&](Arrays &v) { v[1][0] = VNormMax(v[0].data() + at, n); });
      }
    }
  }
  // Long enough for the copies and fills that write past the caches, from
  // a start that is not a whole vector.
  const std::int64_t stream_from = kernels_of(path).tuning->stream_from;
  const std::int32_t n = static_cast<std::int32_t>(stream_from) + 37;
  const Arrays big = {operand(n + 1, gen, 1001), operand(n + 2, gen)};
  for (double alpha : {-1.0, 0.7}) {
    run_on_both(path, out, "VCpy long alpha " + std::to_string(alpha), big, Match::Exact,
                [&](Arrays &v) { VCpy(alpha, v[0].data(), v[1].data() + 1, n); });
  }
  run_on_both(path, out, "VIni long", {big[1]}, Match::Exact,
              [&](Arrays &v) { VIni(v[0].data() + 1, n, -3.0, 1e6); });
  run_on_both(path, out, "VIni long equal ends", {big[1]}, Match::Exact,
              [&](Arrays &v) { VIni(v[0].data() + 1, n, orvane_test::kPayloadNaN, 0.0); });

  // An outer product too large for the caches, its columns starting at
  // every offset from a vector's edge, its column factors taking every case
  // (1.0 and -1.0 copy, NaN among the specials); then the same with pdVecA
  // inside the result, a column starting two elements after it (the loop
  // then carries each element two places on).
  const std::int32_t rows = 1001;
  const std::int32_t cols = static_cast<std::int32_t>(stream_from / rows) + 3;
  std::vector<double> factors = operand(cols, gen, 5);
  factors[1] = 1.0;
  factors[3] = -1.0;
  const Arrays outer = {operand(rows + 1, gen, 7), factors,
                        operand(std::int64_t{rows} * cols + 1, gen)};
  for (double alpha : {1.0, -1.0, 0.7}) {
    const std::string a = " alpha " + std::to_string(alpha);
    run_on_both(path, out, "VProdT long" + a, outer, Match::Exact, [&](Arrays &v) {
      VProdT(alpha, v[0].data() + 1, rows, v[1].data(), cols, v[2].data() + 1);
    });
    run_on_both(path, out, "VProdT long, pdVecA inside the result" + a, outer, Match::Exact,
                [&](Arrays &v) {
                  VProdT(alpha, v[2].data() + 6 * rows - 2, rows, v[1].data(), cols, v[2].data());
                });
  }
}

// Source and destination in one array, the destination `d` elements after
// the source (before it for negative d): the ascending loop propagates
// values when the destination starts a few elements after the source, and
// the fast kernels must give the same.
inline void vector_overlap_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(29);
  const std::int32_t n = 100;
  const int base = 40;
  const Arrays one = {operand(base + n + 80, gen, 11)};
  for (int d : {-33, -17, -16, -15, -5, -1, 0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64}) {
    const std::string at = " destination at " + std::to_string(d);
    for (double alpha : kCopyAlphas) {
      const std::string a = " alpha " + std::to_string(alpha);
      run_on_both(path, out, "VCpy" + a + at, one, Match::Exact, [&](Arrays &v) {
        VCpy(alpha, v[0].data() + base, v[0].data() + base + d, n);
      });
      run_on_both(path, out, "VSum" + a + at, one, Match::NanAsNan, [&](Arrays &v) {
        VSum(alpha, v[0].data() + base, n, v[0].data() + base + d);
      });
    }
    run_on_both(path, out, "VSwap" + at, one, Match::Exact,
                [&](Arrays &v) { VSwap(v[0].data() + base, v[0].data() + base + d, n); });
    // The outer product's columns are VCpy calls; the matrix here runs over
    // its own column factors.
    run_on_both(path, out, "VProdT" + at, one, Match::Exact, [&](Arrays &v) {
      VProdT(0.5, v[0].data() + base, 7, v[0].data() + base + d, 9, v[0].data() + base + 3);
    });
  }
}

// The maximum's rule decides on NaNs, ties and signed zeros element by
// element; these layouts put them at the edges of lanes and blocks.
inline void vnormmax_paths(Path path, Outcome &out) {
  using orvane_test::kNaN;
  using orvane_test::kNegZero;
  const double kNegInf = -orvane_test::kInf;
  std::mt19937_64 gen(31);
  // Around the steps and spans of the lanes' maxima (4, 8 and 16 elements a
  // step, 16 steps a span), and those of this path.
  const int lanes = orvane::kernel_set(path).lanes;
  const std::int32_t step = static_cast<std::int32_t>(orvane::largest_step(lanes));
  const std::int32_t span = static_cast<std::int32_t>(orvane::largest_span(lanes));
  for (std::int32_t n : {32, 33, 47, 64, 65, 100, 257, 1000, 2100, step - 1, step + 1, span - 1,
                         span, span + step + 1, 2 * span + 3, 3 * span - 1}) {
    struct Layout {
      const char *name;
      std::vector<double> v;
    };
    std::vector<Layout> layouts;
    auto with = [&](const char *name, std::vector<double> v) { layouts.push_back({name, v}); };
    const std::vector<double> random = operand(n, gen);
    for (std::int32_t k : {0, 1, 3, 4, 15, 16, 17, 63, 64, 127, 128, 255, 256, n / 2, n - 17,
                           n - 2, n - 1, step - 1, step, span - 1, span, span + step}) {
      if (k < 0 || k >= n) continue;
      std::vector<double> v = random;
      v[k] = kNaN;
      with("one NaN", v);
      v[(k + 5) % n] = orvane_test::kPayloadNaN;
      with("two NaNs", v);
      std::vector<double> z(n, 0.0);
      z[k] = kNegZero;  // the first zero decides when it comes first
      with("zeros", z);
      std::vector<double> t(n, kNegZero);
      t[k] = 0.0;
      with("negative zeros", t);
      std::vector<double> ties = random;  // a largest zero of each sign
      for (double &x : ties) x = -std::fabs(x);
      ties[k] = kNegZero;
      ties[(k * 7 + 3) % n] = 0.0;
      with("signed zero ties", ties);
      std::vector<double> inf(n, kNegInf);
      inf[k] = kNaN;
      with("minus infinities", inf);
    }
    with("all NaN", std::vector<double>(n, kNaN));
    with("all minus infinity", std::vector<double>(n, kNegInf));
    std::vector<double> tail = random;
    tail[n - 1] = kNaN;
    tail[n - 2] = kNaN;
    with("NaNs last", tail);
    for (const Layout &l : layouts) {
      run_on_both(path, out, std::string("VNormMax ") + l.name + " n=" + std::to_string(n),
                  {l.v, {0.0}}, Match::Exact,
                  [&](Arrays &v) { v[1][0] = VNormMax(v[0].data(), n); });
    }
  }
}

inline void vector_paths(Path path, Outcome &out) {
  vector_stream_paths(path, out);
  vector_overlap_paths(path, out);
  vnormmax_paths(path, out);
}

}  // namespace orvane_paths

#endif
