/*
 * Links as a plain C program and exits 1 unless negating 1, 2, 3 gives a VNorm1 of exactly -6.
 */
#include <stdio.h>

#include "ORVANE.h"

int main(void) {
  double x[3] = {1.0, 2.0, 3.0};
  double y[3];
  VCpy(-1.0, x, y, 3);
  if (VNorm1(y, 3) != -6.0) {
    printf("consumer: wrong result\n");
    return 1;
  }
  return 0;
}
