/* The public header as a strict C99 host sees it: every routine declared
 * with the signature of src/orvane.exports, callable and linkable, with no
 * C++ anywhere in the header.  Compiled with -Wwrite-strings and
 * -pedantic-errors, so that a flag passed as a string literal and arrays
 * the host holds as const must be accepted without a cast. */
#include <stdio.h>

#include "ORVANE.h"
#include "orvane_routines.h"

/* Each routine assigned to a pointer of exactly the listed type: a changed
 * parameter type, qualifier, order or calling convention fails to compile,
 * and the link proves that every routine exists. */
#define SIGNATURE_CHECK(ordinal, name, result, params) \
  result(ORVANE_CALL *const p_##name) params = name;
ORVANE_SIGNATURES(SIGNATURE_CHECK)
#undef SIGNATURE_CHECK

int main(void) {
  static const double x[4] = {1.0, 2.0, 3.0, 4.0};
  static const double t[3] = {0.0, 1.0, 2.0}, v[3] = {1.0, 3.0, 7.0};
  static const double a[4] = {4.0, 0.0, 0.0, 2.0};
  double y[4];
  double m[4];
  double p[3];
  double b[2] = {8.0, 6.0};
  int failures = 0;

  VCpy(2.0, x, y, 4);
  if (VProd(x, y, 4) != 60.0) ++failures;
  if (VNorm1(x, 4) != 10.0) ++failures;
  if (VNormMax(x, 4) != 4.0) ++failures;
  MCpy("T", 1.0, x, 2, 2, m);
  if (m[1] != 3.0 || m[2] != 2.0) ++failures;
  MMMul("N", 1.0, x, 2, 2, x, 2, 0.0, m);
  if (m[0] != 7.0 || m[3] != 22.0) ++failures;
  LSolve("N", a, 2, b);
  if (b[0] != 2.0 || b[1] != 3.0) ++failures;
  LPolyFit(t, v, 3, p, 2);
  VPolyVal(p, 2, t, 3, y);
  if (y[0] != 1.0 || y[1] != 3.0 || y[2] != 7.0) ++failures;
  if (failures != 0) {
    printf("%d checks failed\n", failures);
    return 1;
  }
  printf("C host: all checks passed\n");
  return 0;
}
