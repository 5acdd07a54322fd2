// The transposes of the streaming kernels: transpose_copy and
// transpose_add.
//
// Included after kernels/stream_body.h, which defines what it uses; no
// include guard: included once per path.

namespace {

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
                        double *dest, Index ldd, bool streamed) {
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
  if (streamed && aligned(dest, sizeof(double)) && ldd % kLine == 0 &&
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

void transpose_copy(Alpha which, double alpha, const double *a, std::int64_t lda,
                    std::int64_t rows, std::int64_t cols, double *dest, std::int64_t ldd,
                    bool streamed) {
  by_case(which, [&](auto op) {
    transpose_copy_run<decltype(op)::value>(alpha, a, static_cast<Index>(lda),
                                            static_cast<Index>(rows), static_cast<Index>(cols),
                                            dest, static_cast<Index>(ldd), streamed);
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
