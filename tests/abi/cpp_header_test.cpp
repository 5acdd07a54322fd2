// The public header as a strict C++ host sees it: flags passed as string
// literals and as std::string::c_str(), arrays held in const containers,
// and every routine's type that of src/orvane.exports.  Compiled with
// -Wwrite-strings and -pedantic-errors.
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "ORVANE.h"
#include "orvane_routines.h"

#define SIGNATURE_CHECK(ordinal, name, result, params)                         \
  static_assert(std::is_same<decltype(&::name), result(ORVANE_CALL *) params>::value, \
                #name " differs from its line in src/orvane.exports");
ORVANE_SIGNATURES(SIGNATURE_CHECK)
#undef SIGNATURE_CHECK

int main() {
  const std::vector<double> x = {1.0, 2.0, 3.0, 4.0};
  const std::vector<double> a = {4.0, 0.0, 0.0, 2.0};
  const std::vector<double> t = {0.0, 1.0, 2.0, 3.0}, v = {1.0, 3.0, 5.0, 7.0};
  const std::string transpose = "Transpose", plain = "n";
  std::vector<double> y(4), m(4), p(2), b = {8.0, 6.0};
  int failures = 0;

  if (VProd(x.data(), x.data(), 4) != 30.0) ++failures;
  if (VNorm1(x.data(), 4) != 10.0 || VNormMax(x.data(), 4) != 4.0) ++failures;
  MCpy(transpose.c_str(), 1.0, x.data(), 2, 2, m.data());
  if (m[1] != 3.0 || m[2] != 2.0) ++failures;
  MVMul("T", 1.0, x.data(), 2, 2, x.data(), 0.0, y.data());
  if (y[0] != 5.0 || y[1] != 11.0) ++failures;
  MSum(plain.c_str(), -1.0, x.data(), 2, 2, m.data());
  if (m[0] != 0.0 || m[1] != 1.0) ++failures;
  LSolve(plain.c_str(), a.data(), 2, b.data());
  if (b[0] != 2.0 || b[1] != 3.0) ++failures;
  LPolyFit(t.data(), v.data(), 4, p.data(), 1);
  if (!(p[0] > 1.999 && p[0] < 2.001 && p[1] > 0.999 && p[1] < 1.001)) ++failures;
  if (failures != 0) {
    std::printf("%d checks failed\n", failures);
    return 1;
  }
  std::printf("C++ host: all checks passed\n");
  return 0;
}
