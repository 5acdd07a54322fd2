// The direct product with AVX-512 (without FMA).  Untransposed tiles of
// 24 x 8 (24 accumulators, A's three registers and B's broadcast), the last
// register of rows masked; the transposed form on AVX2's lanes (4 x 8
// tiles), whose 4 x 4 turns these lanes lack.  In 32-bit code, with 8
// registers: 8 x 6 and 4 x 3.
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
constexpr int kRowVecs = 3, kRowCols = 8, kStepCols = 8;
#endif

}  // namespace

namespace avx512 {

void direct(const Product &p) {
  direct_of<Avx512Lanes, kRowVecs, kRowCols, Avx2Lanes, kStepCols>(p);
}

}  // namespace avx512
}  // namespace orvane
#endif
