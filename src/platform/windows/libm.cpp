// pow, sin and cos on Windows.  The toolchain links static replacements of
// the C runtime's functions; measured against correctly rounded values
// (tests/powers), its 64-bit pow is not correctly rounded in about 39 % of
// the cases there, and 14 % are 1 ulp or more off, while the runtime's
// own, from msvcrt.dll that the DLL imports anyway, misses in about 0.1 %.
// Everywhere else the static functions round correctly more often than
// msvcrt.dll's, so they stay.
#include "platform/libm.h"

#include <cmath>

#ifdef _WIN64
// msvcrt.dll's pow, bound through the import library under a name of our
// own so that it cannot meet the static one.
extern "C" __declspec(dllimport) double crt_pow(double x, double y) __asm__("pow");
#endif

namespace orvane {

#ifdef _WIN64
double platform_pow(double x, double y) { return crt_pow(x, y); }
#else
double platform_pow(double x, double y) { return std::pow(x, y); }
#endif
double platform_sin(double x) { return std::sin(x); }
double platform_cos(double x) { return std::cos(x); }

}  // namespace orvane
