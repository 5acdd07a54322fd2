// The register-blocked micro-kernels behind MMMul and the trailing update of
// LSolve's blocked elimination, and the packing of their operands.
//
// The micro-kernel contract, the same for every instruction set:
//   c  an MR x NR tile, column-major, column stride ldc (>= MR).
//   a  a packed panel of k steps, MR doubles a step: a[p*MR + r] is the
//      factor of tile row r in step p.
//   b  a packed panel of k steps, NR doubles a step: b[p*NR + j] is the
//      factor of tile column j in step p.
//   For p = 0, 1, ..., k-1 in this order, every element of the tile takes
//   one step:
//     Form::Add       c(r,j) = a[p*MR+r] * b[p*NR+j] + c(r,j)
//     Form::Subtract  c(r,j) = c(r,j) - a[p*MR+r] * b[p*NR+j]
//   The product is rounded to a double, then the sum: no fused
//   multiply-add, no reassociation, no other order.  Each element therefore
//   takes exactly the steps of one plain loop, ascending in k.
//   The tile's previous contents are the starting value, so a sum split
//   into k blocks continues from the partial sums the last block stored.
//   The caller starts each sum at 0.0 (MMMul) or at the element itself
//   (LSolve) and applies dAlpha and dBeta once, at the end.
// Edge tiles (fewer than MR rows or NR columns) go through a full tile in
// the caller's scratch, with the packed panels padded by zeros; only the
// valid part is copied back, so padding never reaches a result.
#ifndef ORVANE_KERNELS_GEMM_H
#define ORVANE_KERNELS_GEMM_H

#include <cstdint>

#include "kernels/cpu.h"

namespace orvane {

enum class Form { Add, Subtract };

// The largest tile of any path, for scratch tiles on the stack.
constexpr int kMaxTileRows = 16;
constexpr int kMaxTileCols = 8;

// The tile shape of `path` (Plain has none: it never packs).
int tile_rows(Path path);
int tile_cols(Path path);

// Packs the m x k block A(i, p) = a[i*row_stride + p*col_stride] into
// panels of tile_rows(path) rows: panel q holds rows q*MR .. q*MR+MR-1, step
// after step (MR doubles a step); rows beyond m are 0.0.  `out` holds
// ceil(m / MR) * MR * k doubles.  The strides let a transposed operand be
// packed from its storage (A^T(i, p) = a[p + lda*i]).
void pack_a(Path path, std::int64_t m, std::int64_t k, const double *a,
            std::int64_t row_stride, std::int64_t col_stride, double *out);

// Packs the k x n block B(p, j) = b[p*row_stride + j*col_stride] into panels
// of tile_cols(path) columns, NR doubles a step; columns beyond n are 0.0.
// `out` holds ceil(n / NR) * NR * k doubles.
void pack_b(Path path, std::int64_t k, std::int64_t n, const double *b,
            std::int64_t row_stride, std::int64_t col_stride, double *out);

// One full MR x NR tile of `path` by the contract above.
void tile_update(Path path, Form form, std::int64_t k, const double *a,
                 const double *b, double *c, std::int64_t ldc);

// The portable tile, the reference shape of the contract in plain C++.
void tile_update_portable(Form form, std::int64_t k, const double *a,
                          const double *b, double *c, std::int64_t ldc);

}  // namespace orvane

#endif
