// The elimination's loops with AVX-512 (without FMA): eight rows or
// columns per instruction, and the last few elements of a run partial
// loads and stores, which is faster than finishing them one at a time.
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

namespace avx512 {

using L = Avx512Lanes;
constexpr int kMaskedRowVecs = 4;
#include "kernels/elimination_set.h"

}  // namespace avx512
}  // namespace orvane

#endif
