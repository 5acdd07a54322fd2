// The operand rules every routine shares: how the flag is read, how dAlpha
// and dBeta pick their cases, how doubles are compared, how dimensions become
// element counts, and how an element is copied bit for bit.
#ifndef ORVANE_OPERAND_H
#define ORVANE_OPERAND_H

#include <cstdint>
#include <cstring>

namespace orvane {

enum class Flag { Plain, Transposed, Invalid };

// Only the first character counts: "Transpose" reads as 'T', "" is invalid.
// A missing string is treated like an unrecognised one rather than read.
inline Flag read_flag(const char *pcFlag) {
  if (pcFlag == nullptr) return Flag::Invalid;
  switch (pcFlag[0]) {
    case 'N':
    case 'n':
      return Flag::Plain;
    case 'T':
    case 't':
      return Flag::Transposed;
    default:
      return Flag::Invalid;
  }
}

// Equality with an unordered comparison counting as equal, so a NaN operand
// takes the branch for equal operands.
inline bool same_or_unordered(double a, double b) { return !(a < b || a > b); }

enum class Alpha { Unit, NegatedUnit, General };

// Decided once per call, before any element is processed; a NaN dAlpha is
// the unit case.
inline Alpha alpha_case(double dAlpha) {
  if (same_or_unordered(dAlpha, 1.0)) return Alpha::Unit;
  if (same_or_unordered(dAlpha, -1.0)) return Alpha::NegatedUnit;
  return Alpha::General;
}

// dBeta equal to 0.0, -0.0 or NaN overwrites without reading the destination.
inline bool beta_overwrites(double dBeta) {
  return same_or_unordered(dBeta, 0.0);
}

// The dBeta rule of the products: an overwriting dBeta never reads *to, so
// whatever the caller left there (NaN, garbage) cannot reach the result.
inline void store_product(double alpha, double sum, bool overwrite,
                          double beta, double *to) {
  if (overwrite) {
    *to = alpha * sum;
  } else {
    *to = alpha * sum + beta * *to;
  }
}

// Element counts: a dimension that is zero or negative addresses nothing,
// and products are formed in 64 bits so that they cannot wrap.
inline std::int64_t count_of(std::int32_t n) { return n > 0 ? n : 0; }
inline std::int64_t count_of(std::int32_t rows, std::int32_t cols) {
  return (rows > 0 && cols > 0) ? std::int64_t{rows} * cols : 0;
}

// Moves the 8 bytes of *from to *to through an integer, so that no
// floating-point unit ever sees the value: signalling NaNs stay signalling
// and payloads survive even on x87.
inline void copy_bits(double *to, const double *from) {
  std::uint64_t bits;
  std::memcpy(&bits, from, sizeof bits);
  std::memcpy(to, &bits, sizeof bits);
}

// -x as a flip of the sign bit alone, with the same guarantee.
inline void store_negated(double *to, const double *from) {
  std::uint64_t bits;
  std::memcpy(&bits, from, sizeof bits);
  bits ^= std::uint64_t{1} << 63;
  std::memcpy(to, &bits, sizeof bits);
}

// f(x) of the copy routines for one element: the 8 bytes unchanged, the
// sign flipped, or alpha * x.
inline void store_scaled(Alpha which, double alpha, double *to,
                         const double *from) {
  switch (which) {
    case Alpha::Unit:
      copy_bits(to, from);
      break;
    case Alpha::NegatedUnit:
      store_negated(to, from);
      break;
    case Alpha::General:
      *to = alpha * *from;
      break;
  }
}

}  // namespace orvane

#endif
