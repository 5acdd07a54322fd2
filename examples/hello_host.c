/* A small host: fills, scales and sums vectors through the library, then
 * makes one request the library refuses, to show what the user sees. */
#include <stdio.h>

#include "ORVANE.h"

int main(void) {
  double x[5], y[5], m[6], t[6];
  int i;

  VIni(x, 5, 0.0, 1.0);              /* 0, 0.25, 0.5, 0.75, 1 */
  VCpy(2.0, x, y, 5);                /* y = 2x */
  VSum(-1.0, x, 5, y);               /* y = 2x - x = x */
  printf("x          :");
  for (i = 0; i < 5; ++i) printf(" %g", x[i]);
  printf("\nsum of x   : %g\n", VNorm1(x, 5));
  printf("x . y      : %g\n", VProd(x, y, 5));
  printf("max of x   : %g\n", VNormMax(x, 5));

  VIni(m, 6, 1.0, 6.0);              /* a 2 x 3 matrix 1..6 */
  MCpy("T", 1.0, m, 2, 3, t);        /* its 3 x 2 transpose */
  printf("transpose  :");
  for (i = 0; i < 6; ++i) printf(" %g", t[i]);
  printf("\n");

  printf("copying a matrix onto itself is refused:\n");
  fflush(stdout);
  MCpy("N", 1.0, m, 2, 3, m);
  printf("the host carries on after the notice.\n");
  return 0;
}
