// The direct product with AVX2 (without FMA): tiles of 8 x 6, 12
// accumulators, A's two registers and B's broadcast (4 x 6 in 32-bit code,
// which has 8 registers).
#include "kernels/sets.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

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
constexpr int kRowVecs = 1, kRowCols = 6;
#else
constexpr int kRowVecs = 2, kRowCols = 6;
#endif

}  // namespace

namespace avx2 {

void direct(const Product &p) {
  direct_of<Avx2Lanes, kRowVecs, kRowCols, Avx2Lanes>(p);
}

}  // namespace avx2
}  // namespace orvane
#endif
