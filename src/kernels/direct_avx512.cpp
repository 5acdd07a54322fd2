// The direct product with AVX-512 (without FMA): tiles of 24 x 8, 24
// accumulators, A's three registers and B's broadcast, the last register
// of rows masked (8 x 6 in 32-bit code, which has 8 registers).  The
// transposed form's panels are turned on AVX2's lanes, whose 4 x 4 turns
// these lanes lack.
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
constexpr int kRowVecs = 3, kRowCols = 8;
#endif

}  // namespace

namespace avx512 {

void direct(const Product &p) {
  direct_of<Avx512Lanes, kRowVecs, kRowCols, Avx2Lanes>(p);
}

}  // namespace avx512
}  // namespace orvane
#endif
