// Shared cases of the five refusals: one request per message, each of
// which must show its notice exactly once and write nothing.
#ifndef ORVANE_TEST_REFUSAL_CASES_H
#define ORVANE_TEST_REFUSAL_CASES_H

#include "cases.h"

namespace orvane_cases {
namespace refusal_detail {

constexpr double kSentinel = 99.0;

inline void bad_flag(const Api &api, Outcome &out) {
  double a[4] = {1, 2, 3, 4}, d[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
  api.MCpy(Flag("x"), 1.0, a, 2, 2, d);
  out.expect_bits("MCpy with flag x leaves the destination", {kSentinel, kSentinel, kSentinel, kSentinel}, d);
}

// A missing flag string is refused like an unrecognised one, never read.
inline void null_flag(const Api &api, Outcome &out) {
  double a[4] = {1, 2, 3, 4}, d[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
  api.MCpy(nullptr, 1.0, a, 2, 2, d);
  out.expect_bits("MCpy with no flag leaves the destination", {kSentinel, kSentinel, kSentinel, kSentinel}, d);
}

inline void same_array(const Api &api, Outcome &out) {
  double a[4] = {1, kNegZero, kPayloadNaN, 4};
  api.MCpy(Flag("T"), 2.0, a, 2, 2, a);
  out.expect_bits("MCpy onto its source leaves it", {1, kNegZero, kPayloadNaN, 4}, a);
}

inline void too_few_points(const Api &api, Outcome &out) {
  double t[2] = {0, 1}, y[2] = {1, 2}, p[3] = {kSentinel, kSentinel, kSentinel};
  api.LPolyFit(t, y, 2, p, 2);
  out.expect_bits("LPolyFit with too few points leaves pdPoly", {kSentinel, kSentinel, kSentinel}, p);
}

inline void block_too_tall(const Api &api, Outcome &out) {
  double a[6] = {1, 2, 3, 4, 5, 6}, d[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
  api.MCpyBlock(Flag("N"), 1.0, a, 3, 2, 2, d, 1);
  out.expect_bits("MCpyBlock too tall leaves the destination", {kSentinel, kSentinel, kSentinel, kSentinel}, d);
}

// Row 0 has no entry to pivot on, so the refusal comes before any step has
// transformed the right-hand side.
inline void singular(const Api &api, Outcome &out) {
  double a[4] = {0, 3, 0, 4}, b[2] = {7, 8};
  api.LSolve(Flag("N"), a, 2, b);
  out.expect_bits("LSolve singular leaves the right-hand side", {7, 8}, b);
  out.expect_bits("LSolve singular leaves the matrix", {0, 3, 0, 4}, a);
}

}  // namespace refusal_detail

inline const std::vector<Refusal> kRefusals = {
    {"FlagX", 1, kFlagText, refusal_detail::bad_flag},
    {"NullFlag", 1, kFlagText, refusal_detail::null_flag},
    {"SameArray", 2, kSameArrayText, refusal_detail::same_array},
    {"TooFewPoints", 3, kDegreeText, refusal_detail::too_few_points},
    {"BlockTooTall", 4, kDimensionText, refusal_detail::block_too_tall},
    {"Singular", 5, kSingularText, refusal_detail::singular},
};

}  // namespace orvane_cases

#endif
