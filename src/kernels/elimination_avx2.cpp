// The elimination's loops with AVX2 (used without FMA): four rows or
// columns per instruction.
#include "kernels/sets.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#define ORVANE_X86_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/elimination_body.h"

}  // namespace

namespace avx2 {

using L = Avx2Lanes;
constexpr int kMaskedRowVecs = 4;
#include "kernels/elimination_set.h"

}  // namespace avx2
}  // namespace orvane

#endif
