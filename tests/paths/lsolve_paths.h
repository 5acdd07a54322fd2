// LSolve's blocked elimination and LPolyFit on every path against the plain
// loops.  The blocked form is also called directly with tiny panels and
// chunks, so that small systems cross every panel, chunk and tile edge and
// the matrix the elimination leaves behind can be compared too.
#ifndef ORVANE_TEST_LSOLVE_PATHS_H
#define ORVANE_TEST_LSOLVE_PATHS_H

#include <algorithm>

#include "kernels/elimination.h"
#include "kernels/stream.h"
#include "paths.h"
#include "reference/solve.h"
#include "solve/lsolve_blocked.h"
#include "solve/lsolve_steps.h"

namespace orvane_paths {

enum class Kind {
  Dense,
  FewSpecials,  // NaN, infinities, signed zeros, subnormals, huge and tiny values
  ManySpecials,
  Sparse,       // four entries in five are +0.0 or -0.0: many skipped rows
  Integers,     // small integers: exact cancellations make new zero multipliers
  HeavyRight,   // the last columns win the pivot searches: exchanges far beyond the panel
  ZeroColumns,  // singular, refused at some step
  ZeroRow,      // singular, refused exactly when the zero row is the pivot row
  NaNRow,
};
constexpr Kind kKinds[] = {Kind::Dense,       Kind::FewSpecials, Kind::ManySpecials,
                           Kind::Sparse,      Kind::Integers,    Kind::HeavyRight,
                           Kind::ZeroColumns, Kind::ZeroRow,     Kind::NaNRow};

inline std::vector<double> system_matrix(Kind kind, std::int64_t n, std::mt19937_64 &gen) {
  const std::size_t nn = static_cast<std::size_t>(n * n);
  std::vector<double> a = operand(n * n, gen);
  auto signed_zero = [&gen] { return gen() % 2 ? 0.0 : orvane_test::kNegZero; };
  auto row = [&](std::int64_t r, double v) {
    for (std::int64_t c = 0; c < n; ++c) a[static_cast<std::size_t>(r + n * c)] = v;
  };
  switch (kind) {
    case Kind::Dense:
      break;
    case Kind::FewSpecials:
      a = operand(n * n, gen, static_cast<int>(std::max<std::size_t>(3, nn / 5)));
      break;
    case Kind::ManySpecials:
      a = operand(n * n, gen, 7);
      break;
    case Kind::Sparse:
      for (double &x : a)
        if (gen() % 5 != 0) x = signed_zero();
      break;
    case Kind::Integers:
      for (double &x : a) {
        const int v = static_cast<int>(gen() % 7) - 3;
        x = v == 0 || v == 3 ? signed_zero() : v;
      }
      break;
    case Kind::HeavyRight:
      for (std::size_t i = nn - std::min<std::size_t>(nn, 3 * n); i < nn; ++i) a[i] *= 16.0;
      break;
    case Kind::ZeroColumns:
      for (std::int64_t c = n / 3; c < n; c += std::max<std::int64_t>(1, n / 3))
        std::fill(a.begin() + n * c, a.begin() + n * (c + 1), 0.0);
      break;
    case Kind::ZeroRow:
      row(static_cast<std::int64_t>(gen() % n), orvane_test::kNegZero);
      break;
    case Kind::NaNRow:
      row(static_cast<std::int64_t>(gen() % n), orvane_test::kNaN);
      break;
  }
  return a;
}

// A form of the elimination against lsolve_plain: the outcome, the column
// order and, after a solve, the solution, the transformed right-hand side
// and every element of W.  After a refusal x must be untouched.
// `eliminate(w, ord, b, x)` runs the form on its own copies.
template <typename Eliminate>
void form_against_plain(Outcome &out, const std::string &what, Kind kind, std::int64_t n,
                        std::mt19937_64 &gen, Eliminate eliminate) {
  const std::vector<double> a = system_matrix(kind, n, gen);
  const std::vector<double> rhs = operand(n, gen, kind == Kind::ManySpecials ? 5 : 0);
  const std::size_t un = static_cast<std::size_t>(n);
  std::vector<double> w0 = a, b0 = rhs, x0(un, orvane_test::kPayloadNaN), u(un);
  std::vector<double> w1 = a, b1 = rhs, x1 = x0;
  std::vector<std::int32_t> ord0(un), ord1(un);
  const bool ok0 = orvane::lsolve_plain(w0.data(), n, ord0.data(), b0.data(), u.data(), x0.data());
  const bool ok1 = eliminate(w1.data(), ord1.data(), b1.data(), x1.data());
  const std::string w = what + " kind " + std::to_string(static_cast<int>(kind)) + " n " +
                        std::to_string(n);
  out.expect(ok0 == ok1, w + ": outcome " + (ok0 ? "solved" : "refused") + " on plain");
  out.expect(ord0 == ord1, w + ": column order");
  auto compare = [&](const char *name, const std::vector<double> &p, const std::vector<double> &f) {
    for (std::size_t i = 0; i < p.size(); ++i)
      if (!same(p[i], f[i], Match::NanAsNan)) {
        char line[120];
        std::snprintf(line, sizeof line, ": %s[%zu] plain 0x%016llx, %s 0x%016llx", name, i,
                      static_cast<unsigned long long>(bits(p[i])), what.c_str(),
                      static_cast<unsigned long long>(bits(f[i])));
        out.expect(false, w + line);
        return;
      }
  };
  compare("x", x0, x1);
  if (ok0 && ok1) {
    compare("W", w0, w1);
    compare("b", b0, b1);
  }
}

// lsolve_blocked with a tiny blocking against lsolve_plain.
inline void blocked_against_plain(Path path, Outcome &out, Kind kind, std::int64_t n,
                                  const orvane::EliminationBlocking &shape, std::mt19937_64 &gen) {
  std::vector<double> work(
      static_cast<std::size_t>(orvane::elimination_work_doubles(orvane::kernel_set(path), n, shape)));
  const std::string what = "blocked steps " + std::to_string(shape.steps) + " rows " +
                           std::to_string(shape.rows);
  form_against_plain(out, what, kind, n, gen,
                     [&](double *w, std::int32_t *ord, double *b, double *x) {
                       return orvane::lsolve_blocked(orvane::kernel_set(path), shape, w, n, ord,
                                                     b, x, work.data());
                     });
}

// lsolve_steps against lsolve_plain, its scratch rows filled with NaNs
// that must never reach the result.
inline void steps_against_plain(Path path, Outcome &out, Kind kind, std::int64_t n,
                                std::mt19937_64 &gen) {
  std::vector<double> row(static_cast<std::size_t>(n), orvane_test::kNaN),
      u(static_cast<std::size_t>(2 * n), orvane_test::kNaN);
  form_against_plain(out, "steps", kind, n, gen,
                     [&](double *w, std::int32_t *ord, double *b, double *x) {
                       return orvane::lsolve_steps(orvane::kernel_set(path), w, n, ord, b,
                                                   row.data(), u.data(), x);
                     });
}

// The elimination's kernels on their own, against the portable loops that
// Plain selects: every length from 0 over four unrolled steps of the
// widest lanes, so each vector, unrolled and masked tail is crossed, with
// multipliers that are zeros and NaNs in every lane position.
inline void elimination_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(37);
  int widest = 1;
  for (int p = 0; p < orvane::kPathCount; ++p)
    widest = std::max(widest, orvane::kernel_set(static_cast<Path>(p)).lanes);
  const std::int64_t longest = 4 * 4 * widest + 3;
  for (std::int64_t m = 0; m <= longest; ++m) {
    const std::string len = " m=" + std::to_string(m);
    for (std::int64_t k : {1, 3}) {
      const std::int64_t ld = m + 3, cols = 2;
      const Arrays arrays = {operand(ld * k, gen, 3), operand(k * cols + 1, gen),
                             operand(ld * cols, gen), {0.0}};
      run_on_both(path, out, "masked_update k=" + std::to_string(k) + len, arrays,
                  Match::NanAsNan, [&](Arrays &a) {
                    set_in_force().elimination.masked_update(m, cols, k, a[0].data() + 1, ld,
                                                             a[1].data(), cols, a[2].data() + 1,
                                                             ld);
                  });
      run_on_both(path, out, "all_take_part k=" + std::to_string(k) + len, arrays, Match::Exact,
                  [&](Arrays &a) {
                    a[3][0] = set_in_force().elimination.all_take_part(m, k, a[0].data() + 1, ld);
                  });
      run_on_both(path, out, "row_update k=" + std::to_string(k) + len,
                  {operand(2 * k, gen, 2), operand(k * (m + 1), gen), operand(m + 2, gen)},
                  Match::NanAsNan, [&](Arrays &a) {
                    set_in_force().elimination.row_update(m, k, a[0].data(), 2, a[1].data(),
                                                          m + 1, a[2].data() + 1);
                  });
    }
    // One and two whole steps on m rows, with no rows above them (the last
    // few taken one at a time where the lanes have no partial registers)
    // and with enough above them for a whole register ending at the last
    // row; multipliers that take no part in either step, or in both.
    for (std::int64_t steps : {1, 2})
      for (std::int64_t above : {std::int64_t{0}, std::int64_t{widest}}) {
        if (m == 0) break;
        const std::int64_t cols = 3, ld = above + m + 2;
        run_on_both(path, out,
                    "step_update steps=" + std::to_string(steps) +
                        " above=" + std::to_string(above) + len,
                    {operand(ld * steps, gen, m % 2 ? 3 : 0), operand(2 * cols, gen, 2),
                     operand(above + m, gen), operand(ld * cols, gen, 4), operand(cols, gen),
                     {-0.7, 2.5}},
                    Match::NanAsNan, [&](Arrays &a) {
                      set_in_force().elimination.step_update(
                          m, above, cols, steps, a[0].data() + above, ld, a[1].data(), cols,
                          a[5].data(), a[2].data() + above, a[3].data() + above, ld,
                          a[4].data());
                    });
      }
    const Arrays row = {operand(m + 2, gen, 5), operand(m + 2, gen), {0.0}};
    run_on_both(path, out, "divide_row" + len, row, Match::NanAsNan, [&](Arrays &a) {
      set_in_force().elimination.divide_row(m, a[0].data() + 1, -0.3, a[1].data() + 1);
    });
    for (int layout = 0; layout < 3 && m > 0; ++layout) {
      // Random entries with specials; ties of the largest magnitude at both
      // ends; zeros and NaNs only (no pivot).
      std::vector<double> r = operand(m, gen, 4);
      if (layout == 1) {
        r[0] = -2.0;
        r[static_cast<std::size_t>(m - 1)] = 2.0;
      }
      if (layout == 2)
        for (std::size_t i = 0; i < r.size(); ++i)
          r[i] = i % 3 == 0 ? orvane_test::kNaN : i % 3 == 1 ? orvane_test::kNegZero : 0.0;
      run_on_both(path, out, "pivot_search layout " + std::to_string(layout) + len, {r, {0.0}},
                  Match::Exact, [&](Arrays &a) {
                    a[1][0] =
                        static_cast<double>(set_in_force().elimination.pivot_search(a[0].data(), m));
                  });
    }
  }
}

inline void lsolve_paths(Path path, Outcome &out) {
  std::mt19937_64 gen(23);
  // Panels of 1, 2, 3... steps; chunks of one tile's rows and more.
  const orvane::EliminationBlocking shapes[] = {{1, 1},  {2, 1}, {3, 8},   {4, 4},
                                                {5, 12}, {8, 1}, {16, 16}, {13, 1024}};
  const std::int64_t sizes[] = {1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 17, 33, 40, 67};
  const int shape_count = sizeof shapes / sizeof shapes[0];
  for (Kind kind : kKinds)
    for (std::int64_t n : sizes) {
      for (int pick : {0, 3}) {
        const int s = static_cast<int>((n + static_cast<int>(kind) + pick) % shape_count);
        blocked_against_plain(path, out, kind, n, shapes[s], gen);
      }
      steps_against_plain(path, out, kind, n, gen);
    }

  // LSolve itself with its own blocking: around the order where it starts
  // blocking, panels of 8 to 64 steps, and more than one chunk of rows.
  struct System {
    Kind kind;
    std::int32_t n;
    char flag;
  };
  const orvane::Tuning &tuning = *kernels_of(path).tuning;
  const auto steps = static_cast<std::int32_t>(tuning.steps_min_order);
  const auto blocked = static_cast<std::int32_t>(tuning.blocked_min_order);
  const System systems[] = {
      {Kind::Dense, std::max(1, steps - 1), 'N'},
      {Kind::Dense, steps, 'T'},
      {Kind::HeavyRight, steps + 1, 'N'},
      {Kind::Dense, blocked - 1, 'N'},
      {Kind::Dense, blocked, 'T'},
      {Kind::Sparse, 63, 'N'},
      {Kind::Dense, 64, 'T'},
      {Kind::HeavyRight, 65, 'N'},
      {Kind::Dense, 129, 'n'},
      {Kind::Sparse, 150, 't'},
      {Kind::Dense, 300, 'N'},
      {Kind::Dense, 600, 'T'},
  };
  // Around this machine's own blocking on the path: the order where the
  // panel's depth stops following n/4, and a trailing block of one chunk of
  // rows and a few more.
  const orvane::EliminationBlocking own = orvane::elimination_blocking(kernels_of(path), 4096);
  const std::int32_t deep = static_cast<std::int32_t>(own.steps);
  const System own_systems[] = {
      {Kind::Dense, 4 * deep + 3, 'N'},
      {Kind::HeavyRight, deep + static_cast<std::int32_t>(own.rows) + 5, 'T'},
  };
  std::vector<System> all(std::begin(systems), std::end(systems));
  all.insert(all.end(), std::begin(own_systems), std::end(own_systems));
  for (const System &sys : all) {
    const Arrays arrays = {system_matrix(sys.kind, sys.n, gen), operand(sys.n, gen)};
    const std::string what = std::string("LSolve ") + sys.flag + " n " + std::to_string(sys.n) +
                             " kind " + std::to_string(static_cast<int>(sys.kind));
    run_on_both(path, out, what, arrays, Match::NanAsNan, [&](Arrays &a) {
      char flag[2] = {sys.flag, 0};
      LSolve(flag, a[0].data(), sys.n, a[1].data());
    });
  }

  // LPolyFit's solve through the blocked form: interpolation, and least
  // squares through the normal equations.
  for (const std::int32_t points : {41, 90}) {
    const std::int32_t degree = points == 41 ? 40 : 34;
    const Arrays arrays = {operand(points, gen), operand(points, gen),
                           std::vector<double>(static_cast<std::size_t>(degree) + 1)};
    run_on_both(path, out,
                "LPolyFit " + std::to_string(points) + " points degree " + std::to_string(degree),
                arrays, Match::NanAsNan, [&](Arrays &a) {
                  LPolyFit(a[0].data(), a[1].data(), points, a[2].data(), degree);
                });
  }
}

}  // namespace orvane_paths

#endif
