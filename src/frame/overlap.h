// When a faster order of reads and writes still gives the plain loop's
// result on operands that may overlap.  The routines accept any arrays, and
// where a source and a destination share elements the loop's order decides
// what is written; a faster form may run only where it cannot tell the
// difference.
#ifndef ORVANE_FRAME_OVERLAP_H
#define ORVANE_FRAME_OVERLAP_H

#include <cstdint>

namespace orvane {

// A forward kernel reads at most this many elements of its source before it
// stores the matching elements of its destination.
constexpr std::int64_t kReadAhead = 16;

// Whether a forward pass that reads up to kReadAhead elements ahead gives
// what the one-element ascending loop gives when `to` (written) and `from`
// (read) are n-element runs that may overlap.  A destination at or before
// the source only ever overwrites elements the loop has already read; one
// after it must be far enough ahead that each block of reads sees the
// stores of the blocks before it, as the loop would (an element-by-element
// propagation, such as a destination one element after its source, is not).
inline bool forward_matches_loop(const double *from, const double *to, std::int64_t n) {
  const std::uintptr_t f = reinterpret_cast<std::uintptr_t>(from);
  const std::uintptr_t t = reinterpret_cast<std::uintptr_t>(to);
  if (t <= f) return true;
  const std::uintptr_t ahead = t - f;
  return ahead >= kReadAhead * sizeof(double) ||
         ahead >= static_cast<std::uintptr_t>(n) * sizeof(double);
}

// Whether memmove gives the loop's result: a destination at or before the
// source (the loop then reads every element before overwriting it), or one
// that shares nothing with it.
inline bool moves_as_loop(const double *from, const double *to, std::int64_t n) {
  const std::uintptr_t f = reinterpret_cast<std::uintptr_t>(from);
  const std::uintptr_t t = reinterpret_cast<std::uintptr_t>(to);
  return t <= f || t - f >= static_cast<std::uintptr_t>(n) * sizeof(double);
}

// Whether the byte ranges [a, a + a_bytes) and [b, b + b_bytes) share no
// byte.
inline bool disjoint(const void *a, std::int64_t a_bytes, const void *b, std::int64_t b_bytes) {
  const std::uintptr_t x = reinterpret_cast<std::uintptr_t>(a);
  const std::uintptr_t y = reinterpret_cast<std::uintptr_t>(b);
  return x >= y + static_cast<std::uintptr_t>(b_bytes) ||
         y >= x + static_cast<std::uintptr_t>(a_bytes);
}

// The bytes of a column-major block of rows x cols with column stride ld
// (rows, cols > 0).
inline std::int64_t block_bytes(std::int64_t rows, std::int64_t cols, std::int64_t ld) {
  return static_cast<std::int64_t>(sizeof(double)) * ((cols - 1) * ld + rows);
}

}  // namespace orvane

#endif
