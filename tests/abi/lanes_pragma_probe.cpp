// Compiled by check_lanes_pragma.sh with the AVX-512 flags: the lanes as a
// kernel file builds them, then code of its own.  The lanes' false
// uninitialised-read warnings must stay silenced, and the one real
// uninitialised read below the lanes must still be reported.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#define ORVANE_X86_LANES 1
namespace {
#include "kernels/lanes.h"
}  // namespace

// _mm512_max_pd passes _mm512_undefined_pd() as its unused source.
double largest_of(const double *p, std::int64_t n, double *out) {
  using L = Avx512Lanes;
  const L::M m = L::first(n);
  const L::R v = L::max(L::load_first(m, p), L::set1(1.0));
  L::store_first(out, m, v);
  return L::lane(v, 0);
}

int read_before_written() {
  int never_written;
  return never_written;  // ORVANE_PROBE_WARNING
}
