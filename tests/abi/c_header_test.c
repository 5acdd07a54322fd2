/* The public header as a C99 host sees it: every routine declared, callable
 * and linkable, with no C++ anywhere in the header. */
#include <stdio.h>

#include "ORVANE.h"

/* Each routine assigned to a pointer of exactly the documented type: a
 * changed parameter type, order or calling convention fails to compile, and
 * the link proves that every routine exists. */
void (ORVANE_CALL *const p_MIni)(double *, int32_t, int32_t, double *) = MIni;
void (ORVANE_CALL *const p_MCpy)(char *, double, double *, int32_t, int32_t,
                                        double *) = MCpy;
void (ORVANE_CALL *const p_MCpyBlock)(char *, double, double *, int32_t, int32_t,
                                             int32_t, double *, int32_t) = MCpyBlock;
void (ORVANE_CALL *const p_MSum)(char *, double, double *, int32_t, int32_t,
                                        double *) = MSum;
void (ORVANE_CALL *const p_MVMul)(char *, double, double *, int32_t, int32_t,
                                         double *, double, double *) = MVMul;
void (ORVANE_CALL *const p_MMMul)(char *, double, double *, int32_t, int32_t,
                                         double *, int32_t, double, double *) = MMMul;
void (ORVANE_CALL *const p_LSolve)(char *, double *, int32_t, double *) = LSolve;
void (ORVANE_CALL *const p_LPolyFit)(double *, double *, int32_t, double *,
                                            int32_t) = LPolyFit;
void (ORVANE_CALL *const p_VCpy)(double, double *, double *, int32_t) = VCpy;
void (ORVANE_CALL *const p_VSwap)(double *, double *, int32_t) = VSwap;
double (ORVANE_CALL *const p_VProd)(double *, double *, int32_t) = VProd;
void (ORVANE_CALL *const p_VProdT)(double, double *, int32_t, double *, int32_t,
                                          double *) = VProdT;
double (ORVANE_CALL *const p_VNorm1)(double *, int32_t) = VNorm1;
double (ORVANE_CALL *const p_VNormMax)(double *, int32_t) = VNormMax;
void (ORVANE_CALL *const p_VPolyVal)(double *, int32_t, double *, int32_t,
                                            double *) = VPolyVal;
void (ORVANE_CALL *const p_VIni)(double *, int32_t, double, double) = VIni;
void (ORVANE_CALL *const p_VSin)(double *, int32_t, double *) = VSin;
void (ORVANE_CALL *const p_VCos)(double *, int32_t, double *) = VCos;
void (ORVANE_CALL *const p_VSum)(double, double *, int32_t, double *) = VSum;

int main(void) {
  double x[4] = {1.0, 2.0, 3.0, 4.0};
  double y[4];
  double m[4];
  char flag[] = "T";
  int failures = 0;
  if (!p_MIni || !p_MCpy || !p_MCpyBlock || !p_MSum || !p_MVMul || !p_MMMul ||
      !p_LSolve || !p_LPolyFit || !p_VCpy || !p_VSwap || !p_VProd || !p_VProdT ||
      !p_VNorm1 || !p_VNormMax || !p_VPolyVal || !p_VIni || !p_VSin || !p_VCos ||
      !p_VSum)
    ++failures;

  VCpy(2.0, x, y, 4);
  if (VProd(x, y, 4) != 60.0) ++failures;
  if (VNorm1(x, 4) != 10.0) ++failures;
  if (VNormMax(x, 4) != 4.0) ++failures;
  MCpy(flag, 1.0, x, 2, 2, m);
  if (m[1] != 3.0 || m[2] != 2.0) ++failures;
  if (failures != 0) {
    printf("%d checks failed\n", failures);
    return 1;
  }
  printf("C host: all checks passed\n");
  return 0;
}
