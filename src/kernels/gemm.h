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

// Tile shapes.  A tile's accumulators, a column of A and the factor of B
// being applied must fit in the vector registers: 32 with AVX-512, 16 on
// x86-64, 8 in 32-bit mode.
#if defined(__x86_64__)
constexpr int kAvx512TileRows = 24, kAvx512TileCols = 8;  // 24 accumulators of 8
constexpr int kAvx2TileRows = 8, kAvx2TileCols = 6;  // 12 accumulators of 4
constexpr int kSse2TileRows = 4, kSse2TileCols = 6;  // 12 accumulators of 2
#else
// Four accumulators of 8: two products in flight beside the adds, and A's
// two registers and B's broadcast in the other three.
constexpr int kAvx512TileRows = 16, kAvx512TileCols = 2;
constexpr int kAvx2TileRows = 4, kAvx2TileCols = 6;  // 6 accumulators of 4
constexpr int kSse2TileRows = 4, kSse2TileCols = 3;  // 6 accumulators of 2
#endif
constexpr int kPortableTileRows = 4, kPortableTileCols = 4;

// The largest tile of any path, for scratch tiles on the stack (checked
// against every path's table in kernels/path_table.cpp).
constexpr int kMaxTileRows = 24;
constexpr int kMaxTileCols = 8;

// The panel widths pack_a and pack_b have a fixed-width form for; a
// tile's rows and columns must be among them.
constexpr bool packs_width(int width) {
  return width == 2 || width == 3 || width == 4 || width == 6 || width == 8 || width == 16 ||
         width == 24;
}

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

// The packing of both: element (x, p) of the operand at
// src[x*across + p*along] into panels of `width` x (packs_width), padded
// with 0.0 beyond `count`, by the packing kernels of `path`.
void pack_lines(Path path, int width, std::int64_t count, std::int64_t k, const double *src,
                std::int64_t across, std::int64_t along, double *out);

// Packs the k x n block B(p, j) = b[p*row_stride + j*col_stride] into panels
// of tile_cols(path) columns, NR doubles a step; columns beyond n are 0.0.
// `out` holds ceil(n / NR) * NR * k doubles.
void pack_b(Path path, std::int64_t k, std::int64_t n, const double *b,
            std::int64_t row_stride, std::int64_t col_stride, double *out);

// One full MR x NR tile of `path` by the contract above.
void tile_update(Path path, Form form, std::int64_t k, const double *a,
                 const double *b, double *c, std::int64_t ldc);

// `count` full tiles down one strip of C on one packed panel of B, in one
// call: tile q is tile_update of A's panel a + q*MR*k on the tile at
// c + q*MR.  Faster than a call per tile where k is short (LSolve's
// trailing update): no call and dispatch per tile, and the next tile's
// elements of C are requested while the current one runs.
void strip_update(Path path, Form form, std::int64_t count, std::int64_t k, const double *a,
                  const double *b, double *c, std::int64_t ldc);

// How the blocked product's tile ends: its sums stored as they are (the
// partial sums of a k block), or as alpha * s with an overwriting beta, else
// alpha * s + beta * c, exactly as the plain loops store a product.
struct TileEnd {
  double alpha, beta;
  bool overwrite;
};

// The blocked product's full tile: the k steps of tile_update (Form::Add),
// starting from the tile at `from` (column stride ldf) or, when from is
// null, from 0.0, and stored into the tile at `to` (column stride ldt) by
// `end`, or as the sums when end is null.  `to` is read only by an end that
// does not overwrite; from and to may be the same tile.
void tile_product(Path path, std::int64_t k, const double *a, const double *b,
                  const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
                  const TileEnd *end);

// The tile of each instruction set, behind tile_update (which passes c as
// both from and to, and no end) and tile_product; the portable one is the
// reference shape of the contract in plain C++.  Only the dispatch calls
// them, and only where the CPU and the OS run that set.
void tile_portable(Form form, std::int64_t k, const double *a, const double *b,
                   const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
                   const TileEnd *end);
void tile_sse2(Form form, std::int64_t k, const double *a, const double *b,
               const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
               const TileEnd *end);
void tile_avx2(Form form, std::int64_t k, const double *a, const double *b,
               const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
               const TileEnd *end);
void tile_avx512(Form form, std::int64_t k, const double *a, const double *b,
                 const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
                 const TileEnd *end);

// The strips of each instruction set, behind strip_update.
void strip_portable(Form form, std::int64_t count, std::int64_t k, const double *a,
                    const double *b, double *c, std::int64_t ldc);
void strip_sse2(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
                double *c, std::int64_t ldc);
void strip_avx2(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
                double *c, std::int64_t ldc);
void strip_avx512(Form form, std::int64_t count, std::int64_t k, const double *a,
                  const double *b, double *c, std::int64_t ldc);

// One full packed panel of `width` (a tile width of Avx2 or Avx512)
// operand lines whose steps are contiguous (line x at src + x*across, step
// p at offset p), in AVX2 registers; false, with nothing written, for a
// width it has no form for.
bool pack_steps_avx2(int width, std::int64_t k, const double *src, std::int64_t across,
                     double *out);

// The blocked product C = alpha * A * B [+ beta * C] by the tiles above.
// Every element of C sums its k terms from 0.0 in ascending order, block
// after block of k continuing from the stored partial sums, and receives
// alpha and beta once at the end exactly as the plain loops apply them:
// alpha * s with an overwriting beta (C is then never read), otherwise
// alpha * s + beta * c.
struct Product {
  std::int64_t m, n, k;
  const double *a;  // A(i, p) = a[i * a_row_stride + p * a_col_stride]
  std::int64_t a_row_stride, a_col_stride;
  const double *b;  // B(p, j) = b[p + ldb * j]
  std::int64_t ldb;
  double alpha, beta;
  double *c;  // C(i, j) = c[i + ldc * j]
  std::int64_t ldc;
};

// The product without packing or blocking, for small products: each tile
// of C reads A's rows where they are (or a panel of them packed on the
// stack, when they are not contiguous) and B's columns unpacked, and runs
// all k steps at once.  Only for p.k <= kDirectMaxSteps.  Same sums, same
// order, same end as product_blocked.  x86-64 only: in 32-bit mode its
// tiles would not fit the 8 registers.
constexpr std::int64_t kDirectMaxSteps = 128;
void product_direct_avx512(const Product &p);

// Cache blocking: a packed block of A (mc x kc) stays in L2, a packed
// panel of B (kc x tile columns) in L1, the packed block of B (kc x nc) in
// L3.  When C's previous contents still count (beta does not overwrite)
// and k has more than one block, the partial sums are held in a block of
// mb x nb elements of the work memory instead of in C.
struct Blocking {
  std::int64_t mc, kc, nc, mb, nb;
};

// The blocking of `path` on this machine: from its tile shape and the
// cache sizes the CPU reports (kernels/path_table.cpp has the rule).
Blocking default_blocking(Path path);

// The doubles of work memory product_blocked needs for `p`: bounded by the
// blocking, whatever the problem's size.
std::int64_t product_work_doubles(Path path, const Blocking &blocking,
                                  const Product &p);

// `work` holds product_work_doubles(path, blocking, p) doubles.
void product_blocked(Path path, const Blocking &blocking, const Product &p,
                     double *work);

}  // namespace orvane

#endif
