// The loops of the solvers as the routines state them.  They are the
// readable form of each algorithm and the reference that any faster kernel
// must match bit for bit.
#ifndef ORVANE_REFERENCE_SOLVE_H
#define ORVANE_REFERENCE_SOLVE_H

#include <cstdint>

namespace orvane {

// Gaussian elimination with column pivoting on the n x n working matrix w
// (column-major, n >= 1), then back substitution.  For each step k:
//   the pivot is the entry of largest magnitude of row k from column k on
//   (strictly greater: the leftmost of equal ones; a NaN never), and its
//   column is exchanged with column k (ord records the order);
//   u[j] = W(k,j) / W(k,k) for j > k, and ub = b[k] / W(k,k);
//   every row i > k whose W(i,k) is neither 0.0 nor NaN becomes
//   W(i,j) = W(i,j) - W(i,k)*u[j] for j > k, and b[i] = b[i] - W(i,k)*ub.
// Back substitution, i from n-1 down: s = 0.0, s = W(i,j)*b[j] + s for j
// ascending from i+1, b[i] = (b[i] - s) / W(i,i).
// b holds the right-hand side and is transformed in place; u is n doubles of
// scratch; ord receives the column order.  On success the solution in the
// caller's order is stored into x (x[ord[c]] = b[c]); x is written nothing
// before that.  Returns false, with x untouched, when a pivot row holds no
// entry of magnitude above 0.0 or the last diagonal entry is 0.0 or NaN.
bool lsolve_plain(double *w, std::int64_t n, std::int32_t *ord, double *b,
                  double *u, double *x);

// The steps of lsolve_plain that any form of the elimination shares.
// The pivot among r[0], r[stride], ... (count entries): the offset of the
// one of largest magnitude, or -1 when none has a magnitude above 0.0.
std::int64_t pivot_in_row(const double *r, std::int64_t stride, std::int64_t count);
// Exchanges columns k and cL of w (all n rows), byte for byte by
// vswap_plain, and their entries of ord.
void exchange_columns_plain(double *w, std::int64_t n, std::int32_t *ord,
                            std::int64_t k, std::int64_t cL);
// After the last step: the test of the last diagonal entry, the back
// substitution and x[ord[c]] = b[c], with lsolve_plain's result.
bool substitute_back(const double *w, std::int64_t n, const std::int32_t *ord,
                     double *b, double *x);

// The rows x (degree + 1) matrix of powers a (column-major): column i holds
// pow(t[j], degree - i), highest power first; the last column is exactly 1.0.
void polyfit_powers_plain(const double *t, std::int64_t rows,
                          std::int32_t degree, double *a);

// values[i] = p(t[i]) for the polynomial poly of the given degree, highest
// coefficient first: the constant term, then pow(t, degree - j) * poly[j]
// added for j ascending, zero and NaN coefficients skipped.  values may be t.
void vpolyval_plain(const double *poly, std::int32_t degree, const double *t,
                    std::int64_t n, double *values);

}  // namespace orvane

#endif
