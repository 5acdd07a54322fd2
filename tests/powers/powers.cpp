// How close this build's pow, sin and cos come to the correctly rounded
// values: the library's own (the ones the routines call), and on Windows
// the toolchain's static ones and those of the C runtime DLL beside them.
//
// pow(x, k) for integer k is checked exactly: x = m * 2^e, so x^k is the
// integer m^k scaled by 2^(k e), which is rounded to 53 bits here by hand.
// sin and cos are checked against quadruple precision (libquadmath, 113
// bits, well under 1 ulp of its own): a sample whose value lies too close
// to a rounding boundary for that to decide is counted as undecided.
//
//   orvane_powers [samples]
// prints a line per function and source, and fails when another source
// rounds a function correctly more often than the library does.
#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/libm.h"

namespace {

using Pow = double (*)(double, double);
using Trig = double (*)(double);

// x uniform in [-10, 10): the range of the fits and polynomials in use.
struct Lcg {
  std::uint64_t s;
  double next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(s >> 11) * 0x1p-53 * 20.0 - 10.0;
  }
};

struct Tally {
  long samples = 0, not_rounded = 0, ulp_off = 0, undecided = 0;
  double max_ulps = 0.0;  // the largest error seen, in ulps of the exact value
};

// |r - exact| in ulps of the double binade of the exact value.
__float128 ulps_off(double r, __float128 exact) {
  int e = 0;
  frexpq(exact, &e);
  return fabsq(static_cast<__float128>(r) - exact) / ldexpq(1.0, e - 53);
}

void note_error(Tally &t, __float128 ulps) {
  if (ulps > t.max_ulps) t.max_ulps = static_cast<double>(ulps);
}

// The two doubles around the exact |x|^k (equal when it is one) and the
// correctly rounded one, all positive.  x is finite and nonzero.
struct Bracket {
  double down, up, nearest;
};

Bracket exact_power(double x, int k) {
  int e = 0;
  const double f = std::frexp(std::fabs(x), &e);  // |x| = f * 2^e, f in [0.5, 1)
  std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  e -= 53;
  // m^k in 32-bit limbs, least significant first.
  std::vector<std::uint32_t> n{1};
  for (int i = 0; i < k; ++i) {
    // Schoolbook product by m's two limbs; a limb product plus two limbs
    // fits in 64 bits.
    std::vector<std::uint32_t> r(n.size() + 2, 0);
    const std::uint64_t ml[2] = {m & 0xffffffffu, m >> 32};
    for (std::size_t h = 0; h < 2; ++h) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < n.size(); ++j) {
        const std::uint64_t t = n[j] * ml[h] + r[j + h] + carry;
        r[j + h] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      r[n.size() + h] = static_cast<std::uint32_t>(carry);
    }
    while (r.size() > 1 && r.back() == 0) r.pop_back();
    n = r;
  }
  auto bit = [&](long i) { return (n[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u; };
  long bits = static_cast<long>(n.size()) * 32;
  while (bit(bits - 1) == 0) --bits;
  const long drop = bits > 53 ? bits - 53 : 0;
  std::uint64_t q = 0;
  for (long i = bits - 1; i >= drop; --i) q = (q << 1) | bit(i);
  bool rest = false, half = false, below_half = false;
  if (drop > 0) {
    half = bit(drop - 1) != 0;
    for (long i = drop - 2; i >= 0 && !below_half; --i) below_half = bit(i) != 0;
    rest = half || below_half;
  }
  const int scale = k * e + static_cast<int>(drop);
  Bracket b;
  b.down = std::ldexp(static_cast<double>(q), scale);
  b.up = rest ? std::ldexp(static_cast<double>(q + 1), scale) : b.down;
  const bool round_up = half && (below_half || (q & 1u) != 0);
  b.nearest = round_up ? b.up : b.down;
  return b;
}

void check_pow(Pow f, long samples, Tally &t) {
  Lcg g{12345};
  for (long i = 0; i < samples; ++i) {
    const double x = g.next();
    const int k = 2 + static_cast<int>(i % 5);
    if (x == 0.0) continue;
    const Bracket b = exact_power(x, k);
    const double negative = (k % 2 != 0 && x < 0) ? -1.0 : 1.0;
    const double r = f(x, static_cast<double>(k)) * negative;
    ++t.samples;
    if (r != b.nearest) ++t.not_rounded;
    if (r != b.down && r != b.up) ++t.ulp_off;
    // Only the size of the error comes from quadruple precision.
    note_error(t, ulps_off(r, powq(std::fabs(x), k)));
  }
}

void check_trig(Trig f, __float128 (*exact)(__float128), long samples, Tally &t) {
  Lcg g{67890};
  for (long i = 0; i < samples; ++i) {
    const double x = g.next();
    const __float128 s = exact(x);
    const double r = f(x);
    ++t.samples;
    const __float128 err = ulps_off(r, s);
    note_error(t, err);
    // Correctly rounded means within half an ulp; the quadruple value is
    // within 2^-100 ulp of the true one, so a distance that close to one
    // half (or to one) does not decide.
    const __float128 margin = 0x1p-100, half = 0.5, one = 1.0;
    if (fabsq(err - half) < margin || fabsq(err - one) < margin) {
      ++t.undecided;
      continue;
    }
    if (err > half) ++t.not_rounded;
    if (err >= one) ++t.ulp_off;
  }
}

void print(const char *function, const char *source, const Tally &t) {
  std::printf("%-4s %-8s %ld samples: %6.3f %% not correctly rounded, %6.3f %% off by 1 ulp or more",
              function, source, t.samples, 100.0 * static_cast<double>(t.not_rounded) /
              static_cast<double>(t.samples),
              100.0 * static_cast<double>(t.ulp_off) / static_cast<double>(t.samples));
  std::printf(", at most %.3g ulp", t.max_ulps);
  if (t.undecided != 0) std::printf(" (%ld undecided)", t.undecided);
  std::printf("\n");
}

double std_pow(double x, double y) { return std::pow(x, y); }
double std_sin(double x) { return std::sin(x); }
double std_cos(double x) { return std::cos(x); }

}  // namespace

int main(int argc, char **argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const long samples = argc > 1 ? std::atol(argv[1]) : 200000;
  struct Source {
    const char *name;
    Pow pow;
    Trig sin, cos;
  };
  std::vector<Source> sources{
      {"library", orvane::platform_pow, orvane::platform_sin, orvane::platform_cos}};
#ifdef _WIN32
  sources.push_back({"static", std_pow, std_sin, std_cos});
  HMODULE crt = LoadLibraryA("msvcrt.dll");
  if (crt == nullptr) {
    std::printf("FAIL: msvcrt.dll does not load\n");
    return 1;
  }
  sources.push_back({"msvcrt", reinterpret_cast<Pow>(reinterpret_cast<void *>(GetProcAddress(crt, "pow"))),
                     reinterpret_cast<Trig>(reinterpret_cast<void *>(GetProcAddress(crt, "sin"))),
                     reinterpret_cast<Trig>(reinterpret_cast<void *>(GetProcAddress(crt, "cos")))});
#else
  sources.push_back({"libm", std_pow, std_sin, std_cos});
#endif
  int failures = 0;
  const char *functions[] = {"pow", "sin", "cos"};
  std::vector<Tally> library(3);
  for (const Source &s : sources) {
    Tally t[3];
    check_pow(s.pow, samples, t[0]);
    check_trig(s.sin, sinq, samples, t[1]);
    check_trig(s.cos, cosq, samples, t[2]);
    for (int f = 0; f < 3; ++f) {
      print(functions[f], s.name, t[f]);
      if (&s == &sources.front()) {
        library[f] = t[f];
      } else if (t[f].not_rounded < library[f].not_rounded) {
        std::printf("FAIL: %s from %s rounds correctly more often than the library's\n",
                    functions[f], s.name);
        ++failures;
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
