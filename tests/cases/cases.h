// Test cases shared by every host of the library: the Linux gtest suite
// calls the routines directly, the host of each Windows DLL through the
// addresses it resolved from Orvane.dll.  Plain C++17, no test framework:
// a case calls the routines through an Api and records what went wrong in
// an Outcome.
#ifndef ORVANE_TEST_CASES_H
#define ORVANE_TEST_CASES_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ORVANE.h"
#include "bits.h"
#include "orvane_routines.h"
#include "texts.h"

namespace orvane_cases {

using orvane_test::bits;
using orvane_test::from_bits;
using orvane_test::kDegreeText;
using orvane_test::kDimensionText;
using orvane_test::kFlagText;
using orvane_test::kInf;
using orvane_test::kNaN;
using orvane_test::kNegZero;
using orvane_test::kPayloadNaN;
using orvane_test::kSameArrayText;
using orvane_test::kSignallingNaN;
using orvane_test::kSingularText;

// Every routine of the header, as a host that resolved them by name holds
// them.
struct Api {
#define ORVANE_API_ENTRY(ordinal, name, bytes) decltype(&::name) name = nullptr;
  ORVANE_ROUTINES(ORVANE_API_ENTRY)
#undef ORVANE_API_ENTRY
};

// A double returned by a routine travels in x87 st(0) on 32-bit x86 (the
// ABI of both Windows and Linux there), and loading a signalling NaN into
// st(0) quiets it.  Only the value a routine returns is affected: arrays it
// writes keep signalling NaNs bit for bit.  Expected bits of returned
// values pass through here.
inline std::uint64_t returned_bits(std::uint64_t b) {
#if defined(__i386__) || defined(_M_IX86)
  const bool is_nan = (b & 0x7FF0000000000000ull) == 0x7FF0000000000000ull &&
                      (b & 0x000FFFFFFFFFFFFFull) != 0;
  if (is_nan) b |= 0x0008000000000000ull;
#endif
  return b;
}

class Outcome {
 public:
  void expect(bool ok, const std::string &what) {
    if (!ok) failures_.push_back(what);
  }
  void expect_bits(const std::string &what, std::uint64_t want, double got) {
    if (bits(got) != want) {
      char line[160];
      std::snprintf(line, sizeof line, ": want 0x%016llx, got 0x%016llx (%.17g)",
                    static_cast<unsigned long long>(want),
                    static_cast<unsigned long long>(bits(got)), got);
      failures_.push_back(what + line);
    }
  }
  void expect_bits(const std::string &what, double want, double got) {
    expect_bits(what, bits(want), got);
  }
  // Element by element; `got` must hold want.size() elements.
  void expect_bits(const std::string &what, const std::vector<double> &want,
                   const double *got) {
    for (std::size_t i = 0; i < want.size(); ++i)
      expect_bits(what + "[" + std::to_string(i) + "]", want[i], got[i]);
  }
  void expect_bits(const std::string &what, const std::vector<double> &want,
                   const std::vector<double> &got) {
    expect(got.size() == want.size(), what + ": wrong length");
    if (got.size() == want.size()) expect_bits(what, want, got.data());
  }
  // For results the contract fixes only to within rounding.
  void expect_near(const std::string &what, double want, double got, double tolerance) {
    if (!(std::fabs(got - want) <= tolerance)) {
      char line[120];
      std::snprintf(line, sizeof line, ": want %.17g, got %.17g", want, got);
      failures_.push_back(what + line);
    }
  }
  const std::vector<std::string> &failures() const { return failures_; }

 private:
  std::vector<std::string> failures_;
};

// A case: calls routines and checks every element they may write.
struct Case {
  const char *name;
  void (*run)(const Api &api, Outcome &out);
};

// A refused request: `run` makes the call, which must show exactly one
// notice with `text` (message `code`), and then checks that nothing was
// written.  The host that runs it watches for the notice.
struct Refusal {
  const char *name;
  int code;
  const char *text;
  void (*run)(const Api &api, Outcome &out);
};

// A flag in a writable buffer of the host's own, as a host that builds its
// flags passes them (the strict header tests pass literals).
struct Flag {
  explicit Flag(const char *text) { std::snprintf(s, sizeof s, "%s", text); }
  char s[16];
  operator char *() { return s; }
};

}  // namespace orvane_cases

#endif
