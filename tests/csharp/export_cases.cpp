// Runs the shared cases (tests/cases) against the shared library and writes
// every call they make to a file, for hosts in other languages to replay:
// each argument, the contents of every array before and after the call, the
// value returned and the notices shown.  The cases check their own results
// as they run, so the file holds only calls whose outcome the cases accept.
//
//   export_cases OUT
//
// Arrays are written as regions: the arrays of one call that share elements
// form one region, and each array argument is a region and an offset into
// it, so a host replays aliased and overlapping calls as they were made.
// How many elements an array covers follows from the routine's dimensions.
// A destination the routine only writes is recorded before the call as
// well, whatever it holds (the cases need not initialise it), so this
// program reads memory it did not write and is not run under memcheck.
//
// The file, one record per call:
//   call NAME CASE
//   flag HEX | double BITS | int VALUE | array REGION OFFSET   (in order)
//   region LENGTH BITS...              (each region before the call)
//   after REGION BITS...               (each region after it)
//   result BITS                        (VProd, VNorm1, VNormMax)
//   notice TEXT                        (each notice shown, in order)
//   end
// BITS are 16 hex digits; HEX is the flag's bytes in hex, "-" when empty,
// "null" for a null pointer.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "all_cases.h"
#include "test_support.h"

namespace {

using orvane_cases::Api;
using orvane_cases::Outcome;

std::FILE *out = nullptr;
const char *current_case = "";
std::vector<std::string> case_notices;  // of the current case, in order

std::int64_t count(std::int32_t w) { return w > 0 ? w : 0; }
std::int64_t area(std::int32_t r, std::int32_t c) { return count(r) * count(c); }
// The extent of a column-major block with column stride `ld`.
std::int64_t block(std::int32_t rows, std::int32_t cols, std::int32_t ld) {
  return rows > 0 && cols > 0 ? std::int64_t{cols - 1} * ld + rows : 0;
}
bool transposed(const char *flag) { return flag && (flag[0] == 'T' || flag[0] == 't'); }

// One call being recorded.
class Call {
 public:
  explicit Call(const char *name) : name_(name) {}
  void flag(const char *s) {
    if (!s) {
      args_.push_back("flag null");
      return;
    }
    std::string hex;
    for (const char *p = s; *p != '\0'; ++p) {
      char b[3];
      std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(*p));
      hex += b;
    }
    args_.push_back("flag " + (hex.empty() ? std::string("-") : hex));
  }
  void real(double d) { args_.push_back("double " + hex(orvane_test::bits(d))); }
  void dim(std::int32_t w) { args_.push_back("int " + std::to_string(w)); }
  void array(const double *p, std::int64_t n) {
    args_.push_back("");  // filled in once the regions are known
    arrays_.push_back({p, n, args_.size() - 1});
  }
  void run(const std::function<void()> &call) { record(call, nullptr); }
  double run_returning(const std::function<double()> &call) {
    double value = 0.0;
    record([&] { value = call(); }, &value);
    return value;
  }

 private:
  struct Array {
    const double *p;
    std::int64_t n;
    std::size_t arg;
  };
  struct Region {
    const double *base;
    std::int64_t n;
  };
  static std::string hex(std::uint64_t b) {
    char s[17];
    std::snprintf(s, sizeof s, "%016" PRIx64, b);
    return s;
  }
  std::string contents(const Region &r) const {
    std::string s;
    for (std::int64_t i = 0; i < r.n; ++i) s += " " + hex(orvane_test::bits(r.base[i]));
    return s;
  }
  // Arrays that share elements, or start at one address, join one region.
  std::vector<Region> regions() {
    std::vector<Array> by_start = arrays_;
    std::sort(by_start.begin(), by_start.end(),
              [](const Array &a, const Array &b) { return a.p < b.p; });
    std::vector<Region> rs;
    for (const Array &a : by_start) {
      if (!rs.empty() && (a.p == rs.back().base || a.p < rs.back().base + rs.back().n)) {
        rs.back().n = std::max(rs.back().n, (a.p - rs.back().base) + a.n);
      } else {
        rs.push_back({a.p, a.n});
      }
    }
    for (const Array &a : arrays_) {
      for (std::size_t r = 0; r < rs.size(); ++r) {
        if (a.p >= rs[r].base && (a.p == rs[r].base || a.p < rs[r].base + rs[r].n)) {
          args_[a.arg] = "array " + std::to_string(r) + " " + std::to_string(a.p - rs[r].base);
          break;
        }
      }
    }
    return rs;
  }
  void record(const std::function<void()> &call, const double *value) {
    const std::vector<Region> rs = regions();
    std::fprintf(out, "call %s %s\n", name_, current_case);
    for (const std::string &a : args_) std::fprintf(out, "%s\n", a.c_str());
    for (const Region &r : rs)
      std::fprintf(out, "region %lld%s\n", static_cast<long long>(r.n), contents(r).c_str());
    const std::vector<std::string> notices = orvane_test::notices_of(call);
    for (std::size_t r = 0; r < rs.size(); ++r)
      std::fprintf(out, "after %zu%s\n", r, contents(rs[r]).c_str());
    if (value != nullptr) std::fprintf(out, "result %s\n", hex(orvane_test::bits(*value)).c_str());
    for (const std::string &n : notices) {
      const std::string prefix = "DLL_Error: ";
      const std::string text = n.compare(0, prefix.size(), prefix) == 0 ? n.substr(prefix.size()) : n;
      std::fprintf(out, "notice %s\n", text.c_str());
      case_notices.push_back(text);
    }
    std::fprintf(out, "end\n");
  }

  const char *name_;
  std::vector<std::string> args_;
  std::vector<Array> arrays_;
};

// The recording routines, one per export: each states how many elements
// of every array its dimensions address, then makes the real call.
void ORVANE_CALL rec_MIni(double *pdMat, int32_t wNumR, int32_t wNumC, const double *pdVet) {
  Call c("MIni");
  // pdVet needs an entry for every column that receives one: that of the
  // last element on the stride wNumR + 1.
  std::int64_t vet = 0;
  if (area(wNumR, wNumC) > 0) {
    const std::int64_t last = (area(wNumR, wNumC) - 1) / (wNumR + 1) * (wNumR + 1);
    vet = last / wNumR + 1;
  }
  c.array(pdMat, area(wNumR, wNumC));
  c.dim(wNumR);
  c.dim(wNumC);
  c.array(pdVet, vet);
  c.run([&] { ::MIni(pdMat, wNumR, wNumC, pdVet); });
}

void ORVANE_CALL rec_MCpy(const char *pcFlag, double dAlpha, const double *pdMat, int32_t wDim1,
                          int32_t wDim2, double *pdDest) {
  Call c("MCpy");
  c.flag(pcFlag);
  c.real(dAlpha);
  c.array(pdMat, area(wDim1, wDim2));
  c.dim(wDim1);
  c.dim(wDim2);
  c.array(pdDest, area(wDim1, wDim2));
  c.run([&] { ::MCpy(pcFlag, dAlpha, pdMat, wDim1, wDim2, pdDest); });
}

void ORVANE_CALL rec_MCpyBlock(const char *pcFlag, double dAlpha, const double *pdMat,
                               int32_t wDimS1, int32_t wNumR, int32_t wNumC, double *pdDest,
                               int32_t wDimD1) {
  Call c("MCpyBlock");
  c.flag(pcFlag);
  c.real(dAlpha);
  c.array(pdMat, block(wNumR, wNumC, wDimS1));
  c.dim(wDimS1);
  c.dim(wNumR);
  c.dim(wNumC);
  c.array(pdDest, transposed(pcFlag) ? block(wNumC, wNumR, wDimD1) : block(wNumR, wNumC, wDimD1));
  c.dim(wDimD1);
  c.run([&] { ::MCpyBlock(pcFlag, dAlpha, pdMat, wDimS1, wNumR, wNumC, pdDest, wDimD1); });
}

void ORVANE_CALL rec_MSum(const char *pcFlag, double dAlpha, const double *pdMatA, int32_t wNumR,
                          int32_t wNumC, double *pdMatB) {
  Call c("MSum");
  c.flag(pcFlag);
  c.real(dAlpha);
  c.array(pdMatA, area(wNumR, wNumC));
  c.dim(wNumR);
  c.dim(wNumC);
  c.array(pdMatB, area(wNumR, wNumC));
  c.run([&] { ::MSum(pcFlag, dAlpha, pdMatA, wNumR, wNumC, pdMatB); });
}

void ORVANE_CALL rec_MVMul(const char *pcFlag, double dAlpha, const double *pdMat, int32_t wDimR,
                           int32_t wDimC, const double *pdVec, double dBeta, double *pdDest) {
  Call c("MVMul");
  const bool t = transposed(pcFlag);
  c.flag(pcFlag);
  c.real(dAlpha);
  c.array(pdMat, area(wDimR, wDimC));
  c.dim(wDimR);
  c.dim(wDimC);
  c.array(pdVec, count(t ? wDimR : wDimC));
  c.real(dBeta);
  c.array(pdDest, count(t ? wDimC : wDimR));
  c.run([&] { ::MVMul(pcFlag, dAlpha, pdMat, wDimR, wDimC, pdVec, dBeta, pdDest); });
}

void ORVANE_CALL rec_MMMul(const char *pcFlag, double dAlpha, const double *pdMatA,
                           int32_t wDimAR, int32_t wDimAC, const double *pdMatB, int32_t wDimBC,
                           double dBeta, double *pdDest) {
  Call c("MMMul");
  const bool t = transposed(pcFlag);
  c.flag(pcFlag);
  c.real(dAlpha);
  c.array(pdMatA, area(wDimAR, wDimAC));
  c.dim(wDimAR);
  c.dim(wDimAC);
  c.array(pdMatB, area(t ? wDimAR : wDimAC, wDimBC));
  c.dim(wDimBC);
  c.real(dBeta);
  c.array(pdDest, area(t ? wDimAC : wDimAR, wDimBC));
  c.run([&] {
    ::MMMul(pcFlag, dAlpha, pdMatA, wDimAR, wDimAC, pdMatB, wDimBC, dBeta, pdDest);
  });
}

void ORVANE_CALL rec_LSolve(const char *pcFlag, const double *pdMatA, int32_t wDim,
                            double *pdDest) {
  Call c("LSolve");
  c.flag(pcFlag);
  c.array(pdMatA, area(wDim, wDim));
  c.dim(wDim);
  c.array(pdDest, count(wDim));
  c.run([&] { ::LSolve(pcFlag, pdMatA, wDim, pdDest); });
}

void ORVANE_CALL rec_LPolyFit(const double *pdTempi, const double *pdVal, int32_t wDim,
                              double *pdPoly, int32_t wGrado) {
  Call c("LPolyFit");
  c.array(pdTempi, count(wDim));
  c.array(pdVal, count(wDim));
  c.dim(wDim);
  c.array(pdPoly, wGrado >= 0 ? std::int64_t{wGrado} + 1 : 0);
  c.dim(wGrado);
  c.run([&] { ::LPolyFit(pdTempi, pdVal, wDim, pdPoly, wGrado); });
}

void ORVANE_CALL rec_VCpy(double dAlpha, const double *pdVec, double *pdDest, int32_t wDim) {
  Call c("VCpy");
  c.real(dAlpha);
  c.array(pdVec, count(wDim));
  c.array(pdDest, count(wDim));
  c.dim(wDim);
  c.run([&] { ::VCpy(dAlpha, pdVec, pdDest, wDim); });
}

void ORVANE_CALL rec_VSwap(double *pdVec, double *pdDest, int32_t wDim) {
  Call c("VSwap");
  c.array(pdVec, count(wDim));
  c.array(pdDest, count(wDim));
  c.dim(wDim);
  c.run([&] { ::VSwap(pdVec, pdDest, wDim); });
}

double ORVANE_CALL rec_VProd(const double *pdVec, const double *pdDest, int32_t wDim) {
  Call c("VProd");
  c.array(pdVec, count(wDim));
  c.array(pdDest, count(wDim));
  c.dim(wDim);
  return c.run_returning([&] { return ::VProd(pdVec, pdDest, wDim); });
}

void ORVANE_CALL rec_VProdT(double dAlpha, const double *pdVecA, int32_t wDimA,
                            const double *pdVecB, int32_t wDimB, double *MRes) {
  Call c("VProdT");
  c.real(dAlpha);
  c.array(pdVecA, count(wDimA));
  c.dim(wDimA);
  c.array(pdVecB, count(wDimB));
  c.dim(wDimB);
  c.array(MRes, area(wDimA, wDimB));
  c.run([&] { ::VProdT(dAlpha, pdVecA, wDimA, pdVecB, wDimB, MRes); });
}

double ORVANE_CALL rec_VNorm1(const double *pdVec, int32_t wDim) {
  Call c("VNorm1");
  c.array(pdVec, count(wDim));
  c.dim(wDim);
  return c.run_returning([&] { return ::VNorm1(pdVec, wDim); });
}

double ORVANE_CALL rec_VNormMax(const double *pdVec, int32_t wDim) {
  Call c("VNormMax");
  c.array(pdVec, count(wDim));
  c.dim(wDim);
  return c.run_returning([&] { return ::VNormMax(pdVec, wDim); });
}

void ORVANE_CALL rec_VPolyVal(const double *pdPoly, int32_t wGrado, const double *pdTempi,
                              int32_t wDim, double *pdValori) {
  Call c("VPolyVal");
  c.array(pdPoly, wGrado >= 0 ? std::int64_t{wGrado} + 1 : 0);
  c.dim(wGrado);
  c.array(pdTempi, count(wDim));
  c.dim(wDim);
  c.array(pdValori, count(wDim));
  c.run([&] { ::VPolyVal(pdPoly, wGrado, pdTempi, wDim, pdValori); });
}

void ORVANE_CALL rec_VIni(double *pdVet, int32_t wDim, double wFirst, double wLast) {
  Call c("VIni");
  c.array(pdVet, count(wDim));
  c.dim(wDim);
  c.real(wFirst);
  c.real(wLast);
  c.run([&] { ::VIni(pdVet, wDim, wFirst, wLast); });
}

void ORVANE_CALL rec_VSin(const double *pdVetX, int32_t wDim, double *pdVetY) {
  Call c("VSin");
  c.array(pdVetX, count(wDim));
  c.dim(wDim);
  c.array(pdVetY, count(wDim));
  c.run([&] { ::VSin(pdVetX, wDim, pdVetY); });
}

void ORVANE_CALL rec_VCos(const double *pdVetX, int32_t wDim, double *pdVetY) {
  Call c("VCos");
  c.array(pdVetX, count(wDim));
  c.dim(wDim);
  c.array(pdVetY, count(wDim));
  c.run([&] { ::VCos(pdVetX, wDim, pdVetY); });
}

void ORVANE_CALL rec_VSum(double dAlpha, const double *pdVetA, int32_t wDim, double *pdVetB) {
  Call c("VSum");
  c.real(dAlpha);
  c.array(pdVetA, count(wDim));
  c.dim(wDim);
  c.array(pdVetB, count(wDim));
  c.run([&] { ::VSum(dAlpha, pdVetA, wDim, pdVetB); });
}

Api recording_api() {
  Api api;
#define ORVANE_RECORDING_ENTRY(ordinal, name, bytes) api.name = &rec_##name;
  ORVANE_ROUTINES(ORVANE_RECORDING_ENTRY)
#undef ORVANE_RECORDING_ENTRY
  return api;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_cases OUT\n");
    return 2;
  }
  out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  const Api api = recording_api();
  int failed = 0, cases = 0;
  auto report = [&](const char *name, const Outcome &o) {
    ++cases;
    for (const std::string &f : o.failures()) {
      std::fprintf(stderr, "%s: %s\n", name, f.c_str());
      ++failed;
    }
  };
  for (const orvane_cases::Case &c : orvane_cases::all_cases()) {
    current_case = c.name;
    case_notices.clear();
    Outcome o;
    c.run(api, o);
    o.expect(case_notices.empty(), "no notice");
    report(c.name, o);
  }
  for (const orvane_cases::Refusal &r : orvane_cases::kRefusals) {
    current_case = r.name;
    case_notices.clear();
    Outcome o;
    r.run(api, o);
    o.expect(case_notices == std::vector<std::string>{r.text}, "one notice, its own text");
    report(r.name, o);
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  std::printf("%d cases exported to %s, %d failed checks\n", cases, argv[1], failed);
  return failed == 0 ? 0 : 1;
}
