// The matrix-vector products of the streaming kernels: mvmul_rows and
// mvmul_columns.
//
// Included after kernels/stream_body.h, which defines what it uses; no
// include guard: included once per path.

namespace {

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

}  // namespace

// Rows in blocks whose partial sums stay in L1; each block walks every
// column of A (contiguous runs of the block's rows), kCols columns at a
// time, so A is read once, in long runs, and each sum still adds its terms
// in ascending column order from 0.0.
void mvmul_rows(double alpha, const double *a, std::int64_t rows64, std::int64_t cols64,
                const double *x, double beta, double *y) {
  // Half the registers hold partial sums, the rest a step's factors.
  constexpr int kCols = L::kRegisters >= 16 ? 8 : 4, kRowVecs = L::kRegisters >= 16 ? 4 : 2;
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
  constexpr int kGroups = L::kRegisters >= 16 ? 3 : 2;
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
