// The direct product of kernels/direct.h, written once over the lanes of
// kernels/lanes.h and compiled by each set's file (kernels/direct_sse2.cpp,
// direct_avx2.cpp, direct_avx512.cpp, direct_portable.cpp).  A tile of C
// lives in registers for all of its k steps: each lane holds one element's
// running sum, so every element takes exactly the plain loop's steps, in
// ascending k, a product rounded and then added.
//
// Included inside the kernel file's anonymous namespace, after lanes.h.
// Requires <array>, <cstdint>, <utility>, frame/operand.h and
// kernels/direct.h.

// The untransposed form's tile: V registers of rows by NC columns, A(r, p)
// at a[r + lda*p], B(p, j) at b[p + ldb*j].  Where Part, the last register
// holds only the first `last` rows: the lanes beyond them are neither read
// nor stored.
template <class L, int V, int NC, bool Part>
void rows_tile(std::int64_t k, const double *a, std::int64_t lda, typename L::P last,
               const double *b, std::int64_t ldb, const TileEnd &end, double *c,
               std::int64_t ldc) {
  using R = typename L::R;
  constexpr int W = L::W;
  R t[NC][V];
#pragma GCC unroll 8
  for (int j = 0; j < NC; ++j)
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) t[j][v] = L::set1(0.0);
  // A pointer bound, not a 64-bit count: in 32-bit mode that would take
  // integer registers and a few instructions more every step.
  for (const double *const b_end = b + (k > 0 ? k : 0); b != b_end; ++b, a += lda) {
    R av[V];
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v)
      av[v] = Part && v == V - 1 ? L::load_part(last, a + W * v) : L::load(a + W * v);
#pragma GCC unroll 8
    for (int j = 0; j < NC; ++j) {
      const R bj = L::set1(b[ldb * j]);
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) t[j][v] = L::add(L::mul(av[v], bj), t[j][v]);
    }
  }
  const R alpha = L::set1(end.alpha), beta = L::set1(end.beta);
#pragma GCC unroll 8
  for (int j = 0; j < NC; ++j) {
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      double *const to = c + W * v + ldc * j;
      const R scaled = L::mul(alpha, t[j][v]);
      if (Part && v == V - 1)
        L::store_part(to, last,
                      end.overwrite ? scaled : L::add(scaled, L::mul(beta, L::load_part(last, to))));
      else
        L::store(to, end.overwrite ? scaled : L::add(scaled, L::mul(beta, L::load(to))));
    }
  }
}

// The transposed form's tile: one register of rows (the first `rows` of
// its W lanes valid) by NC columns, A^T(r, p) at col[r][p] (A's columns,
// whose steps are contiguous; beyond `rows` the pointers repeat a valid
// column, whose lanes are never stored), B(p, j) at b[p + ldb*j].  W steps
// of W columns are turned in registers (moves only), then taken in order.
template <class L, int NC>
void steps_tile(std::int64_t k, const double *const *col, typename L::P rows, const double *b,
                std::int64_t ldb, const TileEnd &end, double *c, std::int64_t ldc) {
  using R = typename L::R;
  constexpr int W = L::W;
  const double *a[W];
#pragma GCC unroll 8
  for (int l = 0; l < W; ++l) a[l] = col[l];
  R t[NC];
#pragma GCC unroll 8
  for (int j = 0; j < NC; ++j) t[j] = L::set1(0.0);
  std::int64_t p = 0;
  for (; p + W <= k; p += W) {
    R x[W];
#pragma GCC unroll 8
    for (int l = 0; l < W; ++l) x[l] = L::load(a[l] + p);
    L::transpose(x);  // x[q]: step p + q of every row
#pragma GCC unroll 8
    for (int q = 0; q < W; ++q)
#pragma GCC unroll 8
      for (int j = 0; j < NC; ++j) t[j] = L::add(L::mul(x[q], L::set1(b[p + q + ldb * j])), t[j]);
  }
  for (; p < k; ++p) {
    const R x = L::row1(a, p);
#pragma GCC unroll 8
    for (int j = 0; j < NC; ++j) t[j] = L::add(L::mul(x, L::set1(b[p + ldb * j])), t[j]);
  }
  const R alpha = L::set1(end.alpha), beta = L::set1(end.beta);
#pragma GCC unroll 8
  for (int j = 0; j < NC; ++j) {
    double *const to = c + ldc * j;
    const R scaled = L::mul(alpha, t[j]);
    L::store_part(to, rows,
                  end.overwrite ? scaled : L::add(scaled, L::mul(beta, L::load_part(rows, to))));
  }
}

template <class L>
using RowsTile = void (*)(std::int64_t k, const double *a, std::int64_t lda, typename L::P last,
                          const double *b, std::int64_t ldb, const TileEnd &end, double *c,
                          std::int64_t ldc);
template <class L>
using StepsTile = void (*)(std::int64_t k, const double *const *col, typename L::P rows,
                           const double *b, std::int64_t ldb, const TileEnd &end, double *c,
                           std::int64_t ldc);

// The tiles by registers of rows less one, then columns less one.
template <class L, bool Part, int V, int... J>
constexpr std::array<RowsTile<L>, sizeof...(J)> rows_tiles(std::integer_sequence<int, J...>) {
  return {rows_tile<L, V, J + 1, Part>...};
}
template <class L, int NC, bool Part, int... V>
constexpr std::array<std::array<RowsTile<L>, NC>, sizeof...(V)> rows_table(
    std::integer_sequence<int, V...>) {
  return {rows_tiles<L, Part, V + 1>(std::make_integer_sequence<int, NC>{})...};
}
template <class L, int... J>
constexpr std::array<StepsTile<L>, sizeof...(J)> steps_table(std::integer_sequence<int, J...>) {
  return {steps_tile<L, J + 1>...};
}

// The untransposed product: tiles of up to VR registers of rows by NR
// columns, column block after column block, so that a block's columns of
// B stay in L1 while A's rows pass.
template <class L, int VR, int NR>
void rows_product(const Product &p, const TileEnd &end) {
  constexpr int W = L::W, MR = VR * W;
  static constexpr auto full = rows_table<L, NR, false>(std::make_integer_sequence<int, VR>{});
  static constexpr auto part = rows_table<L, NR, true>(std::make_integer_sequence<int, VR>{});
  for (std::int64_t j = 0; j < p.n; j += NR) {
    const int cols = static_cast<int>(p.n - j < NR ? p.n - j : NR);
    for (std::int64_t i = 0; i < p.m; i += MR) {
      const int rows = static_cast<int>(p.m - i < MR ? p.m - i : MR);
      const int vecs = (rows + W - 1) / W, rest = rows - (vecs - 1) * W;
      (rest == W ? full : part)[vecs - 1][cols - 1](p.k, p.a + i, p.a_col_stride, L::part(rest),
                                                  p.b + p.ldb * j, p.ldb, end,
                                                  p.c + i + p.ldc * j, p.ldc);
    }
  }
}

// The transposed product: tiles of W rows by up to NR columns.
template <class L, int NR>
void steps_product(const Product &p, const TileEnd &end) {
  constexpr int W = L::W;
  static constexpr auto tiles = steps_table<L>(std::make_integer_sequence<int, NR>{});
  for (std::int64_t j = 0; j < p.n; j += NR) {
    const int cols = static_cast<int>(p.n - j < NR ? p.n - j : NR);
    for (std::int64_t i = 0; i < p.m; i += W) {
      const int rows = static_cast<int>(p.m - i < W ? p.m - i : W);
      const double *col[W];
      for (int l = 0; l < W; ++l) col[l] = p.a + p.a_row_stride * (i + (l < rows ? l : rows - 1));
      tiles[cols - 1](p.k, col, L::part(rows), p.b + p.ldb * j, p.ldb, end,
                      p.c + i + p.ldc * j, p.ldc);
    }
  }
}

// A set's direct product: the untransposed form on lanes L in tiles of up
// to VR x NR registers, the transposed one on lanes T (which turn W x W
// blocks) in tiles of up to TR columns.
template <class L, int VR, int NR, class T, int TR>
void direct_of(const Product &p) {
  const TileEnd end = {p.alpha, p.beta, beta_overwrites(p.beta)};
  if (p.a_row_stride == 1)
    rows_product<L, VR, NR>(p, end);
  else
    steps_product<T, TR>(p, end);
}
