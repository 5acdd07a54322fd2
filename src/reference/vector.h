// The plain loops of the vector routines, one element at a time in
// ascending index order.  They state each algorithm and are the reference
// that any faster kernel must match bit for bit, overlaps included.
#ifndef ORVANE_REFERENCE_VECTOR_H
#define ORVANE_REFERENCE_VECTOR_H

#include <cstdint>

#include "frame/operand.h"

namespace orvane {

void vini_plain(double *v, std::int64_t n, double first, double last);
// The step of vini_plain, computed once: 0.0 for fewer than two elements.
inline double vini_step(std::int64_t n, double first, double last) {
  return n < 2 ? 0.0 : (last - first) / static_cast<double>(n - 1);
}
void vcpy_plain(Alpha which, double alpha, const double *x, double *y,
                std::int64_t n);
void vswap_plain(double *x, double *y, std::int64_t n);
void vsum_plain(Alpha which, double alpha, const double *a, double *b,
                std::int64_t n);
void vsin_plain(const double *x, std::int64_t n, double *y);
void vcos_plain(const double *x, std::int64_t n, double *y);
double vprod_plain(const double *x, const double *y, std::int64_t n);
double vnorm1_plain(const double *x, std::int64_t n);
double vnormmax_plain(const double *x, std::int64_t n);

}  // namespace orvane

#endif
