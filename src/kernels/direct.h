// The direct product: MMMul's small and skinny products without packing
// or blocking, each tile of C in registers for all of its k steps.
//
// Contract (kernels/gemm.h's Product): every element of C sums its k
// terms from 0.0 in ascending order, each term A(i, p) * B(p, j) rounded
// to a double and then added (never fused), and is stored by
// store_product's rule: alpha * s with an overwriting beta (C is then
// never read), else alpha * s + beta * c.  Lanes beyond C's rows are
// neither read nor stored.  A's rows are read where they are when they
// are contiguous (the untransposed form); A's columns (the transposed
// form, whose steps are contiguous) are turned in registers, a lane's
// width of steps at a time.  B's columns are read where they are.
#ifndef ORVANE_KERNELS_DIRECT_H
#define ORVANE_KERNELS_DIRECT_H

#include "kernels/gemm.h"
#include "kernels/kernel_list.h"

namespace orvane {

// The direct kernels every kernel set has (kernels/sets.h declares them
// in each set's namespace):
//   direct  the product `p` by the contract above, any m, n and k; the
//           untransposed form where p.a_row_stride == 1, else the
//           transposed one (p.a_col_stride == 1).
#define ORVANE_DIRECT_KERNELS(X) X(void, direct, (const Product &p))

struct DirectKernels {
  ORVANE_DIRECT_KERNELS(ORVANE_KERNEL_POINTER)
};

}  // namespace orvane

#endif
