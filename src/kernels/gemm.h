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

#include "kernels/kernel_list.h"

namespace orvane {

enum class Form { Add, Subtract };

// The largest tile of any path, for scratch tiles on the stack (checked
// against every path's table in kernels/path_table.cpp).
constexpr int kMaxTileRows = 24;
constexpr int kMaxTileCols = 8;

// The panel widths pack_lines has a fixed-width form for; a
// tile's rows and columns must be among them.
constexpr bool packs_width(int width) {
  return width == 2 || width == 3 || width == 4 || width == 6 || width == 8 || width == 16 ||
         width == 24;
}

// How the blocked product's tile ends: its sums stored as they are (the
// partial sums of a k block), or as alpha * s with an overwriting beta, else
// alpha * s + beta * c, exactly as the plain loops store a product.
struct TileEnd {
  double alpha, beta;
  bool overwrite;
};

// The product kernels every kernel set has, as name and parameters, for
// kernels/sets.h to declare in each set's namespace and for the sets'
// tables (kernels/path_table.h) to hold:
//   tile   one full MR x NR tile by the contract above: the k steps of
//          `form`, starting from the tile at `from` (column stride ldf) or,
//          when from is null, from 0.0, and stored into the tile at `to`
//          (column stride ldt) by `end`, or as the sums when end is null.
//          `to` is read only by an end that does not overwrite; from and to
//          may be the same tile.
//   strip  `count` full tiles down one strip of C on one packed panel of B:
//          tile q is the tile of A's panel a + q*MR*k on the tile at
//          c + q*MR, from and to C itself.  Faster than a call per tile
//          where k is short (LSolve's trailing update): no call per tile,
//          and the next tile's elements of C are requested while the
//          current one runs.
#define ORVANE_PRODUCT_KERNELS(X)                                                          \
  X(void, tile,                                                                            \
    (Form form, std::int64_t k, const double *a, const double *b, const double *from,      \
     std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end))                  \
  X(void, strip,                                                                           \
    (Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,      \
     double *c, std::int64_t ldc))

struct ProductKernels {
  ORVANE_PRODUCT_KERNELS(ORVANE_KERNEL_POINTER)
};

// The optional kernel of a set, null in its table where it has none:
//   pack_steps  one full packed panel of `width` operand lines whose steps
//               are contiguous (line x at src + x*across, step p at offset
//               p), turned in registers; false, with nothing written, for a
//               width it has no form for (the portable packing then runs).
using PackSteps = bool (*)(int width, std::int64_t k, const double *src, std::int64_t across,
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

// Cache blocking: a packed block of A (mc x kc) stays in L2, a packed
// panel of B (kc x tile columns) in L1, the packed block of B (kc x nc) in
// L3.  When C's previous contents still count (beta does not overwrite)
// and k has more than one block, the partial sums are held in a block of
// mb x nb elements of the work memory instead of in C.
struct Blocking {
  std::int64_t mc, kc, nc, mb, nb;
};

struct KernelSet;

// The packing of both operands: element (x, p) of the operand at
// src[x*across + p*along] into panels of `width` x (packs_width), step
// after step (`width` doubles a step), padded with 0.0 beyond `count`, by
// a set's packing kernel `steps` where it has one (may be null).  `out`
// holds ceil(count / width) * width * k doubles.  Every element is moved,
// never computed, so packing keeps its bits.
void pack_lines(PackSteps steps, int width, std::int64_t count, std::int64_t k,
                const double *src, std::int64_t across, std::int64_t along, double *out);

// The doubles of work memory product_blocked needs for `p`: bounded by the
// blocking, whatever the problem's size.
std::int64_t product_work_doubles(const KernelSet &set, const Blocking &blocking,
                                  const Product &p);

// `work` holds product_work_doubles(set, blocking, p) doubles.
void product_blocked(const KernelSet &set, const Blocking &blocking, const Product &p,
                     double *work);

}  // namespace orvane

#endif
