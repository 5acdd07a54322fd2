// The direct product in plain C++, one double a lane: tiles of 4 x 4
// (2 x 3 in 32-bit code), whose sums the compiler keeps in registers.
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "frame/operand.h"
#include "kernels/sets.h"

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/direct_body.h"

#if defined(__i386__)
constexpr int kRowVecs = 2, kRowCols = 3;
#else
constexpr int kRowVecs = 4, kRowCols = 4;
#endif

}  // namespace

namespace portable {

void direct(const Product &p) {
  direct_of<PortableLanes, kRowVecs, kRowCols, PortableLanes>(p);
}

}  // namespace portable
}  // namespace orvane
