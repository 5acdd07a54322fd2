// The portable micro-kernel: the tile contract of kernels/gemm.h in plain
// C++, for the Portable path and as the reference shape of the others.
#include "kernels/gemm.h"

#include "matrix/matrix_plain.h"

namespace orvane {
namespace {

constexpr int kRows = kPortableTileRows, kCols = kPortableTileCols;

// The tile is held in locals across all k steps, as a vector kernel holds
// it in registers; the form is a constant, so no step tests it.
template <Form F>
void tile(std::int64_t k, const double *a, const double *b, const double *from,
          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  double t[kCols][kRows];
  for (int j = 0; j < kCols; ++j)
    for (int r = 0; r < kRows; ++r) t[j][r] = from != nullptr ? from[r + ldf * j] : 0.0;
  for (std::int64_t p = 0; p < k; ++p) {
    const double *ap = a + p * kRows;
    const double *bp = b + p * kCols;
    for (int j = 0; j < kCols; ++j) {
      for (int r = 0; r < kRows; ++r) {
        const double product = ap[r] * bp[j];
        t[j][r] = F == Form::Add ? product + t[j][r] : t[j][r] - product;
      }
    }
  }
  for (int j = 0; j < kCols; ++j) {
    for (int r = 0; r < kRows; ++r) {
      double *const c = &to[r + ldt * j];
      if (end == nullptr)
        *c = t[j][r];
      else
        store_product(end->alpha, t[j][r], end->overwrite, end->beta, c);
    }
  }
}

}  // namespace

void strip_portable(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
                double *c, std::int64_t ldc) {
  for (std::int64_t q = 0; q < count; ++q, a += kRows * k, c += kRows)
    tile_portable(form, k, a, b, c, ldc, c, ldc, nullptr);
}

void tile_portable(Form form, std::int64_t k, const double *a, const double *b,
                   const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
                   const TileEnd *end) {
  if (form == Form::Add)
    tile<Form::Add>(k, a, b, from, ldf, to, ldt, end);
  else
    tile<Form::Subtract>(k, a, b, from, ldf, to, ldt, end);
}

}  // namespace orvane
