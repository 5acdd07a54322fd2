// The elimination's loops of kernels/elimination.h, written once over the
// lanes of kernels/lanes.h and compiled by each kernel file for its
// instruction set (kernels/elimination_sse2.cpp, elimination_avx2.cpp,
// elimination_avx512.cpp).  Each lane computes exactly the portable loop's
// expression: a separate multiply and subtraction (never fused), the steps
// of an element in ascending order, and a step whose multiplier does not
// take part a lane left as it was.  The last few elements of a run are
// partial loads and stores where the lanes have them (the lanes beyond the
// run are never touched), one at a time otherwise.
//
// Included inside the kernel file's anonymous namespace, after lanes.h.
// Requires kernels/elimination.h and <cmath>.

// The lanes whose multiplier takes part: 0.0 < |x|, false for a NaN.
template <class L>
ORVANE_LANE typename L::M taking_part(typename L::R x) {
  return L::positive(L::abs(x));
}

template <class L>
ORVANE_LANE typename L::R masked_step(typename L::R c, typename L::R x, typename L::R u) {
  return L::select(taking_part<L>(x), L::sub(c, L::mul(x, u)), c);
}

// c(i,j) -= x(i,s)*u(s,j), V registers of rows at a time so that their
// chains of steps overlap.
template <class L, int V>
void masked_update_body(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                        std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                        std::int64_t ldc) {
  using R = typename L::R;
  constexpr std::int64_t W = L::W;
  for (std::int64_t j = 0; j < cols; ++j) {
    double *cj = c + ldc * j;
    const double *uj = u + j;
    std::int64_t i = 0;
    for (; i + V * W <= m; i += V * W) {
      R cv[V];
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) cv[v] = L::load(cj + i + W * v);
      for (std::int64_t s = 0; s < k; ++s) {
        const R us = L::set1(uj[ldu * s]);
        const double *xs = x + ldx * s + i;
#pragma GCC unroll 4
        for (int v = 0; v < V; ++v) cv[v] = masked_step<L>(cv[v], L::load(xs + W * v), us);
      }
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) L::store(cj + i + W * v, cv[v]);
    }
    for (; i + W <= m; i += W) {
      R c0 = L::load(cj + i);
      for (std::int64_t s = 0; s < k; ++s)
        c0 = masked_step<L>(c0, L::load(x + ldx * s + i), L::set1(uj[ldu * s]));
      L::store(cj + i, c0);
    }
    if (i == m) continue;
    if constexpr (L::partial) {
      // The lanes beyond m load as 0.0, whose multiplier takes no part.
      const auto tail = L::first(m - i);
      R c0 = L::load_first(tail, cj + i);
      for (std::int64_t s = 0; s < k; ++s)
        c0 = masked_step<L>(c0, L::load_first(tail, x + ldx * s + i), L::set1(uj[ldu * s]));
      L::store_first(cj + i, tail, c0);
    } else {
      for (; i < m; ++i) {
        double ci = cj[i];
        for (std::int64_t s = 0; s < k; ++s) {
          const double xi = x[ldx * s + i];
          if (takes_part(xi)) ci = ci - xi * uj[ldu * s];
        }
        cj[i] = ci;
      }
    }
  }
}

// r[j] -= x[s*xinc]*u(s,j), four registers of columns at a time.
template <class L>
void row_update_body(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                     const double *u, std::int64_t ldu, double *r) {
  using R = typename L::R;
  constexpr std::int64_t W = L::W;
  constexpr int V = 4;
  std::int64_t j = 0;
  for (; j + V * W <= cols; j += V * W) {
    R rv[V];
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) rv[v] = L::load(r + j + W * v);
    for (std::int64_t s = 0; s < k; ++s) {
      if (!takes_part(x[s * xinc])) continue;
      const R xs = L::set1(x[s * xinc]);
      const double *us = u + ldu * s + j;
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) rv[v] = L::sub(rv[v], L::mul(xs, L::load(us + W * v)));
    }
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) L::store(r + j + W * v, rv[v]);
  }
  for (; j + W <= cols; j += W) {
    R r0 = L::load(r + j);
    for (std::int64_t s = 0; s < k; ++s) {
      if (!takes_part(x[s * xinc])) continue;
      r0 = L::sub(r0, L::mul(L::set1(x[s * xinc]), L::load(u + ldu * s + j)));
    }
    L::store(r + j, r0);
  }
  if (j == cols) return;
  if constexpr (L::partial) {
    const auto tail = L::first(cols - j);
    R r0 = L::load_first(tail, r + j);
    for (std::int64_t s = 0; s < k; ++s) {
      if (!takes_part(x[s * xinc])) continue;
      r0 = L::sub(r0, L::mul(L::set1(x[s * xinc]), L::load_first(tail, u + ldu * s + j)));
    }
    L::store_first(r + j, tail, r0);
  } else {
    for (; j < cols; ++j) {
      double rj = r[j];
      for (std::int64_t s = 0; s < k; ++s) {
        const double xs = x[s * xinc];
        if (takes_part(xs)) rj = rj - xs * u[ldu * s + j];
      }
      r[j] = rj;
    }
  }
}

template <class L>
void divide_row_body(std::int64_t cols, const double *r, double d, double *out) {
  using R = typename L::R;
  constexpr std::int64_t W = L::W;
  const R dv = L::set1(d);
  std::int64_t j = 0;
  for (; j + W <= cols; j += W) L::store(out + j, L::div(L::load(r + j), dv));
  if (j == cols) return;
  if constexpr (L::partial) {
    // The lanes beyond the row divide 1.0, never 0.0 (no spurious flags).
    const auto tail = L::first(cols - j);
    L::store_first(out + j, tail, L::div(L::load_first(tail, r + j, L::set1(1.0)), dv));
  } else {
    for (; j < cols; ++j) out[j] = r[j] / d;
  }
}

// The magnitudes of v, NaN lanes cleared to 0.0 so that a maximum never
// meets one.
template <class L>
ORVANE_LANE typename L::R number_magnitude(typename L::R v) {
  return L::select(L::unordered(v, v), L::set1(0.0), L::abs(v));
}

// The largest magnitude first, then its first position; both passes only
// compare, so the answer is the plain search's.
template <class L>
std::int64_t pivot_search_body(const double *r, std::int64_t count) {
  using R = typename L::R;
  constexpr std::int64_t W = L::W;
  // Two maxima in flight.
  R top0 = L::set1(0.0), top1 = L::set1(0.0);
  std::int64_t j = 0;
  for (; j + 2 * W <= count; j += 2 * W) {
    top0 = L::max(number_magnitude<L>(L::load(r + j)), top0);
    top1 = L::max(number_magnitude<L>(L::load(r + j + W)), top1);
  }
  for (; j + W <= count; j += W) top0 = L::max(number_magnitude<L>(L::load(r + j)), top0);
  double t = 0.0;
  if constexpr (L::partial) {
    if (j < count)
      top0 = L::max(number_magnitude<L>(L::load_first(L::first(count - j), r + j)), top0);
  } else {
    for (; j < count; ++j) {
      const double a = std::fabs(r[j]);
      if (a > t) t = a;
    }
  }
  const R top = L::max(top0, top1);
  for (int l = 0; l < W; ++l) {
    const double a = L::lane(top, l);
    if (a > t) t = a;
  }
  if (!(t > 0.0)) return -1;
  const R tv = L::set1(t);
  for (j = 0; j + W <= count; j += W) {
    const auto hit = L::equal(L::abs(L::load(r + j)), tv);
    if (L::any(hit)) return j + L::lowest(hit);
  }
  if constexpr (L::partial) {
    // Where t was found, if not before: the lanes beyond the row load as
    // 0.0, below t.
    return j + L::lowest(L::equal(L::abs(L::load_first(L::first(count - j), r + j)), tv));
  } else {
    for (; std::fabs(r[j]) != t; ++j) {
    }
    return j;
  }
}

template <class L>
bool all_take_part_body(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx) {
  constexpr std::int64_t W = L::W;
  auto all = L::positive(L::set1(1.0));
  bool rest = true;
  for (std::int64_t s = 0; s < k; ++s) {
    const double *xs = x + ldx * s;
    std::int64_t i = 0;
    for (; i + W <= m; i += W) all = L::both(all, taking_part<L>(L::load(xs + i)));
    if constexpr (L::partial) {
      // The lanes beyond m load as 1.0, which takes part.
      if (i < m)
        all = L::both(all, taking_part<L>(L::load_first(L::first(m - i), xs + i, L::set1(1.0))));
    } else {
      for (; i < m; ++i) rest &= takes_part(xs[i]);
    }
  }
  return rest && L::all(all);
}

// The registers of rows a pass takes at once, with their multipliers and
// masks: for one step four (13 of 16 registers), for two steps two (12);
// in the 8 registers of 32-bit code half as many.
template <int S>
constexpr int kStepRegisters = (kVectorRegisters >= 16 ? 4 : 2) / S;

// V registers of rows through S steps: the multipliers xv[s] and their
// masks mk[s] are held across every column, and each element takes its
// steps in order while it is in a register.  Unmasked, every row takes
// part in every step and needs no select.  With `first`, the first lane
// of the first register is stored for each column.
template <class L, int V, int S, bool kMasked>
ORVANE_LANE void step_rows(const typename L::R (*xv)[V], const typename L::M (*mk)[V],
                           std::int64_t cols, const double *u, std::int64_t ldu,
                           const double *ub, double *b, double *c, std::int64_t ldc,
                           double *first) {
  using R = typename L::R;
  constexpr std::int64_t W = L::W;
  auto take = [](typename L::M m, R updated, R was) {
    return kMasked ? L::select(m, updated, was) : updated;
  };
#pragma GCC unroll 4
  for (int v = 0; v < V; ++v) {
    R bv = L::load(b + W * v);
#pragma GCC unroll 2
    for (int t = 0; t < S; ++t)
      bv = take(mk[t][v], L::sub(bv, L::mul(xv[t][v], L::set1(ub[t]))), bv);
    L::store(b + W * v, bv);
  }
  for (std::int64_t j = 0; j < cols; ++j) {
    double *cj = c + ldc * j;
    R uj[S];
#pragma GCC unroll 2
    for (int t = 0; t < S; ++t) uj[t] = L::set1(u[ldu * t + j]);
    R cv[V];
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) cv[v] = L::load(cj + W * v);
#pragma GCC unroll 2
    for (int t = 0; t < S; ++t)
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v)
        cv[v] = take(mk[t][v], L::sub(cv[v], L::mul(xv[t][v], uj[t])), cv[v]);
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) L::store(cj + W * v, cv[v]);
    if (first != nullptr) first[j] = L::lane(cv[0], 0);
  }
}

// Rows from i, V whole registers of them.
template <class L, int V, int S>
ORVANE_LANE void step_block(std::int64_t i, std::int64_t cols, const double *x, std::int64_t ldx,
                            const double *u, std::int64_t ldu, const double *ub, double *b,
                            double *c, std::int64_t ldc, double *first) {
  typename L::R xv[S][V];
  typename L::M mk[S][V];
  auto all = L::positive(L::set1(1.0));
#pragma GCC unroll 2
  for (int t = 0; t < S; ++t)
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      xv[t][v] = L::load(x + ldx * t + i + L::W * v);
      mk[t][v] = taking_part<L>(xv[t][v]);
      all = L::both(all, mk[t][v]);
    }
  if (L::all(all))
    step_rows<L, V, S, false>(xv, mk, cols, u, ldu, ub, b + i, c + i, ldc, first);
  else
    step_rows<L, V, S, true>(xv, mk, cols, u, ldu, ub, b + i, c + i, ldc, first);
}

// S steps on m rows: in blocks of V registers, then one register at a
// time; the last few rows as a partial register where the lanes have one,
// else as the register ending at row m - 1 with the lanes before them left
// as they were, else one at a time.
template <class L, int S>
void steps_body(std::int64_t m, std::int64_t above, std::int64_t cols, const double *x,
                std::int64_t ldx, const double *u, std::int64_t ldu, const double *ub, double *b,
                double *c, std::int64_t ldc, double *first) {
  using R = typename L::R;
  using M = typename L::M;
  constexpr std::int64_t W = L::W;
  constexpr int V = kStepRegisters<S> > 0 ? kStepRegisters<S> : 1;
  double *capture = first;  // the register holding row 0 stores it
  std::int64_t i = 0;
  for (; i + V * W <= m; i += V * W) {
    step_block<L, V, S>(i, cols, x, ldx, u, ldu, ub, b, c, ldc, capture);
    capture = nullptr;
  }
  for (; i + W <= m; i += W) {
    step_block<L, 1, S>(i, cols, x, ldx, u, ldu, ub, b, c, ldc, capture);
    capture = nullptr;
  }
  if (i < m) {
    if constexpr (L::partial) {
      // The lanes beyond m load as 0.0, whose multiplier takes no part,
      // and are never stored.
      const auto tail = L::first(m - i);
      R xv[S], bv = L::load_first(tail, b + i);
      M mk[S];
      for (int t = 0; t < S; ++t) {
        xv[t] = L::load_first(tail, x + ldx * t + i);
        mk[t] = taking_part<L>(xv[t]);
        bv = L::select(mk[t], L::sub(bv, L::mul(xv[t], L::set1(ub[t]))), bv);
      }
      L::store_first(b + i, tail, bv);
      for (std::int64_t j = 0; j < cols; ++j) {
        double *cj = c + ldc * j + i;
        R cv = L::load_first(tail, cj);
        for (int t = 0; t < S; ++t)
          cv = L::select(mk[t], L::sub(cv, L::mul(xv[t], L::set1(u[ldu * t + j]))), cv);
        L::store_first(cj, tail, cv);
      }
    } else if (above + m >= W) {
      // Lanes from i - s on are rows i .. m-1; the earlier ones are rows
      // this pass has done (or rows above), stored back unchanged.
      const std::int64_t s = m - W;
      const M rest = L::greater(L::iota(), L::set1(static_cast<double>(i - s) - 0.5));
      R xv[S][1];
      M mk[S][1];
      for (int t = 0; t < S; ++t) {
        xv[t][0] = L::load(x + ldx * t + s);
        mk[t][0] = L::both(taking_part<L>(xv[t][0]), rest);
      }
      step_rows<L, 1, S, true>(xv, mk, cols, u, ldu, ub, b + s, c + s, ldc, nullptr);
    } else {
      for (; i < m; ++i)
        for (int t = 0; t < S; ++t) {
          const double xi = x[ldx * t + i];
          if (!takes_part(xi)) continue;
          for (std::int64_t j = 0; j < cols; ++j)
            c[i + ldc * j] = c[i + ldc * j] - xi * u[ldu * t + j];
          b[i] = b[i] - xi * ub[t];
        }
    }
  }
  if (capture != nullptr)
    for (std::int64_t j = 0; j < cols; ++j) capture[j] = c[ldc * j];
}

template <class L>
void step_update_body(std::int64_t m, std::int64_t above, std::int64_t cols, std::int64_t steps,
                      const double *x, std::int64_t ldx, const double *u, std::int64_t ldu,
                      const double *ub, double *b, double *c, std::int64_t ldc, double *first) {
  if (steps == 2)
    steps_body<L, 2>(m, above, cols, x, ldx, u, ldu, ub, b, c, ldc, first);
  else
    steps_body<L, 1>(m, above, cols, x, ldx, u, ldu, ub, b, c, ldc, first);
}
