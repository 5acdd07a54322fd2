// Doubles by their bits, and the doubles that a plain == would not tell
// apart or would never call equal.  Framework-free: the Linux suites and the
// hosts of both Windows DLLs share it.
#ifndef ORVANE_TEST_BITS_H
#define ORVANE_TEST_BITS_H

#include <cstdint>
#include <cstring>

namespace orvane_test {

inline std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}
inline double from_bits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

inline const double kNaN = from_bits(0x7FF8000000000000ull);
inline const double kInf = from_bits(0x7FF0000000000000ull);
inline const double kNegZero = from_bits(0x8000000000000000ull);
// A quiet NaN with a payload and the sign bit set, and a signalling NaN: a
// copy that passes through floating-point arithmetic would change either.
inline const double kPayloadNaN = from_bits(0xFFF4000000C0FFEEull);
inline const double kSignallingNaN = from_bits(0x7FF0000000000123ull);

}  // namespace orvane_test

#endif
