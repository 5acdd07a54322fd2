// The product tile and strip of kernels/gemm.h, written once over the
// lanes of kernels/lanes.h and compiled by each kernel file for its
// instruction set (kernels/gemm_sse2.cpp, gemm_avx2.cpp, gemm_avx512.cpp,
// gemm_portable.cpp).  A tile is MR / L::W registers of rows by NR
// columns; each step multiplies a column of A by one broadcast element of
// B and adds the product separately (never fused), element by element in
// the contract's order.
//
// Included inside the kernel file's anonymous namespace, after lanes.h.
// Requires kernels/gemm.h.

// Where a_per_use is set, A's registers are loaded again for each column
// instead of held across the step: SSE2's two-operand multiplies copy a
// register for every product anyway, and 32-bit mode has only 8.
template <class L, int MR, int NR, bool a_per_use, Form F>
ORVANE_LANE void tile_body(std::int64_t k, const double *a, const double *b, const double *from,
                           std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  using R = typename L::R;
  constexpr int W = L::W, V = MR / W;
  static_assert(MR % W == 0, "a tile column is a whole number of registers");
  R t[NR][V];
#pragma GCC unroll 8
  for (int j = 0; j < NR; ++j)
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v)
      t[j][v] = from != nullptr ? L::load(from + W * v + ldf * j) : L::set1(0.0);
  // A pointer bound, not a 64-bit count: in 32-bit mode that would take
  // integer registers and a few instructions more every step.
  for (const double *const a_end = a + (k > 0 ? k : 0) * MR; a != a_end;) {
    R av[V];
    if constexpr (!a_per_use)
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) av[v] = L::load(a + W * v);
#pragma GCC unroll 8
    for (int j = 0; j < NR; ++j) {
      const R bj = L::set1(b[j]);
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) {
        R x;
        if constexpr (a_per_use)
          x = L::load(a + W * v);
        else
          x = av[v];
        const R product = L::mul(x, bj);
        t[j][v] = F == Form::Add ? L::add(product, t[j][v]) : L::sub(t[j][v], product);
      }
    }
    a += MR;
    b += NR;
  }
  if (end == nullptr) {
#pragma GCC unroll 8
    for (int j = 0; j < NR; ++j)
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) L::store(to + W * v + ldt * j, t[j][v]);
    return;
  }
  // store_product's rule, lane by lane.
  const R alpha = L::set1(end->alpha), beta = L::set1(end->beta);
#pragma GCC unroll 8
  for (int j = 0; j < NR; ++j) {
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      double *const c = to + W * v + ldt * j;
      const R scaled = L::mul(alpha, t[j][v]);
      L::store(c, end->overwrite ? scaled : L::add(scaled, L::mul(beta, L::load(c))));
    }
  }
}

// `count` tiles down a strip; each next tile's lines of C are requested
// while the current one runs (a column spans one line more unless C
// happens to be aligned).
template <class L, int MR, int NR, bool a_per_use, Form F>
void strip_body(std::int64_t count, std::int64_t k, const double *a, const double *b, double *c,
                std::int64_t ldc) {
  for (std::int64_t q = 0; q < count; ++q, a += MR * k, c += MR) {
    if (q + 1 < count)
#pragma GCC unroll 8
      for (int j = 0; j < NR; ++j) {
#pragma GCC unroll 4
        for (int r = 0; r < MR; r += 8) __builtin_prefetch(c + MR + r + ldc * j);
        __builtin_prefetch(c + 2 * MR - 1 + ldc * j);
      }
    tile_body<L, MR, NR, a_per_use, F>(k, a, b, c, ldc, c, ldc, nullptr);
  }
}

template <class L, int MR, int NR, bool a_per_use>
void tile_of(Form form, std::int64_t k, const double *a, const double *b, const double *from,
             std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  if (form == Form::Add)
    tile_body<L, MR, NR, a_per_use, Form::Add>(k, a, b, from, ldf, to, ldt, end);
  else
    tile_body<L, MR, NR, a_per_use, Form::Subtract>(k, a, b, from, ldf, to, ldt, end);
}

template <class L, int MR, int NR, bool a_per_use>
void strip_of(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
              double *c, std::int64_t ldc) {
  if (form == Form::Add)
    strip_body<L, MR, NR, a_per_use, Form::Add>(count, k, a, b, c, ldc);
  else
    strip_body<L, MR, NR, a_per_use, Form::Subtract>(count, k, a, b, c, ldc);
}
