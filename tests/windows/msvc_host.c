/* A host linked as an MSVC program is: compiled for the MSVC target,
 * linked by lld-link against Orvane.lib, with no C runtime (its entry is
 * its own, its few system calls come from kernel32.lib).  It calls the
 * routines through the header alone and checks a few results; the exit
 * code is the number of failures. */
#include "ORVANE.h"

__declspec(dllimport) void __stdcall ExitProcess(unsigned code);
__declspec(dllimport) void *__stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(void *file, const void *data, unsigned long size,
                                              unsigned long *written, void *overlapped);

/* The compiler's mark that floating point is used, which the C runtime
 * would otherwise define. */
int _fltused = 1;

static void say(const char *text) {
  unsigned long n = 0, written = 0;
  while (text[n] != '\0') ++n;
  WriteFile(GetStdHandle((unsigned long)-11), text, n, &written, 0);
}

void start(void) {
  double v[4], t[6], m[6];
  double a[4], b[2];
  unsigned failures = 0;
  int i;
  for (i = 0; i < 6; ++i) m[i] = i + 1.0;
  a[0] = 2.0; a[1] = 1.0; a[2] = 1.0; a[3] = 3.0; /* [2 1; 1 3] */
  b[0] = 3.0; b[1] = 4.0;

  VIni(v, 4, 0.0, 3.0);
  if (VProd(v, v, 4) != 14.0) ++failures;
  if (VNormMax(v, 4) != 3.0) ++failures;
  MCpy("T", 2.0, m, 2, 3, t); /* 2, 6, 10, 4, 8, 12 */
  if (t[1] != 6.0 || t[3] != 4.0 || t[5] != 12.0) ++failures;
  LSolve("N", a, 2, b); /* x = (1, 1) */
  if (b[0] != 1.0 || b[1] != 1.0) ++failures;
  say(failures == 0 ? "MSVC-linked host: 0 failure(s)\n" : "MSVC-linked host: FAILED\n");
  ExitProcess(failures);
}
