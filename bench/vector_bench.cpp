// Throughput of the vector routines through the public interface.  Run with
// cmake -DORVANE_BUILD_BENCH=ON, then build/bench/orvane_bench.
#include <benchmark/benchmark.h>

#include <vector>

#include "ORVANE.h"

namespace {

// Times copy, scaled add and dot product over vectors from 64 to 1048576 doubles, with buffers
// allocated outside the timed loops.
void BM_VCpyUnit(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<double> x(n, 1.5), y(n);
  for (auto _ : state) {
    VCpy(1.0, x.data(), y.data(), n);
    benchmark::ClobberMemory();
  }
  // Sixteen bytes an element: an 8-byte double read and another written, so n = 64 counts 1024 per
  // iteration.
  state.SetBytesProcessed(state.iterations() * n * 16);
}
BENCHMARK(BM_VCpyUnit)->Range(64, 1 << 20);

void BM_VSum(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<double> x(n, 1.5), y(n, 0.5);
  for (auto _ : state) {
    // y accumulates across iterations, each adding 0.7 * 1.5 = 1.05 to every element.
    VSum(0.7, x.data(), n, y.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VSum)->Range(64, 1 << 20);

void BM_VProd(benchmark::State &state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<double> x(n, 1.5), y(n, 0.5);
  // Nothing else uses the returned product, so DoNotOptimize keeps it alive.
  for (auto _ : state) benchmark::DoNotOptimize(VProd(x.data(), y.data(), n));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VProd)->Range(64, 1 << 20);

}  // namespace
