// Sixteen threads calling every routine at once, each on arrays of its own:
// every result must have the bits of the same call made on one thread.  The
// threads start before any other call of the process, so they also race for
// the library's first choice of its kernels.  Under ThreadSanitizer (the
// build-tsan tree) the library and this test are both instrumented.
#include <atomic>
#include <map>
#include <thread>

#include "ORVANE.h"
#include "all_cases.h"
#include "direct_api.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::IsEmpty;

using Result = std::vector<double>;

void append(Result &r, const std::vector<double> &v) { r.insert(r.end(), v.begin(), v.end()); }

// Each workload calls one routine (both flags where it has them) on arrays
// made from `seed`, and returns everything the calls wrote or returned.
struct Workload {
  const char *name;
  Result (*run)(unsigned seed);
};

Result vector_routines(unsigned seed) {
  const int n = 1001;
  Result r;
  std::vector<double> x = sample(n, seed), y = sample(n, seed + 1), d(n);
  VIni(d.data(), n, -3.5, 0.25 * seed);
  append(r, d);
  VCpy(-1.0, x.data(), d.data(), n);
  append(r, d);
  VCpy(0.75, x.data(), d.data(), n);
  append(r, d);
  VSum(1.5, x.data(), n, d.data());
  append(r, d);
  VSwap(x.data(), d.data(), n);
  append(r, x);
  VSin(y.data(), n, d.data());
  append(r, d);
  VCos(y.data(), n, d.data());
  append(r, d);
  r.push_back(VProd(x.data(), y.data(), n));
  r.push_back(VNorm1(y.data(), n));
  r.push_back(VNormMax(y.data(), n));
  std::vector<double> outer(std::size_t{37} * 29);
  VProdT(2.5, x.data(), 37, y.data(), 29, outer.data());
  append(r, outer);
  std::vector<double> poly = sample(7, seed + 2);
  VPolyVal(poly.data(), 6, y.data(), n, d.data());
  append(r, d);
  return r;
}

Result matrix_copies(unsigned seed) {
  const int rows = 37, cols = 29;
  Result r;
  std::vector<double> a = sample(std::size_t{rows} * cols, seed), d(a.size());
  MIni(d.data(), rows, cols, a.data());
  append(r, d);
  for (const char *f : {"N", "T"}) {
    MCpy(flag(f), 1.5, a.data(), rows, cols, d.data());
    append(r, d);
    std::vector<double> block(std::size_t{40} * 40, kSentinel);
    MCpyBlock(flag(f), -1.0, a.data(), rows, 20, 15, block.data(), 40);
    append(r, block);
  }
  MSum(flag("N"), 0.5, a.data(), rows, cols, d.data());
  append(r, d);
  std::vector<double> sq = sample(std::size_t{40} * 40, seed + 1), b = sample(sq.size(), seed + 2);
  MSum(flag("T"), -2.0, sq.data(), 40, 40, b.data());
  append(r, b);
  return r;
}

Result products(unsigned seed) {
  Result r;
  for (double beta : {0.0, 0.5}) {
    std::vector<double> a = sample(std::size_t{90} * 70, seed), x = sample(90, seed + 1),
                        y = sample(90, seed + 2);
    MVMul(flag("N"), 1.25, a.data(), 90, 70, x.data(), beta, y.data());
    append(r, y);
    MVMul(flag("T"), 1.25, a.data(), 90, 70, x.data(), beta, y.data());
    append(r, y);
    std::vector<double> b = sample(std::size_t{70} * 50, seed + 3),
                        c = sample(std::size_t{90} * 50, seed + 4);
    MMMul(flag("N"), -0.5, a.data(), 90, 70, b.data(), 50, beta, c.data());
    append(r, c);
    std::vector<double> bt = sample(std::size_t{90} * 50, seed + 5),
                        ct = sample(std::size_t{70} * 50, seed + 6);
    MMMul(flag("T"), 2.0, a.data(), 90, 70, bt.data(), 50, beta, ct.data());
    append(r, ct);
  }
  return r;
}

Result solvers(unsigned seed) {
  Result r;
  for (const char *f : {"N", "T"}) {
    std::vector<double> a = sample(std::size_t{80} * 80, seed), b = sample(80, seed + 1);
    LSolve(flag(f), a.data(), 80, b.data());
    append(r, b);
  }
  for (int points : {6, 50}) {
    std::vector<double> t = sample(points, seed + 2), y = sample(points, seed + 3), p(6);
    LPolyFit(t.data(), y.data(), points, p.data(), 5);
    append(r, p);
  }
  return r;
}

const Workload kWorkloads[] = {{"vectors", vector_routines},
                               {"copies", matrix_copies},
                               {"products", products},
                               {"solvers", solvers}};
constexpr int kThreads = 16;
constexpr int kRounds = 3;

// The refusals of the shared cases, and a solve whose work arrays no heap
// can give, each called once per round by every thread.
void refuse_all(std::atomic<int> &failures) {
  const orvane_cases::Api api = orvane_cases::direct_api();
  for (const orvane_cases::Refusal &refusal : orvane_cases::kRefusals) {
    orvane_cases::Outcome out;
    refusal.run(api, out);
    failures += static_cast<int>(out.failures().size());
  }
  double b[2] = {1, 2};
  LSolve(flag("N"), nullptr, INT32_MAX, b);
  if (b[0] != 1 || b[1] != 2) ++failures;
}

// Runs every workload kRounds times on each of kThreads threads (thread t
// with seed t), then compares with one thread's results.
void run_concurrently(bool with_refusals) {
  std::vector<std::vector<Result>> got(kThreads, std::vector<Result>(std::size(kWorkloads)));
  std::atomic<int> mismatches{0}, refusal_failures{0};
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        for (int round = 0; round < kRounds; ++round) {
          for (std::size_t w = 0; w < std::size(kWorkloads); ++w) {
            Result r = kWorkloads[w].run(static_cast<unsigned>(t));
            if (round == 0)
              got[t][w] = std::move(r);
            else if (bits(r) != bits(got[t][w]))
              ++mismatches;
          }
          if (with_refusals) refuse_all(refusal_failures);
        }
      });
    for (auto &th : threads) th.join();
  }
  EXPECT_EQ(mismatches, 0) << "a thread's rounds differ";
  EXPECT_EQ(refusal_failures, 0) << "a refusal wrote";
  for (int t = 0; t < kThreads; ++t)
    for (std::size_t w = 0; w < std::size(kWorkloads); ++w)
      EXPECT_EQ(bits(got[t][w]), bits(kWorkloads[w].run(static_cast<unsigned>(t))))
          << kWorkloads[w].name << " on thread " << t;
}

TEST(Threads, EveryRoutineAtOnceGivesTheOneThreadBits) {
  EXPECT_THAT(notices_of([] { run_concurrently(false); }), IsEmpty());
}

TEST(Threads, RefusalsFromManyThreadsEachGiveOneWholeLine) {
  const std::vector<std::string> lines = notices_of([] { run_concurrently(true); });
  std::map<std::string, int> count;
  for (const std::string &line : lines) ++count[line];
  std::map<std::string, int> want;
  for (const orvane_cases::Refusal &refusal : orvane_cases::kRefusals)
    want[notice(refusal.text)] += kThreads * kRounds;  // two refusals may share a text
  want[notice(kNoMemoryText)] = kThreads * kRounds;
  EXPECT_EQ(count, want);
}

}  // namespace
