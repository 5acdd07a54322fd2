// The kernels of ORVANE_ELIMINATION_KERNELS for one instruction set: the
// bodies of kernels/elimination_body.h over the set's lanes `L`, with
// `kMaskedRowVecs` registers of rows at a time in the masked update.
//
// Included inside the set's namespace, after `L` and `kMaskedRowVecs`; no
// include guard: included once per set.

void masked_update(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                   std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                   std::int64_t ldc) {
  masked_update_body<L, kMaskedRowVecs>(m, cols, k, x, ldx, u, ldu, c, ldc);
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
