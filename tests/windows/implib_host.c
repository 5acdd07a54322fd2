/* A host linked against the import library: it calls the routines through
 * the header alone, as a Windows program built with the import library
 * does, and checks a few results. */
#include <stdio.h>

#include "ORVANE.h"

int main(void) {
  double v[4], m[6] = {1, 2, 3, 4, 5, 6}, t[6];
  char flag[] = "T";
  int failures = 0;

  VIni(v, 4, 0.0, 3.0);
  if (VProd(v, v, 4) != 14.0) ++failures;
  if (VNormMax(v, 4) != 3.0) ++failures;
  MCpy(flag, 2.0, m, 2, 3, t); /* 2, 6, 10, 4, 8, 12 */
  if (t[1] != 6.0 || t[3] != 4.0 || t[5] != 12.0) ++failures;
  printf("import library host: %d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
