// The direct product of kernels/direct.h, written once over the lanes of
// kernels/lanes.h and compiled by each set's file (kernels/direct_sse2.cpp,
// direct_avx2.cpp, direct_avx512.cpp, direct_portable.cpp).  A tile of C
// lives in registers across its k steps: each lane holds one element's
// running sum, so every element takes exactly the plain loop's steps, in
// ascending k, a product rounded and then added.  Where a sum is split
// into chunks of k, each chunk continues from the sums the last one
// stored.
//
// Included inside the kernel file's anonymous namespace, after lanes.h.
// Requires <array>, <cstdint>, <utility>, frame/operand.h and
// kernels/direct.h.

// The k steps of a tile of V registers of rows by NC columns on its sums
// t: A(r, p) at a[r + lda*p] (register v loaded by load_a), B(p, j) at
// b[p + ldb*j].
template <class L, int V, int NC, class LoadA>
ORVANE_LANE void take_steps(typename L::R (&t)[NC][V], std::int64_t k, const double *a,
                            std::int64_t lda, const double *b, std::int64_t ldb,
                            const LoadA &load_a) {
  using R = typename L::R;
  constexpr int W = L::W;
  // A pointer bound, not a 64-bit count: in 32-bit mode that would take
  // integer registers and a few instructions more every step.
  for (const double *const b_end = b + (k > 0 ? k : 0); b != b_end; ++b, a += lda) {
    R av[V];
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) av[v] = load_a(a + W * v, v);
#pragma GCC unroll 8
    for (int j = 0; j < NC; ++j) {
      const R bj = L::set1(b[ldb * j]);
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) t[j][v] = L::add(L::mul(av[v], bj), t[j][v]);
    }
  }
}

// The sums t stored into the tile at c (column stride ldc) by
// store_product's rule, lane by lane, register v of a column through
// load and store.
template <class L, int V, int NC, class Load, class Store>
ORVANE_LANE void store_end(const typename L::R (&t)[NC][V], double *c, std::int64_t ldc,
                           typename L::R alpha, typename L::R beta, bool overwrite,
                           const Load &load, const Store &store) {
  constexpr int W = L::W;
#pragma GCC unroll 8
  for (int j = 0; j < NC; ++j) {
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      double *const to = c + W * v + ldc * j;
      const typename L::R scaled = L::mul(alpha, t[j][v]);
      store(to, v, overwrite ? scaled : L::add(scaled, L::mul(beta, load(to, v))));
    }
  }
}

// The tile: V registers of rows by NC columns, A(r, p) at a[r + lda*p],
// B(p, j) at b[p + ldb*j], the sums starting from the tile at `from`
// (column stride ldf; 0.0 where null) and stored into the tile at `to`
// (column stride ldt) by `end`, or as they are where end is null.  Where
// Part, the last register holds only the first `last` rows: the lanes
// beyond them are neither read nor stored, in C, nor in A unless Padded
// (a panel whose lanes beyond them are there to be read: a masked load
// would wait for the panel's stores to reach the cache).
template <class L, int V, int NC, bool Part, bool Padded>
void rows_tile(std::int64_t k, const double *a, std::int64_t lda, typename L::P last,
               const double *b, std::int64_t ldb, const double *from, std::int64_t ldf,
               double *to, std::int64_t ldt, const TileEnd *end) {
  using R = typename L::R;
  constexpr int W = L::W;
  const auto load = [&](const double *x, int v) {
    return Part && v == V - 1 ? L::load_part(last, x) : L::load(x);
  };
  const auto load_a = [&](const double *x, int v) { return Padded ? L::load(x) : load(x, v); };
  const auto store = [&](double *x, int v, R value) {
    if (Part && v == V - 1)
      L::store_part(x, last, value);
    else
      L::store(x, value);
  };
  R t[NC][V];
#pragma GCC unroll 8
  for (int j = 0; j < NC; ++j)
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v)
      t[j][v] = from != nullptr ? load(from + W * v + ldf * j, v) : L::set1(0.0);
  take_steps<L, V, NC>(t, k, a, lda, b, ldb, load_a);
  if (end == nullptr) {
#pragma GCC unroll 8
    for (int j = 0; j < NC; ++j)
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) store(to + W * v + ldt * j, v, t[j][v]);
    return;
  }
  // `end` read once, before C's stores, which the compiler must otherwise
  // take for stores into it.
  store_end<L, V, NC>(t, to, ldt, L::set1(end->alpha), L::set1(end->beta), end->overwrite, load,
                      store);
}

template <class L>
using RowsTile = void (*)(std::int64_t k, const double *a, std::int64_t lda, typename L::P last,
                          const double *b, std::int64_t ldb, const double *from,
                          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end);

// The tiles by a partial last register, registers of rows less one, then
// columns less one.
template <class L, bool Part, bool Padded, int V, int... J>
constexpr std::array<RowsTile<L>, sizeof...(J)> rows_tiles(std::integer_sequence<int, J...>) {
  return {rows_tile<L, V, J + 1, Part, Padded>...};
}
template <class L, int NC, bool Part, bool Padded, int... V>
constexpr std::array<std::array<RowsTile<L>, NC>, sizeof...(V)> rows_table(
    std::integer_sequence<int, V...>) {
  return {rows_tiles<L, Part, Padded, V + 1>(std::make_integer_sequence<int, NC>{})...};
}
template <class L, int VR, int NR, bool Padded>
struct RowsTiles {
  static constexpr std::array<std::array<std::array<RowsTile<L>, NR>, VR>, 2> kTable = {
      rows_table<L, NR, false, Padded>(std::make_integer_sequence<int, VR>{}),
      rows_table<L, NR, true, Padded>(std::make_integer_sequence<int, VR>{})};
};

// Rows [0, rows) of A^T over steps [0, k) into `panel`, `width` doubles a
// step (a whole number of T::W): A^T(r, p) at a[p + lda*r], A's columns,
// turned T::W steps of T::W columns at a time in registers (moves only).
// The lanes beyond `rows` repeat the last row: they are never stored.
template <class T>
void pack_steps_of(std::int64_t k, const double *a, std::int64_t lda, int rows, int width,
                   double *panel) {
  using R = typename T::R;
  constexpr int W = T::W;
  for (int g = 0; g < width; g += W) {
    const double *col[W];
    for (int l = 0; l < W; ++l) col[l] = a + lda * (g + l < rows ? g + l : rows - 1);
    double *out = panel + g;
    std::int64_t p = 0;
    for (; p + W <= k; p += W, out += W * width) {
      R x[W];
#pragma GCC unroll 8
      for (int l = 0; l < W; ++l) x[l] = T::load(col[l] + p);
      T::transpose(x);  // x[q]: step p + q of the W rows
#pragma GCC unroll 8
      for (int q = 0; q < W; ++q) T::store(out + q * width, x[q]);
    }
    for (; p < k; ++p, out += width) T::store(out, T::row1(col, p));
  }
}

// How a set's direct product is cut: tiles of up to VR registers of rows
// by NR columns; sums longer than kChunk steps split into chunks of it,
// so that a block of rows of A over a chunk stays in L1 (the transposed
// form's as a panel on the stack).
template <class L, int VR, int NR>
struct DirectCut {
  static constexpr int kRows = VR * L::W;
  // 16 KiB of panel, a whole number of 8 steps.
  static constexpr std::int64_t kChunk = 2048 / kRows / 8 * 8;
  // The sums of a block of rows held between chunks, for kHeldCols
  // columns at a time.
  static constexpr std::int64_t kHeldCols = 512 / kRows;
};

// One tile: `rows` x `cols` of C at c, from A's rows at a (column stride
// lda) and B's steps at b, from and to the held sums at `held` (column
// stride ldh) unless first or last; a sum in one chunk holds nothing.
template <class L, int VR, int NR, bool Padded>
struct ChunkTile {
  const TileEnd *end;
  bool first, last;
  std::int64_t kc, ldb, ldc, ldh;

  void run(int rows, int cols, const double *a, std::int64_t lda, const double *b,
           double *held, double *c) const {
    constexpr int W = L::W;
    const int vecs = (rows + W - 1) / W, rest = rows - (vecs - 1) * W;
    if (first && last) held = nullptr;
    RowsTiles<L, VR, NR, Padded>::kTable[rest != W][vecs - 1][cols - 1](
        kc, a, lda, L::part(rest), b, ldb, first ? nullptr : held, ldh, last ? c : held,
        last ? ldc : ldh, last ? end : nullptr);
  }
};

// `count` whole tiles of V registers of rows by NC columns along a strip
// of C, tile q on A at a + q*a_next, B at b + q*b_next and C at
// c + q*c_next (down a block of columns, or across a block of rows), each
// summed from 0.0 over all k steps and stored by `end`: the tiles' set-up
// (alpha and beta, the call) once for the strip, which a short sum (a
// rank-k update) would otherwise pay for every tile.
template <class L, int V, int NC>
void rows_strip(std::int64_t count, std::int64_t k, const double *a, std::int64_t a_next,
                std::int64_t lda, const double *b, std::int64_t b_next, std::int64_t ldb,
                double *c, std::int64_t c_next, std::int64_t ldc, const TileEnd &end) {
  using R = typename L::R;
  const R alpha = L::set1(end.alpha), beta = L::set1(end.beta);
  const bool overwrite = end.overwrite;
  const auto load = [](const double *x, int) { return L::load(x); };
  const auto store = [](double *x, int, R value) { L::store(x, value); };
  for (std::int64_t q = 0; q < count; ++q, a += a_next, b += b_next, c += c_next) {
    R t[NC][V];
#pragma GCC unroll 8
    for (int j = 0; j < NC; ++j)
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) t[j][v] = L::set1(0.0);
    take_steps<L, V, NC>(t, k, a, lda, b, ldb, load);
    store_end<L, V, NC>(t, c, ldc, alpha, beta, overwrite, load, store);
  }
}

template <class L>
using RowsStrip = void (*)(std::int64_t count, std::int64_t k, const double *a,
                           std::int64_t a_next, std::int64_t lda, const double *b,
                           std::int64_t b_next, std::int64_t ldb, double *c,
                           std::int64_t c_next, std::int64_t ldc, const TileEnd &end);

template <class L, int V, int... J>
constexpr std::array<RowsStrip<L>, sizeof...(J)> rows_strips(std::integer_sequence<int, J...>) {
  return {rows_strip<L, V, J + 1>...};
}

// The untransposed product with a short sum: A's rows read where they
// are, column block after column block, so that a block's columns of B
// stay in L1 while A's rows pass from L2; a strip of whole tiles down
// each block, then the tile of the rows left.
template <class L, int VR, int NR>
void rows_product(const Product &p, const TileEnd &end) {
  using Cut = DirectCut<L, VR, NR>;
  static constexpr auto strips = rows_strips<L, VR>(std::make_integer_sequence<int, NR>{});
  const ChunkTile<L, VR, NR, false> t = {&end, true, true, p.k, p.ldb, p.ldc, 0};
  const std::int64_t whole = p.m / Cut::kRows, left = p.m - whole * Cut::kRows;
  for (std::int64_t j = 0; j < p.n; j += NR) {
    const int cols = static_cast<int>(p.n - j < NR ? p.n - j : NR);
    if (whole > 0)
      strips[cols - 1](whole, p.k, p.a, Cut::kRows, p.a_col_stride, p.b + p.ldb * j, 0, p.ldb,
                       p.c + p.ldc * j, Cut::kRows, p.ldc, end);
    if (left > 0)
      t.run(static_cast<int>(left), cols, p.a + whole * Cut::kRows, p.a_col_stride,
            p.b + p.ldb * j, nullptr, p.c + whole * Cut::kRows + p.ldc * j);
  }
}

// A group of columns at a time (so that a sweep down the blocks of rows
// writes a bounded part of C), block of rows after block of rows, each
// over its chunks of k, all the group's columns for each chunk, the sums
// held on the stack between chunks: the block's rows over a chunk
// stay in L1, read where they are when they are contiguous (the
// untransposed form), else, where Turned, turned into a panel on the stack
// (A's columns, the transposed form).
template <class L, int VR, int NR, class T, bool Turned>
void chunked_product(const Product &p, const TileEnd &end) {
  using Cut = DirectCut<L, VR, NR>;
  static_assert(L::W % T::W == 0, "the panel's registers are whole turned blocks");
  static constexpr auto strips = rows_strips<L, VR>(std::make_integer_sequence<int, NR>{});
  alignas(64) double panel[Turned ? Cut::kRows * Cut::kChunk : 1];
  double held[Cut::kRows * Cut::kHeldCols];
  const bool chunked = p.k > Cut::kChunk;
  const std::int64_t group = Cut::kHeldCols;
  ChunkTile<L, VR, NR, Turned> t = {&end, true, true, 0, p.ldb, p.ldc, Cut::kRows};
  for (std::int64_t jg = 0; jg < p.n; jg += group) {
    const std::int64_t group_end = p.n - jg < group ? p.n : jg + group;
    for (std::int64_t i = 0; i < p.m; i += Cut::kRows) {
      const int rows = static_cast<int>(p.m - i < Cut::kRows ? p.m - i : Cut::kRows);
      const int width = (rows + L::W - 1) / L::W * L::W;
      std::int64_t pc = 0;
      do {
        t.kc = p.k - pc > Cut::kChunk ? Cut::kChunk : p.k - pc;
        t.first = pc == 0;
        t.last = pc + t.kc == p.k;
        const double *a = p.a + i + p.a_col_stride * pc;
        std::int64_t lda = p.a_col_stride;
        if (Turned) {
          pack_steps_of<T>(t.kc, p.a + p.a_row_stride * i + pc, p.a_row_stride, rows, width,
                           panel);
          a = panel;
          lda = width;
        }
        std::int64_t j = jg;
        if (!chunked && rows == Cut::kRows) {
          // One chunk of a whole block: a strip across its columns.
          const std::int64_t whole = (group_end - jg) / NR;
          strips[NR - 1](whole, t.kc, a, 0, lda, p.b + pc + p.ldb * j, p.ldb * NR, p.ldb,
                         p.c + i + p.ldc * j, p.ldc * NR, p.ldc, end);
          j += whole * NR;
        }
        for (; j < group_end; j += NR) {
          const int cols = static_cast<int>(group_end - j < NR ? group_end - j : NR);
          t.run(rows, cols, a, lda, p.b + pc + p.ldb * j,
                held + (chunked ? Cut::kRows * (j - jg) : 0), p.c + i + p.ldc * j);
        }
        pc += t.kc;
      } while (pc < p.k);
    }
  }
}

// The transposed product of a single block of rows over a single chunk,
// LPolyFit's normal equations among them: one panel, then the tiles
// across, with nothing held and nothing else to keep track of.
template <class L, int VR, int NR, class T>
void block_product(const Product &p, const TileEnd &end) {
  using Cut = DirectCut<L, VR, NR>;
  constexpr int W = L::W;
  alignas(64) double panel[Cut::kRows * Cut::kChunk];
  const int rows = static_cast<int>(p.m), vecs = (rows + W - 1) / W, width = vecs * W,
            rest = rows - (vecs - 1) * W;
  pack_steps_of<T>(p.k, p.a, p.a_row_stride, rows, width, panel);
  const auto &tiles = RowsTiles<L, VR, NR, true>::kTable[rest != W][vecs - 1];
  for (std::int64_t j = 0; j < p.n; j += NR) {
    const int cols = static_cast<int>(p.n - j < NR ? p.n - j : NR);
    tiles[cols - 1](p.k, panel, width, L::part(rest), p.b + p.ldb * j, p.ldb, nullptr, 0,
                    p.c + p.ldc * j, p.ldc, &end);
  }
}

// A set's direct product on lanes L, in tiles of up to VR x NR registers;
// the transposed form's panels turned on lanes T.
template <class L, int VR, int NR, class T>
void direct_of(const Product &p) {
  const TileEnd end = {p.alpha, p.beta, beta_overwrites(p.beta)};
  using Cut = DirectCut<L, VR, NR>;
  if (p.a_row_stride != 1 && p.m <= Cut::kRows && p.k <= Cut::kChunk && p.m > 0)
    block_product<L, VR, NR, T>(p, end);
  else if (p.a_row_stride != 1)
    chunked_product<L, VR, NR, T, true>(p, end);
  else if (p.k <= Cut::kChunk)
    rows_product<L, VR, NR>(p, end);
  else
    chunked_product<L, VR, NR, T, false>(p, end);
}
