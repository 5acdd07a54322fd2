// The portable micro-kernel and the packing shared by every path.
#include "kernels/gemm.h"

namespace orvane {
namespace {

constexpr int kPortableRows = 4;
constexpr int kPortableCols = 4;

}  // namespace

int tile_rows(Path path) {
  switch (path) {
    case Path::Plain:
      return 0;
    case Path::Portable:
    case Path::Sse2:
    case Path::Avx2:
      return kPortableRows;
  }
  return 0;
}

int tile_cols(Path path) {
  switch (path) {
    case Path::Plain:
      return 0;
    case Path::Portable:
    case Path::Sse2:
    case Path::Avx2:
      return kPortableCols;
  }
  return 0;
}

void pack_a(Path path, std::int64_t m, std::int64_t k, const double *a,
            std::int64_t row_stride, std::int64_t col_stride, double *out) {
  const int mr = tile_rows(path);
  for (std::int64_t i0 = 0; i0 < m; i0 += mr) {
    for (std::int64_t p = 0; p < k; ++p) {
      for (int r = 0; r < mr; ++r) {
        const std::int64_t i = i0 + r;
        *out++ = i < m ? a[i * row_stride + p * col_stride] : 0.0;
      }
    }
  }
}

void pack_b(Path path, std::int64_t k, std::int64_t n, const double *b,
            std::int64_t row_stride, std::int64_t col_stride, double *out) {
  const int nr = tile_cols(path);
  for (std::int64_t j0 = 0; j0 < n; j0 += nr) {
    for (std::int64_t p = 0; p < k; ++p) {
      for (int c = 0; c < nr; ++c) {
        const std::int64_t j = j0 + c;
        *out++ = j < n ? b[p * row_stride + j * col_stride] : 0.0;
      }
    }
  }
}

// The tile is held in locals across all k steps, as a vector kernel holds
// it in registers.
void tile_update_portable(Form form, std::int64_t k, const double *a,
                          const double *b, double *c, std::int64_t ldc) {
  double t[kPortableCols][kPortableRows];
  for (int j = 0; j < kPortableCols; ++j)
    for (int r = 0; r < kPortableRows; ++r) t[j][r] = c[r + ldc * j];
  for (std::int64_t p = 0; p < k; ++p) {
    const double *ap = a + p * kPortableRows;
    const double *bp = b + p * kPortableCols;
    for (int j = 0; j < kPortableCols; ++j) {
      for (int r = 0; r < kPortableRows; ++r) {
        const double product = ap[r] * bp[j];
        t[j][r] = form == Form::Add ? product + t[j][r] : t[j][r] - product;
      }
    }
  }
  for (int j = 0; j < kPortableCols; ++j)
    for (int r = 0; r < kPortableRows; ++r) c[r + ldc * j] = t[j][r];
}

void tile_update(Path path, Form form, std::int64_t k, const double *a,
                 const double *b, double *c, std::int64_t ldc) {
  switch (path) {
    case Path::Plain:
      return;
    case Path::Portable:
    case Path::Sse2:
    case Path::Avx2:
      tile_update_portable(form, k, a, b, c, ldc);
      return;
  }
}

}  // namespace orvane
