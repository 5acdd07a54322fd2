// The copies, updates and fills of the streaming kernels: scale_copy,
// scaled_add, swap_elements, fill_bits and fill_steps.  Where to stream
// past the caches is the caller's choice (`streamed`).
//
// Included after kernels/stream_body.h, which defines what it uses; no
// include guard: included once per path.

namespace {

// The vectors of one step of the copies and updates: up to four, all
// loaded before any is stored, within kReadAhead elements.
constexpr Index kRunVecs = kReadAhead / W < 4 ? kReadAhead / W : 4;
static_assert(kRunVecs >= 1 && kRunVecs * W <= kReadAhead,
              "reads ahead further than the overlap rule allows");

template <Op op, bool kStream>
ORVANE_LANE Index copy_vectors(const double *x, double *y, Index i, Index n, Vec a) {
  for (; i + kRunVecs * W <= n; i += kRunVecs * W) {
    Vec v[kRunVecs];
    ORVANE_UNROLL
    for (Index u = 0; u < kRunVecs; ++u) v[u] = L::load(x + i + u * W);
    ORVANE_UNROLL
    for (Index u = 0; u < kRunVecs; ++u) put<kStream>(y + i + u * W, apply<op>(v[u], a));
  }
  if (kStream) L::fence();
  return i;
}

// `stream`: y is aligned to whole doubles and shares nothing with x.
template <Op op>
void copy_run(const double *x, double *y, Index n, double alpha, bool stream) {
  const Vec a = L::set1(alpha);
  Index i = 0;
  if (stream) {
    for (; i < n && !aligned(y + i, 64); ++i) apply_one<op>(&y[i], &x[i], alpha);
    i = copy_vectors<op, true>(x, y, i, n, a);
  } else {
    i = copy_vectors<op, false>(x, y, i, n, a);
  }
  for (; i < n; ++i) apply_one<op>(&y[i], &x[i], alpha);
}

template <Op op>
void add_run(const double *a, double *b, Index n, double alpha) {
  const Vec al = L::set1(alpha);
  Index i = 0;
  if (aligned(b, sizeof(double)))
    for (; i < n && !aligned(b + i, 64); ++i) update_one<op>(&b[i], &a[i], alpha);
  for (; i + kRunVecs * W <= n; i += kRunVecs * W) {
    Vec av[kRunVecs], bv[kRunVecs];
    ORVANE_UNROLL
    for (Index u = 0; u < kRunVecs; ++u) av[u] = L::load(a + i + u * W);
    ORVANE_UNROLL
    for (Index u = 0; u < kRunVecs; ++u) bv[u] = L::load(b + i + u * W);
    ORVANE_UNROLL
    for (Index u = 0; u < kRunVecs; ++u) L::store(b + i + u * W, update<op>(av[u], bv[u], al));
  }
  for (; i < n; ++i) update_one<op>(&b[i], &a[i], alpha);
}

// Fills v[i, n) two vectors a step: with the bits of one value, or with
// i * step + first, whose lane indices count up by whole vectors (exact as
// doubles, i < 2^53).
template <bool kStream, bool kSteps>
ORVANE_LANE Index fill_vectors(double *v, Index i, Index n, Vec value, Vec step) {
  Vec i0 = L::add(L::iota(), L::set1(static_cast<double>(i)));
  Vec i1 = L::add(i0, L::set1(static_cast<double>(W)));
  const Vec ahead = L::set1(static_cast<double>(2 * W));
  for (; i + 2 * W <= n; i += 2 * W) {
    if (kSteps) {
      put<kStream>(v + i, L::add(L::mul(i0, step), value));
      put<kStream>(v + i + W, L::add(L::mul(i1, step), value));
      i0 = L::add(i0, ahead);
      i1 = L::add(i1, ahead);
    } else {
      put<kStream>(v + i, value);
      put<kStream>(v + i + W, value);
    }
  }
  if (kStream) L::fence();
  return i;
}

// A streamed fill goes past the caches from the first aligned vector, where
// v is aligned to whole doubles; `one` writes element i alone.
template <bool kSteps, typename One>
ORVANE_LANE void fill_run(double *v, Index n, Vec value, Vec step, bool streamed, One one) {
  Index i = 0;
  if (streamed && aligned(v, sizeof(double))) {
    for (; !aligned(v + i, 64) && i < n; ++i) one(i);
    i = fill_vectors<true, kSteps>(v, i, n, value, step);
  } else {
    i = fill_vectors<false, kSteps>(v, i, n, value, step);
  }
  for (; i < n; ++i) one(i);
}

}  // namespace

void scale_copy(Alpha which, double alpha, const double *x, double *y, std::int64_t n,
                bool streamed) {
  by_case(which, [&](auto op) {
    copy_run<decltype(op)::value>(x, y, static_cast<Index>(n), alpha, streamed);
  });
}

void scaled_add(Alpha which, double alpha, const double *a, double *b, std::int64_t n) {
  by_case(which, [&](auto op) {
    add_run<decltype(op)::value>(a, b, static_cast<Index>(n), alpha);
  });
}

// Two vectors of each side loaded before any is stored (within kReadAhead).
void swap_elements(double *x, double *y, std::int64_t count) {
  const Index n = static_cast<Index>(count);
  Index i = 0;
  for (; i + 2 * W <= n; i += 2 * W) {
    const Vec x0 = L::load(x + i), x1 = L::load(x + i + W);
    const Vec y0 = L::load(y + i), y1 = L::load(y + i + W);
    L::store(x + i, y0);
    L::store(x + i + W, y1);
    L::store(y + i, x0);
    L::store(y + i + W, x1);
  }
  for (; i < n; ++i) {
    std::uint64_t a, b;
    std::memcpy(&a, &x[i], sizeof a);
    std::memcpy(&b, &y[i], sizeof b);
    std::memcpy(&x[i], &b, sizeof b);
    std::memcpy(&y[i], &a, sizeof a);
  }
}

void fill_bits(double *v, std::int64_t n, const double *value, bool streamed) {
  double x;
  std::memcpy(&x, value, sizeof x);
  fill_run<false>(v, static_cast<Index>(n), L::set1(x), L::set1(0.0), streamed,
                  [&](Index i) { std::memcpy(&v[i], value, sizeof x); });
}

void fill_steps(double *v, std::int64_t n, double step, double first, bool streamed) {
  fill_run<true>(v, static_cast<Index>(n), L::set1(first), L::set1(step), streamed,
                 [&](Index i) { v[i] = static_cast<double>(i) * step + first; });
}
