// The routines as a host linked against the library calls them.
#ifndef ORVANE_TEST_DIRECT_API_H
#define ORVANE_TEST_DIRECT_API_H

#include "cases.h"

namespace orvane_cases {

inline Api direct_api() {
  Api api;
#define ORVANE_DIRECT_ENTRY(ordinal, name, bytes) api.name = &::name;
  ORVANE_ROUTINES(ORVANE_DIRECT_ENTRY)
#undef ORVANE_DIRECT_ENTRY
  return api;
}

}  // namespace orvane_cases

#endif
