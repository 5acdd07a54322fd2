// The direct product with SSE2: tiles of 4 x 4 (2 x 4 in 32-bit code,
// which has 8 registers).
#include "kernels/sets.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "frame/operand.h"

#define ORVANE_X86_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/direct_body.h"

#if defined(__i386__)
constexpr int kRowVecs = 1, kRowCols = 4;
#else
constexpr int kRowVecs = 2, kRowCols = 4;
#endif

}  // namespace

namespace sse2 {

void direct(const Product &p) {
  direct_of<Sse2Lanes, kRowVecs, kRowCols, Sse2Lanes>(p);
}

}  // namespace sse2
}  // namespace orvane
#endif
