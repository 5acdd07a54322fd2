// Every shared case, and the routines a host resolves to run them.
#ifndef ORVANE_TEST_ALL_CASES_H
#define ORVANE_TEST_ALL_CASES_H

#include "matrix_cases.h"
#include "refusal_cases.h"
#include "solve_cases.h"
#include "vector_cases.h"

namespace orvane_cases {

inline std::vector<Case> all_cases() {
  std::vector<Case> all;
  for (const auto *table : {&kVectorCases, &kMatrixCases, &kSolveCases})
    all.insert(all.end(), table->begin(), table->end());
  return all;
}

// The routines of the header with their ordinals in the export table.
struct Routine {
  const char *name;
  int ordinal;
};

inline const Routine kRoutines[] = {
    {"MIni", 1},
    {"MCpy", 2},
    {"MCpyBlock", 3},
    {"MSum", 4},
    {"MVMul", 5},
    {"MMMul", 6},
    {"LSolve", 7},
    {"LPolyFit", 8},
    {"VCpy", 9},
    {"VSwap", 10},
    {"VProd", 11},
    {"VProdT", 12},
    {"VNorm1", 13},
    {"VNormMax", 14},
    {"VPolyVal", 15},
    {"VIni", 16},
    {"VSin", 17},
    {"VCos", 18},
    {"VSum", 19},
};

// Stores `address` as the entry of routine `name`.
inline void set_routine(Api &api, const char *name, void *address) {
#define ORVANE_SET(r) \
  if (std::strcmp(name, #r) == 0) api.r = reinterpret_cast<decltype(api.r)>(address);
  ORVANE_SET(MIni) ORVANE_SET(MCpy) ORVANE_SET(MCpyBlock) ORVANE_SET(MSum)
  ORVANE_SET(MVMul) ORVANE_SET(MMMul) ORVANE_SET(LSolve) ORVANE_SET(LPolyFit)
  ORVANE_SET(VCpy) ORVANE_SET(VSwap) ORVANE_SET(VProd) ORVANE_SET(VProdT)
  ORVANE_SET(VNorm1) ORVANE_SET(VNormMax) ORVANE_SET(VPolyVal) ORVANE_SET(VIni)
  ORVANE_SET(VSin) ORVANE_SET(VCos) ORVANE_SET(VSum)
#undef ORVANE_SET
}

}  // namespace orvane_cases

#endif
