// Shared cases of arrays that are parts of one another: a block addressed
// inside larger matrices, a copy onto its own source shifted by one, and a
// right-hand side inside the solver's matrix.  A host that passes arrays by
// their first element must pass these from an element inside.
#ifndef ORVANE_TEST_LAYOUT_CASES_H
#define ORVANE_TEST_LAYOUT_CASES_H

#include "cases.h"

namespace orvane_cases {
namespace layout_detail {

constexpr double kSentinel = 99.0;

inline void block_inside(const Api &api, Outcome &out) {
  // The 2 x 2 block at (1, 1) of a 4 x 4 source holding 0..15, placed at
  // (2, 1) of a 5 x 3 destination.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = i;
  for (const char *f : {"N", "T"}) {
    std::vector<double> d(15, kSentinel), want(15, kSentinel);
    want[7] = 5;
    want[13] = 10;
    want[8] = f[0] == 'N' ? 6 : 9;
    want[12] = f[0] == 'N' ? 9 : 6;
    api.MCpyBlock(Flag(f), 1.0, a + 5, 4, 2, 2, d.data() + 7, 5);
    out.expect_bits(std::string("MCpyBlock inside matrices, ") + f, want, d);
  }
}

inline void shifted_copy(const Api &api, Outcome &out) {
  double v[5] = {1, 2, 3, 4, kSentinel};
  api.VCpy(1.0, v, v + 1, 3);  // ascending: each element receives the first
  out.expect_bits("VCpy onto its source shifted by one", {1, 1, 1, 1, kSentinel}, v);
}

inline void rhs_inside_matrix(const Api &api, Outcome &out) {
  // A = (2 1; 1 3) stored 2, 1, 1, 3; b is A's second column (1, 3), so
  // x = (0, 1) lands there.  Every step is exact.
  double m[5] = {2, 1, 1, 3, kSentinel};
  api.LSolve(Flag("N"), m, 2, m + 2);
  out.expect_bits("LSolve with pdDest inside pdMatA", {2, 1, 0, 1, kSentinel}, m);
}

}  // namespace layout_detail

inline const std::vector<Case> kLayoutCases = {
    {"BlockInsideMatrices", layout_detail::block_inside},
    {"ShiftedCopy", layout_detail::shifted_copy},
    {"RhsInsideMatrix", layout_detail::rhs_inside_matrix},
};

}  // namespace orvane_cases

#endif
