// The elimination's loops with SSE2, the baseline of x86-64 and of the
// 32-bit DLL: two rows or columns per instruction.  Two registers of rows
// in the masked update, not four: 32-bit mode has only 8.
#include "kernels/sets.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#define ORVANE_X86_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/elimination_body.h"

}  // namespace

namespace sse2 {

using L = Sse2Lanes;
constexpr int kMaskedRowVecs = 2;
#include "kernels/elimination_set.h"

}  // namespace sse2
}  // namespace orvane

#endif
