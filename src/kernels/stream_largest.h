// The VNormMax scan of the streaming kernels: largest.
//
// Included after kernels/stream_body.h, which defines what it uses; no
// include guard: included once per path.

namespace {

// The sequential maximum resumed at x[from] with m = *m, one element at a
// time.
ORVANE_LANE void largest_tail(const double *x, Index from, Index n, double *m) {
  double best;
  std::memcpy(&best, m, sizeof best);
  for (Index i = from; i < n; ++i)
    if (!(best >= x[i])) best = x[i];
  std::memcpy(m, &best, sizeof best);
}

// The last NaN of x[from .. to), which holds one.
ORVANE_LANE Index last_nan(const double *x, Index from, Index to) {
  Index i = to - 1;
  while (i > from && x[i] == x[i]) --i;
  return i;
}

}  // namespace

// The loop's maximum is the first of the largest values after the last NaN
// (a NaN is taken when met, and the element after it replaces it), or that
// NaN when it is the last element.  The scan takes the lanes' maxima over
// spans of up to kSpan elements, which needs no care for ties or NaNs: a
// span with a NaN only tells where to start again, after its last NaN.
// Across spans each lane keeps its largest value and the first span that
// held it (a strictly greater value replaces it), so the first of the
// largest values is in the earliest span of the lanes that hold the largest
// value; a look through that span finds it, and the loop itself finishes
// the last few elements.
void largest(const double *x, std::int64_t count, double *m) {
  constexpr Index kStep = 4 * W;
  // At most kLargestSpanMax elements a span, so that the look through one
  // stays short beside the scan on the widest lanes.
  constexpr Index kSpan = 16 * kStep < kLargestSpanMax ? 16 * kStep : kLargestSpanMax;
  const Index n = static_cast<Index>(count);
  Index from = 0;  // the loop's maximum is x[from] when it reaches from + 1
  for (;;) {
    Vec best[4], first_span[4];
    Index s = from, nan_span = -1, span_end = from;
    for (; s + kStep <= n; s = span_end) {
      span_end = s + kSpan <= n ? s + kSpan : s + (n - s) / kStep * kStep;
      Vec top[4];
      ORVANE_UNROLL
      for (int u = 0; u < 4; ++u) top[u] = L::load(x + s + u * W);
      Mask nan = L::either(L::unordered(top[0], top[1]), L::unordered(top[2], top[3]));
      for (Index i = s + kStep; i < span_end; i += kStep) {
        Vec v[4];
        ORVANE_UNROLL
        for (int u = 0; u < 4; ++u) v[u] = L::load(x + i + u * W);
        nan = L::either(nan, L::either(L::unordered(v[0], v[1]), L::unordered(v[2], v[3])));
        ORVANE_UNROLL
        for (int u = 0; u < 4; ++u) top[u] = L::max(top[u], v[u]);
      }
      if (L::any(nan)) {
        nan_span = s;
        break;
      }
      const Vec here = L::set1(static_cast<double>(s));
      ORVANE_UNROLL
      for (int u = 0; u < 4; ++u) {
        if (s == from) {
          best[u] = top[u];
          first_span[u] = here;
        } else {
          const Mask up = L::greater(top[u], best[u]);
          best[u] = L::select(up, top[u], best[u]);
          first_span[u] = L::select(up, here, first_span[u]);
        }
      }
    }
    if (nan_span >= 0) {
      from = last_nan(x, nan_span, span_end);
      if (from == n - 1) {
        std::memcpy(m, &x[from], sizeof *m);
        return;
      }
      ++from;
      continue;
    }
    if (s == from) {  // not one whole step
      std::memcpy(m, &x[from], sizeof *m);
      largest_tail(x, from + 1, n, m);
      return;
    }
    double top = L::lane(best[0], 0), span = L::lane(first_span[0], 0);
    for (int u = 0; u < 4; ++u) {
      for (int l = 0; l < W; ++l) {
        const double v = L::lane(best[u], l), at = L::lane(first_span[u], l);
        if (v > top || (v == top && at < span)) {
          top = v;
          span = at;
        }
      }
    }
    Index k = static_cast<Index>(span);
    while (!(x[k] == top)) ++k;
    std::memcpy(m, &x[k], sizeof *m);
    largest_tail(x, s, n, m);
    return;
  }
}
