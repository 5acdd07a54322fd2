// orvane_product_parts: where a large product's time goes on this machine,
// each part timed alone on the same operands, the parts taking turns round
// after round (each keeps its best), beside the core's peak:
//
//   orvane_product_parts [n [rounds]]      (default 1000 20)
//
//   tile        the kernel set's tile on one pair of packed panels of kc
//               steps that stay in L1, call after call;
//   packing     the packing of A's and B's blocks, as the product packs
//               them (share of the product's time);
//   product     the whole blocked product C = A B of n x n (dAlpha 1,
//               dBeta 0), its work memory made once.
// The product's time less its packing is its tiles in place, streaming
// their packed panels from L2 and L3.  Links the static library for its
// kernels; times on one thread.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench.h"
#include "kernels/gemm.h"
#include "kernels/path_table.h"

namespace {

using orvane::Form;

struct Part {
  std::string name;
  double flops;  // per call, for the share of the peak; 0 for none
  std::function<void()> run;
  double best = 1e300;
};

double seconds_of(const std::function<void()> &f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<double> uniform(std::size_t count, std::uint64_t seed) {
  std::vector<double> v(count);
  std::uint64_t s = 0x9e3779b97f4a7c15ULL * (seed + 1);
  for (double &x : v) {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    x = static_cast<double>((s * 0x2545f4914f6cdd1dULL) >> 11) * 0x1p-52 - 1.0;
  }
  return v;
}

}  // namespace

int main(int argc, char **argv) {
  const std::int64_t n = argc > 1 ? std::max(8, std::atoi(argv[1])) : 1000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const orvane::Kernels kn = orvane::kernels();
  const orvane::KernelSet &set = *kn.set;
  if (kn.plain()) {
    std::printf("the plain path has no tile\n");
    return 0;
  }
  const orvane::Blocking blocking = orvane::default_blocking(kn);
  const int mr = set.tile_rows, nr = set.tile_cols;
  const std::int64_t kc = std::min(blocking.kc, n), mc = std::min(blocking.mc, n);
  const std::int64_t nc = std::min(blocking.nc, n);

  const std::vector<double> a = uniform(n * n, 1), b = uniform(n * n, 2);
  std::vector<double> c(n * n);
  const orvane::Product p{n, n, n, a.data(), 1, n, b.data(), n, 1.0, 0.0, c.data(), n};
  std::vector<double> work(orvane::product_work_doubles(set, blocking, p));
  const std::int64_t mc_tiles = (mc + mr - 1) / mr, nc_tiles = (nc + nr - 1) / nr;
  std::vector<double> a_pack(mc_tiles * mr * kc), b_pack(nc_tiles * nr * kc);
  std::vector<double> tile_c(mr * nr);

  std::vector<Part> parts;
  // Enough calls of the tile for some 50 microseconds.
  const int tile_calls = 64;
  parts.push_back({"tile, its panels in L1", 2.0 * mr * nr * kc * tile_calls, [&] {
                     for (int i = 0; i < tile_calls; ++i)
                       set.product.tile(Form::Add, kc, a_pack.data(), b_pack.data(), tile_c.data(),
                                        mr, tile_c.data(), mr, nullptr);
                   }});
  parts.push_back({"packing, as the product packs", 0.0, [&] {
                     for (std::int64_t jc = 0; jc < n; jc += nc)
                       for (std::int64_t pc = 0; pc < n; pc += kc) {
                         const std::int64_t k = std::min(kc, n - pc);
                         orvane::pack_lines(set.pack_steps, nr, std::min(nc, n - jc), k,
                                            b.data() + pc + n * jc, n, 1, b_pack.data());
                         for (std::int64_t ic = 0; ic < n; ic += mc)
                           orvane::pack_lines(set.pack_steps, mr, std::min(mc, n - ic), k,
                                              a.data() + ic + n * pc, 1, n, a_pack.data());
                       }
                   }});
  parts.push_back({"product", 2.0 * n * n * n,
                   [&] { orvane::product_blocked(set, blocking, p, work.data()); }});

  const double clock_first = bench::measure_clock();
  // Each part twice a round: its second run finds its operands where the
  // first left them, not where the other parts did.
  for (int r = 0; r < rounds; ++r)
    for (Part &part : parts)
      for (int twice = 0; twice < 2; ++twice) part.best = std::min(part.best, seconds_of(part.run));
  const double clock_hz = std::max(clock_first, bench::measure_clock());
  const bench::Peak peak = bench::peak_at(clock_hz);

  std::printf("kernel path %s, tile %d x %d, tuning %s: kc %lld, mc %lld, nc %lld; n = %lld\n",
              orvane::path_name(kn.path()), mr, nr, kn.tuning->name,
              static_cast<long long>(kc), static_cast<long long>(mc),
              static_cast<long long>(nc), static_cast<long long>(n));
  std::printf("peak %.1f GFLOP/s (%.0f flop a cycle at %.2f GHz)\n", peak.gflops(),
              peak.flops_per_cycle, clock_hz / 1e9);
  const double product = parts.back().best;
  for (const Part &part : parts) {
    std::printf("  %-32s %10.1f us", part.name.c_str(), part.best * 1e6);
    if (part.flops > 0)
      std::printf("  %.3f of peak", part.flops / part.best / 1e9 / peak.gflops());
    else
      std::printf("  %.3f of the product's time", part.best / product);
    std::printf("\n");
  }
  return 0;
}
