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

// The routines of the header with their ordinals in the export table, and
// whether this tree has the routine yet.
struct Routine {
  const char *name;
  int ordinal;
  bool pending;
};

#ifdef ORVANE_PENDING_MIni
#define ORVANE_IS_PENDING_MIni true
#else
#define ORVANE_IS_PENDING_MIni false
#endif
#ifdef ORVANE_PENDING_MCpyBlock
#define ORVANE_IS_PENDING_MCpyBlock true
#else
#define ORVANE_IS_PENDING_MCpyBlock false
#endif
#ifdef ORVANE_PENDING_MSum
#define ORVANE_IS_PENDING_MSum true
#else
#define ORVANE_IS_PENDING_MSum false
#endif
#ifdef ORVANE_PENDING_MVMul
#define ORVANE_IS_PENDING_MVMul true
#else
#define ORVANE_IS_PENDING_MVMul false
#endif
#ifdef ORVANE_PENDING_MMMul
#define ORVANE_IS_PENDING_MMMul true
#else
#define ORVANE_IS_PENDING_MMMul false
#endif
#ifdef ORVANE_PENDING_LSolve
#define ORVANE_IS_PENDING_LSolve true
#else
#define ORVANE_IS_PENDING_LSolve false
#endif
#ifdef ORVANE_PENDING_LPolyFit
#define ORVANE_IS_PENDING_LPolyFit true
#else
#define ORVANE_IS_PENDING_LPolyFit false
#endif
#ifdef ORVANE_PENDING_VPolyVal
#define ORVANE_IS_PENDING_VPolyVal true
#else
#define ORVANE_IS_PENDING_VPolyVal false
#endif

inline const Routine kRoutines[] = {
    {"MIni", 1, ORVANE_IS_PENDING_MIni},
    {"MCpy", 2, false},
    {"MCpyBlock", 3, ORVANE_IS_PENDING_MCpyBlock},
    {"MSum", 4, ORVANE_IS_PENDING_MSum},
    {"MVMul", 5, ORVANE_IS_PENDING_MVMul},
    {"MMMul", 6, ORVANE_IS_PENDING_MMMul},
    {"LSolve", 7, ORVANE_IS_PENDING_LSolve},
    {"LPolyFit", 8, ORVANE_IS_PENDING_LPolyFit},
    {"VCpy", 9, false},
    {"VSwap", 10, false},
    {"VProd", 11, false},
    {"VProdT", 12, false},
    {"VNorm1", 13, false},
    {"VNormMax", 14, false},
    {"VPolyVal", 15, ORVANE_IS_PENDING_VPolyVal},
    {"VIni", 16, false},
    {"VSin", 17, false},
    {"VCos", 18, false},
    {"VSum", 19, false},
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
