// The body of the kernels declared in kernels/stream.h, written once for
// the lanes type `L` (kernels/lanes.h).  Each kernel file includes it inside
// the namespace of its path, after defining L, so every path compiles the
// same algorithm for its own instruction set.  The kernels come in four
// families, one file each, included after this one, which holds what they
// share: the copies, updates and fills (stream_copies.h), the VNormMax scan
// (stream_largest.h), the matrix-vector products (stream_products.h) and
// the transposes (stream_transposes.h).
//
// The rule of every kernel: each element takes the operations of its plain
// loop in the same order (a product rounded to a double, then the sum), and
// copies only move bits.  The speed comes from doing many independent
// elements at once and from reading memory in long runs.
//
// No include guard: included once per path.

using Vec = L::R;
using Mask = L::M;
// Indices of elements the arrays hold: they fit in a pointer difference.
using Index = std::ptrdiff_t;
constexpr Index W = L::W;

// The loops over a kernel's fixed number of registers run unrolled, so that
// the registers stay registers.
#define ORVANE_UNROLL _Pragma("GCC unroll 16")

namespace {

enum Op { Copy, Negate, Scale };

// Calls run(op) with the Op of dAlpha's case as a compile-time constant.
template <typename Run>
ORVANE_LANE void by_case(Alpha which, Run run) {
  switch (which) {
    case Alpha::Unit:
      run(std::integral_constant<Op, Copy>{});
      break;
    case Alpha::NegatedUnit:
      run(std::integral_constant<Op, Negate>{});
      break;
    case Alpha::General:
      run(std::integral_constant<Op, Scale>{});
      break;
  }
}

template <Op op>
ORVANE_LANE Vec apply(Vec v, Vec alpha) {
  if (op == Copy) return v;
  if (op == Negate) return L::flip(v);
  return L::mul(alpha, v);
}

// One element of the copy routines, its 8 bytes through an integer.
template <Op op>
ORVANE_LANE void apply_one(double *to, const double *from, double alpha) {
  if (op == Scale) {
    *to = alpha * *from;
    return;
  }
  std::uint64_t bits;
  std::memcpy(&bits, from, sizeof bits);
  if (op == Negate) bits ^= std::uint64_t{1} << 63;
  std::memcpy(to, &bits, sizeof bits);
}

ORVANE_LANE bool aligned(const void *p, std::uintptr_t bytes) {
  return reinterpret_cast<std::uintptr_t>(p) % bytes == 0;
}

template <bool kStream>
ORVANE_LANE void put(double *p, Vec v) {
  if (kStream)
    L::stream(p, v);
  else
    L::store(p, v);
}

// b = a + b, b - a or alpha * a + b, the operands in the plain loop's order.
template <Op op>
ORVANE_LANE Vec update(Vec a, Vec b, Vec alpha) {
  if (op == Copy) return L::add(a, b);
  if (op == Negate) return L::sub(b, a);
  return L::add(L::mul(alpha, a), b);
}
template <Op op>
ORVANE_LANE void update_one(double *b, const double *a, double alpha) {
  if (op == Copy) *b = *a + *b;
  if (op == Negate) *b = *b - *a;
  if (op == Scale) *b = alpha * *a + *b;
}

}  // namespace

