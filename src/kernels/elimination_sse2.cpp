// The elimination's loops with SSE2, the baseline of x86-64 and of the
// 32-bit DLL: two rows or columns per instruction.  Two registers of rows
// in the masked update, not four: 32-bit mode has only 8.
#include "kernels/sets.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#define ORVANE_X86_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/elimination_body.h"

using L = Sse2Lanes;

}  // namespace

namespace sse2 {

void masked_update(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                   std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                   std::int64_t ldc) {
  masked_update_body<L, 2>(m, cols, k, x, ldx, u, ldu, c, ldc);
}

void row_update(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                const double *u, std::int64_t ldu, double *r) {
  row_update_body<L>(cols, k, x, xinc, u, ldu, r);
}

void divide_row(std::int64_t cols, const double *r, double d, double *out) {
  divide_row_body<L>(cols, r, d, out);
}

std::int64_t pivot_search(const double *r, std::int64_t count) {
  return pivot_search_body<L>(r, count);
}

bool all_take_part(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx) {
  return all_take_part_body<L>(m, k, x, ldx);
}

void step_update(std::int64_t m, std::int64_t above, std::int64_t cols, std::int64_t steps,
                 const double *x, std::int64_t ldx, const double *u, std::int64_t ldu,
                 const double *ub, double *b, double *c, std::int64_t ldc, double *first) {
  step_update_body<L>(m, above, cols, steps, x, ldx, u, ldu, ub, b, c, ldc, first);
}

}  // namespace sse2
}  // namespace orvane

#endif
