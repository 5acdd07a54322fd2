// The direct product with AVX2 (without FMA).  Untransposed tiles of 8 x 6
// (12 accumulators, A's two registers and B's broadcast); transposed tiles
// of 4 x 8 (8 accumulators and the 4 registers of a turned block of A).
// In 32-bit code, with 8 registers: 4 x 6 and 4 x 3.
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
constexpr int kRowVecs = 1, kRowCols = 6, kStepCols = 3;
#else
constexpr int kRowVecs = 2, kRowCols = 6, kStepCols = 8;
#endif

}  // namespace

namespace avx2 {

void direct(const Product &p) {
  direct_of<Avx2Lanes, kRowVecs, kRowCols, Avx2Lanes, kStepCols>(p);
}

}  // namespace avx2
}  // namespace orvane
#endif
