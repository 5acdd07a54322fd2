// Every shared case, and the routines a host resolves to run them.
#ifndef ORVANE_TEST_ALL_CASES_H
#define ORVANE_TEST_ALL_CASES_H

#include "layout_cases.h"
#include "matrix_cases.h"
#include "orvane_routines.h"
#include "refusal_cases.h"
#include "rounding_cases.h"
#include "solve_cases.h"
#include "vector_cases.h"

namespace orvane_cases {

inline std::vector<Case> all_cases() {
  std::vector<Case> all;
  for (const auto *table : {&kVectorCases, &kMatrixCases, &kSolveCases, &kRoundingCases,
                            &kLayoutCases})
    all.insert(all.end(), table->begin(), table->end());
  return all;
}

// The routines of the header with their ordinals in the export table.
struct Routine {
  const char *name;
  int ordinal;
};

inline const Routine kRoutines[] = {
#define ORVANE_ROUTINE_ENTRY(ordinal, name, bytes) {#name, ordinal},
    ORVANE_ROUTINES(ORVANE_ROUTINE_ENTRY)
#undef ORVANE_ROUTINE_ENTRY
};

// Stores `address` as the entry of routine `name`.
inline void set_routine(Api &api, const char *name, void *address) {
#define ORVANE_SET(ordinal, r, bytes) \
  if (std::strcmp(name, #r) == 0) api.r = reinterpret_cast<decltype(api.r)>(address);
  ORVANE_ROUTINES(ORVANE_SET)
#undef ORVANE_SET
}

}  // namespace orvane_cases

#endif
