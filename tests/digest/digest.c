/* A digest of every routine's results: each routine runs through the
 * header on the same pseudo-random operands of many shapes (both flags,
 * sizes around the kernels' block edges, odd strides), and the bytes it
 * writes or returns are hashed per routine.  Built for Linux and for both
 * Windows DLLs, it prints one line per routine,
 *   NAME 16-hex-digit-digest
 * and check_digests.sh compares the lines with digests.txt: every build
 * must give the same bits. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ORVANE.h"

static uint64_t seed = 0x9e3779b97f4a7c15u;

/* Uniform in [-1, 1) on a 2^-52 grid: exact in any double arithmetic. */
static double next(void) {
  seed = seed * 6364136223846793005u + 1442695040888963407u;
  return (double)(seed >> 11) * (1.0 / 9007199254740992.0) * 2.0 - 1.0;
}

static double *filled(int64_t n) {
  double *p = malloc((size_t)(n > 0 ? n : 1) * sizeof *p);
  int64_t i;
  if (p == NULL) {
    printf("out of memory\n");
    exit(2);
  }
  for (i = 0; i < n; ++i) p[i] = next();
  return p;
}

/* FNV-1a over the bytes of the doubles, in order. */
static void hash(uint64_t *h, const double *p, int64_t n) {
  const unsigned char *b = (const unsigned char *)p;
  size_t i;
  for (i = 0; i < (size_t)n * sizeof *p; ++i) {
    *h ^= b[i];
    *h *= 0x100000001b3u;
  }
}

static void report(const char *name, uint64_t h) {
  printf("%s %08lx%08lx\n", name, (unsigned long)(h >> 32), (unsigned long)(h & 0xffffffffu));
}

static const int sizes[] = {1, 3, 8, 17, 33, 64, 100, 131};
#define NSIZES ((int)(sizeof sizes / sizeof sizes[0]))
static const double alphas[] = {1.0, -1.0, 0.75};
static char flag_n[] = "N", flag_t[] = "T";

int main(void) {
  uint64_t h;
  int i, j, a, f;
  char *flags[2];
  flags[0] = flag_n;
  flags[1] = flag_t;

  /* Vector routines on lengths up to 1000. */
#define FOR_LENGTHS for (i = 0; i < NSIZES + 1; ++i)
#define LEN (i < NSIZES ? sizes[i] : 1000)
  h = 0xcbf29ce484222325u;
  FOR_LENGTHS {
    /* Drawn one after the other: a call's arguments are evaluated in an
     * order of the compiler's choosing (GCC's, last first, made the
     * digests). */
    double *v = filled(LEN), last = next() * 10.0, first = next();
    VIni(v, LEN, first, last);
    hash(&h, v, LEN);
    free(v);
  }
  report("VIni", h);

  h = 0xcbf29ce484222325u;
  FOR_LENGTHS for (a = 0; a < 3; ++a) {
    double *x = filled(LEN), *y = filled(LEN);
    VCpy(alphas[a], x, y, LEN);
    hash(&h, y, LEN);
    VSum(alphas[a], x, LEN, y);
    hash(&h, y, LEN);
    free(x), free(y);
  }
  report("VCpy,VSum", h);

  h = 0xcbf29ce484222325u;
  FOR_LENGTHS {
    double *x = filled(LEN), *y = filled(LEN);
    VSwap(x, y, LEN);
    hash(&h, x, LEN);
    hash(&h, y, LEN);
    free(x), free(y);
  }
  report("VSwap", h);

  h = 0xcbf29ce484222325u;
  FOR_LENGTHS {
    double *x = filled(LEN), *y = filled(LEN), r[3];
    r[0] = VProd(x, y, LEN);
    r[1] = VNorm1(x, LEN);
    r[2] = VNormMax(x, LEN);
    hash(&h, r, 3);
    free(x), free(y);
  }
  report("VProd,VNorm1,VNormMax", h);

  h = 0xcbf29ce484222325u;
  FOR_LENGTHS {
    double *x = filled(LEN), *y = filled(LEN);
    for (j = 0; j < LEN; ++j) x[j] *= 10.0;
    VSin(x, LEN, y);
    hash(&h, y, LEN);
    VCos(x, LEN, y);
    hash(&h, y, LEN);
    free(x), free(y);
  }
  report("VSin,VCos", h);

  /* Matrices: every pair of sizes of the table. */
#define FOR_SHAPES for (i = 0; i < NSIZES; ++i) for (j = 0; j < NSIZES; ++j)
#define R sizes[i]
#define C sizes[j]
  h = 0xcbf29ce484222325u;
  FOR_SHAPES {
    double *x = filled(R), *y = filled(C), *m = filled((int64_t)R * C);
    VProdT(0.5, x, R, y, C, m);
    hash(&h, m, (int64_t)R * C);
    MIni(m, R, C, y);
    hash(&h, m, (int64_t)R * C);
    free(x), free(y), free(m);
  }
  report("VProdT,MIni", h);

  h = 0xcbf29ce484222325u;
  FOR_SHAPES for (f = 0; f < 2; ++f) for (a = 0; a < 3; ++a) {
    double *s = filled((int64_t)R * C), *d = filled((int64_t)R * C);
    MCpy(flags[f], alphas[a], s, R, C, d);
    hash(&h, d, (int64_t)R * C);
    MSum(flags[f], alphas[a], s, R, C, d);
    hash(&h, d, (int64_t)R * C);
    free(s), free(d);
  }
  report("MCpy,MSum", h);

  h = 0xcbf29ce484222325u;
  FOR_SHAPES for (f = 0; f < 2; ++f) {
    /* A block of R x C inside arrays with three more rows. */
    int64_t big = (int64_t)(R > C ? R : C) + 3;
    double *s = filled(big * big), *d = filled(big * big);
    MCpyBlock(flags[f], 0.75, s, (int32_t)big, R, C, d, (int32_t)big);
    hash(&h, d, big * big);
    free(s), free(d);
  }
  report("MCpyBlock", h);

  h = 0xcbf29ce484222325u;
  FOR_SHAPES for (f = 0; f < 2; ++f) {
    double *m = filled((int64_t)R * C), *x = filled(f == 0 ? C : R), *y = filled(f == 0 ? R : C);
    MVMul(flags[f], 1.5, m, R, C, x, f == 0 ? 0.0 : -0.5, y);
    hash(&h, y, f == 0 ? R : C);
    free(m), free(x), free(y);
  }
  report("MVMul", h);

  h = 0xcbf29ce484222325u;
  FOR_SHAPES for (f = 0; f < 2; ++f) {
    const int k = sizes[(i + j) % NSIZES];
    /* 'N': A is R x C, B is C x k; 'T': A is R x C, B is R x k. */
    const int brows = f == 0 ? C : R, crows = f == 0 ? R : C;
    double *ma = filled((int64_t)R * C), *mb = filled((int64_t)brows * k);
    double *mc = filled((int64_t)crows * k);
    MMMul(flags[f], 1.0, ma, R, C, mb, k, j % 2 == 0 ? 0.0 : 0.5, mc);
    hash(&h, mc, (int64_t)crows * k);
    free(ma), free(mb), free(mc);
  }
  report("MMMul", h);

  h = 0xcbf29ce484222325u;
  for (i = 0; i < NSIZES + 2; ++i) for (f = 0; f < 2; ++f) {
    const int n = i < NSIZES ? sizes[i] : (i == NSIZES ? 200 : 301);
    double *m = filled((int64_t)n * n), *b = filled(n);
    for (j = 0; j < n; ++j) m[(int64_t)j * n + j] += n; /* far from singular */
    LSolve(flags[f], m, n, b);
    hash(&h, b, n);
    free(m), free(b);
  }
  report("LSolve", h);

  h = 0xcbf29ce484222325u;
  for (i = 0; i < NSIZES; ++i) {
    const int n = sizes[i] + 8, degree = 1 + i % 6;
    double *t = filled(n), *y = filled(n), *poly = filled(degree + 1), *v = filled(n);
    for (j = 0; j < n; ++j) t[j] = 5.0 * t[j];
    LPolyFit(t, y, n, poly, degree);
    hash(&h, poly, degree + 1);
    VPolyVal(poly, degree, t, n, v);
    hash(&h, v, n);
    free(t), free(y), free(poly), free(v);
  }
  report("LPolyFit,VPolyVal", h);
  return 0;
}
