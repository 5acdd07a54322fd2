// The body of the kernels declared in kernels/stream.h, written once for
// the lanes type `L` (kernels/lanes.h).  Each kernel file includes it inside
// the namespace of its path, after defining L, so every path compiles the
// same algorithm for its own instruction set.
//
// The rule of every kernel: each element takes the operations of its plain
// loop in the same order (a product rounded to a double, then the sum), and
// copies only move bits.  The speed comes from doing many independent
// elements at once and from reading memory in long runs.
//
// No include guard: included once per path.

using Vec = L::R;
using Mask = L::M;
// Indices of elements the arrays hold: they fit in a pointer difference.
using Index = std::ptrdiff_t;
constexpr Index W = L::W;

// The loops over a kernel's fixed number of registers run unrolled, so that
// the registers stay registers.
#define ORVANE_UNROLL _Pragma("GCC unroll 16")

namespace {

enum Op { Copy, Negate, Scale };

// Calls run(op) with the Op of dAlpha's case as a compile-time constant.
template <typename Run>
ORVANE_LANE void by_case(Alpha which, Run run) {
  switch (which) {
    case Alpha::Unit:
      run(std::integral_constant<Op, Copy>{});
      break;
    case Alpha::NegatedUnit:
      run(std::integral_constant<Op, Negate>{});
      break;
    case Alpha::General:
      run(std::integral_constant<Op, Scale>{});
      break;
  }
}

template <Op op>
ORVANE_LANE Vec apply(Vec v, Vec alpha) {
  if (op == Copy) return v;
  if (op == Negate) return L::flip(v);
  return L::mul(alpha, v);
}

// One element of the copy routines, its 8 bytes through an integer.
template <Op op>
ORVANE_LANE void apply_one(double *to, const double *from, double alpha) {
  if (op == Scale) {
    *to = alpha * *from;
    return;
  }
  std::uint64_t bits;
  std::memcpy(&bits, from, sizeof bits);
  if (op == Negate) bits ^= std::uint64_t{1} << 63;
  std::memcpy(to, &bits, sizeof bits);
}

ORVANE_LANE bool aligned(const void *p, std::uintptr_t bytes) {
  return reinterpret_cast<std::uintptr_t>(p) % bytes == 0;
}

// Whether y (n doubles, written) should bypass the caches: long, sharing
// nothing with the source, and aligned to whole doubles so that its vectors
// can be aligned.
ORVANE_LANE bool streams(const double *x, const double *y, Index n) {
  const std::int64_t bytes = static_cast<std::int64_t>(n) * sizeof(double);
  return n >= Index{kStreamFrom} && aligned(y, sizeof(double)) && disjoint(x, bytes, y, bytes);
}

template <bool kStream>
ORVANE_LANE void put(double *p, Vec v) {
  if (kStream)
    L::stream(p, v);
  else
    L::store(p, v);
}

// Four vectors a step, all loaded before any is stored (kReadAhead).
template <Op op, bool kStream>
ORVANE_LANE Index copy_vectors(const double *x, double *y, Index i, Index n, Vec a) {
  static_assert(4 * W <= kReadAhead, "reads ahead further than the overlap rule allows");
  for (; i + 4 * W <= n; i += 4 * W) {
    const Vec v0 = L::load(x + i), v1 = L::load(x + i + W);
    const Vec v2 = L::load(x + i + 2 * W), v3 = L::load(x + i + 3 * W);
    put<kStream>(y + i, apply<op>(v0, a));
    put<kStream>(y + i + W, apply<op>(v1, a));
    put<kStream>(y + i + 2 * W, apply<op>(v2, a));
    put<kStream>(y + i + 3 * W, apply<op>(v3, a));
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

// b = a + b, b - a or alpha * a + b, the operands in the plain loop's order.
template <Op op>
ORVANE_LANE Vec update(Vec a, Vec b, Vec alpha) {
  if (op == Copy) return L::add(a, b);
  if (op == Negate) return L::sub(b, a);
  return L::add(L::mul(alpha, a), b);
}
template <Op op>
ORVANE_LANE void update_one(double *b, const double *a, double alpha) {
  if (op == Copy) *b = *a + *b;
  if (op == Negate) *b = *b - *a;
  if (op == Scale) *b = alpha * *a + *b;
}

template <Op op>
void add_run(const double *a, double *b, Index n, double alpha) {
  static_assert(4 * W <= kReadAhead, "reads ahead further than the overlap rule allows");
  const Vec al = L::set1(alpha);
  Index i = 0;
  if (aligned(b, sizeof(double)))
    for (; i < n && !aligned(b + i, 64); ++i) update_one<op>(&b[i], &a[i], alpha);
  for (; i + 4 * W <= n; i += 4 * W) {
    const Vec a0 = L::load(a + i), a1 = L::load(a + i + W);
    const Vec a2 = L::load(a + i + 2 * W), a3 = L::load(a + i + 3 * W);
    const Vec b0 = L::load(b + i), b1 = L::load(b + i + W);
    const Vec b2 = L::load(b + i + 2 * W), b3 = L::load(b + i + 3 * W);
    L::store(b + i, update<op>(a0, b0, al));
    L::store(b + i + W, update<op>(a1, b1, al));
    L::store(b + i + 2 * W, update<op>(a2, b2, al));
    L::store(b + i + 3 * W, update<op>(a3, b3, al));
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

// Long fills stream past the caches from the first aligned vector; `one`
// writes element i alone.
template <bool kSteps, typename One>
ORVANE_LANE void fill_run(double *v, Index n, Vec value, Vec step, One one) {
  Index i = 0;
  if (n >= Index{kStreamFrom} && aligned(v, sizeof(double))) {
    for (; !aligned(v + i, 64) && i < n; ++i) one(i);
    i = fill_vectors<true, kSteps>(v, i, n, value, step);
  } else {
    i = fill_vectors<false, kSteps>(v, i, n, value, step);
  }
  for (; i < n; ++i) one(i);
}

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

// A sum of products of mvmul_rows: rows [0, n) of the columns col[0..kCols)
// of A times their x, added in column order onto s.
template <int kCols, int kRowVecs>
ORVANE_LANE void add_columns(const double *const *col, const double *x, Index n, double *s) {
  Vec xv[kCols];
  for (int c = 0; c < kCols; ++c) xv[c] = L::set1(x[c]);
  Index r = 0;
  for (; r + kRowVecs * W <= n; r += kRowVecs * W) {
    Vec t[kRowVecs];
    ORVANE_UNROLL
    for (int v = 0; v < kRowVecs; ++v) t[v] = L::load(s + r + v * W);
    ORVANE_UNROLL
    for (int c = 0; c < kCols; ++c) {
      ORVANE_UNROLL
      for (int v = 0; v < kRowVecs; ++v)
        t[v] = L::add(L::mul(L::load(col[c] + r + v * W), xv[c]), t[v]);
    }
    ORVANE_UNROLL
    for (int v = 0; v < kRowVecs; ++v) L::store(s + r + v * W, t[v]);
  }
  for (; r + W <= n; r += W) {
    Vec t = L::load(s + r);
    for (int c = 0; c < kCols; ++c) t = L::add(L::mul(L::load(col[c] + r), xv[c]), t);
    L::store(s + r, t);
  }
  for (; r < n; ++r) {
    double t = s[r];
    for (int c = 0; c < kCols; ++c) t = col[c][r] * x[c] + t;
    s[r] = t;
  }
}

// The dBeta rule on n sums s into y.
ORVANE_LANE void store_products(double alpha, const double *s, Index n, double beta, double *y) {
  const bool overwrite = !(beta < 0.0 || beta > 0.0);
  const Vec al = L::set1(alpha), be = L::set1(beta);
  Index i = 0;
  if (overwrite) {
    for (; i + W <= n; i += W) L::store(y + i, L::mul(al, L::load(s + i)));
    for (; i < n; ++i) y[i] = alpha * s[i];
  } else {
    for (; i + W <= n; i += W)
      L::store(y + i, L::add(L::mul(al, L::load(s + i)), L::mul(be, L::load(y + i))));
    for (; i < n; ++i) y[i] = alpha * s[i] + beta * y[i];
  }
}

// kGroups x W columns of mvmul_columns, from column `first`: each lane of
// s[g] is the running dot product of one column.  A step multiplies W rows
// of W columns by their x as loaded, one vector a column, and transposes the
// products in registers, so that each of the W additions adds one row to
// every lane; multiplying before the transpose needs no broadcast of x.
template <int kGroups>
ORVANE_LANE void dot_columns(double alpha, const double *a, Index rows, Index first,
                             const double *x, double beta, double *y) {
  const double *col[kGroups][W];
  Vec s[kGroups];
  for (int g = 0; g < kGroups; ++g) {
    for (Index l = 0; l < W; ++l) col[g][l] = a + rows * (first + g * W + l);
    s[g] = L::set1(0.0);
  }
  Index j = 0;
  for (; j + W <= rows; j += W) {
    const Vec xv = L::load(x + j);
    ORVANE_UNROLL
    for (int g = 0; g < kGroups; ++g) {
      Vec t[W];
      ORVANE_UNROLL
      for (Index l = 0; l < W; ++l) t[l] = L::mul(L::load(col[g][l] + j), xv);
      L::transpose(t);
      ORVANE_UNROLL
      for (Index k = 0; k < W; ++k) s[g] = L::add(t[k], s[g]);
    }
  }
  for (; j < rows; ++j) {
    const Vec x0 = L::set1(x[j]);
    ORVANE_UNROLL
    for (int g = 0; g < kGroups; ++g) s[g] = L::add(L::mul(L::row1(col[g], j), x0), s[g]);
  }
  alignas(64) double sums[kGroups * W];
  for (int g = 0; g < kGroups; ++g) L::store(sums + g * W, s[g]);
  store_products(alpha, sums, kGroups * W, beta, y + first);
}

// The blocks in the kernels' own index type (32 bits in the 32-bit build).
constexpr Index kBlock = kTransposeBlock;

// One W x W tile: rows r.. of columns c.. of a, transposed into columns r..
// of dest at row c, stored by `put`.
template <typename Put>
ORVANE_LANE void tile(const double *a, Index lda, Index r, Index c, Put put) {
  Vec v[W];
  ORVANE_UNROLL
  for (Index l = 0; l < W; ++l) v[l] = L::load(a + r + lda * (c + l));
  L::transpose(v);
  ORVANE_UNROLL
  for (Index k = 0; k < W; ++k) put(r + k, c, v[k]);
}

// The rows x cols source, its columns from `first` and its rows from
// `first_row` in blocks (the others alone); `put(r, c, v)`
// takes the W sources (r, c .. c+W-1) as one vector, `one(r, c)` a single
// element.  Within a block the tiles run along the destination's columns,
// so the two halves of each destination cache line are written one after
// the other.
template <typename Put, typename One>
void transpose_blocks(const double *a, Index lda, Index rows, Index cols, Index first_row,
                      Index first, Put put, One one) {
  for (Index c = 0; c < first; ++c)
    for (Index r = 0; r < rows; ++r) one(r, c);
  for (Index c0 = first; c0 < cols; c0 += kBlock) {
    const Index c1 = c0 + kBlock < cols ? c0 + kBlock : cols;
    for (Index c = c0; c < c1; ++c)
      for (Index r = 0; r < first_row; ++r) one(r, c);
    for (Index r0 = first_row; r0 < rows; r0 += kBlock) {
      const Index r1 = r0 + kBlock < rows ? r0 + kBlock : rows;
      Index r = r0;
      for (; r + W <= r1; r += W) {
        Index c = c0;
        for (; c + W <= c1; c += W) tile(a, lda, r, c, put);
        for (; c < c1; ++c)
          for (Index k = 0; k < W; ++k) one(r + k, c);
      }
      for (; r < r1; ++r)
        for (Index c = c0; c < c1; ++c) one(r, c);
    }
  }
}

template <Op op>
void transpose_copy_run(double alpha, const double *a, Index lda, Index rows, Index cols,
                        double *dest, Index ldd) {
  const Vec al = L::set1(alpha);
  const auto one = [&](Index r, Index c) {
    apply_one<op>(&dest[c + ldd * r], &a[r + lda * c], alpha);
  };
  // Streaming stores want whole cache lines: every destination column starts
  // at the same offset from a line boundary when ldd is a whole number of
  // lines, so the source columns before the first line-aligned destination
  // row go alone; likewise the source rows before its first aligned vector.
  constexpr Index kLine = 64 / sizeof(double);
  const auto to_boundary = [](const double *p, std::uintptr_t bytes) {
    return static_cast<Index>((0 - reinterpret_cast<std::uintptr_t>(p)) % bytes) /
           static_cast<Index>(sizeof(double));
  };
  const Index first = to_boundary(dest, 64);
  const Index first_row = lda % W == 0 && aligned(a, sizeof(double)) ? to_boundary(a, sizeof(Vec)) : 0;
  if (rows * cols >= kTransposeStreamFrom && aligned(dest, sizeof(double)) && ldd % kLine == 0 &&
      first < cols && first_row < rows) {
    transpose_blocks(
        a, lda, rows, cols, first_row, first,
        [&](Index r, Index c, Vec v) { L::stream(dest + c + ldd * r, apply<op>(v, al)); }, one);
    L::fence();
  } else {
    transpose_blocks(
        a, lda, rows, cols, 0, 0,
        [&](Index r, Index c, Vec v) { L::store(dest + c + ldd * r, apply<op>(v, al)); }, one);
  }
}

template <Op op>
void transpose_add_run(double alpha, const double *a, Index lda, Index rows, Index cols,
                       double *b, Index ldb) {
  const Vec al = L::set1(alpha);
  transpose_blocks(
      a, lda, rows, cols, 0, 0,
      [&](Index r, Index c, Vec v) {
        double *to = b + c + ldb * r;
        L::store(to, update<op>(v, L::load(to), al));
      },
      [&](Index r, Index c) { update_one<op>(&b[c + ldb * r], &a[r + lda * c], alpha); });
}

}  // namespace

void scale_copy(Alpha which, double alpha, const double *x, double *y, std::int64_t n) {
  by_case(which, [&](auto op) {
    const Index len = static_cast<Index>(n);
    copy_run<decltype(op)::value>(x, y, len, alpha, streams(x, y, len));
  });
}

void scale_copy_streamed(Alpha which, double alpha, const double *x, double *y,
                         std::int64_t n) {
  by_case(which, [&](auto op) {
    copy_run<decltype(op)::value>(x, y, static_cast<Index>(n), alpha, true);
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

void fill_bits(double *v, std::int64_t n, const double *value) {
  double x;
  std::memcpy(&x, value, sizeof x);
  fill_run<false>(v, static_cast<Index>(n), L::set1(x), L::set1(0.0),
                  [&](Index i) { std::memcpy(&v[i], value, sizeof x); });
}

void fill_steps(double *v, std::int64_t n, double step, double first) {
  fill_run<true>(v, static_cast<Index>(n), L::set1(first), L::set1(step),
                 [&](Index i) { v[i] = static_cast<double>(i) * step + first; });
}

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
  constexpr Index kSpan = 16 * kStep;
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

// Rows in blocks whose partial sums stay in L1; each block walks every
// column of A (contiguous runs of the block's rows), kCols columns at a
// time, so A is read once, in long runs, and each sum still adds its terms
// in ascending column order from 0.0.
void mvmul_rows(double alpha, const double *a, std::int64_t rows64, std::int64_t cols64,
                const double *x, double beta, double *y) {
#ifdef __x86_64__
  constexpr int kCols = 8, kRowVecs = 4;
#else
  constexpr int kCols = 4, kRowVecs = 2;  // 8 vector registers
#endif
  constexpr Index kRows = kMvmulRowBlock;
  const Index rows = static_cast<Index>(rows64), cols = static_cast<Index>(cols64);
  alignas(64) double s[kRows];
  for (Index r0 = 0; r0 < rows; r0 += kRows) {
    const Index nb = rows - r0 < kRows ? rows - r0 : kRows;
    for (Index r = 0; r < nb; ++r) s[r] = 0.0;
    const double *block = a + r0;
    Index j = 0;
    for (; j + kCols <= cols; j += kCols) {
      const double *col[kCols];
      for (int c = 0; c < kCols; ++c) col[c] = block + rows * (j + c);
      add_columns<kCols, kRowVecs>(col, x + j, nb, s);
    }
    for (; j < cols; ++j) {
      const double *col[1] = {block + rows * j};
      add_columns<1, kRowVecs>(col, x + j, nb, s);
    }
    store_products(alpha, s, nb, beta, y + r0);
  }
}

// Several columns at once, one column a lane: their dot products are
// independent, so the additions of one hide the latency of the others.  A
// last single group of W columns would wait on its own additions alone, so
// the last kGroups + 1 groups go as two smaller blocks.
//
// Columns whose starts lie within a cache line of one another modulo 4 KiB
// (row counts at or near a multiple of 512) walk the same L1 sets in step,
// and an 8-way L1 holds the lines of only 8 such columns: blocks of more
// would evict each other's lines before reading them, so they take 8.
void mvmul_columns(double alpha, const double *a, std::int64_t rows64, std::int64_t cols64,
                   const double *x, double beta, double *y) {
#ifdef __x86_64__
  constexpr int kGroups = 3;
#else
  constexpr int kGroups = 2;  // 8 vector registers
#endif
  const Index rows = static_cast<Index>(rows64), cols = static_cast<Index>(cols64);
  const std::uint64_t apart = static_cast<std::uint64_t>(rows) * sizeof(double) % 4096;
  const bool same_sets = kGroups * W > 8 && (apart <= 64 || apart >= 4096 - 64);
  Index i = 0;
  for (; !same_sets && i + kGroups * W <= cols; i += kGroups * W) {
    if (kGroups > 2 && cols - i >= (kGroups + 1) * W && cols - i < (kGroups + 2) * W) break;
    dot_columns<kGroups>(alpha, a, rows, i, x, beta, y);
  }
  for (; i + 2 * W <= cols; i += 2 * W) dot_columns<2>(alpha, a, rows, i, x, beta, y);
  for (; i + W <= cols; i += W) dot_columns<1>(alpha, a, rows, i, x, beta, y);
  for (; i < cols; ++i) {
    const double *column = a + rows * i;
    double s = 0.0;
    for (Index j = 0; j < rows; ++j) s = column[j] * x[j] + s;
    store_products(alpha, &s, 1, beta, y + i);
  }
}

void transpose_copy(Alpha which, double alpha, const double *a, std::int64_t lda,
                    std::int64_t rows, std::int64_t cols, double *dest, std::int64_t ldd) {
  by_case(which, [&](auto op) {
    transpose_copy_run<decltype(op)::value>(alpha, a, static_cast<Index>(lda),
                                            static_cast<Index>(rows), static_cast<Index>(cols),
                                            dest, static_cast<Index>(ldd));
  });
}

void transpose_add(Alpha which, double alpha, const double *a, std::int64_t lda,
                   std::int64_t rows, std::int64_t cols, double *b, std::int64_t ldb) {
  by_case(which, [&](auto op) {
    transpose_add_run<decltype(op)::value>(alpha, a, static_cast<Index>(lda),
                                           static_cast<Index>(rows), static_cast<Index>(cols), b,
                                           static_cast<Index>(ldb));
  });
}
